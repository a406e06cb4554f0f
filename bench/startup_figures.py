#!/usr/bin/env python3
"""Start-up and memory figures of the velkor program on the demo, under a virtual X display.

- Time from the program's start to the first text on screen (the title's choice lines), the
  median of N starts, for the development form (compiled at start) and the packaged form.
  Screenshots are polled as fast as they can be taken, so each time is rounded up by at most
  one screenshot (printed as the resolution).
- Peak memory (VmHWM) of the program after playing one round of the demo, both forms.

    bench/startup_figures.py --velkor build/release/src/velkor \\
        --pack build/release/tests/velkor_pack_game --demo build/release/demo [--starts 10]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import demo_end_to_end as e2e  # noqa: E402


def title_shown(game, shot):
    """The title's picture and its choice text, probed sparsely so that a poll stays quick."""
    if not e2e.near(game.background(shot), e2e.TITLE):
        return False
    x0, y0, x1, y1 = e2e.BODY
    bright = sum(1 for gy in range(y0, y1, 3) for gx in range(x0, x1, 3)
                 if sum(game.at(shot, gx, gy)) > e2e.BRIGHT)
    return bright >= 20


def first_text_seconds(display, velkor, game_folder, env, where):
    """Seconds from the start to the first screenshot that shows the title's text, and the
    time that screenshot took. `where` is the game's place on the screen, found once."""
    started = time.monotonic()
    process = subprocess.Popen([velkor, game_folder], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    shots = []
    try:
        while True:
            taken = time.monotonic()
            shot = display.shot("start")
            shots.append(time.monotonic() - taken)
            os.remove(shot.path)
            display.count -= 1
            if not where.scale and not where.locate(shot):
                where.scale = 0  # not on the screen yet: find it in a later shot
            if where.scale and title_shown(where, shot):
                return taken - started, statistics.median(shots)
            if process.poll() is not None or time.monotonic() - started > 60:
                raise e2e.Failure("no title within 60 s")
    finally:
        process.terminate()
        process.wait(timeout=30)


def peak_memory_mib(display, velkor, game, env):
    process = subprocess.Popen([velkor, game], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        e2e.play_round(e2e.Player(display, process), 0)
        with open("/proc/%d/status" % process.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        raise e2e.Failure("no VmHWM")
    finally:
        process.terminate()
        process.wait(timeout=30)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velkor", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--starts", type=int, default=10)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="velkor-figures-")
    out = os.path.join(work, "shots")
    os.makedirs(out)
    display = e2e.Display(out)
    env = dict(display.env, SDL_AUDIODRIVER="dummy")
    try:
        packaged = e2e.packaged_copy(argparse.Namespace(demo=args.demo, pack=args.pack), work)
        forms = {"development": None, "packaged": packaged}
        where = e2e.Game(display)
        where.scale = 0
        for form, game in forms.items():
            times, resolution = [], []
            for start in range(args.starts):
                if form == "development":
                    game = os.path.join(work, "development-%d" % start)
                    shutil.copytree(args.demo, game)
                seconds, shot = first_text_seconds(display, args.velkor, game, env, where)
                times.append(seconds)
                resolution.append(shot)
            print("%-12s first text: median %.2f s (min %.2f, max %.2f, %d starts; "
                  "screenshot resolution %.2f s)" % (form, statistics.median(times), min(times),
                                                     max(times), len(times),
                                                     statistics.median(resolution)))
            memory_game = game if form == "packaged" else os.path.join(work, "development-0")
            print("%-12s peak memory after one round: %.1f MiB"
                  % (form, peak_memory_mib(display, args.velkor, memory_game, env)))
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
