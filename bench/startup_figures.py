#!/usr/bin/env python3
"""Start-up and memory figures of the velkor program under a virtual X display, with SDL's dummy
audio driver.

- A packaged one-message game (a coloured screen and one message): the time from the start of
  the program to its window on the screen, to its first picture (the game's colour) and to its
  first text (white letters), the median of N starts. The screen is read in-process through
  Xlib as fast as it can be (the resolution is printed), not through screenshot programs.
- Peak memory (VmHWM): the one-message game at its click wait; the demo, packaged, at its own
  size (640x480) and made 1280x720, each after a scripted minute of play (rounds of the story
  through both branches, as the end-to-end test plays it).

    bench/startup_figures.py --velkor build/release/src/velkor \\
        --pack build/release/tests/velkor_pack_game --demo build/release/demo [--starts 7] \\
        [--baseline OTHER-VELKOR] [--no-demo]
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
# The minutes of play wait for each scene as the end-to-end test does, with a longer limit: the
# figures are often taken on a machine busy with other work.
os.environ.setdefault("VELKOR_E2E_STEP_LIMIT", "120")
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import one_message_game  # noqa: E402
import screen_grab  # noqa: E402
from process_counters import cpu_ticks, peak_mb  # noqa: E402

# Large enough for a 1280x720 window with its menu bar.
e2e.SCREEN = "1600x900x24"
SCREEN_W, SCREEN_H = 1600, 900
PLAY_SECONDS = 60
LOOK_PAUSE = 0.003  # seconds between two looks at the screen
# What is timed, its label and its goal in milliseconds.
GOALS = {"window": ("start to window", 172), "picture": ("start to picture", None),
         "text": ("start to text", 237), "cpu": ("CPU time to text", None)}
MEMORY_GOALS = {"one-message game": 64, "demo 1280x720": 120}  # MiB


def coloured(pixel):
    """The one-message game's blue screen, as opposed to the black root and grey menu bar."""
    r, g, b = pixel
    return b > r + 16 and b > 40


class Window:
    """The game's window, found on a column through the middle of the screen (a window is
    centred), then measured along its middle row."""

    def __init__(self, grabber):
        self.g = grabber
        self.left = self.top = self.width = self.height = 0

    def find(self):
        column = self.g.grab(SCREEN_W // 2, 0, 1, SCREEN_H)
        lit = [y for y in range(SCREEN_H) if any(column.at(0, y))]
        if not lit:
            return False
        self.top, self.height = lit[0], lit[-1] - lit[0] + 1
        row = self.g.grab(0, self.top + self.height // 2, SCREEN_W, 1)
        lit = [x for x in range(SCREEN_W) if any(row.at(x, 0))]
        self.left, self.width = lit[0], lit[-1] - lit[0] + 1
        return True

    def picture(self):
        row = self.g.grab(self.left, self.top + self.height * 3 // 4, self.width, 1)
        return any(coloured(row.at(x, 0)) for x in range(0, self.width, 4))

    def text(self):
        """White letters in the window's upper part, where the message window stands."""
        band = self.g.grab(self.left, self.top, self.width, min(self.height, 200))
        return band.data.count(b"\xff\xff\xff") >= 50


def moments(grabber, velkor, game, env):
    """Milliseconds from the start to the window, the first picture and the first text, and the
    median time one look at the screen took."""
    found = {}
    looks = []
    window = Window(grabber)
    started = time.monotonic()
    process = subprocess.Popen([velkor, game], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while "text" not in found:
            looked = time.monotonic()
            # Found anew at each look: the window may be shown at one size and then given another.
            if window.find():
                found.setdefault("window", looked - started)
                if "picture" not in found and window.picture():
                    found["picture"] = looked - started
                if "picture" in found and window.text():
                    found["text"] = looked - started
                    found["cpu"] = cpu_seconds(process.pid)
            looks.append(time.monotonic() - looked)
            # Looking without pause would keep the display server from serving the program.
            time.sleep(LOOK_PAUSE)
            if process.poll() is not None or time.monotonic() - started > 60:
                raise e2e.Failure("not everything shown within 60 s: %s" % found)
    finally:
        stop(process)
    return found, statistics.median(looks)


def cpu_seconds(pid):
    """User and system time the process has used: on a busy machine the wall-clock times
    above mostly measure the wait for a core, this the work itself."""
    return cpu_ticks(pid) / os.sysconf("SC_CLK_TCK")


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def peak_mib(pid):
    peak = peak_mb(pid)
    if not peak:
        raise e2e.Failure("no VmHWM")
    return peak


def one_message_memory(grabber, velkor, game, env):
    process = subprocess.Popen([velkor, game], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = Window(grabber)
        deadline = time.monotonic() + 120
        while not (window.find() and window.picture() and window.text()):
            if process.poll() is not None or time.monotonic() > deadline:
                raise e2e.Failure("the one-message game showed no text")
            time.sleep(0.05)
        time.sleep(2)  # the page typed, the click wait begun
        return peak_mib(process.pid), 0
    finally:
        stop(process)


def demo_memory(display, velkor, game, env):
    process = subprocess.Popen([velkor, game], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        player = e2e.Player(display, process)
        started, rounds = time.monotonic(), 0
        while time.monotonic() - started < PLAY_SECONDS:
            e2e.play_round(player, rounds % 2)
            rounds += 1
        return peak_mib(process.pid), time.monotonic() - started
    finally:
        stop(process)


def packaged_demo(args, work, name, size):
    """The demo packaged, its window made `size` (width, height) when given."""
    source = os.path.join(work, name + "-source")
    shutil.rmtree(source, ignore_errors=True)
    shutil.copytree(args.demo, source)
    if size:
        setting = os.path.join(source, "data", "setting.txt")
        with open(setting, encoding="utf-8") as f:
            text = f.read()
        text = text.replace("*window.size = 640, 480", "*window.size = %d, %d" % size)
        with open(setting, "w", encoding="utf-8") as f:
            f.write(text)
    subprocess.run([args.pack, source], check=True, timeout=120,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = os.path.join(work, name)
    shutil.rmtree(game, ignore_errors=True)
    os.makedirs(game)
    for file in ("src.vkd", "arc.vkd"):
        shutil.copy(os.path.join(source, file), game)
    return game


def goal_text(goal, unit):
    return "" if goal is None else "   (goal <= %d %s)" % (goal, unit)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velkor", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--no-demo", action="store_true", help="skip the demo's minutes of play")
    parser.add_argument("--baseline", help="another velkor program, started alternately with "
                        "--velkor on the same game, for figures of both in the same run")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="velkor-figures-")
    out = os.path.join(work, "shots")
    os.makedirs(out)
    display = e2e.Display(out)
    grabber = screen_grab.Display(display.name)
    env = dict(display.env, SDL_AUDIODRIVER="dummy")
    try:
        game = one_message_game.packaged(args.pack, work)
        programs = [args.velkor] + ([args.baseline] if args.baseline else [])
        runs = {p: {key: [] for key in GOALS} for p in programs}
        looks = []
        for _ in range(args.starts):
            for program in programs:
                found, look = moments(grabber, program, game, env)
                for key, seconds in found.items():
                    runs[program][key].append(seconds * 1000)
                looks.append(look * 1000 + LOOK_PAUSE * 1000)
        for program in programs:
            print("%s on the one-message game, packaged, median of %d starts (one look every "
                  "%.1f ms):" % (program, args.starts, statistics.median(looks)))
            for key, values in runs[program].items():
                label, goal = GOALS[key]
                print("  %-17s %6.0f ms  (min %.0f, max %.0f)%s"
                      % (label, statistics.median(values), min(values), max(values),
                         goal_text(goal, "ms")))
        for program in programs:
            peaks = {"one-message game": one_message_memory(grabber, program, game, env)}
            if not args.no_demo:
                for name, size in (("demo 640x480", None), ("demo 1280x720", (1280, 720))):
                    demo = packaged_demo(args, work, name.replace(" ", "-"), size)
                    peaks[name] = demo_memory(display, program, demo, env)
            print("%s, peak memory (VmHWM):" % program)
            for name, (mib, played) in peaks.items():
                after = " after %.0f s of play" % played if played else ""
                print("  %-36s %6.1f MiB%s" % (name + after, mib,
                                                goal_text(MEMORY_GOALS.get(name), "MiB")))
    finally:
        grabber.close()
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
