#!/usr/bin/env python3
"""A development jump whose anchor the recompiled file no longer holds leaves the game where it
was; under a virtual X display with a window manager (openbox), as an author works.

start.txt has four pages, the anchor @x before the second. The game waits at the click of its
third page; the author edits start.txt and, from the development window (Ctrl+1), jumps to
start.txt@x with 再コンパイル後ジャンプ:
- "removed": the anchor and every page after the first are gone from the file;
- "shifted": only the anchor's line is gone, so that every instruction after it moved by one.
Each time a caution comes and, closed by Return, leaves the development window the active one and
the third page shown. ゲームへ and a click then show the fourth page on a page of its own (about
as much text as the third, not added to it), and Ctrl+Q ends the program with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import ide_end_to_end as ides  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import save_release_end_to_end as releases  # noqa: E402
import window_end_to_end as windows  # noqa: E402

TOOLS = ("openbox", "xprop", "xwininfo")
ANCHOR = "start.txt@x"
STORY = releases.story(before_two="@x")
# The file as the author leaves it before the jump.
EDITS = (("removed", STORY[:STORY.index("@x\n")]), ("shifted", STORY.replace("@x\n", "", 1)))
# How long the jump's compile window is given to close by itself: the caution stays.
SETTLE = 3.0
# The fourth page's text is as long as the third's; added to it, the text would reach twice as
# far along its line, or take a line more.
ADDED_TEXT = 1.4


class ManagedIDE(ides.IDE):
    """The development window in the window manager's frame: xdotool counts the frame's title
    bar twice into the window's place, so its place is asked of the X server itself."""

    def locate(self):
        run = subprocess.run(["xwininfo", "-id", self.id], env=self.d.env, capture_output=True,
                             text=True, timeout=30, check=True)
        values = dict(line.strip().split(":", 1) for line in run.stdout.splitlines()
                      if ":" in line)
        self.left = int(values["Absolute upper-left X"])
        self.top = (int(values["Absolute upper-left Y"]) + int(values["Height"]) -
                    ides.IDE_HEIGHT)


def caution_of_jump(pl, ide, label):
    """Selects the anchor in the scenario tab, presses the jump and waits for the caution; the
    caution is closed by Return."""
    ide.tab(0, label + "-scenario")
    ide.click(ides.LIST_ANC[0] + 60, ides.LIST_ANC[1] + 8)
    pl.d.xdotool("type", ANCHOR)
    time.sleep(0.5)
    pl.d.shot(label + "-anchor")  # kept: the anchor selected
    before = menus.mapped_windows(pl)
    ide.press(ides.JUMP)
    time.sleep(SETTLE)
    caution = menus.wait_dialog(pl, before, label + "-caution")
    pl.d.shot(label + "-caution")  # kept: the caution naming the anchor
    pl.d.xdotool("key", "Return")
    menus.wait_closed(pl, caution, label + "-caution")
    time.sleep(1.0)
    if pl.p.poll() is not None:
        raise e2e.Failure("%s: velkor ended with status %d" % (label, pl.p.returncode))
    active = windows.active_window(pl)
    if active != ide.id:
        raise e2e.Failure("%s: after the caution the active window is %s, not the development "
                          "window %s (%s)" % (label, active, ide.id, pl.d.shot(label + "-front").path))


def text_reach(pl, shot):
    """The lines of text on the game's screen and how far the longest reaches, in game pixels."""
    rows = {}
    for gx, gy in pl.g.points(shot, (0, 0, e2e.GAME_W, e2e.GAME_H),
                              lambda p: sum(p) > e2e.BRIGHT):
        rows[gy] = max(rows.get(gy, gx), gx)
    lines = len(e2e.run_middles(sorted(rows), 3, 4))
    return lines, max(rows.values(), default=0)


def play(pl, args, game, label, edited):
    releases.start(pl)
    main = max(menus.mapped_windows(pl), key=int)
    manager, log = windows.start_window_manager(pl, args, main)
    try:
        pl.wait(label + "-located", lambda s: releases.locate(pl, s))
        releases.next_page(pl, 1)
        releases.next_page(pl, 2)
        with open(os.path.join(game, "data", "start.txt"), "w", encoding="utf-8") as f:
            f.write(edited)
        pl.d.xdotool("key", "ctrl+1")
        ide = ManagedIDE(pl.d)
        ide.find()
        caution_of_jump(pl, ide, label)
        ide.press(ides.TO_GAME)
        kept = releases.same(pl, label + "-kept", 2)
        pl.next_page()
        following = releases.page(pl, 3, label + "-following")
        (kept_lines, kept_reach), (lines, reach) = text_reach(pl, kept), text_reach(pl, following)
        if lines > kept_lines or reach > ADDED_TEXT * kept_reach:
            raise e2e.Failure("%s: the fourth page's text was added to the third's (%s)"
                              % (label, following.path))
        pl.d.xdotool("key", "ctrl+q")
        pl.ended(label + ": Ctrl+Q")
    finally:
        manager.terminate()
        manager.wait(timeout=10)
        log.close()


def run(args, display, work):
    for label, edited in EDITS:
        print(label)
        game = releases.write(os.path.join(work, label), STORY)
        e2e.play_game(args, display, game, label + "-velkor.log",
                      lambda pl: play(pl, args, game, label, edited))


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-failedjump-", lambda d, work: run(args, d, work), TOOLS)


if __name__ == "__main__":
    sys.exit(main())
