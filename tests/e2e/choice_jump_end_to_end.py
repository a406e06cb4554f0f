#!/usr/bin/env python3
"""A development jump made while a choice waits starts the jumped-to text on a clean page, the
same page as a jump made from a click wait; under a virtual X display with a window manager
(openbox), as an author works.

start.txt shows its first page and then, before the anchor @x and its page "ページＸです。",
whatever the author puts there. From the development window (Ctrl+1) the author jumps with
再コンパイル後ジャンプ:
1. from the first page's click wait to start.txt@x: the reference page;
2. after putting a line choice (`*select = はい : …, いいえ : …`) before @x, to start.txt@top,
   a click to the choice, and from the choice to start.txt@x;
3. the same with a choice of two green buttons.
After 2 and 3 page X holds one line of text reaching as far as the reference's, no caption of the
choice and no button, and looks as the reference does; Ctrl+Q ends the program with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import failed_jump_end_to_end as failed  # noqa: E402
import ide_end_to_end as ides  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import save_release_end_to_end as releases  # noqa: E402
import window_end_to_end as windows  # noqa: E402

TOOLS = ("openbox", "xprop", "xwininfo", "convert")
GREEN = (0, 192, 0)
LINES = "*select = はい : *jmp = @x, いいえ : *jmp = @x\n"
# Pictures are named without an extension: the game sets no default one.
BUTTONS = ("*selectbutton.set = button: *jmp = @x\n*b.pos = 240, 150\n"
           "*selectbutton.set = button: *jmp = @x\n*b.pos = 240, 250\n*b.draw = 1, 10\n")
# How long the jump's compile window is given to close and the game to show the choice.
SETTLE = 2.0


def start_file(before_x=""):
    return ("VlkrUTF8\n@top\n*ezbgfill = #%02X%02X%02X, 0, 0\n%s\n%s@x\nページＸです。\n"
            % (releases.PAGES[0][1] + (releases.PAGES[0][2], before_x)))


def button_sheet(path):
    """A sheet of four green states, each 120 x 30, beside its black (opaque) mask."""
    subprocess.run(["convert", "-size", "120x120", "xc:#00C000", "-size", "120x120", "xc:black",
                    "+append", "png:" + path], check=True, timeout=60)


def jump(pl, ide, anchor, label):
    """Ctrl+1 brings the development window to the front; the anchor is selected and the jump
    pressed. No caution may come."""
    pl.d.xdotool("key", "ctrl+1")
    time.sleep(0.5)
    ide.find()
    ide.tab(0, label + "-scenario")
    ide.click(ides.LIST_ANC[0] + 60, ides.LIST_ANC[1] + 8)
    pl.d.xdotool("type", anchor)
    time.sleep(0.5)
    before = menus.mapped_windows(pl)
    ide.press(ides.JUMP)
    time.sleep(SETTLE)
    if pl.p.poll() is not None:
        raise e2e.Failure("%s: velkor ended with status %d" % (label, pl.p.returncode))
    opened = set(menus.mapped_windows(pl)) - set(before)
    if opened:
        raise e2e.Failure("%s: a window opened at the jump (%s)" % (label, pl.d.shot(label).path))


def green(pl, shot):
    return pl.g.count(shot, (0, 0, e2e.GAME_W, e2e.GAME_H), lambda p: e2e.near(p, GREEN, 40), 4)


def page_x(pl, label, reference=None):
    """Page X once typed; compared with the reference page when one is given."""
    shot = releases.page(pl, 0, label)
    lines, reach = failed.text_reach(pl, shot)
    if lines != 1:
        raise e2e.Failure("%s: page X holds %d lines of text (%s)" % (label, lines, shot.path))
    if green(pl, shot):
        raise e2e.Failure("%s: a button of the choice is left (%s)" % (label, shot.path))
    if reference is not None:
        _, reference_reach = failed.text_reach(pl, reference)
        grid = releases.GRID
        compared = len(range(0, e2e.GAME_H, grid)) * len(range(0, e2e.GAME_W, grid))
        changed = len(pl.g.changes(shot, reference, releases.GRID))
        if reach > failed.ADDED_TEXT * reference_reach or changed > releases.SAME_SCREEN * compared:
            raise e2e.Failure("%s: page X is not the page jumped to from a click wait (%s, %s)"
                              % (label, shot.path, reference.path))
    return shot


def from_choice(pl, ide, game, label, before_x):
    with open(os.path.join(game, "data", "start.txt"), "w", encoding="utf-8") as f:
        f.write(start_file(before_x))
    jump(pl, ide, "start.txt@top", label + "-top")
    releases.page(pl, 0, label + "-first")
    pl.next_page()
    time.sleep(SETTLE)
    pl.d.shot(label + "-choice")  # kept: the choice the jump leaves
    jump(pl, ide, "start.txt@x", label + "-x")


def from_choices(pl, game, ide, reference):
    from_choice(pl, ide, game, "lines", LINES)
    page_x(pl, "from-lines", reference)
    from_choice(pl, ide, game, "buttons", BUTTONS)
    page_x(pl, "from-buttons", reference)


def play(pl, args, game, steps):
    """The first page; with the window manager running, the jump from its click wait to
    start.txt@x and steps(pl, game, ide, reference) with that page X as the reference; then
    Ctrl+Q."""
    releases.start(pl)
    main = max(menus.mapped_windows(pl), key=int)
    manager, log = windows.start_window_manager(pl, args, main)
    try:
        pl.wait("located", lambda s: releases.locate(pl, s))
        ide = failed.ManagedIDE(pl.d)
        jump(pl, ide, "start.txt@x", "click")
        steps(pl, game, ide, page_x(pl, "from-click"))
        pl.d.xdotool("key", "ctrl+q")
        pl.ended("Ctrl+Q")
    finally:
        manager.terminate()
        manager.wait(timeout=10)
        log.close()


def play_development_form(args, display, work, start, furnish, steps):
    """The development form of the game whose start.txt is start, its data folder furnished by
    furnish(game), played as play plays it."""
    game = releases.write(os.path.join(work, "development"), start)
    furnish(game)
    e2e.play_game(args, display, game, "velkor.log", lambda pl: play(pl, args, game, steps))


def run(args, display, work):
    play_development_form(args, display, work, start_file(),
                          lambda game: button_sheet(os.path.join(game, "data", "button")),
                          from_choices)


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-choicejump-", lambda d, work: run(args, d, work),
                                 TOOLS)


if __name__ == "__main__":
    sys.exit(main())
