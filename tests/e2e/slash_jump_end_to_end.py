#!/usr/bin/env python3
"""A jump whose file is written with a leading "/" plays the same in the development form and
the packaged form, under a virtual X display.

The game names ".txt" its scenario extension. start.txt shows its first page and jumps by
`*jmp = /other`; other.txt shows its page and jumps by `*jmp = //other@last` (every leading "/"
dropped) to its last page. In both forms a click shows other.txt's page, a click more its last
page, and Ctrl+Q ends the program with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import save_release_end_to_end as releases  # noqa: E402


# The scenario extension that the jumps' file names get, set before the start file is named.
SETTING = releases.SETTING.replace("*define.startscenario = start.txt\n",
                                   "*format.scenario = txt\n*define.startscenario = start\n")


def fill(index):
    return "*ezbgfill = #%02X%02X%02X, 0, 0\n" % releases.PAGES[index][1]


START = "VlkrUTF8\n@top\n%s%s\n*jmp = /other\n" % (fill(0), releases.PAGES[0][2])
# Page two stands between the two pages the jumps reach: a jump that ran on in the file
# instead would show it.
OTHER = ("other.txt", "VlkrUTF8\n@top\n%s%s\n*jmp = //other@last\n%s%s\n@last\n%s%s\n" % (
    fill(2), releases.PAGES[2][2], fill(1), releases.PAGES[1][2], fill(3), releases.PAGES[3][2]))


def play(pl, form):
    releases.start(pl)
    releases.next_page(pl, 2)
    releases.next_page(pl, 3)
    pl.d.xdotool("key", "ctrl+q")
    pl.ended(form + ": Ctrl+Q")


def run(args, display, work):
    development = releases.write(os.path.join(work, "development"), START, [OTHER], SETTING)
    packaged = releases.packaged(args.pack, work, "packaged", START, [OTHER], SETTING)
    for form, game in (("development", development), ("packaged", packaged)):
        print(form)
        e2e.play_game(args, display, game, form + "-velkor.log", lambda pl: play(pl, form))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-slashjump-", lambda d, work: run(ARGS, d, work)))
