#!/usr/bin/env python3
"""Lines that each take a while never hold a quit, under a virtual X display with SDL's dummy
audio driver.

The scenario loads a picture of 2560 x 1440 two hundred times (two pictures in turn, so that no
load finds its picture already made), each load a few tenths of a second on its own and longer
on a busy machine, with no wait between them. Soon after the window shows, while the loads go
on, SIGTERM (in both forms), SIGINT, Ctrl+Q and the close box each end the program in order,
Vlkr.ini written, status 0, having used at most QUIT_BOUND processor seconds after the request
(a machine busy with other work stretches that in time, not in amount), within the signal
tests' time limit: the program reads its clock after each such line and hands the thread to
its event loop, where the request is heard.

The pictures are made by this test at run time, in its work folder below the build folder.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import loop_end_to_end as loops  # noqa: E402
import one_message_game  # noqa: E402
import signals_end_to_end as signals  # noqa: E402

WIDTH, HEIGHT = 2560, 1440
LOADS = 200
# The processor time of the whole quit, from the request to the program's end: a line under
# way, the quit itself. The loads left would take many times that.
QUIT_BOUND = 2.0  # seconds
# From the window's showing to the request: the loads are under way by then.
INTO_THE_RUN = 0.5  # seconds
PICTURES = ("heavy-a", "heavy-b")


def png(width, height, shade):
    """A true-colour PNG of stripes, small on disk but as large as any once decoded."""
    row = b"\x00" + bytes((x * 7 + shade) & 0xFF for x in range(256)) * (width * 3 // 256)
    row += b"\x00" * (1 + width * 3 - len(row))
    return e2e.png_of_scan(width, height, row * height, 6)


def heavy_game(args, work, label, packaged):
    files = tuple((name + ".png", png(WIDTH, HEIGHT, 100 * k)) for k, name in enumerate(PICTURES))
    before = "*ly.no = 1\n" + "".join("*ly.load.nomask = :%s.png\n" % PICTURES[k % 2]
                                      for k in range(LOADS))
    if packaged:
        return one_message_game.packaged(args.pack, work, label, before, files=files)
    return one_message_game.write(os.path.join(work, label), before, files=files)


def quits_soon(args, display, work, label, packaged, end):
    game = heavy_game(args, work, label, packaged)
    ini = os.path.join(game, "Vlkr.ini")

    def opening(process):
        signals.wait_until(label + " window", process,
                           lambda: e2e.window_shown(display, process.pid))
        time.sleep(INTO_THE_RUN)
        if process.poll() is not None or loops.REPORTED in loops.log_of(args, label):
            raise e2e.Failure("%s: the run did not go on:\n%s" % (label, loops.log_of(args, label)))
        if os.path.exists(ini):
            os.remove(ini)  # the start wrote it: the end must write it again
    status, seconds, work = signals.ended_weighed(args, display, game, label, opening,
                                                  lambda process: end(display, process))
    if status != signals.ORDERLY or loops.REPORTED in loops.log_of(args, label):
        raise e2e.Failure("%s: status %d:\n%s" % (label, status, loops.log_of(args, label)))
    if not os.path.exists(ini):
        raise e2e.Failure("%s: the end did not write Vlkr.ini" % label)
    if work is None:
        raise e2e.Failure("%s: velkor ended before the request" % label)
    if work > QUIT_BOUND:
        raise e2e.Failure("%s: the end took %.2f processor seconds, more than %.1f"
                          % (label, work, QUIT_BOUND))
    print("  %-28s ended in order in %.2f s, %.2f processor seconds, Vlkr.ini written"
          % (label, seconds, work))


def run(args, display, work):
    checks = e2e.Checks()
    ends = dict(loops.ENDS)
    cases = (("packaged-SIGTERM", True, ends["SIGTERM"]),
             ("development-SIGTERM", False, ends["SIGTERM"]),
             ("development-SIGINT", False, ends["SIGINT"]),
             ("development-ctrl+q", False, ends["ctrl+q"]),
             ("packaged-close-box", True, ends["close-box"]))
    for label, packaged, end in cases:
        checks.attempt(quits_soon, args, display, work, "heavy-" + label, packaged, end)
    checks.raise_any()


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-heavy-",
                                   lambda d, work: run(ARGS, d, work)))
