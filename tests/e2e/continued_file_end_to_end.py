#!/usr/bin/env python3
"""A page that begins in one scenario file and goes on, by a jump, in another comes back whole
after the back log, under a virtual X display, on a copy of the demo (its message windows and
cursor) that starts with a scenario of its own.

start.txt types "森の奥、静かな朝。", waits for its click and jumps to other.txt, which goes on
on the same page with "鳥が鳴いた。"; other.txt's next page is "つぎのページ。" on a fill of its
own, and the one after it "そのつぎのページ。" on another. At the finished page the back log is
entered and left with the wheel and then with the cursor keys (back, forward, forward): each
time the page's first line is typed again on its own, and a click shows the whole page as first
shown, to the pixel (the breathing cursor aside). The page is saved and that save loaded, which
brings it back the same way. Then a click goes on to the next page, which Ctrl+S saves. So in
both forms: the development form compiles each file into a bank of its own, the packaged form
all of them into one, other.txt before start.txt. Ctrl+Q at the end quits with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import continued_page_end_to_end as continued  # noqa: E402
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402


def fill(colour):
    return "*ezbgfill = #%02X%02X%02X, 0, 0" % colour


# The page: its name, the fill of its first line, what stands between its lines, the
# background of the whole page.
PAGE = ("other-file", e2e.PARK, "*jmp = other", e2e.PARK)
START = "\n".join(["VlkrUTF8", "@top", "*ezloadok", fill(e2e.TITLE), "はじめ。",
                   fill(PAGE[1]), "森の奥、静かな朝。_", PAGE[2]]) + "\n"
# The pages after it, each on a fill of its own.
NEXT = e2e.SEA
OTHER = "\n".join(["VlkrUTF8", "鳥が鳴いた。", fill(NEXT), "つぎのページ。",
                   fill(e2e.ROOM), "そのつぎのページ。"]) + "\n"


def write_game(args, folder):
    """The demo in folder, starting with start.txt."""
    shutil.copytree(args.demo, folder)
    data = os.path.join(folder, "data")
    e2e.edit_text(os.path.join(data, "setting.txt"), lambda text: text.replace(
        "*define.startscenario = title", "*define.startscenario = start"))
    for name, text in (("start.txt", START), ("other.txt", OTHER)):
        with open(os.path.join(data, name), "w", encoding="utf-8") as f:
            f.write(text)
    return folder


def play(pl, game):
    """The page played, shown again after the back log each way and by a load of its save
    (kept in the game's folder), and the next page."""
    pl.wait("located", lambda s: pl.g.locate(s) and pl.g.has_cursor(s))
    pl.next_page()
    first = pl.wait(PAGE[0] + "-first",
                    lambda s: continued.waiting(pl, s, PAGE[1]) and continued.text(pl, s))
    reference = continued.next_line(pl, "play", PAGE, first)
    continued.back_log(pl, PAGE, first, reference, menus.WHEEL, "wheel")
    continued.back_log(pl, PAGE, first, reference)
    saved = continued.save(pl, game, PAGE)
    continued.load(pl, PAGE, saved, first, reference, "load")
    pl.next_page()
    pl.wait("next-page", lambda s: continued.waiting(pl, s, NEXT) and continued.text(pl, s))
    # Saved over the loaded file at once, so that the packaged game quits without asking.
    pl.d.xdotool("key", "ctrl+s")
    pl.d.xdotool("key", "ctrl+q")
    pl.ended("Ctrl+Q")


def run(args, display, work):
    development = write_game(args, os.path.join(work, "development"))
    print("development form, game in %s" % development)
    e2e.play_game(args, display, development, "development-velkor.log",
                  lambda pl: play(pl, development))
    source = write_game(args, os.path.join(work, "source"))
    packaged = e2e.packaged_copy(argparse.Namespace(demo=source, pack=args.pack), work)
    print("packaged form, game in %s" % packaged)
    e2e.play_game(args, display, packaged, "packaged-velkor.log", lambda pl: play(pl, packaged))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-continuedfile-",
                                   lambda d, work: run(ARGS, d, work)))
