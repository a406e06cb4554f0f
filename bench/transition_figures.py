#!/usr/bin/env python3
"""How fast a long transition goes in the velkor program against the pace its steps give, under
a virtual X display with SDL's dummy audio driver.

A packaged game that, over and over, fills the screen blue, waits, and wipes a red fill in from
the left edge in WIPE_STEPS steps (effect 1), each step STEP_MS after the last and moving the
edge by 640 div WIPE_STEPS pixels. The screen's middle row is read in-process through Xlib as
fast as it can be, and the edge's position is fitted over time. Prints the median over all the
wipes seen of

- the edge's speed in pixels a second, against the speed the steps give;
- the time between two steps that this speed means, against STEP_MS;
- the wipe's length from its first visible column to the whole end picture, against the steps
  between them.

    bench/transition_figures.py --velkor build/release/src/velkor \\
        --pack build/release/tests/velkor_pack_game [--runs 3] [--wipes 3] \\
        [--baseline OTHER-VELKOR]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import one_message_game  # noqa: E402
import screen_grab  # noqa: E402
from startup_figures import SCREEN_W, Window, stop  # noqa: E402 (also sizes the screen)

GAME_W = 640
WIPE_STEPS = 180
STEP_MS = 16                             # the period of effect 1's steps
STEP_PX = GAME_W // WIPE_STEPS           # the edge moves this far each step
GOAL_SPEED = STEP_PX * 1000 / STEP_MS    # pixels a second
LOOK_PAUSE = 0.002                       # seconds between two looks at the screen
WIPE_LIMIT = 60                          # seconds that one wipe may take to show at all

SETTING = """VlkrUTF8
*window.size = %d, 480
*game.title = wipe
*game.author = Velkor
*game.id = wipe-figures-01
*game.version = 1.0.0.0
*define.startscenario = start.txt
*menu.titlescenario = start.txt
""" % GAME_W

# Blue, 1.5 s standing; the red wipe; 0.5 s of red; again.
START = """VlkrUTF8
@top
*ezbgfill = #000080, 0, 0
*wait = 150
*ezbgfill = #C00000, 1, %d
*wait = 50
*jmp = @top
""" % WIPE_STEPS


def red(pixel):
    r, g, b = pixel
    return r > 150 and b < 80


def blue(pixel):
    r, g, b = pixel
    return b > 100 and r < 60


class Row:
    """The game's middle row: how many red and blue pixels it holds."""

    def __init__(self, grabber, window):
        self.g = grabber
        self.left, self.width = window.left, window.width
        self.y = window.top + window.height * 3 // 4

    def look(self):
        row = self.g.grab(self.left, self.y, self.width, 1)
        pixels = [row.at(x, 0) for x in range(self.width)]
        return sum(map(red, pixels)), sum(map(blue, pixels))


def one_wipe(row, process):
    """(speed in pixels a second, length in ms from the first red column to the whole picture,
    steps that length holds) of the next wipe that starts from a blue screen."""
    deadline = time.monotonic() + WIPE_LIMIT

    def look():
        if process.poll() is not None or time.monotonic() > deadline:
            raise e2e.Failure("no whole wipe within %d s" % WIPE_LIMIT)
        time.sleep(LOOK_PAUSE)
        return time.monotonic(), row.look()

    while look()[1][0] > 0:  # wait for the blue screen
        pass
    while True:
        t, (reds, blues) = look()
        if reds > 0:
            break
    first_t, first_x = t, reds
    samples = [(t, reds)]
    while blues > 0:
        t, (reds, blues) = look()
        samples.append((t, reds))
    # The end shows the whole picture at once: the steps' own movement is fitted before it.
    moving = [(t, x) for t, x in samples[:-1]]
    speed = slope(moving)
    # The first red column seen belongs to step first_x / STEP_PX; the end comes one step
    # after the last step, WIPE_STEPS - 1.
    steps = WIPE_STEPS - first_x // STEP_PX + 1
    return speed, (t - first_t) * 1000, steps


def slope(samples):
    """Least-squares slope of x over t."""
    n = len(samples)
    mt = sum(t for t, _ in samples) / n
    mx = sum(x for _, x in samples) / n
    var = sum((t - mt) ** 2 for t, _ in samples)
    return sum((t - mt) * (x - mx) for t, x in samples) / var


def one_run(display, grabber, velkor, game, wipes):
    env = dict(display.env, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([velkor, game], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = Window(grabber)
        deadline = time.monotonic() + 60
        while not window.find():
            if process.poll() is not None or time.monotonic() > deadline:
                raise e2e.Failure("no window within 60 s")
            time.sleep(0.1)
        time.sleep(0.5)  # shown at its final size
        window.find()
        row = Row(grabber, window)
        return [one_wipe(row, process) for _ in range(wipes)]
    finally:
        stop(process)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velkor", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--wipes", type=int, default=3, help="wipes measured in each run")
    parser.add_argument("--baseline", help="another velkor program, run alternately with "
                        "--velkor, for figures of both in the same run")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="velkor-wipe-")
    display = e2e.Display(work)
    grabber = screen_grab.Display(display.name)
    try:
        game = one_message_game.packaged(args.pack, work, "wipe", setting=SETTING, start=START)
        programs = [args.velkor] + ([args.baseline] if args.baseline else [])
        seen = {p: [] for p in programs}
        for _ in range(args.runs):
            for program in programs:
                seen[program] += one_run(display, grabber, program, game, args.wipes)
        for program in programs:
            speeds = [s for s, _, _ in seen[program]]
            steps_ms = [ms / steps for _, ms, steps in seen[program]]
            speed = statistics.median(speeds)
            print("%s, a %d-step wipe (effect 1), median of %d wipes:"
                  % (program, WIPE_STEPS, len(speeds)))
            print("  edge speed     %6.1f px/s   (its steps give %.1f; wipes %s)"
                  % (speed, GOAL_SPEED, ", ".join("%.1f" % v for v in speeds)))
            print("  step interval  %6.2f ms     (its period %d ms)"
                  % (STEP_PX * 1000 / speed, STEP_MS))
            print("  wipe length    %6.2f ms a step, first column to end picture (wipes %s)"
                  % (statistics.median(steps_ms), ", ".join("%.2f" % v for v in steps_ms)))
    finally:
        grabber.close()
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
