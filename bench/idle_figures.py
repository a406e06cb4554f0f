#!/usr/bin/env python3
"""What the velkor program costs while it waits for the player: a packaged one-message game,
under a virtual X display with SDL's dummy audio driver, left at its click wait (the built-in
cursor breathing) for a measured span. Prints the median over the runs of

- CPU: per cent of one core (user and system time of the whole process, /proc/PID/stat);
- wake-ups: context switches per second over all of its threads (voluntary and involuntary,
  /proc/PID/task/*/status), each one a time a thread was put to sleep or taken off the core.

    bench/idle_figures.py --velkor build/release/src/velkor \\
        --pack build/release/tests/velkor_pack_game [--seconds 10] [--runs 5] \\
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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import one_message_game  # noqa: E402
from startup_figures import cpu_seconds, stop  # noqa: E402

GOAL_CPU = 0.5       # per cent of a core
GOAL_WAKE_UPS = 50   # a second
SETTLE = 3.0         # seconds for the page to be typed and the click wait to begin


def context_switches(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as status:
                for line in status:
                    # voluntary_ctxt_switches and nonvoluntary_ctxt_switches
                    if "ctxt_switches:" in line:
                        total += int(line.split()[1])
        except FileNotFoundError:
            continue  # a thread that ended meanwhile
    return total


def one_run(display, velkor, game, seconds):
    env = dict(display.env, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([velkor, game], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 60
        while not e2e.window_shown(display, process.pid):
            if process.poll() is not None or time.monotonic() > deadline:
                raise e2e.Failure("no window within 60 s")
            time.sleep(0.1)
        time.sleep(SETTLE)
        cpu0, switches0, t0 = cpu_seconds(process.pid), context_switches(process.pid), time.monotonic()
        time.sleep(seconds)
        cpu1, switches1, t1 = cpu_seconds(process.pid), context_switches(process.pid), time.monotonic()
        return 100 * (cpu1 - cpu0) / (t1 - t0), (switches1 - switches0) / (t1 - t0)
    finally:
        stop(process)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velkor", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--baseline", help="another velkor program, run alternately with "
                        "--velkor, for figures of both in the same run")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="velkor-idle-")
    display = e2e.Display(work)
    try:
        game = one_message_game.packaged(args.pack, work)
        programs = [args.velkor] + ([args.baseline] if args.baseline else [])
        cpu = {p: [] for p in programs}
        wakes = {p: [] for p in programs}
        for _ in range(args.runs):
            for program in programs:
                c, w = one_run(display, program, game, args.seconds)
                cpu[program].append(c)
                wakes[program].append(w)
        for program in programs:
            print("%s at a click wait, %.0f s, median of %d runs:"
                  % (program, args.seconds, args.runs))
            print("  CPU       %6.2f %% of a core   (goal <= %.1f %%; runs %s)"
                  % (statistics.median(cpu[program]), GOAL_CPU,
                     ", ".join("%.2f" % v for v in cpu[program])))
            print("  wake-ups  %6.0f a second      (goal <= %d; runs %s)"
                  % (statistics.median(wakes[program]), GOAL_WAKE_UPS,
                     ", ".join("%.0f" % v for v in wakes[program])))
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
