#!/usr/bin/env python3
"""Saves carried between the demo's two forms, and saves at a living scene, under a virtual X
display.

The demo as it ships (development form) is played from its title, its opening movie seen
playing and the wipe into the room caught half-way; Save as (Alt+S) writes a save on three
pages: the voiced page after the opening movie, the room's first page and the page in the tall
vertical window after the line choice, where the name window stands beside the tall one. The
play goes on to the evening scene, whose save and load save_end_to_end.py describes. The
packaged demo then loads each of the three by Load (Ctrl+O): each shows the same screen as the
development form showed when it was saved, and a click goes on to the same next page as there.
There the packaged game saves in turn; back at the title by the menu bar's タイトルへ戻る, it
plays and loads the voiced page as save_end_to_end.py describes. Back in the development form,
in play on the voiced page, that packaged save is chosen by Load: it counts its point from its
own scenario file, so the development form shows the page it was made on as the development
form showed it, and a click goes on to the page after it.

Screenshots are polled with generous limits, as in demo_end_to_end.py and menus_end_to_end.py,
whose helpers this uses.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import save_end_to_end as living  # noqa: E402

# Share of the game grid (outside the cursors) that may differ between a page as the development
# form showed it and as the packaged form shows it: the movie's last frame, decoded, against the
# still the packaged game draws after a load, and text laid out a pixel aside.
SAME_SCREEN = 0.02


class Page:
    """A page of the walk: its label, background colour, text box and, once seen, its shot."""

    def __init__(self, label, colour, box=e2e.BODY):
        self.label, self.colour, self.box = label, colour, box
        self.shot = None


class Saved:
    """A development save: the page it was made on and the page a click goes on to."""

    def __init__(self, path, page, following):
        self.path, self.page, self.following = path, page, following


def typed(pl, page):
    """Waits for the page typed in full; keeps its shot."""
    if page.box != e2e.BODY:
        pl.page = None
    page.shot = pl.typed_page(page.label, page.colour, page.box)
    return page


def save_here(pl, work, label):
    return menus.save_as(pl, os.path.join(work, label))


def development_saves(pl, work):
    """From the title through the opening movie to the page after the vertical one, saving on
    three pages; the saves with the pages they were made on and the pages after."""
    rows = pl.title()
    pl.g.click(120, rows[0])  # はじめる
    pl.page = None
    pl.movie_playing()
    voiced = typed(pl, Page("voiced", e2e.MOVIE_LAST_SKY))
    voiced_save = save_here(pl, work, "voiced")
    pl.next_page()
    pl.wipe_in_progress()
    room = typed(pl, Page("room", e2e.ROOM))
    room_save = save_here(pl, work, "room")
    pl.next_page()
    after_click = typed(pl, Page("after-click", e2e.ROOM))
    pl.next_page()
    typed(pl, Page("after-wait", e2e.ROOM))
    pl.next_page()
    pl.choose_line("line-choice", e2e.ROOM, 0)
    typed(pl, Page("park", e2e.PARK))
    pl.next_page()
    vertical = typed(pl, Page("vertical", e2e.PARK, e2e.TALL))
    e2e.check_name_beside_tall(pl, vertical.shot)
    vertical_save = save_here(pl, work, "vertical")
    pl.next_page()
    question = typed(pl, Page("question", e2e.PARK))
    # In the order that never loads a save over the page it holds, so that each load shows.
    return [Saved(voiced_save, voiced, room), Saved(vertical_save, vertical, question),
            Saved(room_save, room, after_click)]


def development_play(pl, work):
    """The development saves, then on from the page they end on to the evening scene, saved
    and loaded; the development saves."""
    saves = development_saves(pl, work)
    living.evening_saved_and_loaded(pl, os.path.join(work, "evening"))
    return saves


def differing(pl, shot, reference):
    """The grid points outside both shots' cursors where shot and reference differ, and the
    number of points compared."""
    cursors = [b for b in (pl.g.cursor_box(shot), pl.g.cursor_box(reference)) if b is not None]

    def free(p):
        return not any(b[0] <= p[0] < b[2] and b[1] <= p[1] < b[3] for b in cursors)
    step = 4
    compared = sum(1 for gy in range(0, e2e.GAME_H, step) for gx in range(0, e2e.GAME_W, step)
                   if free((gx, gy)))
    return [p for p in pl.g.changes(shot, reference, step) if free(p)], compared


def shows(pl, shot, page):
    """The shot shows the page as the development form showed it: its background, typed in full
    with its cursor, its text, and otherwise the same screen."""
    if not (e2e.near(pl.g.background(shot), page.colour) and pl.g.has_cursor(shot) and
            menus.same_text(pl, shot, menus.text_pixels(pl, page.shot, page.box), page.box)):
        return False
    points, compared = differing(pl, shot, page.shot)
    return len(points) <= SAME_SCREEN * compared


def same_screen(pl, label, page):
    """Waits for the page; a page that never comes is reported with what differs most."""
    try:
        shot = pl.wait(label, lambda s: shows(pl, s, page))
    except e2e.Failure:
        last = pl.d.shot(label + "-last")
        points, compared = differing(pl, last, page.shot)
        raise e2e.Failure("%s: not the page the development form showed (%s): %d of %d points "
                          "differ from %s" % (label, last.path, len(points), compared,
                                              page.shot.path)) from None
    points, compared = differing(pl, shot, page.shot)
    print("  %-14s %d of %d points differ from %s" % (label, len(points), compared,
                                                      os.path.basename(page.shot.path)))
    pl.page = pl.g.signature(shot, page.box)
    return shot


def packaged_loads(pl, saves, work):
    """At the title of the packaged demo, each development save loads to its page, and a click
    goes on to the page after it; then the packaged game saves on the last of those pages."""
    pl.title()
    for saved in saves:
        menus.file_dialog(pl, "ctrl+o", saved.path, "load-" + saved.page.label)
        same_screen(pl, "loaded-" + saved.page.label, saved.page)
        pl.next_page()
        same_screen(pl, "then-" + saved.following.label, saved.following)
    return save_here(pl, work, "packaged")


def packaged_play(pl, saves, work, demo):
    """The development saves loaded and the packaged save made; then at the title again the
    voiced page saved and loaded. The packaged save."""
    packaged_save = packaged_loads(pl, saves, work)
    e2e.menu_bar_command(pl, e2e.TITLE_FROM_LAST)
    living.voiced_page_saved_and_loaded(pl, os.path.join(work, "packaged-voiced"), demo)
    return packaged_save


def packaged_save_placed(pl, packaged_save, page):
    """In play on the voiced page, the packaged save made on `page` loads to that page as the
    development form showed it, and a click goes on to the page after it."""
    rows = pl.title()
    pl.g.click(120, rows[0])  # はじめる
    pl.page = None
    typed(pl, Page("dev-voiced", e2e.MOVIE_LAST_SKY))
    menus.file_dialog(pl, "ctrl+o", packaged_save, "load-packaged")
    same_screen(pl, "dev-loaded-" + page.label, page)
    pl.next_page()
    typed(pl, Page("dev-after-wait", e2e.ROOM))


def run(args, display, work):
    development = os.path.join(work, "demo")
    shutil.copytree(args.demo, development)
    saves = e2e.play_game(args, display, development, "development-velkor.log",
                          lambda pl: development_play(pl, work))
    packaged = e2e.packaged_copy(args, work)
    packaged_save = e2e.play_game(args, display, packaged, "packaged-velkor.log",
                                  lambda pl: packaged_play(pl, saves, work, args.demo))
    # The packaged game saved on the page after the last save it loaded.
    e2e.play_game(args, display, development, "placed-velkor.log",
                  lambda pl: packaged_save_placed(pl, packaged_save, saves[-1].following))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-saveforms-",
                                   lambda d, work: run(ARGS, d, work)))
