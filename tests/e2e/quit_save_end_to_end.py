#!/usr/bin/env python3
"""The quit inside the game's own save screen, as a player meets it, under a virtual X display.

A packaged copy of the demo (its message windows and cursor) starts with a scenario of its own:
four pages on the title colour, and a save screen of the game's own (a teal page, left by a
click) that Alt+S opens. While that screen holds the play aside, Ctrl+Q asks before quitting,
as it does outside the screen, and its "セーブする" saves the held play, not the screen:

1. Without a save file yet, the question's save goes through the save dialog. The screen is
   left by a click, the game goes on a page, and loading the file brings back the page the
   screen was opened on.
2. The load made that file the current one: on the next page the question's save writes over
   it, without a dialog, and loading it again a page later brings back that page.
Then, a page on from the loaded one, Ctrl+Q outside the screen asks, and "セーブせず終了" ends
the program with status 0.

Screenshots are polled with generous limits, as in demo_end_to_end.py, menus_end_to_end.py and
messages_end_to_end.py, whose helpers this uses. The questions are kept as screenshots.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import messages_end_to_end as messages  # noqa: E402

SCENARIO = """VlkrUTF8
@top
*ezloadok
*menu.saveasscenario = checks@save
*ezbgfill = #%02X%02X%02X, 0, 0
一ページ目です。ここで画面を開きます。
次の頁。もう一度、保存の画面へ。
さらに先へ進んだところ。
おしまい。
*jmp = @top
@save
*ezbgfill = teal, 1, 0
セーブ画面です。
*dialogfileend
""" % e2e.TITLE


def write_game(args, work):
    """The demo with checks.txt as its start scenario, packaged: only a packaged game asks
    before closing with unsaved progress."""
    game = messages.write_game(args, work, SCENARIO, "quit-save")
    return e2e.packaged_copy(argparse.Namespace(demo=game, pack=args.pack), work)


def question_in_save_screen(pl, label):
    """Alt+S opens the game's own save screen over the page; Ctrl+Q there asks."""
    pl.d.xdotool("key", "alt+s")
    pl.wait(label + "-screen", lambda s: e2e.near(pl.g.background(s), menus.SAVE_SCREEN) and
            pl.g.has_cursor(s))
    dialog = menus.open_by_key(pl, "ctrl+q", label + "-question")
    pl.d.shot(label + "-question-dialog")  # kept: the question over the game's own screen
    return dialog


def written(path, before, label):
    """Waits until the file at path holds bytes other than before; its bytes."""
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        if os.path.exists(path):
            with open(path, "rb") as f:
                data = f.read()
            if len(data) > 32 and data != before:
                print("  %-14s %s (%d bytes)" % (label, path, len(data)))
                return data
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: the question's save wrote nothing to %s" % (label, path))
        time.sleep(0.3)


def leave_screen(pl, page, label):
    """A click ends the screen: the page it was opened on is back, waiting."""
    pl.g.click(320, 240)
    text = menus.text_pixels(pl, page)
    pl.wait(label, lambda s: e2e.near(pl.g.background(s), e2e.TITLE) and
            pl.g.has_cursor(s) and menus.same_text(pl, s, text))


def load_page(pl, saved, page, label):
    """Load by Ctrl+O and the file dialog, a page later: the saved page is back."""
    pl.next_page()
    pl.typed_page(label + "-later", e2e.TITLE)
    text = menus.text_pixels(pl, page)
    menus.file_dialog(pl, "ctrl+o", saved, label)
    shot = pl.wait(label + "-loaded", lambda s: e2e.near(pl.g.background(s), e2e.TITLE) and
                   pl.g.has_cursor(s) and menus.same_text(pl, s, text))
    pl.page = pl.g.signature(shot, e2e.BODY)


def save_through_dialog(pl, work):
    """No save file yet: "セーブする" (the default button) opens the save dialog."""
    folder = os.path.join(work, "saves")
    os.makedirs(folder)
    first = pl.wait("first-page", lambda s: pl.g.locate(s) and pl.g.has_cursor(s) and
                    pl.g.text_rows(s, e2e.BODY))
    pl.page = pl.g.signature(first, e2e.BODY)
    question_in_save_screen(pl, "dialog")
    before = menus.mapped_windows(pl)
    pl.d.xdotool("key", "Return")
    dialog = menus.wait_dialog(pl, before, "save-dialog")
    pl.d.xdotool("key", "ctrl+a")
    pl.d.xdotool("type", "--delay", "30", os.path.join(folder, "held"))
    time.sleep(0.3)
    pl.d.xdotool("key", "Return")
    menus.wait_closed(pl, dialog, "save-dialog")
    # The save is written under a temporary name beside it and renamed into place whole: only
    # the final name is the save.
    saved = os.path.join(folder, "held.sav")
    held = written(saved, b"", "saved")
    leave_screen(pl, first, "dialog-left")
    load_page(pl, saved, first, "load-first")
    return saved, held


def save_over_current(pl, saved, held):
    """The loaded file is the current one: "セーブする" writes over it at once."""
    pl.next_page()
    second = pl.typed_page("second-page", e2e.TITLE)
    dialog = question_in_save_screen(pl, "over")
    pl.d.xdotool("key", "Return")
    menus.wait_closed(pl, dialog, "over-question")
    written(saved, held, "saved-over")
    leave_screen(pl, second, "over-left")
    load_page(pl, saved, second, "load-second")


def quit_without_saving(pl):
    """Outside the screen, once the play has moved on from the loaded page, the question comes
    as before; "セーブせず終了" ends the program."""
    pl.next_page()
    pl.typed_page("third-page", e2e.TITLE)
    dialog = menus.open_by_key(pl, "ctrl+q", "last-question")
    x, y, _, height = menus.placement(pl.d, dialog)
    # "セーブせず終了" is 110 x 20 at (20, 94) in the question, 14 above its bottom.
    pl.d.xdotool("mousemove", str(x + 75), str(y + height - 24))
    pl.d.xdotool("click", "1")
    pl.ended("quitting without saving")


def play(pl, work):
    saved, held = save_through_dialog(pl, work)
    save_over_current(pl, saved, held)
    quit_without_saving(pl)


def run(args, display, work):
    e2e.play_game(args, display, write_game(args, work), "velkor.log",
                  lambda pl: play(pl, work))


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-quitsave-", lambda d, work: run(args, d, work))


if __name__ == "__main__":
    sys.exit(main())
