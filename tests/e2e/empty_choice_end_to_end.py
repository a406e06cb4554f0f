#!/usr/bin/env python3
"""A choice none of whose items holds, as an author meets it when every item is written under a
condition: the built velkor program under a virtual X display, once in development form and
once packaged.

The smallest game's page (its one message, the question) is followed by a line choice whose two
lines and a button choice whose button are each written under a condition that is false, then a
green fill and a last page. The click that ends the first page must bring the green page: the
game goes on past both choices instead of waiting for a choice that offers nothing.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import about_end_to_end as about  # noqa: E402
import demo_end_to_end as e2e  # noqa: E402
import one_message_game  # noqa: E402

AFTER = (40, 170, 60)
# The game names its pictures with their extension: the button's sheet is the file "button".
CHOICES = ("?%f == 1 : *selectline = 行く : *jmp = @g\n"
           "?%f == 2 : *selectline = 帰る : *jmp = @g\n"
           "*sell.draw\n"
           "@g\n"
           "?%f == 1 : *selectbutton.set = button: *jmp = @h\n"
           "*b.draw = 1, 30\n"
           "@h\n") + "*ezbgfill = #%02X%02X%02X, 0, 0\n着いた。\n" % AFTER
START = one_message_game.start_scenario(before="%f = 0\n", after=CHOICES)
# The after page's colour fills most of the window (pixels of a grid of every fourth one).
PAGE_PIXELS = 2000


def after_page(shot):
    columns, rows = range(0, shot.width, 4), range(0, shot.height, 4)
    # Darkened by the message window that lies over it, the fill stays green above all.
    green = e2e.flags(shot, columns, rows, lambda p: p[1] > max(p[0], p[2]) + 30)
    return len(e2e.hits(columns, rows, green)) >= PAGE_PIXELS


def play(pl, label):
    pl.wait(label + "-question", about.page_shown)
    main = sorted(about.windows(pl), key=int)[-1]
    x, y, width, height = about.placement(pl.d, main)
    pl.d.xdotool("mousemove", str(x + width // 2), str(y + height // 3))
    pl.d.xdotool("click", "1")
    # A click while the page still types only completes it; the next one ends the page.
    try:
        e2e.wait_for(pl.d, label + "-after-one-click", after_page, pl.p, limit=2)
    except e2e.Failure:
        pl.d.xdotool("click", "1")
        pl.wait(label + "-past-the-choices", after_page)
    pl.p.send_signal(signal.SIGTERM)
    pl.ended("SIGTERM")


def play_both_forms(args, display, work, body, **game):
    """The smallest game written with game (one_message_game.write's arguments), in its
    development form and packaged, each played by body(player, form) in a start of its own."""
    developed = one_message_game.write(os.path.join(work, "game"), **game)
    packaged = one_message_game.packaged(args.pack, work, "game-packaged", **game)
    for form, folder in (("development", developed), ("packaged", packaged)):
        print("%s: game in %s" % (form, folder))
        e2e.play_game(args, display, folder, form + "-velkor.log",
                      lambda pl, form=form: body(pl, form))


def run(args, display, work):
    files = (("button", e2e.png_bytes(8, 8, bytes((200, 40, 40)) * 64)),)
    play_both_forms(args, display, work, play, start=START, files=files)


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-empty-choice-",
                                   lambda d, work: run(ARGS, d, work)))
