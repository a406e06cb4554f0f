#!/usr/bin/env python3
"""Saves asked for while the configuration part runs, under a virtual X display, in both forms.

The setting saves by *savelocal between its lines (before the cursor's lines) and at its last
line, and runs the save-as command (*menu.saveas) last. Each save is refused with a caution, no
dialog opens and the start goes on: no save file is written, and the first page shows as
configured. In play the start file saves the same two names on its second page. At the next
start the setting's saves are refused again and leave the saves of play as they were; each of
them loads by *loadlocal and by the load command (Ctrl+O) to the page it was made at, as play
showed it, and a click goes on from there. (Before the refusal the setting's saves were written
over them, and a load brought back the game half set up: the page's text one character a line
down the left edge.)

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import author_end_to_end as author  # noqa: E402
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import save_release_end_to_end as releases  # noqa: E402

# Between the configuration's lines and at its end, and the save-as run as its last line,
# which opens no dialog there.
SAVES = ("mid", "last")
CAUTIONS = SAVES + ("saveas",)
CURSOR_LINES = "*cursor.loop = 1\n"
SETTING = releases.SETTING.replace(CURSOR_LINES, "*savelocal = mid\n" + CURSOR_LINES, 1) + \
    "*savelocal = last\n*menu.saveas\n"
# A condition reads local variables: the count of starts is taken afresh before each, since a
# load gives back the locals of the save.
AGAIN = "%again = %!starts"
# The page the saves of play resume at: the second, whose drawing is their resume point.
RESUMED = 1


def story():
    """The four pages. The first start saves on the second page, after its drawing; a later
    one loads the last save by *loadlocal after the first page, and the save between the lines
    after the third."""
    lines = ["VlkrUTF8", "@top", "*menu.load.enabled = 1", "%!starts = %!starts + 1"]
    for index, (_, colour, text) in enumerate(releases.PAGES):
        lines += ["*ezbgfill = #%02X%02X%02X, 0, 0" % colour]
        if index == RESUMED:
            lines += [AGAIN] + ["?%%again == 1 : *savelocal = %s" % name for name in SAVES]
        lines += [text]
        if index == 0:
            lines += [AGAIN, "?%again > 1 : *loadlocal = last"]
        if index == 2:
            lines += [AGAIN, "?%again > 1 : *loadlocal = mid"]
    return "\n".join(lines) + "\n"


def save_path(game, name):
    return os.path.join(game, "save", name + ".sav")


def saves_of(game):
    """The bytes of each save file there is, by name."""
    found = {}
    for name in SAVES:
        if os.path.exists(save_path(game, name)):
            with open(save_path(game, name), "rb") as f:
                found[name] = f.read()
    return found


def refused_in_setting(pl, game, label, before):
    """The setting's three saves: a caution each, closed by its OK; the save files stay as they
    were (`before`) and the first page shows."""
    for name in CAUTIONS:
        caution = "%s-%s-caution" % (label, name)
        window, place = author.wait_window(pl.d, pl.p, caution, size=author.CAUTION_SIZE)
        pl.d.shot(caution)  # kept: the caution's text
        author.click_in(pl.d, place, author.CAUTION_OK)
        menus.wait_closed(pl, window, caution)
    releases.start(pl)
    if saves_of(game) != before:
        raise e2e.Failure("%s: the setting's saves wrote %s" % (label, sorted(saves_of(game))))


def saved_in_play(game):
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while len(saves_of(game)) < len(SAVES):
        if time.monotonic() > deadline:
            raise e2e.Failure("the start file's *savelocal wrote no %s" % list(SAVES))
        time.sleep(0.3)
    time.sleep(1.0)  # renamed into place whole; let the program finish
    return saves_of(game)


def quit_by_signal(pl):
    pl.p.send_signal(signal.SIGTERM)
    pl.ended("SIGTERM")


def first_start(pl, game, form, kept):
    """No save from the setting; the saves of play are made and the pages go on."""
    refused_in_setting(pl, game, form + "-first", {})
    releases.next_page(pl, 1)
    kept.update(saved_in_play(game))
    releases.next_page(pl, 2)
    quit_by_signal(pl)


def loaded_by_key(pl, game, name, label):
    menus.file_dialog(pl, "ctrl+o", save_path(game, name), label)
    releases.same(pl, label, RESUMED)


def next_start(pl, game, form, kept):
    """The setting leaves the saves of play; each loads by both ways, the page and the next as
    play showed them."""
    label = form + "-again"
    refused_in_setting(pl, game, label, kept)
    pl.next_page()  # *loadlocal = last
    releases.same(pl, label + "-loadlocal-last", RESUMED)
    releases.next_page(pl, 2)
    loaded_by_key(pl, game, "last", label + "-ctrl-o-last")
    releases.next_page(pl, 2)
    loaded_by_key(pl, game, "mid", label + "-ctrl-o-mid")
    releases.next_page(pl, 2)
    pl.next_page()  # *loadlocal = mid
    releases.same(pl, label + "-loadlocal-mid", RESUMED)
    releases.next_page(pl, 2)
    quit_by_signal(pl)


def both_starts(args, display, game, form):
    print("%s form, game in %s" % (form, game))
    kept = {}
    e2e.play_game(args, display, game, form + "-first-velkor.log",
                  lambda pl: first_start(pl, game, form, kept))
    e2e.play_game(args, display, game, form + "-again-velkor.log",
                  lambda pl: next_start(pl, game, form, kept))


def run(args, display, work):
    developed = releases.write(os.path.join(work, "development"), story(), setting=SETTING)
    both_starts(args, display, developed, "development")
    releases.REFERENCE.clear()  # each form is compared with its own first showing
    packaged = releases.packaged(args.pack, work, "packaged", story(), setting=SETTING)
    both_starts(args, display, packaged, "packaged")


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-settingsave-",
                                   lambda d, work: run(ARGS, d, work)))
