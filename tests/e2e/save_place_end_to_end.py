#!/usr/bin/env python3
"""Where a loaded save resumes, in the cases a player and an author meet, under a virtual X
display.

The start file saves by *savelocal before its first page; the game is played on to its second
page and that save loaded: the game goes on from the start file's first page, in both forms.

In the development form the author then saves on that second page and edits the running start
file: with a line added before the saved page the load is refused with a caution, the page in
play and Vlkr.ini stay as they were and a click goes on; with a page changed after the saved one
the load brings back the second page, and a click the third.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import glob
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import save_release_end_to_end as releases  # noqa: E402

# Saved by the scenario itself before the first draw of the start file.
EARLY_SAVE = "*savelocal = early\n"
EARLY = releases.story().replace("@top\n", "@top\n" + EARLY_SAVE, 1)


def early_save(game):
    """The save the start file made, once it is written."""
    pattern = os.path.join(game, "save", "early.sav")
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while not glob.glob(pattern):
        if time.monotonic() > deadline:
            raise e2e.Failure("*savelocal wrote no %s" % pattern)
        time.sleep(0.3)
    time.sleep(1.0)  # renamed into place whole; let the program finish
    return pattern


def early_save_loads(pl, game, form):
    """From the first page on to the second, the save the start file made loads to the first
    page, and a click goes on to the second again."""
    releases.start(pl)
    saved = early_save(game)
    releases.next_page(pl, 1)
    menus.file_dialog(pl, "ctrl+o", saved, form + "-early")
    releases.same(pl, form + "-early-first", 0)
    pl.next_page()
    releases.same(pl, form + "-early-then", 1)


def vlkr_ini(game):
    with open(os.path.join(game, "Vlkr.ini"), "rb") as f:
        return f.read()


def authored(**changes):
    """The four pages, the game's first global value set before them (so that Vlkr.ini is
    written) and the start file's own save, with the changes of releases.story."""
    return releases.story(**changes).replace("@top\n", "@top\n%!opened = 1\n" + EARLY_SAVE, 1)


def edit_start(game, **changes):
    with open(os.path.join(game, "data", "start.txt"), "w", encoding="utf-8") as f:
        f.write(authored(**changes))


def refused_untouched(pl, game, saved, label):
    """The load of saved is refused by a caution; the page in play and Vlkr.ini are as they
    were, and a click goes on to the next page."""
    before = vlkr_ini(game)

    def untouched():
        if vlkr_ini(game) != before:
            raise e2e.Failure("%s: Vlkr.ini changed by a refused load" % label)
    releases.refused(pl, saved, label, 1, untouched)


def edited_while_running(pl, game, work):
    """On the second page the author saves, then edits the start file twice, loading that
    save after each edit."""
    saved = menus.save_as(pl, work)
    edit_start(game, before_two="*wait = 10")
    refused_untouched(pl, game, saved, "added-above")
    edit_start(game, page_four="四ページ目が変わりました。")
    releases.loaded(pl, saved, "changed-after", 1)


def development_form(pl, game, work):
    early_save_loads(pl, game, "development")
    edited_while_running(pl, game, work)


def run(args, display, work):
    developed = releases.write(os.path.join(work, "development"), authored())
    e2e.play_game(args, display, developed, "development-velkor.log",
                  lambda pl: development_form(pl, developed, work))
    packaged = releases.packaged(args.pack, work, "early-packaged", EARLY)
    e2e.play_game(args, display, packaged, "early-packaged-velkor.log",
                  lambda pl: early_save_loads(pl, packaged, "packaged"))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-saveplace-",
                                   lambda d, work: run(ARGS, d, work)))
