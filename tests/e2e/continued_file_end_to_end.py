#!/usr/bin/env python3
"""Pages continued past a jump or an anchor come back whole after the back log and after a
load, under a virtual X display, on a copy of the demo (its message windows and cursor) that
starts with scenarios of its own.

Four pages, each on a fill of its own:
- "森の奥、静かな朝。_" in start.txt, then a jump to other.txt, which goes on with
  "鳥が鳴いた。";
- "丘の上、遠い雲。_" and "川が光った。_" in other.txt, then a jump to wind.txt, which goes on
  with "風が吹いた。" (the jump after the page's second line);
- "一つめの町。_" in wind.txt, "二つめの町。_" in mid.txt and "三つめの町。" in last.txt, a
  chain of three files;
- "西の空。_", "星が出た。_", an anchor "@x" and "夜が来た。", all in last.txt.
At each finished page the back log is entered and left (Up, Down, Down; the first page with
the wheel as well), then the page is saved and that save loaded: each time the page's first
line is typed again on its own, each click adds the page's next line as first played, the
whole page is the page first shown to the pixel (the breathing cursor aside), and the next
click goes on to the next page. So in both forms: the development form compiles each file into
a bank of its own, the packaged form all of them into one, in the order of their names. Ctrl+Q
at the end quits with status 0.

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


# Each page: its name, its fill (the background of the whole page) and its number of lines.
PAGES = (
    ("other-file", e2e.PARK, 2),
    ("second-line", e2e.SEA, 3),
    ("three-files", e2e.MAROON, 3),
    ("anchor", e2e.PURPLE, 3),
)
# The page after the last, and the one after it.
NEXT = e2e.ROOM
FILES = {
    "start.txt": ["@top", "*ezloadok", fill(e2e.TITLE), "はじめ。",
                  fill(e2e.PARK), "森の奥、静かな朝。_", "*jmp = other"],
    "other.txt": ["鳥が鳴いた。",
                  fill(e2e.SEA), "丘の上、遠い雲。_", "川が光った。_", "*jmp = wind"],
    "wind.txt": ["風が吹いた。",
                 fill(e2e.MAROON), "一つめの町。_", "*jmp = mid"],
    "mid.txt": ["二つめの町。_", "*jmp = last"],
    "last.txt": ["三つめの町。",
                 fill(e2e.PURPLE), "西の空。_", "星が出た。_", "@x", "夜が来た。",
                 fill(NEXT), "つぎのページ。", fill(e2e.EVENING), "そのつぎのページ。"],
}


def write_game(args, folder):
    """The demo in folder, starting with start.txt."""
    shutil.copytree(args.demo, folder)
    data = os.path.join(folder, "data")
    e2e.edit_text(os.path.join(data, "setting.txt"), lambda text: text.replace(
        "*define.startscenario = title", "*define.startscenario = start"))
    for name, lines in FILES.items():
        with open(os.path.join(data, name), "w", encoding="utf-8") as f:
            f.write("\n".join(["VlkrUTF8"] + lines) + "\n")
    return folder


def first_stage(pl, label, page):
    """The page's first line typed on its own, with the cursor after it."""
    return pl.wait("%s-%s-1" % (page[0], label),
                   lambda s: continued.waiting(pl, s, page[1]) and continued.text(pl, s))


def played(pl, page):
    """The page played line by line from its first: the text pixels of each stage, and the
    shot of the whole page."""
    shot = first_stage(pl, "play", page)
    stages = [continued.text(pl, shot)]
    for k in range(2, page[2] + 1):
        pl.next_page()
        before = stages[-1]
        shot = pl.wait("%s-play-%d" % (page[0], k), lambda s: continued.waiting(pl, s, page[1])
                       and not continued.alike(continued.text(pl, s), before))
        stages.append(continued.text(pl, shot))
    return stages, shot


def again(pl, label, page, stages, reference):
    """The page typed again from its first line: each click adds its next line as the play
    first showed it, and the whole page is the page first shown, to the pixel."""
    shot = None
    for k, wanted in enumerate(stages, 1):
        if k > 1:
            pl.next_page()
        shot = pl.wait("%s-%s-%d" % (page[0], label, k), lambda s: continued.waiting(
            pl, s, page[1]) and continued.alike(continued.text(pl, s), wanted))
    off = continued.differing(pl, shot, reference)
    if off:
        raise e2e.Failure("%s after %s: %d points differ from the page first shown, such as "
                          "%s (%s)" % (page[0], label, len(off), off[:4], shot.path))


def back_log(pl, page, stages, reference, way=continued.ARROWS, label="back-log"):
    """Back opens the back log on the page; forward shows the page's last part again, and
    forward once more leaves the back log for the game, which plays the page again."""
    continued.through_back_log(pl, page, way, label)
    again(pl, label, page, stages, reference)


def play(pl, game):
    """Each page played, shown again after the back log and by a load of its save (kept in the
    game's folder); the click after it goes on to the next page."""
    pl.wait("located", lambda s: pl.g.locate(s) and pl.g.has_cursor(s))
    for number, page in enumerate(PAGES):
        pl.next_page()
        stages, reference = played(pl, page)
        if number == 0:
            back_log(pl, page, stages, reference, menus.WHEEL, "wheel")
        back_log(pl, page, stages, reference)
        saved = continued.save(pl, game, page)
        menus.file_dialog(pl, "ctrl+o", saved, "%s-load" % page[0])
        again(pl, "load", page, stages, reference)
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
