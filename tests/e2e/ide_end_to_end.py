#!/usr/bin/env python3
"""Inspects and steers the running demo through the development window, as an author would,
under a virtual X display.

The demo runs in development form from a copy of its data folder, in which the start scenario
gains two local variables (%gift, shown as a page of its own, and %page, counted up by the
pages). A line that begins with "%" is a statement, so the page reads "数 %gift%". With the game on its first page the window opens from the main window's key (Ctrl+1);
its variables tab shows a snapshot that changes at a refresh after the game went on a page;
the author types 77777777 into the edit field and copies it (Ctrl+C), which leaves %gift as it
was; the author sets %gift to 88888888 and the page after shows that number; the layers tab
previews the girl's picture of layer 1; then the author edits the scenario file (the sea
scene gets the park's background) and jumps to its anchor from the click wait, and the game
shows the edited scene on a fresh page. Screenshots are kept in --out; their paths are printed.

Controls of the development window are found from its place on the screen (xdotool) and the
window's fixed layout; the tabs by their captions' pixels, whatever the font.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402

IDE_TITLE = "開発ウインドウ"
IDE_WIDTH, IDE_HEIGHT = 560, 480
# Content places of the window's controls (left, top, width, height).
TO_GAME = (5, 5, 80, 20)
REFRESH = (85, 5, 80, 20)
TAB_ROW = 52  # inside the tab captions, below the toolbar
LIST_VAR = (8, 75, 545, 375)
LIST_ANC = (365, 105, 190, 340)
JUMP = (365, 76, 190, 20)
LIST_LY = (8, 132, 200, 340)
PREVIEW = (218, 175, 164, 124)
GIFT = "88888888"
COPIED = "77777777"
# The girl's colour in the demo's pictures (make_pictures.py).
MINA = (230, 120, 140)
# "数 " and eight full-width digits are far wider than with the one digit the scenario set.
WIDE_TEXT = 150


def blue(pixel):
    """The selection highlight: blue well above red."""
    r, g, b = pixel
    return b >= 150 and b - r >= 60


class IDE:
    """The development window on the screen: its content's corner, below its menu bar."""

    def __init__(self, display):
        self.d = display
        self.id = None
        self.left = self.top = 0

    def find(self, limit=e2e.STEP_LIMIT):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            run = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", IDE_TITLE],
                                 env=self.d.env, capture_output=True, text=True, timeout=30)
            ids = run.stdout.split()
            if ids:
                self.id = ids[0]
                self.locate()
                return
            time.sleep(0.3)
        raise e2e.Failure("the development window did not open")

    def locate(self):
        run = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.id], env=self.d.env,
                             capture_output=True, text=True, timeout=30, check=True)
        values = dict(line.split("=", 1) for line in run.stdout.split() if "=" in line)
        # The menu bar stands above the content, whose height is the window's own.
        self.left = int(values["X"])
        self.top = int(values["Y"]) + int(values["HEIGHT"]) - IDE_HEIGHT

    def screen(self, cx, cy):
        return self.left + cx, self.top + cy

    def click(self, cx, cy):
        x, y = self.screen(cx, cy)
        self.d.xdotool("mousemove", str(x), str(y))
        time.sleep(0.05)
        self.d.xdotool("click", "1")
        time.sleep(0.3)

    def press(self, place):
        left, top, width, height = place
        self.click(left + width // 2, top + height // 2)

    def signature(self, shot, place):
        left, top, width, height = place
        return bytes(sum(shot.at(*self.screen(cx, cy))) < 300
                     for cy in range(top, top + height, 2) for cx in range(left, left + width, 2))

    def selected_rows(self, shot, place):
        """The first and last content row of the list's selection highlight; None without."""
        left, top, width, height = place
        ys = [cy for cy in range(top, top + height)
              if all(blue(shot.at(*self.screen(cx, cy))) for cx in (left + 40, left + 100))]
        return (ys[0], ys[-1]) if ys else None

    def tab_centres(self, shot):
        """The middle of each tab caption: runs of dark text pixels along the tab row, apart
        from one another by more than a caption's inner gaps."""
        dark = [cx for cx in range(0, IDE_WIDTH)
                if any(sum(shot.at(*self.screen(cx, TAB_ROW + dy))) < 250 for dy in range(-4, 5))]
        return e2e.run_middles(dark, 8, 10)

    def tab(self, index, label):
        shot = self.d.shot(label + "-tabs")
        centres = self.tab_centres(shot)
        if len(centres) < 4:
            raise e2e.Failure("the four tabs were not found (%s)" % shot.path)
        self.click(centres[index], TAB_ROW)


def steady_signature(display, ide, place):
    """The list's signature once two screenshots a moment apart agree."""
    last = None
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while time.monotonic() < deadline:
        now = ide.signature(display.grab("steady"), place)
        if now == last:
            return now
        last = now
        time.sleep(0.5)
    raise e2e.Failure("the variables list did not settle")


def select_gift(display, ide):
    """Selects %gift, the first local integer: the row under the first folder."""
    ide.click(LIST_VAR[0] + 60, LIST_VAR[1] + 8)
    display.xdotool("key", "Down")
    time.sleep(0.3)


def girl_pixels(ide, shot):
    """How many sampled pixels of the picture preview show the girl's colour."""
    left, top, width, height = PREVIEW
    return sum(e2e.near(shot.at(*ide.screen(cx, cy)), MINA, 30)
               for cy in range(top, top + height, 2) for cx in range(left, left + width, 2))


def edited_story(text):
    """The start scenario with the two variables: %gift set at the top and shown as a page of
    its own after the wait, %page counting the first two pages."""
    text = text.replace("@top\n", "@top\n%gift = 1\n%page = 1\n", 1)
    text = text.replace("【ミナ】準備はいい?", "%page = %page + 1\n【ミナ】準備はいい?", 1)
    return text.replace("*wait = 100\n", "*wait = 100\n数 %gift%\n", 1)


def text_width(pl, shot):
    """The width in game pixels of the message's bright text."""
    x0, y0, x1, y1 = e2e.BODY
    xs = [gx for gx in range(x0, x1) for gy in range(y0 + 10, y1 - 10, 3)
          if sum(pl.g.at(shot, gx, gy)) > e2e.BRIGHT]
    return max(xs) - min(xs) if xs else 0


def inspect(args, display, work):
    game = os.path.join(work, "development")
    shutil.copytree(args.demo, game)
    story = os.path.join(game, "data", "story.txt")
    e2e.edit_text(story, edited_story)
    log = open(os.path.join(args.out, "velkor.log"), "w")
    env = dict(display.env, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([args.velkor, game], env=env, stdout=log, stderr=log)
    try:
        steer(display, process, story)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        log.close()


def steer(display, process, story):
    pl = e2e.Player(display, process)
    ide = IDE(display)
    rows = pl.title()
    pl.g.click(120, rows[0])  # はじめる
    pl.page = None
    pl.typed_page("movie-last", e2e.MOVIE_LAST_SKY)
    pl.next_page()
    pl.typed_page("first-page", e2e.ROOM)

    # The window opens from the main window's key; the game stands still behind it.
    display.xdotool("key", "ctrl+1")
    ide.find()
    print("  %-14s %s" % ("ide-opened", display.shot("ide-opened").path))
    ide.tab(1, "variables")
    first = display.shot("variables-first")
    print("  %-14s %s" % ("variables", first.path))
    before = ide.signature(first, LIST_VAR)

    # The game goes on a page; the window's snapshot changes only at a refresh.
    ide.press(TO_GAME)
    pl.next_page()
    pl.typed_page("second-page", e2e.ROOM)
    display.xdotool("key", "ctrl+1")
    e2e.wait_for(display, "variables-kept", lambda s: ide.signature(s, LIST_VAR) == before,
                 process)
    ide.press(REFRESH)
    e2e.wait_for(display, "variables-new", lambda s: ide.signature(s, LIST_VAR) != before,
                 process)
    refreshed = steady_signature(display, ide, LIST_VAR)

    # %gift is the first local integer: the row under the first folder. Copying a number typed
    # into the field (Ctrl+C gives the character code of Enter) leaves %gift as it was: the
    # list that a refresh rebuilds from the game's variables is the one before.
    select_gift(display, ide)
    display.xdotool("key", "ctrl+a")
    display.xdotool("type", COPIED)
    display.xdotool("key", "ctrl+c")
    time.sleep(0.3)
    print("  %-14s %s" % ("copied", display.shot("copied").path))
    ide.press(REFRESH)
    e2e.wait_for(display, "copy-unchanged", lambda s: ide.signature(s, LIST_VAR) == refreshed,
                 process)

    # Return stores the field's number: the gift's page shows it.
    select_gift(display, ide)
    display.xdotool("key", "ctrl+a")
    display.xdotool("type", GIFT)
    display.xdotool("key", "Return")
    time.sleep(0.3)
    print("  %-14s %s" % ("gift-edited", display.shot("gift-edited").path))
    ide.press(TO_GAME)
    pl.next_page()
    shot = pl.typed_page("gift-page", e2e.ROOM)
    width = text_width(pl, shot)
    if width < WIDE_TEXT:
        raise e2e.Failure("the page after the edit does not show %s: text %d px wide (%s)"
                          % (GIFT, width, shot.path))

    # The girl stands on layer 1, the active layer, whose folder row a refresh selects. The
    # author selects the topmost layer (empty: no picture) and then hers again.
    display.xdotool("key", "ctrl+1")
    time.sleep(0.5)
    ide.tab(2, "layers")
    ide.press(REFRESH)
    band = ide.selected_rows(display.shot("layers-refreshed"), LIST_LY)
    if not band:
        raise e2e.Failure("no layer is selected after the refresh")
    ide.click(LIST_LY[0] + 80, LIST_LY[1] + 6)
    empty = girl_pixels(ide, display.shot("layer-empty"))
    if empty > 0:
        raise e2e.Failure("an empty layer shows a picture")
    ide.click(LIST_LY[0] + 80, (band[0] + band[1]) // 2)
    e2e.wait_for(display, "layer-preview", lambda s: girl_pixels(ide, s) >= 20, process)

    # The author gives the sea scene the park's background and jumps to it.
    e2e.edit_text(story, lambda text: text.replace("*ezbg = sea, 8, 0", "*ezbg = park, 8, 0", 1))
    ide.tab(0, "scenario")
    ide.click(LIST_ANC[0] + 60, LIST_ANC[1] + 8)
    display.xdotool("type", "story.txt@sea")
    time.sleep(0.5)
    print("  %-14s %s" % ("anchor", display.shot("anchor-selected").path))
    ide.press(JUMP)
    pl.page = None
    shot = pl.typed_page("jumped-edited", e2e.PARK)
    # The jump left the gift's page at its click wait: the jumped-to text starts a page of its
    # own, about as wide as the gift's, where added to it the two would be twice as wide.
    jumped = text_width(pl, shot)
    if jumped > width * 1.4:
        raise e2e.Failure("the jumped-to text was added to the page before: text %d px wide, "
                          "the page before %d px (%s)" % (jumped, width, shot.path))


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-ide-e2e-",
                                 lambda display, work: inspect(args, display, work))


if __name__ == "__main__":
    sys.exit(main())
