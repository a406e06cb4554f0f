#!/usr/bin/env python3
"""A page continued by "_" with a draw between its lines comes back whole, under a virtual X
display, on a copy of the demo (its message windows and cursor) that starts with a scenario of
its own.

Three such pages: "*draw.staymes" between the lines, "*ezbg" into the room, and "*ezbg" again
with a hide effect set for the message windows. At each finished page the back log is entered
and left (Up, Down, Down), then the page is saved and that save loaded: each time the page's
first line is typed again on its own, and a click runs the draw on the way to the whole page,
which is the page first shown to the pixel (the breathing cursor aside). A second start of the
program loads each save the same way. Ctrl+Q at the end quits with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import messages_end_to_end as messages  # noqa: E402

FIRST = "森の奥。"
SECOND = "鳥が鳴いた。"
# Each page on a fill of its own, so that a shot tells which page is in play: its name, the
# fill, what stands between its lines, and the background of the whole page.
PAGES = (
    ("staymes", e2e.PARK, "*draw.staymes = 1, 20", e2e.PARK),
    ("ezbg", e2e.SEA, "*ezbg = room, 0, 0", e2e.ROOM),
    ("ezbg-hidden", e2e.MAROON, "*mes.hideeffect = 1, 20\n*ezbg = room, 0, 0", e2e.ROOM),
)
# Game points on this grid are compared; a whole page shown again differs from the first at
# none of them outside the cursor.
GRID = 2
# Share of the first line's text pixels that may differ when it is typed again over another
# background; another line differs in most of them.
EDGE_SHARE = 0.1


def scenario():
    lines = ["VlkrUTF8", "@top", "*ezloadok",
             "*ezbgfill = #%02X%02X%02X, 0, 0\nはじめ。" % e2e.TITLE]
    for _, fill, between, _ in PAGES:
        lines += ["*ezbgfill = #%02X%02X%02X, 0, 0" % fill, FIRST + "_", between, SECOND]
    lines.append("*ezbgfill = #%02X%02X%02X, 0, 0\nおしまい。" % e2e.TITLE)
    return "\n".join(lines) + "\n"


def outside_cursor(pl, *shots):
    """A test of game points: true outside the cursor of every shot given."""
    boxes = [b for b in (pl.g.cursor_box(s) for s in shots) if b is not None]
    return lambda gx, gy: not any(x0 <= gx <= x1 and y0 <= gy <= y1
                                  for x0, y0, x1, y1 in boxes)


def differing(pl, a, b):
    """The game points on the grid where shots a and b differ, the cursor aside."""
    keep = outside_cursor(pl, a, b)
    return [p for p in pl.g.changes(a, b, GRID) if keep(*p)]


def text(pl, shot):
    """The body window's text pixels, the cursor aside."""
    keep = outside_cursor(pl, shot)
    return {p for p in menus.text_pixels(pl, shot) if keep(*p)}


def waiting(pl, shot, background):
    """The page on background waits for a click: its text is typed in full."""
    return e2e.near(pl.g.background(shot), background) and pl.g.has_cursor(shot)


def alike(a, b):
    """Whether text pixels a are those of b, but for a few edges: the same line typed again
    over another background (a translucent window lets a little of it through, so a few edge
    pixels may fall the other side of the cut)."""
    return len(a ^ b) <= EDGE_SHARE * len(b)


def first_line(pl, label, page, first):
    """Waits for the page's first line on its own, typed, with the cursor after it; first is
    that line's shot as the play first showed it."""
    name, _, _, background = page
    wanted = text(pl, first)
    return pl.wait("%s-%s-first" % (name, label), lambda s: waiting(pl, s, background) and
                   alike(text(pl, s), wanted))


def next_line(pl, label, page, first):
    """A click, then the page's next line typed, with the cursor after it."""
    pl.next_page()
    shown = text(pl, first)
    return pl.wait("%s-%s-whole" % (page[0], label), lambda s: waiting(pl, s, page[3]) and
                   not alike(text(pl, s), shown))


def whole(pl, label, page, first, reference):
    """A click, then the whole page as the play first showed it, to the pixel."""
    shot = next_line(pl, label, page, first)
    off = differing(pl, shot, reference)
    if off:
        raise e2e.Failure("%s after %s: %d points differ from the page first shown, such as "
                          "%s (%s)" % (page[0], label, len(off), off[:4], shot.path))


# The cursor keys through the back log; menus.WHEEL is the wheel's way.
ARROWS = (("key", "Up"), ("key", "Down"))


def through_back_log(pl, page, way=ARROWS, label="back-log"):
    """Back (Up) opens the back log on the page; forward (Down) shows the page again, and
    forward once more leaves the back log for the game."""
    back, forward = way
    pl.d.xdotool(*back)
    pl.wait("%s-%s" % (page[0], label), lambda s: not pl.g.has_cursor(s))
    pl.d.xdotool(*forward)
    time.sleep(0.5)
    pl.d.xdotool(*forward)


def back_log(pl, page, first, reference, way=ARROWS, label="back-log"):
    """Through the back log, the page comes back whole from its first line."""
    through_back_log(pl, page, way, label)
    first_line(pl, label, page, first)
    whole(pl, label, page, first, reference)


def load(pl, page, saved, first, reference, label):
    menus.file_dialog(pl, "ctrl+o", saved, "%s-%s" % (page[0], label))
    first_line(pl, label, page, first)
    whole(pl, label, page, first, reference)


def save(pl, work, page):
    path = os.path.join(work, page[0])
    menus.file_dialog(pl, "alt+s", path, page[0] + "-save")
    saved = path + ".sav"
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while not os.path.exists(saved):
        if time.monotonic() > deadline:
            raise e2e.Failure("Save as wrote no %s" % saved)
        time.sleep(0.3)
    time.sleep(1.0)  # renamed into place whole; let the program finish
    return saved


def first_play(pl, work, shown):
    """Each page played, then shown again by the back log and by a load of its save; its
    first line and whole page are kept in shown."""
    pl.wait("located", lambda s: pl.g.locate(s) and pl.g.has_cursor(s))
    for page in PAGES:
        name, fill = page[:2]
        pl.next_page()
        first = pl.wait(name + "-first", lambda s: waiting(pl, s, fill) and text(pl, s))
        reference = next_line(pl, "play", page, first)
        back_log(pl, page, first, reference)
        saved = save(pl, work, page)
        load(pl, page, saved, first, reference, "load")
        shown[name] = (first, reference, saved)
    pl.d.xdotool("key", "ctrl+q")
    pl.ended("Ctrl+Q")


def second_start(pl, shown):
    """After a restart, each save brings its page back whole."""
    pl.wait("located", lambda s: pl.g.locate(s) and pl.g.has_cursor(s))
    for page in PAGES:
        first, reference, saved = shown[page[0]]
        load(pl, page, saved, first, reference, "restart")
    pl.d.xdotool("key", "ctrl+q")
    pl.ended("Ctrl+Q")


def run(args, display, work):
    game = messages.write_game(args, work, scenario(), "continued")
    shown = {}
    e2e.play_game(args, display, game, "first-velkor.log", lambda pl: first_play(pl, work, shown))
    e2e.play_game(args, display, game, "second-velkor.log", lambda pl: second_start(pl, shown))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-continued-",
                                   lambda d, work: run(ARGS, d, work)))
