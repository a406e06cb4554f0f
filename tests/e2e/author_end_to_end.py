#!/usr/bin/env python3
"""Works on the demo as its author would, with the built velkor program under a virtual X display.

A copy of the demo's data folder with one broken line: the compile window shows the error with
its line number (screenshot). Each of its two buttons ends the program with a failing status and
the error (the file, the line number and the line) on the standard error stream as well: "保存して
終了" for a broken setting, at start, which also leaves ErrorLog.txt with the same entry; "終了"
for a broken story, compiled when the title's "はじめる" goes to it. The lines mended, the game
plays to its title. Packaging from the running game (the
development menu's "dataのコンパイル" by its key, then "すべてコンパイル") writes src.vkd and
arc.vkd beside the data folder, the game goes on, and a copy holding only the two package files
plays.

Screenshots are polled with generous limits, as in demo_end_to_end.py whose helpers this uses.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402

BROKEN_LINE = "*nosuchcommand = 1"
# The broken line goes right after the tag line, so the compiler counts it as line 2.
BROKEN_LINE_NUMBER = 2
COMPILE_TITLE = "Velkor: コンパイラ"
PACK_TITLE = "Velkor: dataフォルダのコンパイル"
CAUTION_SIZE = (368, 98)
# Places inside the windows, from their layouts: the compile window's red caption and its
# "終了" and "保存して終了" buttons, the packaging window's "すべてコンパイル" and the caution's OK.
CAPTION_BOX = (7, 78, 393, 98)
QUIT = (130, 380)
SAVE_AND_QUIT = (260, 380)
PACK_EVERYTHING = (254, 23)
CAUTION_OK = (313, 80)
RED = (255, 0, 0)


def windows_named(display, name):
    run = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=display.env,
                         capture_output=True, text=True, timeout=30)
    return run.stdout.split()


def geometry(display, window):
    run = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=display.env,
                         capture_output=True, text=True, timeout=30, check=True)
    values = dict(line.split("=", 1) for line in run.stdout.split() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def wait_window(display, process, label, name=None, size=None):
    """A mapped window with that title (or of that size): its id and geometry."""
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        candidates = windows_named(display, name if name else "")
        for window in candidates:
            try:
                place = geometry(display, window)
            except subprocess.CalledProcessError:
                continue
            if size is None or place[2:] == size:
                print("  %-14s window %s at %s" % (label, window, place))
                time.sleep(0.5)  # let it draw
                return window, place
        if process.poll() is not None:
            raise e2e.Failure("%s: velkor ended with status %d" % (label, process.returncode))
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: no such window appeared" % label)
        time.sleep(0.3)


def click_in(display, place, point):
    display.xdotool("mousemove", str(place[0] + point[0]), str(place[1] + point[1]))
    time.sleep(0.1)
    display.xdotool("click", "1")


def start(args, display, game, label):
    """velkor on game; its standard output and its standard error stream each in a file of
    their own in --out."""
    logs = tuple(open(os.path.join(args.out, label + suffix), "w")
                 for suffix in ("-velkor.log", "-velkor-stderr.log"))
    env = dict(display.env, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([args.velkor, game], env=env, stdout=logs[0], stderr=logs[1])
    return process, logs


def stop(process, logs):
    if process.poll() is None:
        process.kill()
        process.wait()
    for log in logs:
        log.close()


def wait_exit(process, label):
    try:
        return process.wait(timeout=e2e.STEP_LIMIT)
    except subprocess.TimeoutExpired:
        raise e2e.Failure("%s: velkor did not quit" % label)


def break_file(game, name):
    """The broken line right after the tag line of data/name; the file's path and its text
    before."""
    path = os.path.join(game, "data", name)
    with open(path, "rb") as f:
        text = f.read()
    tag, rest = text.split(b"\n", 1)
    with open(path, "wb") as f:
        f.write(tag + b"\n" + BROKEN_LINE.encode() + b"\n" + rest)
    return path, text


# A broken file, the button that ends the error display, and whether ErrorLog.txt is left.
# The setting fails at start, before the event loop runs; the story once the game plays.
BROKEN_FILES = (("setting.txt", "save-and-quit", SAVE_AND_QUIT, True),
                ("story.txt", "quit", QUIT, False))


def compile_error_quits(args, display, game, name, label, button, logged):
    """The broken line of data/name: the compile window's error display, then its button. The
    program ends with a failing status and names the file, the line number and the line on
    its standard error stream."""
    path, mended = break_file(game, name)
    process, logs = start(args, display, game, label)
    try:
        if name != "setting.txt":
            pl = e2e.Player(display, process)
            rows = pl.title()
            pl.g.click(120, rows[0])  # はじめる
        window, place = wait_window(display, process, label, name=COMPILE_TITLE)
        shot = e2e.wait_for(display, label, lambda s: red_caption(s, place), process)
        print("  %-14s %s" % ("error shown", shot.path))
        click_in(display, place, button)
        status = wait_exit(process, label)
    finally:
        stop(process, logs)
    with open(path, "wb") as f:
        f.write(mended)
    entry = "[%d行目]" % BROKEN_LINE_NUMBER
    if status == 0:
        raise e2e.Failure("%s: velkor ended with status 0 after the compile error" % label)
    with open(logs[1].name, encoding="utf-8", errors="replace") as f:
        terminal = f.read()
    if not all(part in terminal for part in (name, entry, BROKEN_LINE)):
        raise e2e.Failure("%s: the standard error stream does not name %s, %s and the line %r:\n%s"
                          % (label, name, entry, BROKEN_LINE, terminal))
    print("  %-14s status %d, %s" % ("quit", status,
                                       next(l for l in terminal.splitlines() if entry in l)))
    error_log = os.path.join(game, "ErrorLog.txt")
    if os.path.exists(error_log) != logged:
        raise e2e.Failure("%s: ErrorLog.txt %s" % (label, "missing" if logged else "written"))
    if not logged:
        return
    with open(error_log, "rb") as f:
        text = f.read().decode("cp932")
    os.remove(error_log)
    if entry not in text or BROKEN_LINE not in text:
        raise e2e.Failure("ErrorLog.txt does not name %s and the line %r:\n%s"
                          % (entry, BROKEN_LINE, text))
    print("  ErrorLog.txt   %s" % text.splitlines()[4])


def red_caption(shot, place):
    x0, y0, x1, y1 = CAPTION_BOX
    red = sum(e2e.near(shot.at(place[0] + x, place[1] + y), RED, 40)
              for y in range(y0, y1) for x in range(x0, x1, 2))
    return place[3] >= 300 and red >= 20


def package_from_window(args, display, game):
    """The mended game plays to its title; the packaging window by the menu key packages
    everything, and the game's title is still there afterwards."""
    process, logs = start(args, display, game, "development")
    try:
        pl = e2e.Player(display, process)
        pl.title()
        display.xdotool("key", "ctrl+2")
        _, place = wait_window(display, process, "pack-window", name=PACK_TITLE)
        display.shot("pack-window")
        click_in(display, place, PACK_EVERYTHING)
        _, caution = wait_window(display, process, "compiled", size=CAUTION_SIZE)
        display.shot("compiled")
        click_in(display, caution, CAUTION_OK)
        for name in ("src.vkd", "arc.vkd"):
            if not os.path.exists(os.path.join(game, name)):
                raise e2e.Failure("the packaging wrote no %s" % name)
        rows = pl.title()
        pl.g.click(120, rows[1])  # おわる
        if wait_exit(process, "quit after packaging") != 0:
            raise e2e.Failure("velkor quit with status %d" % process.returncode)
    finally:
        stop(process, logs)


def packaged_plays(args, display, game, work):
    packaged = os.path.join(work, "packaged")
    os.makedirs(packaged)
    for name in ("src.vkd", "arc.vkd"):
        shutil.copy(os.path.join(game, name), packaged)
    process, logs = start(args, display, packaged, "packaged")
    try:
        pl = e2e.Player(display, process)
        rows = pl.title()
        pl.g.click(120, rows[0])  # はじめる
        pl.typed_page("packaged-page", e2e.MOVIE_LAST_SKY)
    finally:
        stop(process, logs)


def run(args, display, work):
    game = os.path.join(work, "game")
    os.makedirs(game)
    shutil.copytree(os.path.join(args.demo, "data"), os.path.join(game, "data"))
    for name, label, button, logged in BROKEN_FILES:
        compile_error_quits(args, display, game, name, label, button, logged)
    package_from_window(args, display, game)
    packaged_plays(args, display, game, work)


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-author-", lambda display, work: run(args, display, work))


if __name__ == "__main__":
    sys.exit(main())
