#!/usr/bin/env python3
"""An animation played once shows its last frame after Save and Load, under a virtual X display.

The start file shows the demo's star on its first page, played once (`*anim = 5, 0, 100` on
its four frames), so that it ends on its last frame. The game is saved on its second page (Save
as), played on to its third, and the save loaded: the second page comes back with the star on
its last frame, as it was played, and a click goes on to the third page.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import save_release_end_to_end as releases  # noqa: E402

LAST_FRAME = len(e2e.STAR_FRAMES) - 1


def fill(index):
    return "*ezbgfill = #%02X%02X%02X, 0, 0\n" % releases.PAGES[index][1]


# The star where the demo puts it, played once, each frame 50 ms, on the first page; the second
# and third pages keep the scene.
START = ("VlkrUTF8\n@top\n*menu.saveas.enabled = 1\n*menu.load.enabled = 1\n" + fill(0) +
         "*ly.no = 3\n*transparent = 1\n*ldcg = star0.png, star1.png, star2.png, star3.png\n"
         "*ly.pos = %d, %d\n*show\n*anim = 5, 0, 100\n" % e2e.STAR_BOX[:2] +
         "".join(releases.PAGES[k][2] + "\n" for k in range(3)))
# The first character of a page ("一", "二", "三"), which tells the pages apart.
FIRST_CHARACTER = (0, 0, 28, 48)


def star_pictures(demo):
    """The demo's four star frames, as (name, bytes) files of the game."""
    files = []
    for path in sorted(glob.glob(os.path.join(demo, "data", "star[0-3].*"))):
        with open(path, "rb") as f:
            files.append((os.path.basename(path), f.read()))
    if len(files) != len(e2e.STAR_FRAMES):
        raise e2e.Failure("the demo in %s has %d star frames" % (demo, len(files)))
    return files


def star_frame(pl, shot):
    """Which frame of the star shows under the message window; None when none does."""
    colour = pl.g.at(shot, *e2e.STAR_CENTRE)
    for index, frame in enumerate(e2e.STAR_FRAMES):
        if e2e.near(colour, releases.shown(frame)):
            return index
    return None


def page_with_last_frame(pl, label, before=None, same=None):
    """Waits for a page whose first character is drawn and stays (another than `before`, or
    the one of `same`), with the star on its last frame; the character's signature."""
    colour = releases.shown(releases.PAGES[0][1])
    last = [None]

    def shown(s):
        if not (e2e.near(pl.g.background(s), colour) and star_frame(pl, s) == LAST_FRAME):
            last[0] = None
            return False
        signature, settled = pl.g.signature(s, FIRST_CHARACTER), last[0]
        last[0] = signature
        return (signature == settled and any(signature) and signature != before and
                (same is None or signature == same))
    return pl.g.signature(pl.wait(label, shown), FIRST_CHARACTER)


def play(pl, work):
    releases.start(pl)
    first = page_with_last_frame(pl, "played-last-frame")
    pl.next_page()
    second = page_with_last_frame(pl, "saved-last-frame", before=first)
    saved = menus.save_as(pl, work)
    pl.next_page()
    third = page_with_last_frame(pl, "third", before=second)
    menus.file_dialog(pl, "ctrl+o", saved, "load")
    page_with_last_frame(pl, "loaded-last-frame", same=second)
    pl.next_page()
    page_with_last_frame(pl, "loaded-then", same=third)


def run(args, display, work):
    game = releases.write(os.path.join(work, "development"), START, star_pictures(args.demo))
    e2e.play_game(args, display, game, "development-velkor.log", lambda pl: play(pl, work))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-finishedanim-",
                                   lambda d, work: run(ARGS, d, work)))
