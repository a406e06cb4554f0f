#!/usr/bin/env python3
"""A save whose picture a game update renamed is refused as damaged before the scene is left,
and the play goes on, under a virtual X display with SDL's dummy audio driver.

The first release of a one-message game shows a picture on layer 1 and is saved at its click
wait (Save as). Its update shows another picture there instead (the same instructions, so the
save's point still stands) and no longer has the first. The update, at its own click wait,
loads that save by Load: the caution "ファイル … は壊れているため、ロードできません" comes, the
update's picture stays on screen, a click plays on and SIGTERM then ends the program in order,
with no error. Both forms: the development folder and the packaged game.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import faded_layers_end_to_end as faded  # noqa: E402
import loop_end_to_end as loops  # noqa: E402
import one_message_game  # noqa: E402
import signals_end_to_end as signals  # noqa: E402

SIDE = 200
# The first release's picture and the update's, each one plain colour.
FIRST = ("first.ppm", (200, 40, 160))
UPDATE = ("update.ppm", (40, 200, 90))
# Pixels of the update's picture that must still show after the refused load: most of it.
SHOWN_AT_LEAST = SIDE * SIDE // 2
CAUTION = "Velkor caution: ファイル %s は壊れているため、ロードできません"
AFTER = "二つ目のメッセージです。\n"


def ppm(colour):
    return b"P6\n%d %d\n255\n" % (SIDE, SIDE) + bytes(colour) * (SIDE * SIDE)


def release(args, work, form, picture):
    """The game showing picture on layer 1, in the form ("development" or "packaged")."""
    name, colour = picture
    before = "*ezloadok\n*ly.no = 1\n*ly.load.nomask = :%s\n" % name
    files = ((name, ppm(colour)),)
    label = "renamed-%s-%s" % (form, os.path.splitext(name)[0])
    if form == "packaged":
        return one_message_game.packaged(args.pack, work, label, before, AFTER, files)
    return one_message_game.write(os.path.join(work, label), before, AFTER, files)


def shown(display, colour):
    """How many pixels of the display show colour."""
    shot = display.grab("colour")
    return sum(1 for y in range(0, shot.height) for x in range(0, shot.width)
               if shot.at(x, y) == colour)


def saved_by_first(args, display, work, form, saved):
    game = release(args, work, form, FIRST)
    label = "renamed-%s-first" % form

    def opening(process):
        faded.shown_at_rest(display, process, label)
        faded.through_dialog(display, process, label + "-save-as", "alt+s",
                             os.path.splitext(saved)[0])
        signals.wait_until(label + " save", process, lambda: os.path.exists(saved))
    status, _ = signals.ended(args, display, game, label, opening,
                              lambda process: process.send_signal(signal.SIGTERM))
    if status != signals.ORDERLY:
        raise e2e.Failure("%s: status %d:\n%s" % (label, status, loops.log_of(args, label)))


def loaded_by_update(args, display, work, form, saved):
    game = release(args, work, form, UPDATE)
    label = "renamed-%s-update" % form
    caution = CAUTION % os.path.basename(saved)
    failures = []

    def opening(process):
        faded.shown_at_rest(display, process, label)
        before = shown(display, UPDATE[1])
        if before < SHOWN_AT_LEAST:
            raise e2e.Failure("%s: the update's picture is not on screen (%d pixels)"
                              % (label, before))
        faded.through_dialog(display, process, label + "-load", "ctrl+o", saved)
        signals.wait_until(label + " caution", process,
                           lambda: caution in loops.log_of(args, label))
        display.shot(label + "-caution")  # kept: the caution over the scene
        time.sleep(0.5)
        display.xdotool("key", "Return")
        faded.at_rest(process, label + " after the caution")
        after = shown(display, UPDATE[1])
        if after < SHOWN_AT_LEAST:
            failures.append("the scene was left: %d pixels of the update's picture show, %d "
                            "before the load" % (after, before))
        faded.click_game(display, process)
        faded.at_rest(process, label + " played on")
    status, _ = signals.ended(args, display, game, label, opening,
                              lambda process: process.send_signal(signal.SIGTERM))
    log = loops.log_of(args, label)
    if status != signals.ORDERLY or loops.REPORTED in log:
        failures.append("status %d after the refused load:\n%s" % (status, log))
    if failures:
        raise e2e.Failure("%s: %s" % (label, "\n  ".join(failures)))
    print("  %-22s refused as damaged; the play went on" % form)


def run(args, display, work):
    for form in ("development", "packaged"):
        saved = os.path.join(work, "renamed-%s.sav" % form)
        saved_by_first(args, display, work, form, saved)
        loaded_by_update(args, display, work, form, saved)


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-renamed-",
                                   lambda d, work: run(ARGS, d, work)))
