#!/usr/bin/env python3
"""Two copies of one game played at once on one folder, under a virtual X display: two velkor
programs on a copy of the demo in its development form, sharing its Vlkr.ini.

1. Copy A starts and counts itself in the global %!copies. The script, writing the file as
   another copy would, sets "keep running in the background" (so that neither copy stops when
   the other's window is in front) and %!go; A reads it and sets %!ready, and the script starts
   copy B, which counts itself second and plays the demo's music. A waits until a read
   of %!copies shows B, then for two seconds without reading; B meanwhile sets %!fromB = 1.
   A then sets %!fromA = 1 and ends. A's write keeps B's %!fromB: the file holds both.
2. Another copy (the script, writing the file as a copy writes it: to another name, renamed
   into place) mutes the music and sets %!fromA = 2. B, reading a global every 0.2 s, takes
   that at once: its music stops, and two seconds later B ends. The mix B recorded
   (VELKOR_AUDIO_RECORD) holds the music before and silence at its end; B's quit keeps the mute
   and the other copy's value in the file.
No screenshot is needed: the file and the recording tell all. The copies end by themselves
with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import messages_end_to_end as messages  # noqa: E402

# Waits count in hundredths of a second.
SCENARIO = """VlkrUTF8
@top
*ezbgfill = #%02X%02X%02X, 0, 0
%%copy = %%!copies
%%!copies = %%copy + 1
?%%copy == 1 : *jmp = @second
@ready
*wait = 20
%%go = %%!go
?%%go == 0 : *jmp = @ready
%%!ready = 1
@wait
*wait = 20
%%copy = %%!copies
?%%copy < 2 : *jmp = @wait
*wait = 200
%%!fromA = 1
*end
@second
*ezbgm = bgm/theme
*wait = 70
%%!fromB = 1
@listen
*wait = 20
%%seen = %%!fromA
?%%seen == 2 : *jmp = @muted
*jmp = @listen
@muted
*wait = 200
*end
""" % e2e.TITLE

# The packed preferences begin behind the 32-byte header and the 16-byte length block; the
# music's mute is their byte 17, "keep running in the background" their byte 11.
PREF = 48
MUSIC_MUTE = 17
BACKGROUND = 11
# The end of B's recording after the mute: silent for at least this long.
SILENT_END = 1.5


def blocks(data):
    """The preferences and the global values block of a Vlkr.ini, and where the latter lies."""
    p, r, g = struct.unpack_from("<HII", data, 32)
    at = PREF + p + r
    return data[PREF:PREF + p], at, data[at:at + g]


def entries(values):
    """The global values block's entries as (offset, text) pairs: each is scrambled by one byte
    that its sigil tells."""
    found = []
    at = 2
    for sigil in "%$":
        (count,) = struct.unpack_from("<i", values, at)
        at += 4
        for _ in range(count + 1):
            (n,) = struct.unpack_from("<I", values, at)
            raw = values[at + 4:at + 4 + n]
            key = raw[0] ^ ord(sigil)
            found.append((at + 4, bytes(b ^ key for b in raw).decode("utf-8")))
            at += 4 + n
    return found


def globals_in(path):
    with open(path, "rb") as f:
        data = f.read()
    _, _, values = blocks(data)
    return dict(text[1:].split("=", 1) for _, text in entries(values) if "=" in text)


def wait_until(label, test, processes):
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while not test():
        for name, process in processes.items():
            if process.poll() is not None and process.returncode != 0:
                raise e2e.Failure("%s: copy %s ended with status %d"
                                  % (label, name, process.returncode))
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: not within %.0f s" % (label, e2e.STEP_LIMIT))
        time.sleep(0.1)
    print("  %s" % label)


def ended(name, process):
    try:
        status = process.wait(timeout=e2e.STEP_LIMIT)
    except subprocess.TimeoutExpired:
        raise e2e.Failure("copy %s did not end" % name) from None
    if status != 0:
        raise e2e.Failure("copy %s ended with status %d" % (name, status))


def other_copy_writes(path, prefs, was=None, now=None):
    """The preference bytes set to the values of prefs ({offset: value}) and, when was is
    given, the global entry was made now (of its length), written as a copy writes the file."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    _, at, values = blocks(data)
    for pref, value in prefs.items():
        data[PREF + pref] = value
    if was is not None:
        for offset, text in entries(values):
            if text == was:
                key = values[offset] ^ ord(was[0])
                data[at + offset:at + offset + len(text)] = bytes(b ^ key for b in now.encode())
                break
        else:
            raise e2e.Failure("no %s in the file to change" % was)
    other = path + ".other"
    with open(other, "wb") as f:
        f.write(data)
    os.rename(other, path)


def check_silent_end(recording):
    samples = e2e.recorded_samples(recording)
    end = len(samples) - int(2 * e2e.AUDIO_RATE * SILENT_END)
    if end <= 0:
        raise e2e.Failure("the recording %s is shorter than %.1f s" % (recording, SILENT_END))
    before = max(abs(v) for v in samples[:end])
    after = max(abs(v) for v in samples[end:])
    print("  music          peak %d before the mute, %d in the last %.1f s"
          % (before, after, SILENT_END))
    if before < e2e.AUDIBLE_PEAK:
        raise e2e.Failure("B's music was never heard (%s)" % recording)
    if after >= e2e.AUDIBLE_PEAK:
        raise e2e.Failure("B's music played on after the read took the mute (%s)" % recording)


def run(args, display, work):
    game = messages.write_game(args, work, SCENARIO, "two-copies")
    ini = os.path.join(game, "Vlkr.ini")
    recording = os.path.join(args.out, "b-audio.wav")
    environment = dict(display.env, SDL_AUDIODRIVER="dummy")
    logs = {name: open(os.path.join(args.out, "velkor-%s.log" % name), "w") for name in "ab"}
    processes = {}
    try:
        processes["a"] = subprocess.Popen([args.velkor, game], stdout=logs["a"], stderr=logs["a"],
                                          env=environment)
        wait_until("A counted", lambda: os.path.exists(ini) and
                   globals_in(ini).get("!copies") == "1", processes)
        # Both copies keep running while the other's window is in front: the player's choice,
        # which A takes from the file with the sign to go on.
        other_copy_writes(ini, {BACKGROUND: 1}, "%!go=0", "%!go=1")
        wait_until("A ready", lambda: globals_in(ini).get("!ready") == "1", processes)
        processes["b"] = subprocess.Popen([args.velkor, game], stdout=logs["b"], stderr=logs["b"],
                                          env=dict(environment, VELKOR_AUDIO_RECORD=recording))
        ended("a", processes["a"])
        values = globals_in(ini)
        print("  after A's end  %s" % values)
        if values.get("!fromA") != "1" or values.get("!fromB") != "1":
            raise e2e.Failure("A's write kept %%!fromA %s and %%!fromB %s, not 1 and 1"
                              % (values.get("!fromA"), values.get("!fromB")))
        other_copy_writes(ini, {MUSIC_MUTE: 1}, "%!fromA=1", "%!fromA=2")
        ended("b", processes["b"])
        check_silent_end(recording)
        with open(ini, "rb") as f:
            pref, _, _ = blocks(f.read())
        values = globals_in(ini)
        print("  after B's end  %s, music muted %d" % (values, pref[MUSIC_MUTE]))
        if pref[MUSIC_MUTE] != 1 or values.get("!fromA") != "2" or values.get("!fromB") != "1":
            raise e2e.Failure("B's quit wrote the music's mute %d, %%!fromA %s, %%!fromB %s"
                              % (pref[MUSIC_MUTE], values.get("!fromA"), values.get("!fromB")))
    finally:
        for process in processes.values():
            if process.poll() is None:
                process.kill()
                process.wait()
        for log in logs.values():
            log.close()


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-twocopies-", lambda d, work: run(args, d, work))


if __name__ == "__main__":
    sys.exit(main())
