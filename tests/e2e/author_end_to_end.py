#!/usr/bin/env python3
"""Works on the demo as its author would, with the built velkor program under a virtual X display.

A copy of the demo's data folder with one broken line: the compile window shows the error with
its line number (screenshot), and its button "保存して終了" leaves ErrorLog.txt with the same
entry. The line mended, the game plays to its title. Packaging from the running game (the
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
# "保存して終了" button, the packaging window's "すべてコンパイル" and the caution's OK.
CAPTION_BOX = (7, 78, 393, 98)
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
    log = open(os.path.join(args.out, label + "-velkor.log"), "w")
    env = dict(display.env, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([args.velkor, game], env=env, stdout=log, stderr=log)
    return process, log


def stop(process, log):
    if process.poll() is None:
        process.kill()
        process.wait()
    log.close()


def wait_exit(process, label):
    try:
        return process.wait(timeout=e2e.STEP_LIMIT)
    except subprocess.TimeoutExpired:
        raise e2e.Failure("%s: velkor did not quit" % label)


def break_setting(game):
    setting = os.path.join(game, "data", "setting.txt")
    with open(setting, "rb") as f:
        text = f.read()
    tag, rest = text.split(b"\n", 1)
    with open(setting, "wb") as f:
        f.write(tag + b"\n" + BROKEN_LINE.encode() + b"\n" + rest)
    return setting, text


def compile_error_shown(args, display, game):
    """The broken line: the compile window's error display, then its second button."""
    process, log = start(args, display, game, "broken")
    try:
        window, place = wait_window(display, process, "compile-error", name=COMPILE_TITLE)
        shot = e2e.wait_for(display, "compile-error", lambda s: red_caption(s, place), process)
        print("  %-14s %s" % ("error shown", shot.path))
        click_in(display, place, SAVE_AND_QUIT)
        wait_exit(process, "save and quit")
    finally:
        stop(process, log)
    error_log = os.path.join(game, "ErrorLog.txt")
    if not os.path.exists(error_log):
        raise e2e.Failure("保存して終了 wrote no ErrorLog.txt")
    with open(error_log, "rb") as f:
        text = f.read().decode("cp932")
    entry = "[%d行目]" % BROKEN_LINE_NUMBER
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
    process, log = start(args, display, game, "development")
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
        stop(process, log)


def packaged_plays(args, display, game, work):
    packaged = os.path.join(work, "packaged")
    os.makedirs(packaged)
    for name in ("src.vkd", "arc.vkd"):
        shutil.copy(os.path.join(game, name), packaged)
    process, log = start(args, display, packaged, "packaged")
    try:
        pl = e2e.Player(display, process)
        rows = pl.title()
        pl.g.click(120, rows[0])  # はじめる
        pl.typed_page("packaged-page", e2e.MOVIE_LAST_SKY)
    finally:
        stop(process, log)


def run(args, display, work):
    game = os.path.join(work, "game")
    os.makedirs(game)
    shutil.copytree(os.path.join(args.demo, "data"), os.path.join(game, "data"))
    setting, mended = break_setting(game)
    compile_error_shown(args, display, game)
    with open(setting, "wb") as f:
        f.write(mended)
    package_from_window(args, display, game)
    packaged_plays(args, display, game, work)


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-author-", lambda display, work: run(args, display, work))


if __name__ == "__main__":
    sys.exit(main())
