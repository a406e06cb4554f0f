#!/usr/bin/env python3
"""Ends the running program from outside, as a terminal, a session's end or a service manager
does, under a virtual X display with SDL's dummy audio driver (so the sound device is really
open, as on a player's machine): SIGTERM, SIGINT (Ctrl+C) and SIGHUP each make the program quit
in its normal order, with exit status 0, having written Vlkr.ini.

The time limit is generous: this checks that the signal is obeyed, not how fast.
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
import one_message_game  # noqa: E402

SIGNALS = (("SIGTERM", signal.SIGTERM), ("SIGINT", signal.SIGINT), ("SIGHUP", signal.SIGHUP))
QUIT_LIMIT = 10  # seconds


def audio_thread_running(pid):
    """SDL names the thread that feeds an open playback device SDLAudioP<n>."""
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except FileNotFoundError:
        return False
    for task in tasks:
        try:
            with open("/proc/%d/task/%s/comm" % (pid, task)) as comm:
                if comm.read().startswith("SDLAudio"):
                    return True
        except FileNotFoundError:
            continue
    return False


def wait_until_playing(display, process):
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while not (e2e.window_shown(display, process.pid) and audio_thread_running(process.pid)):
        if process.poll() is not None:
            raise e2e.Failure("velkor ended with status %d before it was signalled"
                              % process.returncode)
        if time.monotonic() > deadline:
            raise e2e.Failure("no window with an open sound device within %.0f s" % e2e.STEP_LIMIT)
        time.sleep(0.1)


def quits_on(args, display, work, name, number):
    game = one_message_game.write(os.path.join(work, name))
    with open(os.path.join(args.out, name + "-velkor.log"), "w") as log:
        process = subprocess.Popen([args.velkor, game], stdout=log, stderr=log,
                                   env=dict(display.env, SDL_AUDIODRIVER="dummy"))
        try:
            wait_until_playing(display, process)
            sent = time.monotonic()
            process.send_signal(number)
            try:
                status = process.wait(timeout=QUIT_LIMIT)
            except subprocess.TimeoutExpired:
                raise e2e.Failure("%s: velkor still running %d s after the signal"
                                  % (name, QUIT_LIMIT))
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    if status != 0:
        raise e2e.Failure("%s: velkor ended with status %d, not 0" % (name, status))
    if not os.path.exists(os.path.join(game, "Vlkr.ini")):
        raise e2e.Failure("%s: the quit did not write Vlkr.ini" % name)
    print("  %-8s quit with status 0 in %.2f s, Vlkr.ini written"
          % (name, time.monotonic() - sent))


def run(args, display, work):
    for name, number in SIGNALS:
        quits_on(args, display, work, name, number)


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-signals-",
                                   lambda d, work: run(ARGS, d, work)))
