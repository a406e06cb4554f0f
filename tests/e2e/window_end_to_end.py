#!/usr/bin/env python3
"""The player's window among others, as a person would meet it, under a virtual X display: first
with a window manager (openbox) started over the running game, then bare once it has gone.

Full screen (Ctrl+R) fills the screen and Ctrl+R brings the window back to its size and place,
under the window manager and on the bare server, also when the player has made the window
larger first. A maximised window comes back maximised, and made normal it has its size and place
from before: this is the first round trip after the start, the one in which the window came back
off by its title bar. The help window (F1) is a child window of the
game: a click on the title's choice and Return in the paused game bring the help window to the
front and change nothing in the game. In full screen under the window manager the menu's keys
still work: Save as (Alt+S) writes a save of the first page; that save, cut short, is chosen by
Load (Ctrl+O): a caution comes, and after it the page is still there and the game goes on.
Shift held skips: pressed while another program's window (xmessage) is the active one, it skips
the pages from the moment the game's window is made active, up to the choice; pressed in the
game's window, it skips up to the next choice; released, the game stops at its pages again.
Auto mode, switched on in the right-click menu, plays on to the line choice, where the same
menu switches it off: after the choice the game stops at its page again.
Ctrl+Q at the end, on the bare server, quits with status 0.

Screenshots are polled with generous limits, as in demo_end_to_end.py and menus_end_to_end.py,
whose helpers this uses.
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
import menus_end_to_end as menus  # noqa: E402

TOOLS = ("openbox", "xprop", "xmessage")
SCREEN_W, SCREEN_H = (int(v) for v in e2e.SCREEN.split("x")[:2])
# The help window's text view is white; a pixel this bright shows it.
WHITE = (255, 255, 255)


def window_box(pl, window):
    """The window's client area on the screen: left, top, width, height."""
    run = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=pl.d.env,
                         capture_output=True, text=True, timeout=30, check=True)
    values = dict(line.split("=", 1) for line in run.stdout.split() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def wait_box(pl, window, label, test):
    """Polls the window's box until test(box) holds; the box."""
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        box = window_box(pl, window)
        if test(box):
            print("  %-14s %s" % (label, box))
            return box
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: the window stays at %s (%s)"
                              % (label, box, pl.d.shot(label).path))
        time.sleep(0.3)


def full_screen_and_back(pl, game, label, colour=e2e.TITLE, press=None):
    """Ctrl+R fills the screen with the game's picture (its corners in the scene's colour);
    Ctrl+R again brings back the window's own box. press(box), when given, sends the first
    Ctrl+R to the window at box."""
    normal = window_box(pl, game)
    if press:
        press(normal)
    else:
        pl.d.xdotool("key", "ctrl+r")
    wait_box(pl, game, label, lambda b: b == (0, 0, SCREEN_W, SCREEN_H))
    corners = ((1, 1), (SCREEN_W - 2, SCREEN_H - 2))
    pl.wait(label + "-shot", lambda s: all(e2e.near(s.at(*c), colour) for c in corners))
    pl.d.xdotool("key", "ctrl+r")
    wait_box(pl, game, label + "-back", lambda b: b == normal)


# Seconds that the line choice stays as it is in auto mode, longer than any page stays.
AUTO_SETTLE = 4.0
# How much larger the player makes the window before full screen.
GROWN = (160, 120)


def resized_full_screen_and_back(pl, game):
    """A window the player has made larger keeps that size through full screen: Ctrl+R and Ctrl+R
    bring back the larger window, not one of the game's own size. The window is then given its
    own size again, for the steps after."""
    own = window_box(pl, game)
    larger = (own[2] + GROWN[0], own[3] + GROWN[1])
    pl.d.xdotool("windowsize", game, str(larger[0]), str(larger[1]))
    wait_box(pl, game, "resized", lambda b: b[2:] == larger)
    full_screen_and_back(pl, game, "resized-full")
    pl.d.xdotool("windowsize", game, str(own[2]), str(own[3]))
    wait_box(pl, game, "own-size", lambda b: b[2:] == own[2:])


def maximised(pl, window):
    """Whether the window manager holds the window maximised both ways."""
    state = subprocess.run(["xprop", "-id", window, "_NET_WM_STATE"], env=pl.d.env,
                           capture_output=True, text=True, timeout=30).stdout
    return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state


def x_output(pl, *command):
    return subprocess.run(command, env=pl.d.env, capture_output=True, text=True, timeout=30,
                          check=True).stdout


def toggle_maximised(pl, game):
    """A double click on the middle of the window's title bar: the frame's top part, above the
    client area (whose place xwininfo gives as it is on the screen)."""
    info = dict(line.strip().split(":", 1) for line in x_output(pl, "xwininfo", "-id", game)
                .splitlines() if ":" in line)
    left = int(info["Absolute upper-left X"])
    top = int(info["Absolute upper-left Y"])
    width = int(info["Width"])
    extents = x_output(pl, "xprop", "-id", game, "_NET_FRAME_EXTENTS").split("=")[-1]
    frame_top = int(extents.split(",")[2])
    pl.d.xdotool("mousemove", str(left + width // 2), str(top - frame_top // 2))
    pl.d.xdotool("click", "--repeat", "2", "--delay", "100", "1")


def maximised_full_screen_and_back(pl, game):
    """A window the player has maximised comes back maximised after Ctrl+R and Ctrl+R; made
    normal again, it has the size and the place it had before it was maximised."""
    own = window_box(pl, game)
    toggle_maximised(pl, game)
    wait_box(pl, game, "maximised", lambda b: b[2] > own[2] and b[3] > own[3])
    full_screen_and_back(pl, game, "maximised-full")
    if not maximised(pl, game):
        raise e2e.Failure("the window is no longer maximised after full screen (%s)"
                          % pl.d.shot("maximised-back").path)
    toggle_maximised(pl, game)
    wait_box(pl, game, "unmaximised", lambda b: b == own)


def start_window_manager(pl, args, game):
    """Openbox over the running game, which it takes and which is then made the active window,
    as a person's click on it would."""
    log = open(os.path.join(args.out, "openbox.log"), "w")
    manager = subprocess.Popen(["openbox"], env=pl.d.env, stdout=log, stderr=log)
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=pl.d.env,
                         capture_output=True, text=True, timeout=30).stdout.find("window id") < 0:
        if time.monotonic() > deadline:
            raise e2e.Failure("openbox did not start")
        time.sleep(0.3)
    time.sleep(1.0)  # let it take the windows that stand open
    pl.d.xdotool("windowactivate", "--sync", game)
    return manager, log


def active_window(pl):
    return subprocess.run(["xdotool", "getactivewindow"], env=pl.d.env, capture_output=True,
                          text=True, timeout=30).stdout.strip()


def help_in_front(pl, game, rows):
    """F1 opens the help window, a child of the game window. A click on the title's first choice
    and Return, given to the paused game, bring the help window to the front: it stays seen
    and active, and the title stays as it was. Alt+F4 closes it."""
    title = pl.g.signature(pl.d.shot("title-before-help"), e2e.BODY)
    help_window = menus.open_by_key(pl, "F1", "help")
    transient = subprocess.run(["xprop", "-id", help_window, "WM_TRANSIENT_FOR"], env=pl.d.env,
                               capture_output=True, text=True, timeout=30).stdout
    if transient.split()[-1:] != [hex(int(game))]:
        raise e2e.Failure("the help window is no child of the game window: %s" % transient.strip())
    # Over the right part of the game, clear of the choice: a point of the help window's white
    # view inside the game's picture shows which of the two is in front.
    pl.d.xdotool("windowmove", help_window, str(SCREEN_W - 320), str(pl.g.top + 20))
    time.sleep(0.5)
    left, top, width, height = window_box(pl, help_window)
    probe = (left + 40, top + height - 40)
    pl.g.click(120, rows[0])  # はじめる
    time.sleep(0.5)
    pl.d.xdotool("key", "Return")
    time.sleep(1.5)
    shot = pl.wait("help-front", lambda s: e2e.near(s.at(*probe), WHITE, 8))
    if pl.g.signature(shot, e2e.BODY) != title or not e2e.near(pl.g.background(shot), e2e.TITLE):
        raise e2e.Failure("the paused title took the click or the key (%s)" % shot.path)
    if active_window(pl) != help_window:
        raise e2e.Failure("the help window is not the active one after the click")
    pl.d.xdotool("key", "alt+F4")
    menus.wait_closed(pl, help_window, "help-closed")


def damaged_load(pl, work):
    """In full screen: Alt+S saves the page; the save, cut short, is chosen by Ctrl+O. A caution
    comes, and after it the page is still there."""
    saved = menus.save_as(pl, work)
    with open(saved, "r+b") as f:
        f.truncate(os.path.getsize(saved) - 40)
    before = menus.mapped_windows(pl)
    menus.file_dialog(pl, "ctrl+o", saved, "load-damaged")
    caution = menus.wait_dialog(pl, before, "caution")
    pl.d.xdotool("key", "Return")
    menus.wait_closed(pl, caution, "caution")
    time.sleep(1.0)
    shot = pl.wait("scene-kept", lambda s: e2e.near(pl.g.background(s), e2e.MOVIE_LAST_SKY) and
                   pl.g.has_cursor(s))
    if pl.p.poll() is not None or pl.g.signature(shot, e2e.BODY) != pl.page:
        raise e2e.Failure("the page did not stay after the damaged load (%s)" % shot.path)


def other_window(pl):
    """Another program's window, made the active one; its process and window."""
    other = subprocess.Popen(["xmessage", "-geometry", "+700+600", "another program"],
                             env=pl.d.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # An X Toolkit program names no process on its window: it is found by its class.
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "Xmessage"],
                               env=pl.d.env, capture_output=True, text=True, timeout=30)
        if found.stdout.split():
            break
        if time.monotonic() > deadline:
            raise e2e.Failure("xmessage shows no window")
        time.sleep(0.3)
    window = found.stdout.split()[0]
    pl.d.xdotool("windowactivate", "--sync", window)
    return other, window


def shift_skips(pl, game):
    """At the page's click wait: Shift pressed while another program is active skips from the
    moment the game is active again up to the line choice; Shift pressed in the game skips up to
    the button choice."""
    # The window at its own size shows the game's picture unscaled, under its menu bar.
    left, top, _, height = window_box(pl, game)
    pl.g.left, pl.g.top, pl.g.scale = left, top + height - e2e.GAME_H, 1.0
    other, window = other_window(pl)
    try:
        pl.d.xdotool("keydown", "shift")
        time.sleep(1.0)
        if active_window(pl) != window:
            raise e2e.Failure("the other program's window is not the active one")
        pl.d.xdotool("windowactivate", "--sync", game)
        pl.choose_line("shift-choice", e2e.ROOM, 0)
    finally:
        pl.d.xdotool("keyup", "shift")
        other.terminate()
        other.wait(timeout=10)
    pl.typed_page("shift-released", e2e.PARK)
    pl.d.xdotool("keydown", "shift")
    try:
        probes = [(400, 150 + 70 * k) for k in (0, 1)]
        pl.wait("shift-buttons", lambda s: all(any(e2e.near(pl.g.at(s, *p), c)
                                                   for c in e2e.BUTTON) for p in probes))
    finally:
        pl.d.xdotool("keyup", "shift")
    pl.choose_button(0)
    pl.typed_page("button-branch", e2e.MAROON)


def context_menu_row(pl, downs):
    """A right click on the game's picture opens its menu; Down pressed downs times and Return
    choose a row."""
    x, y = pl.g.screen(e2e.GAME_W // 2, 100)
    pl.d.xdotool("mousemove", str(x), str(y))
    pl.d.xdotool("click", "3")
    time.sleep(1.0)
    for _ in range(downs):
        pl.d.xdotool("key", "Down")
    pl.d.xdotool("key", "Return")
    time.sleep(0.5)


def settled_choice(pl):
    """The line choice reached in auto mode: the room with two lines and no cursor, alike a few
    seconds later, which no page stays in auto mode; the choice's rows."""
    def choice(s):
        return (e2e.near(pl.g.background(s), e2e.ROOM) and not pl.g.has_cursor(s) and
                len(pl.g.text_rows(s, e2e.BODY)) >= 2)
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        first = pl.wait("auto-choice", choice)
        time.sleep(AUTO_SETTLE)
        later = pl.d.shot("auto-choice-later")
        if choice(later) and pl.g.signature(later, e2e.BODY) == pl.g.signature(first, e2e.BODY):
            return pl.g.text_rows(later, e2e.BODY)
        if time.monotonic() > deadline:
            raise e2e.Failure("auto mode reached no choice (%s)" % later.path)


def auto_off_at_a_choice(pl):
    """Auto mode, chosen in the right-click menu at a page, plays on by itself to the title,
    which ends it. Chosen again at the story's first page, it plays on to the line choice, and
    there the menu offers auto, still on, as its first row: choosing it switches auto off, so
    after the choice the game stops at its page with the cursor shown."""
    context_menu_row(pl, 2)  # メッセージ非表示, then オート
    rows = pl.title()  # reached with no click
    pl.g.click(120, rows[0])  # はじめる
    pl.page = None
    pl.typed_page("auto-ended", e2e.MOVIE_LAST_SKY)
    pl.next_page()
    pl.typed_page("auto-first-page", e2e.ROOM)
    context_menu_row(pl, 2)
    rows = settled_choice(pl)
    context_menu_row(pl, 1)  # オート
    pl.g.click(120, rows[0])  # 公園へ行く
    pl.page = None
    pl.typed_page("auto-off", e2e.PARK)


def quit_in_order(pl):
    pl.d.xdotool("key", "ctrl+q")
    pl.ended("Ctrl+Q")


# Seconds within which a window whose key was taken starts to fill the screen; a key sent while
# the server and the toolkit were still settling the manager's departure is sent once more.
BARE_KEY_TAKEN = 15


def settled_box(pl, game):
    """The window's box once two looks half a second apart agree."""
    box = window_box(pl, game)
    while True:
        time.sleep(0.5)
        again = window_box(pl, game)
        if again == box:
            return box
        box = again


def bare_full_screen_and_back(pl, game):
    """With the window manager gone and the window settled where it left it, the pointer over
    the game's page and the keyboard's focus given to its window as a bare session's own tools
    give it (the manager took the focus with it): Ctrl+R fills the screen with the page and
    Ctrl+R brings back the window's own box, on the bare server."""
    left, top, width, height = settled_box(pl, game)
    pl.d.xdotool("mousemove", str(left + width // 2), str(top + height // 2))

    def press(normal):
        pl.d.xdotool("windowfocus", "--sync", game)
        pl.d.xdotool("key", "ctrl+r")
        deadline = time.monotonic() + BARE_KEY_TAKEN
        while window_box(pl, game) == normal:
            if time.monotonic() > deadline:
                print("  bare-full      no change in %d s: Ctrl+R once more" % BARE_KEY_TAKEN)
                pl.d.xdotool("windowfocus", "--sync", game)
                pl.d.xdotool("key", "ctrl+r")
                return
            time.sleep(0.3)
    full_screen_and_back(pl, game, "bare-full", e2e.PARK, press)


def play(pl, args, work):
    rows = pl.title()
    game = max(menus.mapped_windows(pl), key=int)
    manager, log = start_window_manager(pl, args, game)
    try:
        # First, before any other round trip has placed the window.
        maximised_full_screen_and_back(pl, game)
        help_in_front(pl, game, rows)
        full_screen_and_back(pl, game, "managed-full")
        resized_full_screen_and_back(pl, game)
        normal = window_box(pl, game)
        pl.d.xdotool("key", "ctrl+r")
        wait_box(pl, game, "full-again", lambda b: b == (0, 0, SCREEN_W, SCREEN_H))
        rows = pl.title()  # found again at its full-screen scale
        pl.g.click(120, rows[0])  # はじめる
        pl.typed_page("movie-last", e2e.MOVIE_LAST_SKY)
        damaged_load(pl, work)
        pl.d.xdotool("key", "ctrl+r")
        wait_box(pl, game, "window-again", lambda b: b == normal)
        shift_skips(pl, game)
        auto_off_at_a_choice(pl)
    finally:
        manager.terminate()
        manager.wait(timeout=10)
        log.close()
    bare_full_screen_and_back(pl, game)
    quit_in_order(pl)


def run(args, display, work):
    game = os.path.join(work, "demo")
    shutil.copytree(args.demo, game)
    e2e.play_game(args, display, game, "velkor.log", lambda pl: play(pl, args, work))


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-window-", lambda d, work: run(args, d, work), TOOLS)


if __name__ == "__main__":
    sys.exit(main())
