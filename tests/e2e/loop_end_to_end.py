#!/usr/bin/env python3
"""A scenario that runs on and on without waiting never deafens the program, under a virtual X
display with SDL's dummy audio driver.

A loop through two or three anchors that never waits is named on the standard error stream, as
a loop on one anchor is ("@b へ無限ループのようです"), and SIGTERM then ends the program with
the error's status. So is a loop that passes only the program's own pauses, which show the
player nothing the scenario wrote (the moment before a screen opens, the fades of the title and
of a load): the game's own load screen opening itself, two screens opening each other, a title
scenario whose first line goes to the title, a save and a load of it before the first page;
each in the development form (named with its file and line) and the packaged form.

A save-as line goes on after its dialog, cancelled or saved, as start.txt's first line, and
after the caution that refuses it as setting.txt's last line, in both forms: the line after it
runs (it saves a file of its own), and the quit then writes Vlkr.ini. A loop that waits at every round runs on unnamed, and a long run that never
waits (texts of megabytes copied thousands of times, each anchor passed fewer times than a loop
is named at) runs on unnamed too: while either runs, SIGTERM, SIGINT, SIGHUP, Ctrl+Q and the
close box each end the program in order, Vlkr.ini written, status 0.

The time limits are generous: this checks that the end comes, not how fast.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import author_end_to_end as author  # noqa: E402
import demo_end_to_end as e2e  # noqa: E402
import one_message_game  # noqa: E402
import signals_end_to_end as signals  # noqa: E402

ENDLESS = "へ無限ループのようです"
REPORTED = "Velkor error: "
# Runs on for as long as a test waits: seconds in which nothing may be named.
RUNS_ON = 3.0


def loop(anchors, waits=False):
    """Anchors a, b, ... each jumping to the next and the last back to a; the first counts its
    rounds and, when waits, waits 10 ms."""
    names = [chr(ord("a") + k) for k in range(anchors)]
    lines = ["%n = 0"]
    for k, name in enumerate(names):
        lines.append("@" + name)
        if k == 0:
            lines.append("%n + 1")
            if waits:
                lines.append("*wait = 1")
        lines.append("*jmp = @" + names[(k + 1) % anchors])
    return "\n".join(lines) + "\n"


# A text of 4 MB copied 3,000 times a round for 60 rounds: one anchor passed 60 times, below the
# 65 jumps that name a loop, and long past any wait of this test on any machine.
LONG_RUN = ("$s = x\n" + "$s + $s\n" * 22 + "%n = 0\n@long\n" + "$t = $s\n" * 3000 +
            "%n + 1\n?%n < 60 : *jmp = @long\n")


# Loops through the program's own pauses only: (label, setting lines, lines before the page,
# further files, the target named, the place named in the development form).
SCREEN = "画面\n*dialogfileend\n"
OWN_PAUSE_LOOPS = (
    ("screen-opens-itself", "*menu.loadscenario = lmenu.txt\n", "*menu.load\n",
     (("lmenu.txt", "VlkrUTF8\n*menu.load\n" + SCREEN),), "lmenu.txt", "lmenu.txt@ [2行目]"),
    ("screens-open-each-other",
     "*menu.loadscenario = lmenu.txt\n*menu.saveasscenario = smenu.txt\n", "*menu.load\n",
     (("lmenu.txt", "VlkrUTF8\n*menu.saveas\n" + SCREEN),
      ("smenu.txt", "VlkrUTF8\n*menu.load\n" + SCREEN)), "menu.txt", "menu.txt@ [2行目]"),
    ("title-goes-to-the-title", "*menu.titlescenario = title.txt\n", "*menu.title\n",
     (("title.txt", "VlkrUTF8\n*menu.title\nタイトル\n"),), "title.txt", "title.txt@ [2行目]"),
    ("save-and-load-before-a-page", "", "*savelocal = q\n*loadlocal = q\n", (), "q",
     "start.txt@top [5行目]"),
)


def own_pause_game(args, work, form, label, setting, before, files):
    setting = one_message_game.SETTING.replace("*menu.titlescenario = start.txt\n", "") + (
        setting if "titlescenario" in setting else setting + "*menu.titlescenario = start.txt\n")
    if form == "packaged":
        return one_message_game.packaged(args.pack, work, label, before, files=files,
                                         setting=setting)
    return one_message_game.write(os.path.join(work, label), before, files=files,
                                  setting=setting)


# The save-as line's places: (label, setting lines after the game's, lines before the page,
# whether it is refused). The configuration saves nothing: there a caution opens in place of
# the dialog, and the next line follows all the same.
WENT_ON = "*savelocal = wenton\n"
SAVE_AS_PLACES = (
    ("first-line", "", "*menu.saveas\n" + WENT_ON, False),
    ("setting-last-line", "*menu.saveas\n", WENT_ON, True),
)
# (place, form, whether the dialog saves): each place in each form, cancelled in one, saved in
# the other where the dialog opens.
SAVE_AS_CASES = ((0, "development", False), (0, "packaged", True),
                 (1, "development", False), (1, "packaged", False))


def log_of(args, label):
    path = os.path.join(args.out, label + "-velkor.log")
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def named(args, display, label, game, target="@b", place="start.txt"):
    """The loop is named on the standard error stream as the target's, with its place (none
    in the packaged form); SIGTERM then ends the program, failing as a shown error does."""
    began = time.monotonic()

    def opening(process):
        signals.wait_until(label + " named", process, lambda: REPORTED in log_of(args, label))
    status, seconds = signals.ended(args, display, game, label, opening,
                                    lambda process: process.send_signal(signal.SIGTERM))
    terminal = log_of(args, label)
    error = terminal[terminal.find(REPORTED):] if REPORTED in terminal else ""
    if status != signals.FAILED or target + " " + ENDLESS not in error or place not in error:
        raise e2e.Failure("%s: status %d, and the loop not named as %s's at %s:\n%s"
                          % (label, status, target, place or "no place", terminal))
    print("  %-30s named after %.1f s, SIGTERM ended it with status %d in %.2f s"
          % (label, time.monotonic() - began - seconds, status, seconds))


def named_own_pause_loop(args, display, work, form, case):
    label, setting, before, files, target, place = case
    label = form + "-" + label
    game = own_pause_game(args, work, form, label, setting, before, files)
    named(args, display, label, game, target, place if form == "development" else "")


def save_as_goes_on(args, display, work, place, form, saves):
    label, setting, before, refused = SAVE_AS_PLACES[place]
    label = "save-as-%s-%s-%s" % (label, form, "refused" if refused else
                                  "saved" if saves else "cancelled")
    setting = one_message_game.SETTING + setting
    if form == "packaged":
        game = one_message_game.packaged(args.pack, work, label, before, setting=setting)
    else:
        game = one_message_game.write(os.path.join(work, label), before, setting=setting)
    went_on = os.path.join(game, "save", "wenton.sav")
    chosen = os.path.join(work, label + "-chosen")
    ini = os.path.join(game, "Vlkr.ini")

    def opening(process):
        answer_save_as(display, process, label, refused, saves, chosen)
        signals.wait_until(label + " the line after it", process,
                           lambda: os.path.exists(went_on))
        if os.path.exists(ini):
            os.remove(ini)  # the end must write it
    status, seconds = signals.ended(args, display, game, label, opening,
                                    lambda process: process.send_signal(signal.SIGTERM))
    if status != signals.ORDERLY or not os.path.exists(ini):
        raise e2e.Failure("%s: status %d, Vlkr.ini %s:\n%s" % (
            label, status, "written" if os.path.exists(ini) else "not written",
            log_of(args, label)))
    if saves != os.path.exists(chosen + ".sav"):
        raise e2e.Failure("%s: the dialog's file %s" % (label, "missing" if saves else "written"))
    print("  %-40s went on after the dialog, Vlkr.ini written at the end" % label)


def answer_save_as(display, process, label, refused, saves, chosen):
    """The save-as line's window answered: the caution of a refused save closed by its OK,
    else the dialog saving to `chosen` or cancelled."""
    if refused:
        _, caution = author.wait_window(display, process, label + " caution",
                                        size=author.CAUTION_SIZE)
        author.click_in(display, caution, author.CAUTION_OK)
        return
    signals.wait_until(label + " dialog", process,
                       lambda: display_search(display, process, "セーブ"))
    time.sleep(0.5)  # let it take the focus
    if saves:
        display.xdotool("key", "ctrl+a")
        display.xdotool("type", "--delay", "30", chosen)
        time.sleep(0.3)
        display.xdotool("key", "Return")
    else:
        display.xdotool("key", "Escape")


def display_search(display, process, name):
    """The program's mapped window of that name, or None."""
    run = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid),
                          "--name", name], env=display.env, capture_output=True, text=True,
                         timeout=30)
    found = run.stdout.split()
    return found[-1] if found else None


def by_signal(number):
    return lambda display, process: process.send_signal(number)


def by_key(display, process):
    display.xdotool("key", "ctrl+q")


def by_close_box(display, process):
    author.close_box(display, sorted(signals.mapped_windows(display, process), key=int)[-1])


ENDS = (("SIGTERM", by_signal(signal.SIGTERM)), ("SIGINT", by_signal(signal.SIGINT)),
        ("SIGHUP", by_signal(signal.SIGHUP)), ("ctrl+q", by_key), ("close-box", by_close_box))


def runs_on(args, display, work, label, before, end):
    """While the scenario runs on, unnamed, the end comes and ends the program in order."""
    game = one_message_game.write(os.path.join(work, label), before)
    ini = os.path.join(game, "Vlkr.ini")

    def opening(process):
        signals.wait_until(label + " window", process,
                           lambda: e2e.window_shown(display, process.pid))
        time.sleep(RUNS_ON)
        if process.poll() is not None or REPORTED in log_of(args, label):
            raise e2e.Failure("%s: the run did not go on unnamed:\n%s"
                              % (label, log_of(args, label)))
        if os.path.exists(ini):
            os.remove(ini)  # the start wrote it: the end must write it again
    status, seconds = signals.ended(args, display, game, label, opening,
                                    lambda process: end(display, process))
    if status != signals.ORDERLY or REPORTED in log_of(args, label):
        raise e2e.Failure("%s: status %d:\n%s" % (label, status, log_of(args, label)))
    if not os.path.exists(ini):
        raise e2e.Failure("%s: the end did not write Vlkr.ini" % label)
    print("  %-30s ended in order in %.2f s, Vlkr.ini written" % (label, seconds))


def run(args, display, work):
    checks = e2e.Checks()
    attempt = checks.attempt
    for anchors in (2, 3):
        label = "loop-%d-anchors" % anchors
        attempt(named, args, display, label,
                one_message_game.write(os.path.join(work, label), loop(anchors)))
    for form in ("development", "packaged"):
        for case in OWN_PAUSE_LOOPS:
            attempt(named_own_pause_loop, args, display, work, form, case)
    for case in SAVE_AS_CASES:
        attempt(save_as_goes_on, args, display, work, *case)
    for name, end in ENDS:
        attempt(runs_on, args, display, work, "long-run-" + name, LONG_RUN, end)
    for name, end in ENDS[0], ENDS[4]:
        attempt(runs_on, args, display, work, "waiting-loop-" + name, loop(2, waits=True), end)
    checks.raise_any()


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-loop-", lambda d, work: run(ARGS, d, work)))
