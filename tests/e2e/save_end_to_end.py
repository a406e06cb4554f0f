#!/usr/bin/env python3
"""Saves and loads the demo through the player's own menu at a living scene, under a virtual X
display.

The demo is played as it ships (development form, saving allowed from the story's start) to its
evening scene: two characters on two layers, a page on screen and a star twinkling on a third layer.
There Save as (Alt+S) writes a save through the file dialog; the game goes on to its last page and
back to the title; Load (Ctrl+O) brings the save back. The loaded screen must show both characters
and the saved page again, and the star must twinkle again: two shots differ in the star's box while
nothing else changes but the breathing cursor.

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


def load_evening(pl, saved, saved_page):
    """Load through the file dialog; the shot of the evening scene with the saved page, which
    shows without any input."""
    saved_text = menus.text_pixels(pl, saved_page)

    def shows_saved(s):
        return (pl.g.evening_scene(s) and pl.g.has_cursor(s) and
                menus.same_text(pl, s, saved_text))
    menus.file_dialog(pl, "ctrl+o", saved, "load")
    return pl.wait("loaded", shows_saved)


def save_and_load(pl, work):
    evening = e2e.walk_to_evening(pl, 0)
    saved = menus.save_as(pl, work)
    # The game goes on: the last page in the evening, then the title without the scene.
    e2e.finish_story(pl)
    pl.title()
    loaded = load_evening(pl, saved, evening)
    pl.star_twinkles("loaded-star", loaded)


def run(args, display, work):
    game = os.path.join(work, "demo")
    shutil.copytree(args.demo, game)
    e2e.play_game(args, display, game, "velkor.log", lambda pl: save_and_load(pl, work))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-save-", lambda d, work: run(ARGS, d, work)))
