#!/usr/bin/env python3
"""Return takes the item of a choice that the pointer shows, also after the pointer crossed an
on-screen menu button: the built velkor program under a virtual X display, once in development
form and once packaged, each form's cases one after another in one start.

The game shows two menu buttons (preferences, the demo's button sheet): one lying over item 2
of either choice, one far from the choice. Its start scenario offers a line choice
(`*selectline`) and a button choice by turns; each item fills the screen with a colour of its
own and goes on to the other choice. In each case item 2 is lit, by the pointer or by the
cursor keys, the pointer moves onto a menu button (shown lit) and then in one move onto item 1
or onto the empty background, and Return is pressed:
- onto item 1, Return chooses item 1;
- onto the background, Return chooses nothing, and a click on item 1 then chooses item 1.
The four cases take both kinds, both menu buttons, both ends and both ways of lighting item 2.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import empty_choice_end_to_end as empty  # noqa: E402
import one_message_game  # noqa: E402

# The menu buttons (the demo's sheet, 200 x 44): one over the right part of item 2 of both
# kinds, one far from the choice; a point on each, where its face shows normal or lit.
MENU_OVER = (300, 380)
MENU_FAR = (420, 20)
MENU_FACES = ((60, 60, 150), (90, 90, 210))  # normal, lit
SETTING = one_message_game.SETTING + (
    "*mesbody.img = mesbody.png\n*mesbody.pos = 20, 340\n*mesbody.padding = 14, 18\n" +
    "".join("*menu.button.set = button.png : prefs\n*menu.button.pos = %d, %d\n" % place
            for place in (MENU_OVER, MENU_FAR)) + "*menu.allbutton.visible = 1\n")
ON_MENU = {"over": (330, 402), "far": (520, 42)}
# The choice's buttons, 200 x 40 and opaque: normal, lit, pushed, disabled.
ITEM_W, ITEM_H = 200, 40
ITEM_FACES = ((0, 140, 0), (0, 220, 110), (0, 90, 0), (90, 90, 90))
BUTTONS = ((160, 300), (160, 385))
# What each item fills the screen with: the line choice's items, then the button choice's.
FILLS = {"lines": ((192, 48, 48), (48, 48, 192)), "buttons": ((192, 160, 48), (48, 192, 192))}
START = ("VlkrUTF8\n*ezbgfill = #%02X%02X%02X, 0, 0\n" % one_message_game.BACKGROUND +
         "@lines\n*selectline = 一つ目 : *jmp = @l1\n*selectline = 二つ目 : *jmp = @l2\n"
         "*sell.draw\n"
         "@buttons\n" +
         "".join("*selectbutton.set = item: *jmp = @b%d\n*b.pos = %d, %d\n" % (k + 1, x, y)
                 for k, (x, y) in enumerate(BUTTONS)) + "*b.draw = 1, 10\n" +
         "".join("@%s%d\n*ezbgfill = #%02X%02X%02X, 0, 0\n*jmp = @%s\n"
                 % ((kind[0], k + 1) + fill + ("buttons" if kind == "lines" else "lines",))
                 for kind, fills in FILLS.items() for k, fill in enumerate(fills)))
# The empty background, where the screen's fill is probed too.
BACKGROUND = (320, 120)
# The cases, in the order the game offers the kinds: the kind, how item 2 is lit, the menu
# button crossed and where the pointer comes to rest.
CASES = (("lines", "pointer", "over", "item 1"),
         ("buttons", "pointer", "far", "background"),
         ("lines", "cursor keys", "far", "background"),
         ("buttons", "cursor keys", "over", "item 1"))
# Time for a move to reach the program before the next input is sent.
SETTLE = 0.2


def item_sheet():
    """The choice's button sheet: a column of the four faces beside a black (opaque) mask."""
    rows = b"".join((bytes(face) * ITEM_W + b"\x00\x00\x00" * ITEM_W) * ITEM_H
                    for face in ITEM_FACES)
    return e2e.png_bytes(2 * ITEM_W, 4 * ITEM_H, rows)


def game_files(demo):
    """The demo's button sheet (for the menu buttons) and message window, and the choice's
    button sheet."""
    files = [("item", item_sheet())]
    for name in ("button.png", "mesbody.png"):
        with open(os.path.join(demo, "data", name), "rb") as f:
            files.append((name, f.read()))
    return tuple(files)


class Choices:
    """The game as the player sees it: where its items are and what a case does there."""

    def __init__(self, pl, label):
        self.pl, self.g, self.label = pl, pl.g, label
        self.fill = one_message_game.BACKGROUND

    def move(self, point):
        self.pl.d.xdotool("mousemove", *(str(v) for v in self.g.screen(*point)))
        time.sleep(SETTLE)

    def key(self, name):
        self.pl.d.xdotool("key", name)
        time.sleep(SETTLE)

    def shown(self, kind, label):
        """The choice of the kind open on the screen left by the last fill; the game points
        of its two items."""
        if kind == "buttons":
            probes = [(x + 20, y + ITEM_H // 2) for x, y in BUTTONS]
            self.pl.wait(label, lambda s: all(e2e.near(self.g.at(s, *p), ITEM_FACES[0], 20)
                                              for p in probes))
            return probes
        shot = self.pl.wait(label, lambda s: e2e.near(self.g.at(s, *BACKGROUND), self.fill) and
                            len(self.g.text_rows(s, e2e.BODY)) >= 2)
        rows = self.g.text_rows(shot, e2e.BODY)
        # Right of the captions, left of the menu button.
        return [(250, rows[0]), (250, rows[1])]

    def lit(self, point, label, unlit):
        """Waits until the face at the game point differs from the unlit colour."""
        return self.pl.wait(label, lambda s: not e2e.near(self.g.at(s, *point), unlit, 20))

    def chosen(self, kind, label):
        """The item whose fill came: 1 or 2."""
        fills = FILLS[kind]
        shot = self.pl.wait(label, lambda s: any(e2e.near(self.g.at(s, *BACKGROUND), f)
                                                 for f in fills))
        self.fill = self.g.at(shot, *BACKGROUND)
        return 1 if e2e.near(self.fill, fills[0]) else 2

    def case(self, kind, lit_by, menu, end):
        label = "%s-%s-%s-%s" % (self.label, kind, lit_by.replace(" ", ""), menu)
        print("  %s: item 2 lit by the %s, over the menu button %s the choice, onto %s"
              % (kind, lit_by, "over" if menu == "over" else "far from", end))
        self.move(BACKGROUND)
        items = self.shown(kind, label + "-choice")
        unlit = self.g.at(self.pl.d.grab(label + "-unlit"), *items[1])
        if lit_by == "pointer":
            self.move(items[1])
        else:
            self.key("Down")
            self.key("Down")
        self.lit(items[1], label + "-item2-lit", unlit)
        self.move(ON_MENU[menu])
        self.pl.wait(label + "-menu-lit",
                     lambda s: e2e.near(self.g.at(s, *ON_MENU[menu]), MENU_FACES[1], 20))
        self.move(items[0] if end == "item 1" else BACKGROUND)
        self.key("Return")
        if end != "item 1":
            # Nothing is chosen: the click on item 1 that follows chooses it, where a choice
            # made by Return would have been item 2's.
            self.move(items[0])
            self.pl.d.xdotool("click", "1")
        got = self.chosen(kind, label + "-chosen")
        if got == 1:
            return ""
        # The game goes on to the next case as after the right item.
        return "%s: item %d was chosen, with the pointer %s (%s)" % (
            label, got, "on item 1" if end == "item 1" else
            "on the background at Return, then clicking item 1", self.pl.d.shot(label).path)


def play(pl, label):
    pl.wait(label + "-located", lambda s: pl.g.locate(s, one_message_game.BACKGROUND))
    choices = Choices(pl, label)
    wrong = [text for text in (choices.case(*case) for case in CASES) if text]
    for text in wrong:
        print("  FAILED:", text)
    if wrong:
        raise e2e.Failure("%d of %d cases chose the wrong item" % (len(wrong), len(CASES)))
    pl.p.send_signal(signal.SIGTERM)
    pl.ended("SIGTERM")


def run(args, display, work):
    empty.play_both_forms(args, display, work, play, start=START, files=game_files(args.demo),
                          setting=SETTING)


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-choice-pointer-",
                                   lambda d, work: run(ARGS, d, work)))
