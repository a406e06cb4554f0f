#!/usr/bin/env python3
"""Auto mode switched off acts no more, in the program as a player meets it, under a virtual X
display, on a copy of the demo (its message windows, cursor and button sheet) that starts with
a scenario of its own: an auto menu button and pages on plain fills of their own colours.

The preferences make the auto wait long (the slowest auto speed, a wait that follows the
page's length) and the text immediate, so that the page's text has ended well before its auto
wait does. Three times, auto mode is switched on in the right-click menu at a page's click wait
and, once the long page after it stands typed, switched off again: by the game's auto menu
button, by the View menu's オート, by the right-click menu's オート. Each time the page stays,
now with its click-wait cursor, for longer than its auto wait ran, and a click goes on to the
next page, which waits for its click too.

Then auto mode is switched on before the scenario's own `*wait = 400`, and a click in the game
during that wait ends auto mode only: the wait ends by itself, and the page after it comes
without another click.
Ctrl+Q at the end quits with status 0.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import messages_end_to_end as messages  # noqa: E402
import window_end_to_end as window  # noqa: E402

# The fills: the first page; for each way, the long page whose auto wait is cut short and the
# page after it; the scenario's wait and the page after it. All dark, under the white text.
FIRST = (100, 40, 40)
LONG = ((40, 100, 40), (40, 40, 110), (110, 100, 30))
AFTER = ((90, 30, 90), (30, 90, 90), (60, 60, 20))
WAITING = (20, 70, 120)
AFTER_WAIT = (120, 70, 20)
# Sixty characters: at the slowest auto speed and a wait that follows the length, the auto wait
# is (60 + 50) x 40 ms = 4.4 s after the text has ended; at the first preferences 1.6 s.
PHRASE = "オートの待ち時間が長くなるように、このページには長い本文を書いておく。"
LONG_TEXT = (PHRASE * 2)[:60]
# Seconds the page must stay after auto mode was switched off: longer than its auto wait.
WATCH = 7.0
SHOT_EVERY = 0.5
# The auto menu button, made of the demo's choice sheet (200 x 44), clear of the message
# window; the middle of its face and its colours (normal, lit).
AUTO_BUTTON = (420, 10)
AUTO_BUTTON_MIDDLE = (520, 32)
# Where a click in the game lands: clear of the button and the message window.
IN_THE_GAME = (200, 200)


def fill(colour):
    return "*ezbgfill = #%02X%02X%02X, 0, 0\n" % colour


def scenario():
    lines = ["VlkrUTF8\n@top\n",
             "*menu.button.set = button : auto\n*menu.button.pos = %d, %d\n" % AUTO_BUTTON,
             "*menu.allbutton.visible = 1\n", fill(FIRST), "はじめのページ。\n"]
    for k in range(len(LONG)):
        lines += [fill(LONG[k]), LONG_TEXT + "\n",
                  fill(AFTER[k]), "%d つめのあとのページ。\n" % (k + 1)]
    lines += [fill(WAITING), "*wait = 400\n", fill(AFTER_WAIT), "待ったあとのページ。\n"]
    return "".join(lines)


def preferences(pl):
    """Preferences by Ctrl+comma on their text page: the text speed at no wait (Home), the auto
    speed slowest (End), the auto wait following the page's length; OK by Return."""
    dialog = menus.open_by_key(pl, "ctrl+comma", "prefs")
    x, y = menus.geometry(pl.d, dialog)
    for slider_y, key in ((100, "Home"), (160, "End")):  # the two sliders, 200 wide at 109
        pl.d.xdotool("mousemove", str(x + 209), str(y + slider_y))
        pl.d.xdotool("click", "1")
        time.sleep(0.3)
        pl.d.xdotool("key", key)
        time.sleep(0.3)
    pl.d.xdotool("mousemove", str(x + 149), str(y + 188))  # 待ち時間は文字数に比例
    pl.d.xdotool("click", "1")
    time.sleep(0.3)
    pl.d.shot("prefs-set")  # kept: the preferences as set
    pl.d.xdotool("key", "Return")
    menus.wait_closed(pl, dialog, "prefs")


def by_button(pl):
    shot = pl.d.grab("auto-button")
    face = pl.g.at(shot, *AUTO_BUTTON_MIDDLE)
    if not any(e2e.near(face, c) for c in e2e.BUTTON[:2]):
        raise e2e.Failure("the auto button is not drawn pressable: %s (%s)"
                          % (face, pl.d.keep(shot).path))
    pl.g.click(*AUTO_BUTTON_MIDDLE)


def view_menu_title(pl):
    """The screen point of the menu bar's second title (表示): the bar's text, above the game's
    picture, falls into runs of dark pixels, one for each title."""
    shot = pl.d.grab("menu-bar")
    x0, y0 = pl.g.screen(0, 0)
    y = y0 - e2e.MENU_BAR_ABOVE
    runs = []
    for x in range(x0, x0 + 300):
        if any(sum(shot.at(x, y + dy)) < 300 for dy in range(-4, 5)):
            if runs and x - runs[-1][1] <= 12:
                runs[-1][1] = x
            else:
                runs.append([x, x])
    if len(runs) < 2:
        raise e2e.Failure("the menu bar shows no second title (%s)" % pl.d.keep(shot).path)
    return (runs[1][0] + runs[1][1]) // 2, y


def by_view_menu(pl):
    """表示 opened; in auto mode's wait its enabled items are オート and フルスクリーン, so Up
    twice from below the last reaches オート."""
    x, y = view_menu_title(pl)
    pl.d.xdotool("mousemove", str(x), str(y))
    pl.d.xdotool("click", "1")
    time.sleep(1.0)
    for _ in range(2):
        pl.d.xdotool("key", "Up")
        time.sleep(0.1)
    pl.d.xdotool("key", "Return")


def by_right_click(pl):
    window.context_menu_row(pl, 1)  # オート, first in auto mode's wait


WAYS = (("button", by_button), ("view-menu", by_view_menu), ("right-click", by_right_click))


def typed_and_still(pl, label, colour):
    """The page on colour with its whole text shown and no cursor: two shots running show the
    same text. Auto mode's wait runs from there."""
    last = [None]

    def seen_twice(s):
        before = last[0]
        shown = len(pl.g.text_rows(s, e2e.BODY)) >= 2
        if not (e2e.near(pl.g.background(s), colour) and shown):
            last[0] = None
            return False
        last[0] = pl.g.signature(s, e2e.BODY)
        return before == last[0] and not pl.g.has_cursor(s)
    return pl.wait(label, seen_twice)


def stays(pl, label, colour):
    """The page on colour stays for WATCH seconds and then shows its click-wait cursor."""
    deadline = time.monotonic() + WATCH
    while time.monotonic() < deadline:
        shot = pl.d.grab(label)
        if not e2e.near(pl.g.background(shot), colour):
            raise e2e.Failure("%s: the page ended by itself after auto mode was switched off "
                              "(%s)" % (label, pl.d.keep(shot).path))
        time.sleep(SHOT_EVERY)
    shot = pl.d.shot(label)
    if not pl.g.has_cursor(shot):
        raise e2e.Failure("%s: the page shows no click-wait cursor (%s)" % (label, shot.path))


def auto_off(pl, k, name, way):
    """At a page's click wait auto mode is switched on; the long page after it, typed, has it
    switched off by the way: it stays, and a click goes on to the next page."""
    window.context_menu_row(pl, 2)  # メッセージ非表示, then オート
    typed_and_still(pl, name + "-auto-wait", LONG[k])
    way(pl)
    stays(pl, name + "-stays", LONG[k])
    pl.page = None
    pl.g.click(*IN_THE_GAME)
    pl.typed_page(name + "-next", AFTER[k])


def scenario_wait(pl):
    """Auto mode on before the scenario's `*wait = 400`; a click during it ends auto mode, the
    wait ends by itself and the page after it shows without another click."""
    window.context_menu_row(pl, 2)
    pl.wait("waiting", lambda s: e2e.near(pl.g.background(s), WAITING))
    pl.g.click(*IN_THE_GAME)
    pl.page = None
    pl.typed_page("after-wait", AFTER_WAIT)


def play(pl):
    pl.wait("first", lambda s: pl.g.locate(s, FIRST) and pl.g.has_cursor(s))
    preferences(pl)
    for k, (name, way) in enumerate(WAYS):
        auto_off(pl, k, name, way)
    scenario_wait(pl)
    pl.d.xdotool("key", "ctrl+q")
    pl.ended("Ctrl+Q")


def run(args, display, work):
    game = messages.write_game(args, work, scenario(), "modes")
    e2e.play_game(args, display, game, "velkor.log", play)


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-modes-", lambda d, work: run(args, d, work))


if __name__ == "__main__":
    sys.exit(main())
