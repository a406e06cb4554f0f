#!/usr/bin/env python3
"""A game whose configuration part waits starts, with the built velkor program under a virtual X
display: once in development form and once packaged.

The setting names a window title (which waits for the window first) and waits once more of its
own. The window carries that title and shows the first page. A global variable counts the
starts, so the second start, which reads the Vlkr.ini that the first one wrote, shows a page of
its own in another colour. Each start is ended by SIGTERM, an orderly quit with status 0.

Screenshots are polled with generous limits, as in demo_end_to_end.py whose helpers this uses.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import one_message_game  # noqa: E402

WINDOW_TITLE = "待つ窓"
WINDOW_SIZE_LINE = "*window.size = 640, 480\n"
SETTING = one_message_game.SETTING.replace(
    WINDOW_SIZE_LINE, WINDOW_SIZE_LINE + "*window.title = %s\n*wait = 1\n" % WINDOW_TITLE)
# The first start counts 1 and shows a blue page; every later one a brown page.
START = """VlkrUTF8
@top
%!starts = %!starts + 1
%starts = %!starts
?%starts > 1 : *jmp = @again
*ezbgfill = #285078, 0, 0
はじめまして。
*end
@again
*ezbgfill = #785028, 0, 0
また会いましたね。
*end
"""
FIRST, AGAIN = "first", "again"
# White letters in the window's upper part, where the message window stands.
TEXT_BAND = 200
TEXT_PIXELS = 50


def page_colour(pixel):
    """Which start's page a pixel of the lower window shows (the message window's half-dark
    frame lies over the colour), or None."""
    r, _, b = pixel
    if b > r + 16:
        return FIRST
    if r > b + 16:
        return AGAIN
    return None


def titled_window(display, process):
    """The window that carries the setting's title, and its box on the screen."""
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", WINDOW_TITLE],
                               env=display.env, capture_output=True, text=True, timeout=30)
        for window in found.stdout.split():
            box = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                 env=display.env, capture_output=True, text=True, timeout=30)
            values = dict(line.split("=", 1) for line in box.stdout.split() if "=" in line)
            if all(k in values for k in ("X", "Y", "WIDTH", "HEIGHT")):
                return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        if process.poll() is not None:
            raise e2e.Failure("velkor ended with status %d before its window showed"
                              % process.returncode)
        if time.monotonic() > deadline:
            raise e2e.Failure("no window titled %s within %.0f s (%s)"
                              % (WINDOW_TITLE, e2e.STEP_LIMIT, display.shot("no-title").path))
        time.sleep(0.3)


def page_shown(shot, box, expected):
    left, top, width, height = box
    row = top + height * 3 // 4
    colours = [page_colour(shot.at(x, row)) for x in range(left + 8, left + width - 8, 8)]
    text = sum(sum(shot.at(x, y)) > e2e.BRIGHT
               for y in range(top, top + min(height, TEXT_BAND), 2)
               for x in range(left, left + width, 2))
    return colours.count(expected) > len(colours) * 3 // 4 and text >= TEXT_PIXELS


def start_once(args, display, game, label, expected):
    def first_page_then_quit(pl):
        box = titled_window(display, pl.p)
        pl.wait(label, lambda s: page_shown(s, box, expected))
        pl.p.send_signal(signal.SIGTERM)
        pl.ended("SIGTERM")
    e2e.play_game(args, display, game, label + "-velkor.log", first_page_then_quit)
    if not os.path.exists(os.path.join(game, "Vlkr.ini")):
        raise e2e.Failure("%s: no Vlkr.ini was written" % label)


def both_starts(args, display, game, form):
    print("%s form, game in %s" % (form, game))
    start_once(args, display, game, form + "-first", FIRST)
    start_once(args, display, game, form + "-again", AGAIN)


def run(args, display, work):
    developed = one_message_game.write(os.path.join(work, "development"), setting=SETTING,
                                       start=START)
    both_starts(args, display, developed, "development")
    packaged = one_message_game.packaged(args.pack, work, "packaged", setting=SETTING,
                                         start=START)
    both_starts(args, display, packaged, "packaged")


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-setting-",
                                   lambda d, work: run(ARGS, d, work)))
