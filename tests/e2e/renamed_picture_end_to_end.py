#!/usr/bin/env python3
"""A save whose picture a game update renamed is refused as damaged before the scene is left,
and the play goes on, under a virtual X display with SDL's dummy audio driver.

The first release of a one-message game shows a picture on layer 1 and is saved at its click
wait (Save as). Its update shows another picture there instead (the same instructions, so the
save's point still stands) and no longer has the first. The update, at its own click wait,
loads that save by Load: the caution comes over the scene (the load refused as damaged, its
shot kept), the update's picture stays on screen once it is closed, a click plays on and
SIGTERM then ends the program in order, with no error. Before the mend the load left the scene
and the play ended with "画像 first.ppm が開けません(2)", status 1. Both forms: the
development folder and the packaged game.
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
# The first release's picture and the update's, each one plain colour. The update's is the
# only green thing on screen, also under the message window's translucent frame.
FIRST = ("first.ppm", (200, 40, 160))
UPDATE = ("update.ppm", (40, 200, 90))
GREENER_BY = 30
# Of every other pixel in each direction, those of the update's picture that must show before
# and after the refused load: half of its own, whatever the window's scale.
SHOWN_AT_LEAST = SIDE * SIDE // 8
AFTER = "二つ目のメッセージです。\n"


def ppm(colour):
    return b"P6\n%d %d\n255\n" % (SIDE, SIDE) + bytes(colour) * (SIDE * SIDE)


def release(args, work, form, picture):
    """The game showing picture on layer 1, in the form ("development" or "packaged")."""
    name, colour = picture
    before = "*ezloadok\n*ly.no = 1\n*ly.load.nomask = :%s\n*draw = 1, 1\n" % name
    files = ((name, ppm(colour)),)
    label = "renamed-%s-%s" % (form, os.path.splitext(name)[0])
    if form == "packaged":
        return one_message_game.packaged(args.pack, work, label, before, AFTER, files)
    return one_message_game.write(os.path.join(work, label), before, AFTER, files)


def green(pixel):
    r, g, b = pixel
    return g > r + GREENER_BY and g > b + GREENER_BY


def update_shown(display, process, label):
    """How many of every other pixel of the display, in each direction, show the update's
    picture: once at least SHOWN_AT_LEAST do, or the last count when the time for a step runs
    out or the program ends first. Looked at until then, as a program at rest may not yet have
    been painted by a busy display server."""
    counts = []

    def shown():
        shot = display.grab("update")
        columns, rows = range(0, shot.width, 2), range(0, shot.height, 2)
        counts.append(len(e2e.hits(columns, rows, e2e.flags(shot, columns, rows, green))))
        return counts[-1] >= SHOWN_AT_LEAST
    try:
        signals.wait_until(label, process, shown)
    except e2e.Failure:
        pass
    return counts[-1] if counts else 0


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

    def opening(process):
        faded.shown_at_rest(display, process, label)
        before = update_shown(display, process, label)
        if before < SHOWN_AT_LEAST:
            raise e2e.Failure("%s: the update's picture is not on screen (%d pixels)"
                              % (label, before))
        dialog = signals.by_key("ctrl+o")(display, process, label + " file dialog")
        display.xdotool("key", "ctrl+a")
        display.xdotool("type", "--delay", "30", saved)
        time.sleep(0.3)
        before_return = signals.mapped_windows(display, process) - {dialog}
        display.xdotool("key", "Return")
        signals.new_window(display, process, label + " caution", before_return | {dialog})
        display.shot(label + "-caution")  # kept: the caution over the scene
        time.sleep(0.5)
        display.xdotool("key", "Return")
        faded.at_rest(process, label + " after the caution")
        after = update_shown(display, process, label + " after the caution")
        if after < SHOWN_AT_LEAST:
            raise e2e.Failure("%s: the scene was left: %d pixels of the update's picture show, "
                              "%d before the load" % (label, after, before))
        faded.click_game(display, process)
        faded.at_rest(process, label + " played on")
    status, _ = signals.ended(args, display, game, label, opening,
                              lambda process: process.send_signal(signal.SIGTERM))
    log = loops.log_of(args, label)
    if status != signals.ORDERLY or loops.REPORTED in log:
        raise e2e.Failure("%s: status %d after the refused load:\n%s" % (label, status, log))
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
