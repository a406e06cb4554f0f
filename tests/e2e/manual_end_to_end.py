#!/usr/bin/env python3
"""The command manual opens from the running program, as an author opens it, under a virtual X
display: the one-message game runs in development form, and Ctrl+0 (the development menu's
"命令マニュアル") and the development window's "命令マニュアル" button each ask the desktop to
open the manual beside the program, man/index.html. The desktop's opener (xdg-open, which Qt
calls for a local file) is replaced by a stub first on PATH that writes what it was asked to
open into --out, so nothing is opened for real.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import stat
import subprocess
import sys
import time
from urllib.parse import unquote, urlparse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import ide_end_to_end as ide_e2e  # noqa: E402
import one_message_game  # noqa: E402

STUB = """#!/bin/sh
printf '%%s\\n' "$*" >> '%s'
"""
# The development window's toolbar: a content row through the captions of its buttons, of
# which the manual's is the rightmost.
TOOLBAR_ROW = 14
CAPTION_INSET = 15


def opened_files(record):
    """The local files the stub was asked to open, in order."""
    if not os.path.exists(record):
        return []
    with open(record, encoding="utf-8") as f:
        targets = [line.strip() for line in f if line.strip()]
    return [os.path.realpath(unquote(urlparse(t).path) if t.startswith("file:") else t)
            for t in targets]


def wait_for_request(display, record, count, process, what):
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while time.monotonic() < deadline:
        if len(opened_files(record)) >= count:
            return
        if process.poll() is not None:
            raise e2e.Failure("velkor ended before %s" % what)
        time.sleep(0.2)
    raise e2e.Failure("%s asked the desktop to open nothing (%s)" % (what, display.shot(what).path))


def toolbar_text(ide, shot):
    """The content columns of the development window's toolbar row that hold caption text."""
    return [cx for cx in range(0, ide_e2e.IDE_WIDTH)
            if any(sum(shot.at(*ide.screen(cx, TOOLBAR_ROW + dy))) < 250 for dy in range(-3, 4))]


def manual_button(ide, shot):
    """A point inside the rightmost toolbar caption of the development window: a little left
    of the caption's last dark pixel (the captions of neighbouring buttons may touch)."""
    return max(toolbar_text(ide, shot)) - CAPTION_INSET, TOOLBAR_ROW


def check(args, display, work):
    manual = os.path.realpath(os.path.join(os.path.dirname(args.velkor), "man", "index.html"))
    if not os.path.isfile(manual):
        raise e2e.Failure("no manual beside the program: %s" % manual)
    game = one_message_game.write(os.path.join(args.out, "game"))
    stubs = os.path.join(args.out, "bin")
    os.makedirs(stubs, exist_ok=True)
    record = os.path.join(args.out, "opened.txt")
    stub = os.path.join(stubs, "xdg-open")
    with open(stub, "w", encoding="utf-8") as f:
        f.write(STUB % record)
    os.chmod(stub, os.stat(stub).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
    env = dict(display.env, PATH=stubs + os.pathsep + os.environ.get("PATH", ""),
               SDL_AUDIODRIVER="dummy")
    # A desktop session of its own would make Qt ask that desktop's portal instead.
    for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"):
        env.pop(name, None)
    log = open(os.path.join(args.out, "velkor.log"), "w")
    process = subprocess.Popen([args.velkor, game], stdout=log, stderr=log, env=env)
    try:
        e2e.wait_for(display, "started", lambda s: e2e.window_shown(display, process.pid), process)
        time.sleep(1)
        display.xdotool("key", "ctrl+0")
        wait_for_request(display, record, 1, process, "ctrl+0")
        print("  ctrl+0 opened", opened_files(record)[0])

        ide = ide_e2e.IDE(display)
        display.xdotool("key", "ctrl+1")
        ide.find()
        # The window is mapped before its toolbar is painted.
        shot = e2e.wait_for(display, "ide", lambda s: toolbar_text(ide, s), process)
        ide.click(*manual_button(ide, shot))
        wait_for_request(display, record, 2, process, "the development window's button")
        print("  the button opened", opened_files(record)[1])
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        log.close()
    if opened_files(record) != [manual, manual]:
        raise e2e.Failure("opened %s, not the manual %s" % (opened_files(record), manual))


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-manual-e2e-",
                                 lambda display, work: check(args, display, work))


if __name__ == "__main__":
    sys.exit(main())
