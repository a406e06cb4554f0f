#!/usr/bin/env python3
"""Drives the player's own menus on the demo as a person would, under a virtual X display.

The demo runs packaged. Through the menu bar's keys: the preferences (text speed slowest, then no wait: the page after
types faster), closing an unsaved game (the question comes, Cancel keeps the game running), the
back log by Page Up and Page Down and, straight after a dialog, by the mouse wheel, and Save as /
Load through the file dialog (the loaded game shows the saved page again after the game went on,
with no input after the dialog), a menu button on the screen drawn pressable while a choice shows,
whose press opens the save dialog as the menus say, Alt+S at the title once the story has named a save screen of
its own (that screen opens, not the system's dialog), and the story's own quit at the title,
which asks as closing does. The preferences and the quit question are kept as screenshots.
Dialogs are found as new mapped X windows.

Screenshots are polled with generous limits, as in demo_end_to_end.py whose helpers this uses.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402

# A slowest-speed page must take at least this much longer than a no-wait one.
SPEED_MARGIN = 1.0
# Text pixels are brighter than this sum, in the back log's grey too; the window is darker.
TEXT_CUT = 450
# Two shots show the same text when this share of the fewer text pixels coincide (different
# lines of the demo share about a quarter).
SAME_TEXT = 0.9
# The background of the game's own save screen that the end of the story names ("teal").
SAVE_SCREEN = (0, 128, 128)
# A menu button that saves as, made of the choice buttons' sheet (200 x 44), in the top right
# corner clear of the scenes' probes; the middle of its face, and the face's colour in the
# sheet's normal and "cannot be pressed" rows.
MENU_BUTTON = (420, 10)
MENU_BUTTON_MIDDLE = (520, 32)
MENU_BUTTON_NORMAL = (60, 60, 150)
MENU_BUTTON_DISABLED = (90, 90, 90)


def mapped_windows(pl):
    """The program's mapped windows, found by its process id, so that the frames and other
    windows of a window manager do not count."""
    run = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pl.p.pid)],
                         env=pl.d.env, capture_output=True, text=True, timeout=30)
    return set(run.stdout.split())


def wait_dialog(pl, before, label):
    """The first new mapped window after a menu key that stays: the dialog that key opened. A
    window that shows for a moment only (a tooltip, say, on a busy machine before the dialog)
    is not it."""
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        new = mapped_windows(pl) - before
        if new:
            window = sorted(new, key=int)[-1]
            time.sleep(0.5)  # let it take the keyboard focus
            if window in mapped_windows(pl):
                print("  %-14s window %s" % (label, " ".join(sorted(new))))
                return window
        if pl.p.poll() is not None:
            raise e2e.Failure("%s: velkor ended with status %d" % (label, pl.p.returncode))
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: no dialog opened" % label)
        time.sleep(0.3)


def wait_closed(pl, window, label):
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while window in mapped_windows(pl):
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: the dialog stayed open" % label)
        time.sleep(0.3)


def placement(display, window):
    """The window's place and size on the screen: x, y, width, height."""
    run = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=display.env,
                         capture_output=True, text=True, timeout=30, check=True)
    values = dict(line.split("=", 1) for line in run.stdout.split() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def geometry(display, window):
    return placement(display, window)[:2]


def open_by_key(pl, key, label):
    before = mapped_windows(pl)
    pl.d.xdotool("key", key)
    return wait_dialog(pl, before, label)


def set_text_speed(pl, end_key, label):
    """Preferences by Ctrl+comma, the text speed slider moved to one end, OK by Return."""
    dialog = open_by_key(pl, "ctrl+comma", label)
    pl.d.shot(label + "-dialog")  # kept: the preferences as a player sees them
    x, y = geometry(pl.d, dialog)
    # The text page is the first; its speed slider is 200 x 20 at (109, 90) in the dialog.
    pl.d.xdotool("mousemove", str(x + 209), str(y + 100))
    pl.d.xdotool("click", "1")
    time.sleep(0.3)
    pl.d.xdotool("key", end_key)
    time.sleep(0.3)
    pl.d.xdotool("key", "Return")
    wait_closed(pl, dialog, label)


def timed_page(pl, label, start_action):
    """The seconds from start_action until the page is fully typed, and its shot."""
    start = time.monotonic()
    start_action()
    shot = pl.typed_page(label, e2e.ROOM)
    return time.monotonic() - start, shot


def cancel_quit(pl):
    dialog = open_by_key(pl, "ctrl+q", "quit-question")
    pl.d.shot("quit-question-dialog")  # kept: the question without a save file
    pl.d.xdotool("key", "Escape")
    wait_closed(pl, dialog, "quit-question")
    time.sleep(1.0)
    if pl.p.poll() is not None:
        raise e2e.Failure("Cancel on the quit question did not keep velkor running")
    shot = pl.wait("after-cancel", lambda s: pl.g.has_cursor(s))
    if pl.g.signature(shot, e2e.BODY) != pl.page:
        raise e2e.Failure("the page changed after Cancel (%s)" % shot.path)


def darkened(pl, shot):
    """The back log darkens the game picture behind its windows: no room colour is left."""
    return pl.g.count(shot, (0, 0, e2e.GAME_W, 300), lambda p: e2e.near(p, e2e.ROOM), 8) == 0


def text_pixels(pl, shot, box=e2e.BODY):
    """The text pixels of a window (the body window unless box names another); the back log
    draws text greyer, so the cut is lower."""
    return set(pl.g.points(shot, box, lambda p: sum(p) > TEXT_CUT))


def same_text(pl, shot, reference, box=e2e.BODY):
    # The greyer text loses edge pixels and a page laid out anew may sit a pixel aside, so the
    # smaller set must lie almost wholly within a pixel or two of the other.
    a, b = text_pixels(pl, shot, box), reference
    if not a or not b:
        return False
    small, large = (a, b) if len(a) <= len(b) else (b, a)
    near_large = {(x + dx, y + dy) for x, y in large for dx in (-2, 0, 2) for dy in (-2, 0, 2)}
    return len(small & near_large) >= SAME_TEXT * len(small)


# The two ways back and forth through the back log: Page Up and Page Down, and the wheel (its
# button 4 turns away from the user, 5 towards).
KEYS = (("key", "Prior"), ("key", "Next"))
WHEEL = (("click", "4"), ("click", "5"))


def back_log(pl, earlier, current, way):
    """Back opens the back log on the page shown, and again steps back a page; forward, the
    walk shows the earlier page once more, then this page, then closes on the game again."""
    back, forward = way
    earlier, current = text_pixels(pl, earlier), text_pixels(pl, current)
    pl.d.xdotool(*back)
    pl.wait("back-log", lambda s: darkened(pl, s) and not pl.g.has_cursor(s) and
            same_text(pl, s, current))
    pl.d.xdotool(*back)
    pl.wait("back-log-back", lambda s: darkened(pl, s) and same_text(pl, s, earlier))
    pl.d.xdotool(*forward)
    pl.d.xdotool(*forward)
    pl.wait("back-log-fwd", lambda s: darkened(pl, s) and same_text(pl, s, current))
    pl.d.xdotool(*forward)
    pl.wait("back-log-exit", lambda s: not darkened(pl, s) and pl.g.has_cursor(s) and
            same_text(pl, s, current))


def file_dialog(pl, key, path, label):
    dialog = open_by_key(pl, key, label)
    pl.d.xdotool("key", "ctrl+a")
    pl.d.xdotool("type", "--delay", "30", path)
    time.sleep(0.3)
    pl.d.xdotool("key", "Return")
    wait_closed(pl, dialog, label)


def save_as(pl, work):
    folder = os.path.join(work, "saves")
    os.makedirs(folder)
    file_dialog(pl, "alt+s", os.path.join(folder, "menus"), "save-as")
    # Written under a temporary name beside it and renamed into place whole: only the final
    # name is the save.
    saved = os.path.join(folder, "menus.sav")
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while not os.path.exists(saved):
        if time.monotonic() > deadline:
            raise e2e.Failure("Save as wrote no %s" % saved)
        time.sleep(0.3)
    print("  %-14s %s" % ("saved", saved))
    return saved


def load(pl, saved, saved_page):
    """Load through the file dialog: the saved page shows again, typed, with its cursor, with
    no input after the dialog."""
    saved_text = text_pixels(pl, saved_page)
    file_dialog(pl, "ctrl+o", saved, "load")
    shot = pl.wait("loaded", lambda s: e2e.near(pl.g.background(s), e2e.ROOM) and
                   pl.g.has_cursor(s) and same_text(pl, s, saved_text))
    pl.page = pl.g.signature(shot, e2e.BODY)


def menu_button_at_choice(pl):
    """At the line choice saving is available, as the menus show it: the menu button is drawn in
    its normal row, not greyed, and a click on it opens the save dialog; Escape closes it and the
    choice stays."""
    def choice(s):
        return (e2e.near(pl.g.background(s), e2e.ROOM) and not pl.g.has_cursor(s) and
                len(pl.g.text_rows(s, e2e.BODY)) >= 2)
    pl.next_page()
    shot = pl.wait("menu-button-choice", lambda s: choice(s) and any(
        e2e.near(pl.g.at(s, *MENU_BUTTON_MIDDLE), c)
        for c in (MENU_BUTTON_NORMAL, MENU_BUTTON_DISABLED)))
    time.sleep(1.0)  # a repaint after the choice opened has had its time
    shot = pl.d.shot("menu-button-drawn")
    drawn = pl.g.at(shot, *MENU_BUTTON_MIDDLE)
    if not e2e.near(drawn, MENU_BUTTON_NORMAL):
        raise e2e.Failure("at the choice the menu button is drawn %s, not pressable (%s)"
                          % (drawn, shot.path))
    before = mapped_windows(pl)
    pl.g.click(*MENU_BUTTON_MIDDLE)
    dialog = wait_dialog(pl, before, "menu-button-save")
    pl.d.xdotool("key", "Escape")
    wait_closed(pl, dialog, "menu-button-save")
    pl.wait("choice-kept", choice)


def custom_save_screen(pl):
    """The story's end has named a save screen of the game's own. At the title, Alt+S (the
    save-as key, whose Alt is its own and no held Option) opens that screen rather than the
    system's dialog; a click on its message ends it and the title is back."""
    before = mapped_windows(pl)
    pl.d.xdotool("key", "alt+s")
    pl.wait("save-screen", lambda s: e2e.near(pl.g.background(s), SAVE_SCREEN) and
            pl.g.has_cursor(s))
    if mapped_windows(pl) - before:
        raise e2e.Failure("Alt+S opened a dialog instead of the game's own save screen")
    pl.g.click(320, 240)
    pl.wait("save-screen-left", lambda s: e2e.near(pl.g.background(s), e2e.TITLE))


def scenario_quit(pl):
    """From the loaded page the story plays on to the title, whose "おわる" runs the scenario's
    own quit. The play has changed since the load, so it asks as the close box does: Cancel
    keeps the program at the title; the quit key then asks again, and "セーブせず終了" ends it."""
    e2e.play_on_from_after_click(pl, 0)
    pl.title()
    custom_save_screen(pl)
    rows = pl.title()
    before = mapped_windows(pl)
    pl.g.click(120, rows[1])  # おわる
    dialog = wait_dialog(pl, before, "scenario-quit")
    pl.d.xdotool("key", "Escape")
    wait_closed(pl, dialog, "scenario-quit")
    time.sleep(1.0)
    if pl.p.poll() is not None:
        raise e2e.Failure("Cancel on the scenario's quit did not keep velkor running")
    pl.wait("title-kept", lambda s: e2e.near(pl.g.background(s), e2e.TITLE))
    dialog = open_by_key(pl, "ctrl+q", "quit-again")
    pl.d.shot("quit-question-path-dialog")  # kept: the question naming the save file
    x, y, _, height = placement(pl.d, dialog)
    # "セーブせず終了" is 110 x 20 at (20, 94) in the question, 14 above its bottom; the question
    # grows downwards to show a long save path whole, and its buttons move down with it.
    pl.d.xdotool("mousemove", str(x + 75), str(y + height - 24))
    pl.d.xdotool("click", "1")
    pl.ended("quitting without saving")
    print("  %-14s velkor ended" % "quit")


def saving_game(args, work):
    """The demo packaged, since only a packaged game asks before closing with unsaved progress,
    and with saving left on at its title, so that the title's own quit has progress to ask
    about: the demo turns saving off there, as a game with nothing to save at its title does."""
    demo = os.path.join(work, "demo-saving")
    shutil.copytree(args.demo, demo)
    title = os.path.join(demo, "data", "title.txt")
    with open(title, encoding="utf-8") as f:
        text = f.read()
    saving_off = re.compile(r"^\*menu\.saveas\.enabled = 0\n", re.MULTILINE)
    if not saving_off.search(text):
        raise e2e.Failure("the demo's title no longer turns saving off")
    with open(title, "w", encoding="utf-8") as f:
        f.write(saving_off.sub("", text, count=1))
    name_save_screen(os.path.join(demo, "data"))
    add_menu_button(os.path.join(demo, "data", "story.txt"))
    return e2e.packaged_copy(argparse.Namespace(demo=demo, pack=args.pack), work)


def add_menu_button(story):
    """A menu button that saves as, shown from where the story allows saving."""
    def edit(text):
        allowed = "*ezloadok\n"
        if allowed not in text:
            raise e2e.Failure("the demo's story no longer allows saving by *ezloadok")
        button = ("*menu.button.set = button : saveas\n*menu.button.pos = %d, %d\n"
                  "*menu.allbutton.visible = 1\n" % MENU_BUTTON)
        return text.replace(allowed, allowed + button, 1)
    e2e.edit_text(story, edit)


def name_save_screen(data):
    """A save screen of the game's own, a teal page with one message, named only where the
    story ends: the Save as of the earlier steps still reaches the system's dialog."""
    with open(os.path.join(data, "savescreen.txt"), "w", encoding="utf-8") as f:
        f.write("VlkrUTF8\n@save\n*ezbgfill = teal, 1, 0\nセーブ画面です。\n*dialogfileend\n")
    story = os.path.join(data, "story.txt")
    with open(story, encoding="utf-8") as f:
        text = f.read()
    back = "*go = title\n"
    if not text.endswith(back):
        raise e2e.Failure("the demo's story no longer ends by going to the title")
    with open(story, "w", encoding="utf-8") as f:
        f.write(text[:-len(back)] + "*menu.saveasscenario = savescreen@save\n" + back)


def run(args, display, work):
    game = saving_game(args, work)
    log = open(os.path.join(args.out, "velkor.log"), "w")
    env = dict(display.env, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([args.velkor, game], env=env, stdout=log, stderr=log)
    try:
        pl = e2e.Player(display, process)
        rows = pl.title()
        pl.g.click(120, rows[0])  # はじめる
        # The opening movie, then the voiced page over its last frame.
        pl.typed_page("movie-last", e2e.MOVIE_LAST_SKY)
        pl.next_page()
        first_page = pl.typed_page("first-page", e2e.ROOM)
        set_text_speed(pl, "End", "prefs-slowest")
        slow, slow_page = timed_page(pl, "slow-page", pl.next_page)
        back_log(pl, first_page, slow_page, KEYS)
        cancel_quit(pl)
        saved = save_as(pl, work)
        set_text_speed(pl, "Home", "prefs-no-wait")
        # Straight after a dialog, with no click or key that would wake the window first.
        back_log(pl, first_page, slow_page, WHEEL)
        fast, _ = timed_page(pl, "fast-page", pl.next_page)  # behind a timed wait of one second
        print("  slowest page %.1f s, no-wait page %.1f s" % (slow, fast))
        if fast + SPEED_MARGIN > slow:
            raise e2e.Failure("the page after the speed change did not type faster")
        menu_button_at_choice(pl)
        load(pl, saved, slow_page)
        scenario_quit(pl)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        log.close()


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-menus-",
                                 lambda display, work: run(args, display, work))


if __name__ == "__main__":
    sys.exit(main())
