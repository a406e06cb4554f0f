"""Saves and loads the demo through the player's own menu at a living scene, played within
save_forms_end_to_end.py's starts of the demo under a virtual X display.

In the development form the demo is played as it ships (saving allowed from the story's start)
on from the page before the button choice to its evening scene: two characters on two layers, a
page on screen and a star twinkling on a third layer. There Save as (Alt+S) writes a save
through the file dialog; the game goes on to its last page and back to the title; Load (Ctrl+O)
brings the save back. The loaded screen must show both characters and the saved page again, and
the star must twinkle again: two shots differ in the star's box while nothing else changes but
the breathing cursor.

Then the demo as players have it (packaged), from its title: a save made on the voiced page
after the opening movie is loaded once the story has gone on to the room. It shows the saved
page again over the movie's last scene, pixel for pixel the still of it that the demo's media
generator writes, and not the title picture that the scene began on.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402

# The still of the movie's last scene, below the demo's data folder.
MOVIE_STILL = os.path.join("mov", "opening_last.png")
# The name window's game rectangle while the body window is the wide one below.
NAME = (20, 300, 180, 334)
# Game points checked against the still lie on a grid of this step, each where the still is flat
# for FLAT_REACH pixels around, so that a picture placed a pixel aside still compares.
STILL_STEP = 8
FLAT_REACH = 2


def load_evening(pl, saved, saved_page):
    """Load through the file dialog; the shot of the evening scene with the saved page, which
    shows without any input."""
    saved_text = menus.text_pixels(pl, saved_page)

    def shows_saved(s):
        return (pl.g.evening_scene(s) and pl.g.has_cursor(s) and
                menus.same_text(pl, s, saved_text))
    menus.file_dialog(pl, "ctrl+o", saved, "load")
    return pl.wait("loaded", shows_saved)


def evening_saved_and_loaded(pl, work):
    """From the page before the button choice on to the evening scene, saved there by Save as;
    on to the title, then Load brings the evening back with its star twinkling."""
    evening = e2e.walk_on_from_question(pl, 0)
    saved = menus.save_as(pl, work)
    # The game goes on: the last page in the evening, then the title without the scene.
    e2e.finish_story(pl)
    pl.title()
    loaded = load_evening(pl, saved, evening)
    pl.star_twinkles("loaded-star", loaded)


def still_pixels(path):
    """The still's RGB bytes, GAME_W x GAME_H."""
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True, timeout=30).stdout


def still_points(still, covered):
    """The grid's game points outside the covered boxes where the still is flat, each with the
    still's colour there."""
    def at(gx, gy):
        i = (gy * e2e.GAME_W + gx) * 3
        return tuple(still[i:i + 3])

    def inside(box, gx, gy):
        return box[0] - FLAT_REACH <= gx < box[2] + FLAT_REACH and \
            box[1] - FLAT_REACH <= gy < box[3] + FLAT_REACH
    points = []
    for gy in range(FLAT_REACH, e2e.GAME_H - FLAT_REACH, STILL_STEP):
        for gx in range(FLAT_REACH, e2e.GAME_W - FLAT_REACH, STILL_STEP):
            if any(inside(box, gx, gy) for box in covered):
                continue
            colour = at(gx, gy)
            if all(at(gx + dx, gy + dy) == colour for dx in (-FLAT_REACH, FLAT_REACH)
                   for dy in (-FLAT_REACH, FLAT_REACH)):
                points.append(((gx, gy), colour))
    return points


def check_shows_still(pl, shot, still_path):
    """Outside the message windows and the cursor, the game picture is the still."""
    covered = [NAME, e2e.BODY] + [b for b in [pl.g.cursor_box(shot)] if b is not None]
    points = still_points(still_pixels(still_path), covered)
    wrong = [(point, colour, pl.g.at(shot, *point)) for point, colour in points
             if not e2e.near(pl.g.at(shot, *point), colour, 6)]
    print("  %-14s %d points compared with %s" % ("still", len(points), still_path))
    if wrong:
        point, expected, seen = wrong[0]
        raise e2e.Failure("the loaded page does not show the movie's last scene: %d of %d points "
                          "differ, first at game %s: %s, not %s (%s)"
                          % (len(wrong), len(points), point, seen, expected, shot.path))


def voiced_page_saved_and_loaded(pl, work, demo):
    """From the title to the voiced page over the movie's last picture, saved there by Save as;
    on to the room's first page, then Load brings the voiced page back over the movie's last
    scene, the still of it below the data folder of demo."""
    rows = pl.title()
    pl.g.click(120, rows[0])  # はじめる
    pl.page = None
    voiced = pl.typed_page("voiced", e2e.MOVIE_LAST_SKY)
    saved = menus.save_as(pl, work)
    pl.next_page()
    pl.typed_page("first-page", e2e.ROOM)
    saved_text = menus.text_pixels(pl, voiced)
    menus.file_dialog(pl, "ctrl+o", saved, "load-voiced")
    # The movie's last sky at the corner, not merely another picture than the room: for a
    # moment after the dialog is gone from the window list its pixels can still show there.
    shot = pl.wait("loaded-voiced", lambda s: pl.g.has_cursor(s) and
                   e2e.near(pl.g.background(s), e2e.MOVIE_LAST_SKY) and
                   menus.same_text(pl, s, saved_text))
    check_shows_still(pl, shot, os.path.join(demo, "data", MOVIE_STILL))
