#!/usr/bin/env python3
"""Leaving the game's own save and load screens gives the held play back, in the development
form, while the point it resumes at lies in a file the game has jumped out of; under a virtual X
display.

The start file types a page, draws and jumps into other.txt, which waits for a click before any
message, drawing or choice: the resume point stays at the start file's drawing. In that state:

1. Alt+S opens the game's own save screen, which ends at once;
2. Alt+S again: the screen draws, saves the held play by *savelocal and ends;
3. the author adds lines above the point in start.txt (a save, a red fill, a page); Alt+S opens
   the screen, which ends at once, and once more, where it saves by *savelocal;
4. Ctrl+O opens the game's own load screen, whose *loadlocal of the save of step 2 is refused
   with a caution (start.txt changed above its point), and which then ends.
After each the drawn page is back, no window is left open and the program runs on. A click then
goes on to other.txt's page, nothing of the added lines has run (no save of theirs, no red), and
Ctrl+Q ends the program with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import save_release_end_to_end as releases  # noqa: E402

RED = (255, 0, 0)
# Added above the point after the play has left start.txt: each would leave a trace if it ran.
ADDED = "*savelocal = added\n*ezbgfill = #FF0000, 0, 0\n追加された行です。\n"
# How long a screen that ends at once, and the jump after it, are given before the state is
# looked at: an error window would be open by then.
SETTLE = 3.0


def colour(rgb):
    return "#%02X%02X%02X" % rgb


def start_file(added=""):
    """Page one on the title colour, then (below the lines added) the drawing of the room and
    the jump into other.txt."""
    return ("VlkrUTF8\n@top\n*menu.saveas.enabled = 1\n*menu.load.enabled = 1\n"
            "*menu.saveasscenario = screen.txt@save\n*menu.loadscenario = screen.txt@load\n"
            "*ezbgfill = %s, 0, 0\n一ページ目です。\n%s*ezbgfill = %s, 0, 0\n*jmp = other.txt\n"
            % (colour(e2e.TITLE), added, colour(e2e.ROOM)))


# Waits for a click before any message, drawing or choice; then a page on the park.
OTHER = ("VlkrUTF8\n@top\n*click\n*ezbgfill = %s, 0, 0\n三ページ目です。\n*click\n"
         % colour(e2e.PARK))

# The save screen counts its visits in a global value (compared through a local one): the first and the third end at once,
# the second and the fourth draw and save the held play first.
SCREEN = """VlkrUTF8
@save
%!visits = %!visits + 1
%visit = %!visits
?%visit = 1 : *dialogfileend
?%visit = 3 : *dialogfileend
*ezbgfill = teal, 0, 0
?%visit = 2 : *savelocal = screen
?%visit = 4 : *savelocal = edited
*dialogfileend
@load
*ezbgfill = navy, 0, 0
*loadlocal = screen
*dialogfileend
"""


def write_game(work):
    return releases.write(os.path.join(work, "held"), start_file(),
                          [("other.txt", OTHER), ("screen.txt", SCREEN)])


def at_point(pl, s):
    """The room drawn at the point, under the message window or not; never the added red."""
    background = pl.g.background(s)
    if e2e.near(background, RED) or e2e.near(background, releases.shown(RED)):
        raise e2e.Failure("a line added above the point ran (%s)" % pl.d.keep(s).path)
    return e2e.near(background, e2e.ROOM) or e2e.near(background, releases.shown(e2e.ROOM))


def saved(game, name, label):
    path = os.path.join(game, "save", name + ".sav")
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: the screen's *savelocal wrote no %s" % (label, path))
        time.sleep(0.3)
    time.sleep(0.5)  # renamed into place whole; let the screen end
    return path


def only(pl, before, label):
    """Waits until no window but those of before is mapped: the compile window of a jump into
    a file closes by itself, an error window does not."""
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        left = menus.mapped_windows(pl) - before
        if not left:
            return
        if pl.p.poll() is not None:
            raise e2e.Failure("%s: velkor ended with status %d" % (label, pl.p.returncode))
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: a window stayed open: %s (%s)" % (
                label, " ".join(sorted(left)), pl.d.shot(label + "-window").path))
        time.sleep(0.3)


def given_back(pl, before, label):
    """The screen has ended: the room is back, no window (an error window, say) is left open,
    and the program runs on."""
    time.sleep(SETTLE)
    only(pl, before, label)
    pl.wait(label, lambda s: at_point(pl, s))
    only(pl, before, label)


def save_screen(pl, game, label, save_name=None):
    before = menus.mapped_windows(pl)
    pl.d.xdotool("key", "alt+s")
    if save_name:
        saved(game, save_name, label)
    given_back(pl, before, label)


def refused_load(pl, label):
    """The load screen's *loadlocal is refused by a caution; Return closes it and the screen
    ends."""
    before = menus.mapped_windows(pl)
    pl.d.xdotool("key", "ctrl+o")
    caution = menus.wait_dialog(pl, before, label + "-caution")
    pl.d.shot(label + "-caution")  # kept: the caution naming the save
    pl.d.xdotool("key", "Return")
    menus.wait_closed(pl, caution, label + "-caution")
    given_back(pl, before, label)


def play(pl, game):
    releases.start(pl)
    main = menus.mapped_windows(pl)
    pl.next_page()
    pl.wait("jumped", lambda s: at_point(pl, s))
    only(pl, main, "jumped")  # other.txt is compiled and waits for the click
    time.sleep(0.5)
    save_screen(pl, game, "at-once")
    save_screen(pl, game, "after-save", "screen")
    with open(os.path.join(game, "data", "start.txt"), "w", encoding="utf-8") as f:
        f.write(start_file(ADDED))
    save_screen(pl, game, "edited-at-once")
    save_screen(pl, game, "edited-save", "edited")
    refused_load(pl, "refused-load")
    pl.next_page()
    releases.page(pl, 2, "clicked-on")
    added = os.path.join(game, "save", "added.sav")
    if os.path.exists(added):
        raise e2e.Failure("a line added above the point ran: %s was written" % added)
    pl.d.xdotool("key", "ctrl+q")
    pl.ended("Ctrl+Q")


def run(args, display, work):
    game = write_game(work)
    e2e.play_game(args, display, game, "velkor.log", lambda pl: play(pl, game))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-heldplay-",
                                   lambda d, work: run(ARGS, d, work)))
