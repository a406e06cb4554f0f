#!/usr/bin/env python3
"""A file system that fails under the program, which must lose nothing in silence and keep
nothing stale; under a virtual X display with SDL's dummy audio driver.

- A global variable assigned while Vlkr.ini cannot be written (the game folder read-only, as a
  game installed for all users is, or Vlkr.ini itself read-only) reads back as assigned, not as
  the file's older value; the game's own quit then names the unwritten file and the reason on
  the standard error stream and in a caution, and ends with status 0.
- A quit that finds Vlkr.ini unwritable but holding all the run would write (the same global
  assigned again, nothing else changed) says nothing and leaves the file as it was.
- What writes killed midway left (a save's and Vlkr.ini's temporary files, named as the program
  names them) is gone after the next start and quit; the player's files of similar names stay,
  and so do marked files that another running program locks (flock, or a POSIX record lock).
- A packaged game whose TMPDIR cannot be written, does not exist or is a plain file plays its
  sound and its movie from the next temporary folder (TMP here, so that nothing is written
  outside the test's folder), which one line on the standard error stream names; so does one
  whose TMPDIR takes no new file (a tmpfs without free inodes, mounted for the program alone
  where the machine lets the test mount one), the line giving the reason.

A scenario that reads a wrong value, or a sound or movie that does not open, ends in an error
window: the run then ends with status 1 and the error on the standard error stream.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import fcntl
import os
import shutil
import stat
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import one_message_game  # noqa: E402

END_LIMIT = 60  # seconds for a run that plays a short movie and answers a caution
RETRY = 2.0  # seconds between the Return presses that answer a window
# The first start stores 7; the second assigns 8 while the file cannot take it and must read 8.
STORE = "VlkrUTF8\n@top\n%!kept = 7\n*end\n"
ASSIGN = """VlkrUTF8
@top
%!kept = 8
%seen = %!kept
?%seen == 8 : *end
*go = start.txt@read_back_stale
"""
CAUTION = "Velkor caution: "
ERROR = "Velkor error: "
# Left by writes killed midway: "." + the file's name + the mark + six letters or digits.
LEFT = (".Vlkr.ini.velkor-tmp-Ab3dE9", "save/.s1.sav.velkor-tmp-x1Y2z3")
# The player's own files, of names like those.
PLAYERS = ("Vlkr.ini.Ab3dE9", "save/s1.sav.x1Y2z3", "save/.s1.sav.velkor-tmp-mine",
           "save/s1.sav.velkor-tmp-x1Y2z3", "save/.s1.sav.velkor-tmp-x1Y2z3.bak")
# Marked as left, but locked by a running program (this test), each in its own way.
LOCKED = ((".Vlkr.ini.velkor-tmp-Flock1", lambda f: fcntl.flock(f, fcntl.LOCK_EX)),
          ("save/.s2.sav.velkor-tmp-Posix1", lambda f: fcntl.lockf(f, fcntl.LOCK_EX)))
MEDIA_SETTING = one_message_game.SETTING + "*soundformat = wav\n"
MEDIA = "*se.looping = 0\n*ezse = se/chime\n*ezmov = mov/opening.mpg\n*end\n"


def run(args, display, game, label, env=(), prefix=()):
    """Plays game to its end, pressing Return every RETRY seconds for any window that waits;
    the exit status and the standard error stream. `prefix` starts the program (it execs it)."""
    log_path = os.path.join(args.out, label + "-velkor.log")
    with open(log_path, "w") as log:
        process = subprocess.Popen([*prefix, args.velkor, game], stdout=subprocess.DEVNULL,
                                   stderr=log,
                                   env=dict(display.env, SDL_AUDIODRIVER="dummy", **dict(env)))
        deadline = time.monotonic() + END_LIMIT
        try:
            while process.poll() is None:
                if time.monotonic() > deadline:
                    display.shot(label + "-stuck")
                    raise e2e.Failure("%s: velkor still running after %d s" % (label, END_LIMIT))
                time.sleep(RETRY)
                if process.poll() is None and e2e.window_shown(display, process.pid):
                    subprocess.run(["xdotool", "key", "Return"], env=display.env, timeout=30,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return process.returncode, f.read()


def expect(label, condition, what, terminal):
    if not condition:
        raise e2e.Failure("%s: %s; the standard error stream:\n%s" % (label, what, terminal))


def store_seven(args, display, game, label):
    one_message_game.write(game, start=STORE)
    status, terminal = run(args, display, game, label + "-store")
    expect(label, status == 0 and not terminal, "the first start did not end cleanly", terminal)
    with open(os.path.join(game, "Vlkr.ini"), "rb") as f:
        return f.read()


def assigned_while_unwritable(args, display, work, label, make_unwritable, undo):
    """The second start assigns 8 while Vlkr.ini cannot be written: it must read 8 and say at
    its quit that the file was not written."""
    game = os.path.join(work, label)
    stored = store_seven(args, display, game, label)
    one_message_game.write(game, start=ASSIGN)
    make_unwritable(game)
    try:
        status, terminal = run(args, display, game, label)
    finally:
        undo(game)
    ini = os.path.join(game, "Vlkr.ini")
    expect(label, ERROR not in terminal and status == 0,
           "the global read back stale or the quit failed (status %d)" % status, terminal)
    lines = [line for line in terminal.splitlines() if line.startswith(CAUTION)]
    expect(label, len(lines) == 1 and ini in lines[0] and "(" + ini + ": " in lines[0],
           "no one line naming %s and the reason" % ini, terminal)
    with open(ini, "rb") as f:
        expect(label, f.read() == stored, "Vlkr.ini changed although it could not be written",
               terminal)
    print("  %-24s read back as assigned; %s" % (label, lines[0]))


def nothing_lost(args, display, work, label, make_unwritable, undo):
    """The second start assigns the stored value again while Vlkr.ini cannot be written: the
    file already holds all of it, and the quit must say nothing."""
    game = os.path.join(work, label)
    stored = store_seven(args, display, game, label)
    make_unwritable(game)
    try:
        status, terminal = run(args, display, game, label)
    finally:
        undo(game)
    expect(label, status == 0 and not terminal,
           "a caution or an error although nothing was lost (status %d)" % status, terminal)
    with open(os.path.join(game, "Vlkr.ini"), "rb") as f:
        expect(label, f.read() == stored, "Vlkr.ini changed", terminal)
    print("  %-24s no caution" % label)


def folder_read_only(game):
    os.chmod(game, stat.S_IRUSR | stat.S_IXUSR)


def folder_writable(game):
    os.chmod(game, stat.S_IRWXU)


def file_read_only(game):
    os.chmod(os.path.join(game, "Vlkr.ini"), stat.S_IRUSR)


def file_writable(game):
    os.chmod(os.path.join(game, "Vlkr.ini"), stat.S_IRUSR | stat.S_IWUSR)


def unwritable_cases(args, display, work):
    # The superuser writes into a read-only folder all the same: only the file's own mode,
    # which the program keeps, stops it then.
    if os.geteuid() != 0:
        assigned_while_unwritable(args, display, work, "folder-read-only", folder_read_only,
                                  folder_writable)
    else:
        print("  folder-read-only         not tried: the superuser writes into it all the same")
    assigned_while_unwritable(args, display, work, "file-read-only", file_read_only,
                              file_writable)
    if os.geteuid() != 0:
        nothing_lost(args, display, work, "folder-read-only-kept", folder_read_only,
                     folder_writable)
    nothing_lost(args, display, work, "file-read-only-kept", file_read_only, file_writable)


def left_writes_swept(args, display, work):
    label = "left-writes"
    game = one_message_game.write(os.path.join(work, label), start=STORE)
    for name in LEFT + PLAYERS:
        path = os.path.join(game, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"half written" * 1000)
    # Marked files that another running program locks, as the README says, stay.
    locked = []
    for name, lock in LOCKED:
        holder = open(os.path.join(game, name), "wb")
        lock(holder)
        locked.append(holder)
    try:
        status, terminal = run(args, display, game, label)
    finally:
        for holder in locked:
            holder.close()
    expect(label, status == 0, "the run ended with status %d" % status, terminal)
    gone = [name for name, _ in LOCKED if not os.path.exists(os.path.join(game, name))]
    expect(label, not gone, "locked by a running program and removed: %s" % ", ".join(gone),
           terminal)
    kept = [name for name in LEFT if os.path.exists(os.path.join(game, name))]
    expect(label, not kept, "left by killed writes and still there: %s" % ", ".join(kept),
           terminal)
    lost = [name for name in PLAYERS if not os.path.exists(os.path.join(game, name))]
    expect(label, not lost, "the player's files removed: %s" % ", ".join(lost), terminal)
    print("  %-24s %d left files removed, %d of the player's and %d locked kept"
          % (label, len(LEFT), len(PLAYERS), len(LOCKED)))


def unwritable_temporary_folder(args, display, work):
    """TMPDIR cannot be written, does not exist or is a plain file: the packaged game's sound
    and movie play from TMP."""
    files = []
    for name in ("se/chime.wav", "mov/opening.mpg"):
        with open(os.path.join(args.demo, "data", name), "rb") as f:
            files.append((name, f.read()))
    game = one_message_game.packaged(args.pack, work, "tmpdir", before=MEDIA, files=files,
                                     setting=MEDIA_SETTING)
    # The superuser may write into any folder it can find: /proc takes no new folder from
    # anyone.
    if os.geteuid() != 0:
        unwritable = os.path.join(work, "tmpdir-readonly")
        os.makedirs(unwritable, mode=stat.S_IRUSR | stat.S_IXUSR)
    else:
        unwritable = "/proc"
    plain = os.path.join(work, "tmpdir-plain-file")
    with open(plain, "wb") as f:
        f.write(b"not a folder")
    cases = [("tmpdir-unwritable", unwritable, ()),
             ("tmpdir-missing", os.path.join(work, "tmpdir-missing"), ()),
             ("tmpdir-plain-file", plain, ())]
    full = os.path.join(work, "tmpdir-no-inodes")
    os.makedirs(full)
    mounted = no_inodes_mount(full)
    if mounted:
        cases.append(("tmpdir-no-inodes", full, mounted))
    else:
        print("  %-24s skipped: no tmpfs can be mounted here" % "tmpdir-no-inodes")
    for label, asked, prefix in cases:
        fallback = os.path.join(work, label + "-tmp")
        os.makedirs(fallback)
        status, terminal = run(args, display, game, label, {"TMPDIR": asked, "TMP": fallback},
                               prefix)
        expect(label, status == 0 and ERROR not in terminal,
               "the sound or the movie did not play (status %d)" % status, terminal)
        lines = [line for line in terminal.splitlines() if asked in line]
        expect(label, len(lines) == 1 and fallback in lines[0],
               "not one line naming %s and %s" % (asked, fallback), terminal)
        expect(label, not prefix or "(No space left on device)" in lines[0],
               "the line does not give the reason", terminal)
        left = os.listdir(fallback)
        expect(label, not left, "the temporary folder %s is left" % left, terminal)
        print("  %-24s played; %s" % (label, lines[0]))


def no_inodes_mount(folder):
    """The command that starts a program with a tmpfs of three inodes (its root, the private
    folder and its lock file: no copy) on `folder`, in a mount namespace of its own, so that
    nothing outlives it; () where the machine lets no test mount one."""
    prefix = ("unshare", "--mount", "--propagation", "private", "sh", "-c",
              'mount -t tmpfs -o size=1m,nr_inodes=3 tmpfs "$0" && exec "$@"', folder)
    try:
        probe = subprocess.run([*prefix, "true"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return ()
    return prefix if probe.returncode == 0 else ()


def run_all(args, display, work):
    # Else the toolkit warns of its absence on the standard error stream, which is checked.
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=stat.S_IRWXU)
    display.env["XDG_RUNTIME_DIR"] = runtime
    checks = e2e.Checks()
    for check in (unwritable_cases, left_writes_swept, unwritable_temporary_folder):
        checks.attempt(check, args, display, work)
    checks.raise_any()


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-files-", lambda d, work: run_all(ARGS, d, work)))
