#!/usr/bin/env python3
"""A development jump made while a movie plays ends the movie and starts the jumped-to text on
the page a jump from a click wait gives, with nothing of the movie under it; a save made on that
page loads the same page. Under a virtual X display with a window manager (openbox), as an
author works.

start.txt is the choice jump test's: its first page and then, before the anchor @x and its page
"ページＸです。", whatever the author puts there; its head enables Save as and Load. From the
development window (Ctrl+1) the author jumps with 再コンパイル後ジャンプ:
1. from the first page's click wait to start.txt@x: the reference page;
2. after putting the demo's opening movie before @x (three times over, so that it surely still
   plays when the jump comes), to start.txt@top, a click to the movie and, while it plays, to
   start.txt@x.
Page X then looks as the reference does. Save as writes a save on it; a click goes on to the
page after it, whose one line reaches far past page X's; Load of the save brings page X back as
the reference shows it. Ctrl+Q ends the program with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import choice_jump_end_to_end as choices  # noqa: E402
import demo_end_to_end as e2e  # noqa: E402
import failed_jump_end_to_end as failed  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import save_release_end_to_end as releases  # noqa: E402

MOVIE = "mov/opening.mpg"
MENUS = "*menu.saveas.enabled = 1\n*menu.load.enabled = 1\n"
# The page after page X: one line reaching far past page X's, so that it is never taken for it.
FOLLOWING = "つぎのページは、ずっと長い一行の文です。\n"


def start_file(before_x=""):
    return choices.start_file(before_x).replace("@top\n", "@top\n" + MENUS, 1) + FOLLOWING


def loaded(pl, saved, reference):
    """From the page after page X, Load of the save made on page X brings page X back as the
    reference shows it."""
    pl.next_page()
    following = releases.page(pl, 0, "following")
    menus.file_dialog(pl, "ctrl+o", saved, "load")
    _, reach = failed.text_reach(pl, reference)
    if failed.text_reach(pl, following)[1] <= failed.ADDED_TEXT * reach:
        raise e2e.Failure("the page after page X reaches no further than it (%s)" % following.path)
    compared = len(range(0, e2e.GAME_H, releases.GRID)) * len(range(0, e2e.GAME_W, releases.GRID))

    def page_x(s):
        return (failed.text_reach(pl, s)[1] <= failed.ADDED_TEXT * reach and
                len(pl.g.changes(s, reference, releases.GRID)) <= releases.SAME_SCREEN * compared)
    pl.wait("loaded", page_x)


def from_movie(pl, game, ide, reference):
    """start.txt with the movie before @x, the game from its top to the movie, and the jump to
    start.txt@x while the movie plays; then page X, and a save and load on it."""
    with open(os.path.join(game, "data", "start.txt"), "w", encoding="utf-8") as f:
        f.write(start_file(("*ezmov = %s\n" % MOVIE) * 3))
    choices.jump(pl, ide, "start.txt@top", "movie-top")
    releases.page(pl, 0, "movie-first")
    pl.next_page()
    pl.movie_playing()
    choices.jump(pl, ide, "start.txt@x", "movie-x")
    choices.page_x(pl, "from-movie", reference)
    loaded(pl, menus.save_as(pl, os.path.dirname(game)), reference)


def run(args, display, work):
    def furnish(game):
        movie = os.path.join(game, "data", MOVIE)
        os.makedirs(os.path.dirname(movie))
        shutil.copyfile(os.path.join(args.demo, "data", MOVIE), movie)
    choices.play_development_form(args, display, work, start_file(), furnish, from_movie)


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-moviejump-", lambda d, work: run(args, d, work),
                                 choices.TOOLS)


if __name__ == "__main__":
    sys.exit(main())
