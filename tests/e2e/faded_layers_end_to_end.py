#!/usr/bin/env python3
"""One large picture on forty layers at forty opacities costs what it costs once, under a
virtual X display with SDL's dummy audio driver.

The scenario loads a picture of 4000 x 4000 (61 MB once decoded) onto layers 1 to 40, layer n
at opacity 6n, and waits for a click. The program's peak memory at that wait stays within a few
copies of the picture above that of the same game without the layers. Save as writes the
scene; a click clears every layer, so that nothing on the screen holds the picture; the save
loaded through the file dialog brings the forty layers back, reading the picture once: the peak
memory of the load stays within a few copies too. The layers are cleared again and the save
loaded once more, and SIGTERM sent while it loads: the program ends in order having used at
most QUIT_BOUND processor seconds after the signal (the load's rest included; a machine busy
with other work stretches that in time, not in amount), within the signal tests' time limit.

The memory is the kernel's count for the process (VmHWM, reset before the load); the picture
is made by this test at run time, in its work folder below the build folder.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import heavy_lines_end_to_end as heavy  # noqa: E402
import loop_end_to_end as loops  # noqa: E402
import one_message_game  # noqa: E402
import process_counters as counters  # noqa: E402
import signals_end_to_end as signals  # noqa: E402

SIDE = 4000
LAYERS = 40
COPY_MB = SIDE * SIDE * 4 / 2 ** 20
# Reading, decoding, converting and cutting the picture each hold about one copy for a
# moment; forty faded copies would be forty.
COPIES_AT_MOST = 5
# The processor time from the signal to the program's end, the load under way included.
QUIT_BOUND = 2.0  # seconds
# From the load's Return to the signal: the load is under way by then.
INTO_THE_LOAD = 0.2  # seconds
PICTURE = "big"
CLEARED = "どのレイヤーも空です。"


def faded_game(work, label, layers):
    """The game with the picture on `layers` layers at their opacities before its message, and
    every layer cleared after it."""
    files = ((PICTURE + ".png", heavy.png(SIDE, SIDE, 60)),)
    before = "*ezloadok\n" + "".join("*ly.no = %d\n*ly.opacity = %d\n*ly.load.nomask = :%s.png\n"
                                     % (n, 6 * n, PICTURE) for n in range(1, layers + 1))
    after = "*ls.clear = all\n" + CLEARED + "\n"
    return one_message_game.write(os.path.join(work, label), before, after, files)


def at_rest(process, label):
    if not counters.settled(process, e2e.STEP_LIMIT):
        raise e2e.Failure("%s: velkor did not come to rest" % label)


def shown_at_rest(display, process, label):
    signals.wait_until(label, process, lambda: e2e.window_shown(display, process.pid))
    at_rest(process, label)


def baseline_mb(args, display, work):
    """The peak memory of the game without the layers, at its click wait."""
    label = "faded-baseline"
    game = faded_game(work, label, 0)
    with open(os.path.join(args.out, label + "-velkor.log"), "w") as log:
        process = subprocess.Popen([args.velkor, game], stdout=log, stderr=log,
                                   env=dict(display.env, SDL_AUDIODRIVER="dummy"))
        try:
            shown_at_rest(display, process, label)
            return counters.peak_mb(process.pid)
        finally:
            process.kill()
            process.wait()


def click_game(display, process):
    game = sorted(signals.mapped_windows(display, process), key=int)[-1]
    display.xdotool("mousemove", "--window", game, "320", "240")
    display.xdotool("click", "1")


def through_dialog(display, process, label, key, path):
    """Opens the file dialog by its key, names the path in it and presses Return; the game's
    windows before the dialog."""
    before = signals.mapped_windows(display, process)
    signals.new_window(display, process, label, before, lambda: display.xdotool("key", key))
    display.xdotool("key", "ctrl+a")
    display.xdotool("type", "--delay", "30", path)
    time.sleep(0.3)
    display.xdotool("key", "Return")
    return before


def dialog_gone(display, process, label, before):
    """Waits until the dialog's windows are unmapped: a busy display server may still show
    them after the game has written its file, and a click meant for the game lands on them."""
    signals.wait_until(label + " closed", process,
                       lambda: signals.mapped_windows(display, process) <= before)


def check_copies(label, risen_mb, checks):
    copies = risen_mb / COPY_MB
    print("  %-22s rose %.0f MB, %.1f copies of the picture" % (label, risen_mb, copies))
    if copies > COPIES_AT_MOST:
        checks.append("%s: %.0f MB, %.1f copies of the picture, more than %d"
                      % (label, risen_mb, copies, COPIES_AT_MOST))


def run(args, display, work):
    base = baseline_mb(args, display, work)
    label = "faded-layers"
    game = faded_game(work, label, LAYERS)
    saved = os.path.join(work, "faded.sav")
    failures = []

    def cleared(process, step):
        click_game(display, process)
        at_rest(process, step)

    def opening(process):
        shown_at_rest(display, process, "the scenario's layers")
        check_copies("the scenario's layers", counters.peak_mb(process.pid) - base, failures)
        game = through_dialog(display, process, "save-as", "alt+s", os.path.join(work, "faded"))
        signals.wait_until("the save", process, lambda: os.path.exists(saved))
        dialog_gone(display, process, "save-as", game)
        cleared(process, "the layers cleared")
        counters.reset_peak(process.pid)
        resident = counters.status_mb(process.pid, "VmRSS")
        through_dialog(display, process, "load", "ctrl+o", saved)
        dialog_gone(display, process, "load", game)
        at_rest(process, "the save loaded")
        risen = counters.peak_mb(process.pid) - resident
        if risen < 0.9 * COPY_MB:
            failures.append("the load rose %.0f MB: it did not read the picture" % risen)
        check_copies("the save loaded", risen, failures)
        cleared(process, "the layers cleared again")
        through_dialog(display, process, "load again", "ctrl+o", saved)
        time.sleep(INTO_THE_LOAD)
    status, seconds, work = signals.ended_weighed(
        args, display, game, label, opening, lambda process: process.send_signal(signal.SIGTERM))
    log = loops.log_of(args, label)
    if status != signals.ORDERLY or loops.REPORTED in log:
        failures.append("status %d after SIGTERM during the load:\n%s" % (status, log))
    if work is None:
        failures.append("velkor ended before SIGTERM during the load")
    elif work > QUIT_BOUND:
        failures.append("the end took %.2f processor seconds after SIGTERM during the load, "
                        "more than %.1f" % (work, QUIT_BOUND))
    else:
        print("  %-22s ended in order in %.2f s, %.2f processor seconds"
              % ("SIGTERM during the load", seconds, work))
    if failures:
        raise e2e.Failure("\n  ".join(failures))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-faded-",
                                   lambda d, work: run(ARGS, d, work)))
