#!/usr/bin/env python3
"""A hundred and fifty buttons of one large sheet cost what one does, under a virtual X display
with SDL's dummy audio driver.

The scenario adds buttons of one sheet of 4000 x 4000 (cells of 2000 x 1000, far larger than
the 640 x 480 screen), each at its own place, overlapping and partly off the screen, and opens
the choice. The program's peak memory once the choice waits for the player, with a hundred and
fifty buttons, stays within EXTRA_AT_MOST megabytes of the peak of the same choice with one
button: the buttons keep the screen under them, not a cell each (a cell is 7.6 MB). The choice
of one button peaks at least a sheet above the game without it: the sheet was read.

The memory is the kernel's count for the process (VmHWM); the sheet is made by this test at
run time, in its work folder below the build folder.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import heavy_lines_end_to_end as heavy  # noqa: E402
import one_message_game  # noqa: E402
import process_counters as counters  # noqa: E402
import signals_end_to_end as signals  # noqa: E402

SIDE = 4000
SHEET_MB = SIDE * SIDE * 4 / 2 ** 20
MANY = 150
# The screen the buttons keep between them, the buttons themselves and the heap's slack;
# a cell each would be over a gigabyte.
EXTRA_AT_MOST = 20.0  # MB
SHEET = "sheet"


def buttons_game(work, count):
    """The game whose choice holds `count` buttons of the sheet before its message; no choice
    for none."""
    files = ((SHEET + ".png", heavy.png(SIDE, SIDE, 60)),)
    before = "".join("*selectbutton.set = %s.png: *jmp = @top\n*b.pos = %d, %d\n"
                     % (SHEET, i % 7 * 60, i % 5 * 60) for i in range(count))
    if count:
        before += "*b.draw = 1, 10\n"
    return one_message_game.write(os.path.join(work, "buttons-%d" % count), before, files=files)


def choice_peak_mb(args, display, work, count):
    """The program's peak memory once the choice of `count` buttons waits for the player (the
    message, for none)."""
    label = "buttons-%d" % count
    game = buttons_game(work, count)
    with open(os.path.join(args.out, label + "-velkor.log"), "w") as log:
        process = subprocess.Popen([args.velkor, game], stdout=log, stderr=log,
                                   env=dict(display.env, SDL_AUDIODRIVER="dummy"))
        try:
            signals.wait_until(label, process, lambda: e2e.window_shown(display, process.pid))
            if not counters.settled(process, e2e.STEP_LIMIT):
                raise e2e.Failure("%s: velkor did not come to rest" % label)
            return counters.peak_mb(process.pid)
        finally:
            process.kill()
            process.wait()


def run(args, display, work):
    none = choice_peak_mb(args, display, work, 0)
    one = choice_peak_mb(args, display, work, 1)
    many = choice_peak_mb(args, display, work, MANY)
    print("  no button peaks at %.0f MB, one at %.0f MB, %d at %.0f MB" % (none, one, MANY, many))
    if one - none < 0.9 * SHEET_MB:
        raise e2e.Failure("one button peaks %.0f MB above the game without it: the sheet of "
                          "%.0f MB was not read" % (one - none, SHEET_MB))
    if many - one > EXTRA_AT_MOST:
        raise e2e.Failure("%d buttons of one sheet peak %.0f MB above one button's %.0f MB, "
                          "more than %.0f MB" % (MANY, many - one, one, EXTRA_AT_MOST))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-buttons-",
                                   lambda d, work: run(ARGS, d, work)))
