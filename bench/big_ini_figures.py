#!/usr/bin/env python3
"""Figures of a game whose Vlkr.ini is just within the bound (some three million global
variables), in both forms, offscreen with SDL's dummy audio driver:

- the peak memory (VmHWM) of the start, up to the one message's click wait;
- the time of the quit (SIGTERM) that writes the file again;
- the time of a scenario of 100 waits on lines not read before, which a packaged game marks as
  read as it goes, from the start to its `*end`, beside the same scenario with a small file.

The files are made below the work folder (by default below the build folder): a first run
writes a small Vlkr.ini, whose values block is then replaced by one of as many globals as fill
the given size, and whose read flags are dropped, so that every line is unread.

    bench/big_ini_figures.py --velkor build/release/src/velkor \\
        --pack build/release/tests/velkor_pack_game [--megabytes 62.7] [--work DIR] \\
        [--forms development packaged] [--skip-waits]
"""

import argparse
import os
import signal
import struct
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.dont_write_bytecode = True  # no cache files in the source tree
import one_message_game  # noqa: E402
from process_counters import cpu_ticks, peak_mb, settled  # noqa: E402

SCRAMBLE_MASK = 0xA5
HEAD = 32
WAITS = "*wait = 1\n" * 100 + "*end\n"
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")


def scrambled(text):
    key = len(text) & SCRAMBLE_MASK
    return bytes(c ^ key for c in text)


def values_block(megabytes):
    """A values block of integer globals "%!gN=N" of about the given size."""
    records = []
    size = 2 + 4 + 4
    n = 0
    while size < megabytes * 1e6:
        text = b"%%!g%d=%d" % (n, n)
        records.append(struct.pack("<I", len(text)) + scrambled(text))
        size += 4 + len(text)
        n += 1
    body = struct.pack("<i", n - 1) + b"".join(records) + struct.pack("<i", -1)
    return struct.pack("<H", (len(body) + 2) & 0xFFFF) + body, n


def inflate(path, block):
    """Vlkr.ini at path with its read flags dropped and its values block replaced by the one
    given (None: kept)."""
    with open(path, "rb") as f:
        data = f.read()
    p, r, g, s = struct.unpack_from("<HIII", data, HEAD)
    body = HEAD + 16
    pref = data[body:body + p]
    shape = data[body + p + r + g:body + p + r + g + s]
    if block is None:
        block = data[body + p + r:body + p + r + g]
    lengths = struct.pack("<HIII", p, 0, len(block), s) + bytes(2)
    with open(path, "wb") as f:
        f.write(data[:HEAD] + lengths + pref + block + shape + b"EOF!")


def start(args, game):
    return subprocess.Popen([args.velkor, game], env=ENV, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def quit_now(process):
    """Seconds from SIGTERM to the end."""
    began = time.monotonic()
    process.send_signal(signal.SIGTERM)
    process.wait(timeout=300)
    return time.monotonic() - began


def make_game(args, form, after):
    name = "%s-%s" % (form, "waits" if after else "message")
    if form == "packaged":
        return one_message_game.packaged(args.pack, args.work, name, start=start_text(after))
    return os.path.join(one_message_game.write(os.path.join(args.work, name),
                                               start=start_text(after)), "data")


def start_text(after):
    return one_message_game.start_scenario(before=after) if after else None


def ini_of(game):
    folder = os.path.dirname(game) if game.endswith("data") else game
    return os.path.join(folder, "Vlkr.ini")


def seeded(args, game, block):
    """Runs the game once for a small Vlkr.ini, then drops its read flags and gives it the
    block (None: its own)."""
    ini = ini_of(game)
    if os.path.exists(ini):
        os.remove(ini)
    process = start(args, game)
    try:
        process.wait(timeout=3)
    except subprocess.TimeoutExpired:
        quit_now(process)
    inflate(ini, block)


def waits_seconds(args, game, block):
    """The wall and processor seconds of a run from the start to its end."""
    seeded(args, game, block)
    began = time.monotonic()
    process = start(args, game)
    _, _, usage = os.wait4(process.pid, 0)
    process.returncode = 0
    return time.monotonic() - began, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velkor", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--megabytes", type=float, default=62.7)
    parser.add_argument("--work", default=os.path.join(os.path.dirname(
        os.path.abspath(os.path.dirname(__file__))), "build", "big-ini"))
    parser.add_argument("--skip-waits", action="store_true")
    parser.add_argument("--forms", nargs="+", default=["development", "packaged"])
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    block, count = values_block(args.megabytes)
    print("values block: %d globals, %.1f MB" % (count, len(block) / 1e6))
    for form in args.forms:
        game = make_game(args, form, "")
        seeded(args, game, block)
        print("%s: Vlkr.ini %.1f MB" % (form, os.path.getsize(ini_of(game)) / 1e6))
        process = start(args, game)
        began = time.monotonic()
        if not settled(process):
            print("%s: ended before its click wait" % form)
            continue
        print("%s: start %.1f s (processor %.1f s), peak %.0f MB at the click wait" %
              (form, time.monotonic() - began, cpu_ticks(process.pid) / os.sysconf("SC_CLK_TCK"),
               peak_mb(process.pid)))
        print("%s: quit in %.1f s" % (form, quit_now(process)))
        if args.skip_waits:
            continue
        game = make_game(args, form, WAITS)
        small = waits_seconds(args, game, None)
        large = waits_seconds(args, game, block)
        print("%s: 100 unread waits from the start to the end: %.1f s, processor %.1f s "
              "(small file %.1f s, processor %.1f s)" % ((form,) + large + small))


if __name__ == "__main__":
    main()
