#!/usr/bin/env python3
"""A hundred and fifty buttons of one large sheet cost what one does, under a virtual X display
with SDL's dummy audio driver.

The scenario adds buttons of one sheet of 4000 x 4000 (cells of 2000 x 1000, far larger than
the 640 x 480 screen), each at its own place, overlapping and partly off the screen, and opens
the choice. The program's peak memory once the choice waits for the player, with a hundred and
fifty buttons, stays within EXTRA_AT_MOST megabytes of the peak of the same choice with one
button: the buttons keep the screen under them, not a cell each (a cell is 7.6 MB). The choice
of one button peaks at least a sheet above the game without it: the sheet was read.

The game also shows three menu buttons of the demo's button sheet, as the screen stacks them:
preferences at 200, 110 over load at 100, 100, made after it but not ready before *ezloadok, and
auto at 420, 416 over the corner where the demo's click-wait cursor stands. At the message's click
wait, wherever the pointer rests (on load alone, on preferences, elsewhere), preferences stays
drawn on top of load where they overlap; and while the pointer keeps moving over the window the
cursor stays drawn over the auto button in (nearly) every shot.

The memory is the kernel's count for the process (VmHWM); the sheet is made by this test at
run time, in its work folder below the build folder.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import heavy_lines_end_to_end as heavy  # noqa: E402
import one_message_game  # noqa: E402
import process_counters as counters  # noqa: E402
import signals_end_to_end as signals  # noqa: E402

SIDE = 4000
SHEET_MB = SIDE * SIDE * 4 / 2 ** 20
MANY = 150
# The screen the buttons keep between them, the buttons themselves and the heap's slack;
# a cell each would be over a gigabyte.
EXTRA_AT_MOST = 20.0  # MB
SHEET = "sheet"


# The menu buttons (the demo's sheet, 200 x 44, opaque but for a 2-pixel border): preferences
# and load made after it, which is not ready before *ezloadok and so lies under preferences;
# auto over the demo's cursor, which stands in the body window's bottom right corner at 586, 430
# (16 x 16).
MENU_BUTTONS = (("prefs", 200, 110), ("load", 100, 100), ("auto", 420, 416))
# The demo's message window and click-wait cursor (magenta frames).
MENU_SETTING = ("*mesbody.img = mesbody.png\n*mesbody.pos = 20, 340\n*mesbody.padding = 14, 18\n"
                "*cursorloop = 4\n*cursor.frame = 10\n*cursor.place = 1\n*cursor = cursor.png\n" +
                "".join("*menu.button.set = button.png : %s\n*menu.button.pos = %d, %d\n" % b
                        for b in MENU_BUTTONS) + "*menu.allbutton.visible = 1\n")
# A point where load and preferences overlap, and the faces it may show: preferences drawn
# normal or lit (load would show its not-ready grey).
OVERLAP = (250, 126)
PREFS_FACES = ((60, 60, 150), (90, 90, 210))
# Where the pointer rests: on load alone, on preferences alone, on both (preferences is hit),
# and on nothing.
RESTS = ((150, 120), (350, 140), (260, 130), (320, 250), (150, 120), (260, 130))
CURSOR_BOX = (586, 430, 602, 446)
CURSOR = (255, 0, 255)
CURSOR_SHOTS = 8
CURSOR_SHOWN_AT_LEAST = 7
# Time for a move's repaint to reach the screen before the shot, and between the shots taken
# while the pointer keeps moving.
SETTLE = 0.1


def buttons_game(args, work, count):
    """The game whose choice holds `count` buttons of the sheet before its message; no choice
    for none. Its menu buttons and cursor are the same at every count."""
    pictures = os.path.join(args.demo, "data")
    files = [(SHEET + ".png", heavy.png(SIDE, SIDE, 60))]
    for name in ("button", "cursor", "mesbody"):
        with open(os.path.join(pictures, name + ".png"), "rb") as f:
            files.append((name + ".png", f.read()))
    before = "".join("*selectbutton.set = %s.png: *jmp = @top\n*b.pos = %d, %d\n"
                     % (SHEET, i % 7 * 60, i % 5 * 60) for i in range(count))
    if count:
        before += "*b.draw = 1, 10\n"
    return one_message_game.write(os.path.join(work, "buttons-%d" % count), before,
                                  files=files, setting=one_message_game.SETTING + MENU_SETTING)


def menu_faces(display, label):
    """At the message's click wait: preferences stays on top of load wherever the pointer
    rests, and the cursor stays drawn over the auto button while the pointer moves."""
    game = e2e.Game(display)
    e2e.wait_for(display, label + "-located",
                 lambda s: game.locate(s, one_message_game.BACKGROUND) and game.count(
                     s, CURSOR_BOX, lambda p: e2e.near(p, CURSOR, 40), 1) > 0)
    checks = e2e.Checks()

    def stacked():
        on_top = []
        for k, rest in enumerate(RESTS):
            display.xdotool("mousemove", *(str(v) for v in game.screen(*rest)))
            time.sleep(SETTLE)
            shot = display.grab("%s-stack-%d" % (label, k))
            face = game.at(shot, *OVERLAP)
            on_top.append(any(e2e.near(face, c) for c in PREFS_FACES))
            if not on_top[-1]:
                display.keep(shot)
                print("  pointer at %s: %s shows where preferences overlaps load (%s)"
                      % (rest, face, shot.path))
        print("  preferences on top of load in %d of %d shots" % (sum(on_top), len(on_top)))
        if not all(on_top):
            raise e2e.Failure("preferences, ready, was drawn on top of load, which is not, in "
                              "only %d of %d shots as the pointer moved"
                              % (sum(on_top), len(on_top)))

    def keep_moving(stop):
        k = 0
        while not stop.is_set():
            display.xdotool("mousemove", *(str(v) for v in game.screen(300 + 7 * (k % 20),
                                                                       260 + k % 9)))
            k += 1

    def cursor_over_button():
        shown = 0
        stop = threading.Event()
        mover = threading.Thread(target=keep_moving, args=(stop,))
        mover.start()
        try:
            for k in range(CURSOR_SHOTS):
                time.sleep(SETTLE)
                shot = display.grab("%s-cursor-%d" % (label, k))
                shown += game.count(shot, CURSOR_BOX, lambda p: e2e.near(p, CURSOR, 40), 1) > 0
        finally:
            stop.set()
            mover.join()
        print("  the cursor over the auto button in %d of %d shots" % (shown, CURSOR_SHOTS))
        if shown < CURSOR_SHOWN_AT_LEAST:
            display.shot(label + "-cursor")
            raise e2e.Failure("the cursor showed over the auto button in %d of %d shots while "
                              "the pointer moved" % (shown, CURSOR_SHOTS))

    checks.attempt(stacked)
    checks.attempt(cursor_over_button)
    checks.raise_any()


def choice_peak_mb(args, display, work, count, then=None):
    """The program's peak memory once the choice of `count` buttons waits for the player (the
    message, for none); then(display, label) runs after, on the game as it waits."""
    label = "buttons-%d" % count
    game = buttons_game(args, work, count)
    with open(os.path.join(args.out, label + "-velkor.log"), "w") as log:
        process = subprocess.Popen([args.velkor, game], stdout=log, stderr=log,
                                   env=dict(display.env, SDL_AUDIODRIVER="dummy"))
        try:
            signals.wait_until(label, process, lambda: e2e.window_shown(display, process.pid))
            if not counters.settled(process, e2e.STEP_LIMIT):
                raise e2e.Failure("%s: velkor did not come to rest" % label)
            peak = counters.peak_mb(process.pid)
            if then:
                then(display, label)
            return peak
        finally:
            process.kill()
            process.wait()


def run(args, display, work):
    none = choice_peak_mb(args, display, work, 0, menu_faces)
    one = choice_peak_mb(args, display, work, 1)
    many = choice_peak_mb(args, display, work, MANY)
    print("  no button peaks at %.0f MB, one at %.0f MB, %d at %.0f MB" % (none, one, MANY, many))
    if one - none < 0.9 * SHEET_MB:
        raise e2e.Failure("one button peaks %.0f MB above the game without it: the sheet of "
                          "%.0f MB was not read" % (one - none, SHEET_MB))
    if many - one > EXTRA_AT_MOST:
        raise e2e.Failure("%d buttons of one sheet peak %.0f MB above one button's %.0f MB, "
                          "more than %.0f MB" % (MANY, many - one, one, EXTRA_AT_MOST))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-buttons-",
                                   lambda d, work: run(ARGS, d, work)))
