#!/usr/bin/env python3
"""Message pages in the program as a player meets them, under a virtual X display, on a copy of
the demo (its message windows, cursor and pictures) that starts with a scenario of its own:

1. A page far longer than its window: the lines that fit are typed, and the click-wait cursor
   comes right after them; typing the hidden rest would take minutes. One click goes on to the
   next page.
2. "あなたの名前は「&dialog&」です。": the text after the word shows, so the line reaches as far
   as its twelve characters do, not only the eight before the word.
3. The window size given a second time: the body window, placed at the bottom, is hidden and
   back at the screen's corner. The next page stands at the top, and the bottom of the screen
   is the bare background.
Ctrl+Q at the end quits with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402

# Typed at the demo's speed (20 ms a character), the whole of this page would take 200 s, far
# longer than one step of the test may.
LONG_PAGE = "いろはにほへと" * 1430
NAMED = "あなたの名前は「&dialog&」です。"
NAMED_CHARS = 12
AT_THE_TOP = "上の窓に出る。"
SCENARIO = """VlkrUTF8
@top
*ezbgfill = #%02X%02X%02X, 0, 0
%s
%s
*window.size = 640, 480
*ezbgfill = #%02X%02X%02X, 0, 0
%s
""" % (e2e.TITLE + (LONG_PAGE, NAMED) + e2e.TITLE + (AT_THE_TOP,))

# The demo's body window: at (20, 340), 600 by 120, text of size 22 from 18 pixels in and 14
# down. Its first line, and the same window at the screen's corner.
FONT_SIZE = 22
TEXT_LEFT = 20 + 18
FIRST_LINE = (24, 354, 616, 384)
AT_CORNER = (0, 0, 600, 120)
# A point of the body window's frame at the bottom, clear of text and cursor.
BOTTOM_FRAME = (30, 450)


def write_game(args, work, scenario=SCENARIO, name="messages"):
    """The demo, in work/name, with checks.txt holding scenario as its start scenario."""
    game = os.path.join(work, name)
    shutil.copytree(args.demo, game)
    e2e.edit_text(os.path.join(game, "data", "setting.txt"), lambda text: text.replace(
        "*define.startscenario = title", "*define.startscenario = checks"))
    with open(os.path.join(game, "data", "checks.txt"), "w", encoding="utf-8") as f:
        f.write(scenario)
    return game


def rightmost_text(pl, shot, box):
    """The game x of the rightmost text pixel inside box; -1 without text."""
    x0, y0, x1, y1 = box
    for gx in range(x1 - 1, x0 - 1, -1):
        if any(sum(pl.g.at(shot, gx, gy)) > e2e.BRIGHT for gy in range(y0, y1)):
            return gx
    return -1


def long_page(pl):
    """The lines that fit are typed and the cursor waits at once."""
    shot = pl.wait("long-page", lambda s: pl.g.locate(s) and pl.g.has_cursor(s) and
                   len(pl.g.text_rows(s, e2e.BODY)) >= 2)
    pl.page = pl.g.signature(shot, e2e.BODY)


def named_page(pl):
    """One click goes on to the next page, whose text after "&dialog&" shows."""
    pl.next_page()
    shot = pl.typed_page("named", e2e.TITLE)
    right = rightmost_text(pl, shot, FIRST_LINE)
    print("  named line     ends at x %d" % right)
    if right < TEXT_LEFT + (NAMED_CHARS - 2) * FONT_SIZE:
        raise e2e.Failure("the text after &dialog& is missing: the line ends at x %d (%s)"
                          % (right, shot.path))


def sized_again(pl):
    """After the second window size the next page stands in the window at the corner."""
    pl.next_page()
    shot = pl.wait("sized-again", lambda s: pl.g.has_cursor(s) and
                   pl.g.text_rows(s, AT_CORNER) and
                   e2e.near(pl.g.at(s, *BOTTOM_FRAME), e2e.TITLE))
    if pl.g.text_rows(shot, e2e.BODY):
        raise e2e.Failure("text stands at the body window's old place (%s)" % shot.path)


def play(pl):
    long_page(pl)
    named_page(pl)
    sized_again(pl)
    pl.d.xdotool("key", "ctrl+q")
    pl.ended("Ctrl+Q")


def run(args, display, work):
    e2e.play_game(args, display, write_game(args, work), "velkor.log", play)


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-messages-", lambda d, work: run(args, d, work))


if __name__ == "__main__":
    sys.exit(main())
