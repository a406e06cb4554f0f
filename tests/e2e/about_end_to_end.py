#!/usr/bin/env python3
"""The About window shows the game's picture named as the command manual names it, with the
built velkor program under a virtual X display: once in development form and once packaged.

With the default image extension png, the setting names the picture about.png without its
extension ("about") and with a leading colon (":about.png"), and once more without its
extension below a line that names about.jpg, a picture of the same stem and another colour that
the game folder holds as well. For each spelling and form the
game starts, the About window is opened from the last item of the menu bar's last menu (ヘルプ),
and the window must show the picture's colour where the picture stands (its top left, centred
when narrower than the window) instead of the title and version texts.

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

PICTURE = (30, 140, 90)
PICTURE_W, PICTURE_H = 320, 48  # wider than the window's least width: it stands at (0, 0)
OTHER = (200, 40, 40)  # about.jpg, never to be shown
# The About picture as written and the setting lines above it, with the label of each case.
SPELLINGS = (("about", "", "plain"), (":about.png", "", "colon"),
             ("about", "*meshead.img = :about.jpg\n", "stem"))
# The page's own colour fills most of the window once the game shows its message (pixels of a
# grid of every fourth one).
PAGE_PIXELS = 2000


def setting(spelling, above):
    return one_message_game.SETTING.replace(
        "VlkrUTF8\n", "VlkrUTF8\n*format.image = png\n", 1) + above + \
        "*game.aboutimg = %s\n" % spelling


def picture(width, height, colour, form):
    return subprocess.run(["convert", "-size", "%dx%d" % (width, height),
                           "xc:rgb(%d,%d,%d)" % colour, form + ":-"],
                          check=True, capture_output=True, timeout=30).stdout


def windows(pl):
    run = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pl.p.pid)],
                         env=pl.d.env, capture_output=True, text=True, timeout=30)
    return set(run.stdout.split())


def placement(display, window):
    run = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=display.env,
                         capture_output=True, text=True, timeout=30, check=True)
    values = dict(line.split("=", 1) for line in run.stdout.split() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def page_shown(shot):
    """The page's blue, darkened by the message window that lies over it, fills the window."""
    columns, rows = range(0, shot.width, 4), range(0, shot.height, 4)
    blue = e2e.flags(shot, columns, rows, lambda p: p[2] > p[0] + 16)
    return len(e2e.hits(columns, rows, blue)) >= PAGE_PIXELS


def open_about(pl, label):
    """The main window's menu bar: its first menu opened by a click, Left to the last menu
    (ヘルプ), Up to its last item (the About window) and Return; the new window."""
    main = sorted(windows(pl), key=int)[-1]
    x, y, _, _ = placement(pl.d, main)
    before = windows(pl)
    pl.d.xdotool("mousemove", str(x + 20), str(y + 10))
    pl.d.xdotool("click", "1")
    time.sleep(1.0)
    for key in ("Left", "Up", "Return"):
        pl.d.xdotool("key", key)
        time.sleep(0.3)
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        new = windows(pl) - before
        if new:
            time.sleep(1.0)  # let it paint
            return sorted(new, key=int)[-1]
        if pl.p.poll() is not None:
            raise e2e.Failure("%s: velkor ended with status %d" % (label, pl.p.returncode))
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: the About window did not open (%s)"
                              % (label, pl.d.shot(label + "-no-about").path))
        time.sleep(0.3)


def check_about(pl, label):
    pl.wait(label + "-page", page_shown)
    about = open_about(pl, label)
    x, y, width, height = placement(pl.d, about)
    points = [(x + px, y + py) for px in range(8, PICTURE_W - 8, 16)
              for py in range(4, PICTURE_H - 4, 8)]

    def picture_shown(shot):
        return all(e2e.near(shot.at(*p), PICTURE) for p in points)
    shot = e2e.wait_for(pl.d, label + "-about", picture_shown, pl.p, limit=10)
    if (width, height) != (PICTURE_W, PICTURE_H + 40):
        raise e2e.Failure("%s: the About window is %d x %d, not sized to the picture (%s)"
                          % (label, width, height, shot.path))
    pl.p.send_signal(signal.SIGTERM)
    pl.ended("SIGTERM")


def run(args, display, work):
    files = (("about.png", picture(PICTURE_W, PICTURE_H, PICTURE, "png")),
             ("about.jpg", picture(PICTURE_W // 2, PICTURE_H, OTHER, "jpg")))
    for index, (spelling, above, kind) in enumerate(SPELLINGS):
        name = "game%d" % index
        text = setting(spelling, above)
        developed = one_message_game.write(os.path.join(work, name), setting=text, files=files)
        packaged = one_message_game.packaged(args.pack, work, name + "-packaged", setting=text,
                                             files=files)
        for form, game in (("development", developed), ("packaged", packaged)):
            label = "%s-%s" % (form, kind)
            print("%s: %s*game.aboutimg = %s, game in %s"
                  % (label, above.replace("\n", "; "), spelling, game))
            e2e.play_game(args, display, game, label + "-velkor.log",
                          lambda pl, label=label: check_about(pl, label))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-about-",
                                   lambda d, work: run(ARGS, d, work)))
