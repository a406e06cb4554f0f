#!/usr/bin/env python3
"""Each copy's own last action stands in Vlkr.ini, and nothing the other copy set is lost: two
velkor programs, A and B, on one copy of the demo under a virtual X display, in its development
form (the data folder) and packaged (src.vkd).

Each copy plays a scenario of steps, one page each: a click on its window (the two windows lie
apart, A's above B's) runs the next step's assignments of globals, then %!stepA or %!stepB
counts the step into the file and the step's page waits. A page's click wait reads nothing, so
the script alone decides the order of the copies' reads and writes. The cases, in one start of
each copy:
1. A global assigned a value the copy last read or wrote (ASSIGNED, a table of kinds x orders):
   A assigns it; B, which has not read it since (or read A's first value, after which A
   assigned another), assigns the value it holds and reads it on the next line, and records
   what it read in %!seen... or $!seen...: B reads its own value and the file keeps it.
2. Preferences' OK in a copy that has not read since the other wrote: B sets the text speed
   and the ambient sound's volume, OK; A sets the music's volume, OK, then assigns a global.
3. The same, with B's OK while A's Preferences window is open.
4. Development form only: B sets the ambient volume, OK; A opens the development window
   (Ctrl+1), goes back to the game and assigns a global.
After 2, 3 and 4 the file holds A's music and B's other preferences, and still does after both
copies have quit.
5. A game whose setting ends with *menu.prefs, started on a Vlkr.ini holding text speed 3 and
   ambient volume 90: its window shows them (the value labels as B's window showed those
   values in case 2) and, after the player sets only the music's volume and OK, the file at the
   end holds 3, 90 and the new music volume.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import ide_end_to_end as ide  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import messages_end_to_end as messages  # noqa: E402
import two_copies_end_to_end as copies  # noqa: E402

# Case 1: a global, the value A assigns, whether B reads it then and A assigns the second value,
# and the value B assigns: the one it last read (at its start, or of A's first assignment).
ASSIGNED = (
    ("%!x", "5", None, "0"),
    ("%!w", "5", "7", "5"),
    ("$!s", "five", None, "zero"),
    ("$!t", "five", "seven", "five"),
)
# A's text global before B starts, which B reads at its start.
TEXT_START = ("$!s", "zero")
# Where each copy's window lies: A's picture above, B's below on the right; a click, the
# cursor and the message window of each are clear of the other's window. Each copy's
# preferences window is moved over its own game, clear of the other's click, cursor and text.
PLACES = {"a": (0, 0), "b": (384, 269)}
PREFS_PLACES = {"a": (0, 0), "b": (581, 0)}
CLICK = (500, 300)
CURSOR_BOX = (540, 400, e2e.GAME_W, e2e.GAME_H)
# B's background, told apart from A's in the shots.
B_FILL = (20, 80, 40)
# The packed preferences' bytes (behind copies.PREF): the text speed, the music's and the
# ambient sound's volumes.
TEXT_SPEED, MUSIC, AMBIENT = 1, 16, 18
# Preferences' controls in the window, its tabs along TAB_ROW; the pages' indices.
TAB_ROW = 21
TEXT_PAGE, SOUND_PAGE = 0, 2
# Each page tells itself by the labels in its left column (x 20 to 100, each 20 high): the
# text page has one at 150 (オート早さ) and none at 130, the sound page one at 130 (効果音音量)
# and none at 150.
LABELS = (20, 100)
PAGE_LABEL_ROWS = {TEXT_PAGE: (150, 130), SOUND_PAGE: (130, 150)}
TEXT_SLIDER, MUSIC_SLIDER, AMBIENT_SLIDER = (109, 90), (109, 50), (109, 90)
TEXT_VALUE, AMBIENT_VALUE = (329, 90, 40, 20), (317, 90, 26, 20)
# Label text is dark on the window's light grey.
INK = 300


def scenario_steps(development):
    """The steps of A and of B, each a list of lines, for case 1's table and then the global
    A assigns after each preferences case (the development window's only in that form)."""
    a, b = [], []
    for name, first, second, held in ASSIGNED:
        local = "%y" if name[0] == "%" else "$u"
        a.append(["%s = %s" % (name, first)])
        if second is not None:
            b.append(["%s = %s" % (local, name)])
            a.append(["%s = %s" % (name, second)])
        b.append(["%s = %s" % (name, held), "%s = %s" % (local, name),
                  "%s = %s" % (seen(name), local)])
    a.extend([] for _ in range(3 if development else 2))
    return a, b


def seen(name):
    """The global in which B records what it read of name."""
    return name[:2] + "seen" + name[2:]


def step_lines(steps, copy):
    lines = []
    for number, step in enumerate(steps, 1):
        lines += step + ["%%!step%s = %d" % (copy.upper(), number),
                         "頁%s%d" % (copy.upper(), number)]
    return "\n".join(lines)


def scenario(development):
    a, b = scenario_steps(development)
    # Nothing to save: the copies' ends ask nothing in the packaged form.
    return """VlkrUTF8
@top
*menu.saveas.enabled = 0
%%copy = %%!copies
%%!copies = %%copy + 1
?%%copy == 1 : *jmp = @second
*ezbgfill = #%02X%02X%02X, 0, 0
%s = %s
@ready
*wait = 20
%%go = %%!go
?%%go == 0 : *jmp = @ready
頁A0
%s
*end
@second
*ezbgfill = #%02X%02X%02X, 0, 0
頁B0
%s
*end
""" % (e2e.TITLE + TEXT_START + (step_lines(a, "a"),) + B_FILL + (step_lines(b, "b"),))


# Case 5's game: its setting opens Preferences, then the start scenario writes a global and
# ends.
AT_START = """VlkrUTF8
@top
*menu.saveas.enabled = 0
*ezbgfill = #%02X%02X%02X, 0, 0
%%!done = 1
*end
""" % e2e.TITLE


def prefs_in(ini):
    with open(ini, "rb") as f:
        pref, _, _ = copies.blocks(f.read())
    return pref


class Copy:
    """One velkor program on the shared game: its window, the game's picture in it, the steps
    it has taken and the page it shows."""

    def __init__(self, name, display, process, ini, processes):
        self.name, self.d, self.p, self.ini, self.processes = name, display, process, ini, processes
        self.g = e2e.Game(display)
        self.window = None
        self.steps = 0
        self.page = None

    def place(self):
        """Waits for the window, moves it to its place and finds the picture in it, below the
        menu bar."""
        deadline = time.monotonic() + e2e.STEP_LIMIT
        while not menus.mapped_windows(self):
            if time.monotonic() > deadline:
                raise e2e.Failure("copy %s showed no window" % self.name)
            time.sleep(0.2)
        self.window = sorted(menus.mapped_windows(self), key=int)[0]
        x, y = PLACES[self.name]
        self.d.xdotool("windowmove", "--sync", self.window, str(x), str(y))
        left, top, _, height = menus.placement(self.d, self.window)
        self.g.left, self.g.top = left, top + height - e2e.GAME_H

    def typed(self, label):
        """The copy's next page, typed: its cursor shows and its text differs from the last."""
        def shown(s):
            return (self.g.has_cursor(s, CURSOR_BOX) and self.g.text_rows(s, e2e.BODY) and
                    self.g.signature(s, e2e.BODY) != self.page)
        shot = e2e.wait_for(self.d, "%s-%s" % (self.name, label), shown, self.p)
        self.page = self.g.signature(shot, e2e.BODY)

    def advance(self, label):
        """A click runs the next step: its count in the file, then its page."""
        self.steps += 1
        self.g.click(*CLICK)
        name = "!step" + self.name.upper()
        copies.wait_until("%s step %d (%s)" % (self.name, self.steps, label),
                          lambda: copies.globals_in(self.ini).get(name) == str(self.steps),
                          self.processes)
        self.typed("step%d" % self.steps)

    def key(self, key):
        self.d.xdotool("windowfocus", "--sync", self.window)
        self.d.xdotool("key", key)


class PrefsWindow:
    """A copy's preferences window, open."""

    def __init__(self, copy, window):
        self.c, self.id = copy, window
        copy.d.xdotool("windowmove", "--sync", window, *map(str, PREFS_PLACES[copy.name]))
        self.left, self.top = menus.geometry(copy.d, window)

    @classmethod
    def opened(cls, copy, label):
        copy.d.xdotool("windowfocus", "--sync", copy.window)
        return cls(copy, menus.open_by_key(copy, "ctrl+comma", label))

    def focus(self):
        self.c.d.xdotool("windowfocus", "--sync", self.id)

    def click(self, x, y):
        self.c.d.xdotool("mousemove", str(self.left + x), str(self.top + y))
        self.c.d.xdotool("click", "1")
        time.sleep(0.3)

    def tab_centres(self, shot):
        """The middle of each tab caption: runs of dark text pixels along the tab row."""
        dark = [x for x in range(0, 440) if any(
            sum(shot.at(self.left + x, self.top + TAB_ROW + dy)) < INK for dy in range(-4, 5))]
        return e2e.run_middles(dark, 8, 10)

    def label_at(self, shot, top):
        """Whether the left column has a label from top."""
        return any(sum(shot.at(self.left + x, self.top + y)) < INK
                   for y in range(top + 4, top + 16) for x in range(*LABELS))

    def page(self, index):
        """Shows the page of the tab index, and waits until it shows."""
        shot = e2e.wait_for(self.c.d, "%s-tabs" % self.c.name,
                            lambda s: len(self.tab_centres(s)) == 4, self.c.p)
        self.click(self.tab_centres(shot)[index], TAB_ROW)
        label, none = PAGE_LABEL_ROWS[index]
        e2e.wait_for(self.c.d, "%s-page%d" % (self.c.name, index),
                     lambda s: self.label_at(s, label) and not self.label_at(s, none), self.c.p)

    def value(self, shot, box):
        """The dark pixels of a value label, in the window's own places."""
        x0, y0, width, height = box
        return frozenset((x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)
                         if sum(shot.at(self.left + x, self.top + y)) < INK)

    def steady_value(self, box, label, unlike=None):
        """The value label once two shots running agree, and differ from unlike if given."""
        seen_values = []

        def settled(s):
            seen_values.append(self.value(s, box))
            now = seen_values[-1]
            return len(seen_values) > 1 and now == seen_values[-2] and now and now != unlike
        e2e.wait_for(self.c.d, label, settled, self.c.p)
        return seen_values[-1]

    def slide(self, slider, value):
        """The slider at slider (its left end, 200 wide) set to value by its keys."""
        x, y = slider
        self.click(x + 100, y + 10)
        keys = ["Home"] + ["Right"] * (value + 1) if value < 50 else \
            ["End"] + ["Left"] * (100 - value)
        self.c.d.xdotool("key", "--delay", "20", *keys)
        time.sleep(0.3)

    def ok(self, label):
        self.focus()
        self.c.d.xdotool("key", "Return")
        menus.wait_closed(self.c, self.id, label)


def expect(label, wanted, found, what):
    """Raises the failure of label when found (a dict) does not hold each of wanted's values."""
    wrong = {k: found.get(k) for k, v in wanted.items() if found.get(k) != v}
    if wrong:
        raise e2e.Failure("%s: %s %s, not %s" % (label, what, wrong,
                                                 {k: wanted[k] for k in wrong}))


def expect_globals(label, ini, wanted):
    """The file's globals hold wanted ({full name: value text})."""
    found = copies.globals_in(ini)
    expect(label, wanted, {k: found.get(k[1:]) for k in wanted}, "the file holds")


PREF_NAMES = {TEXT_SPEED: "text speed", MUSIC: "music", AMBIENT: "ambient"}


def expect_prefs(label, ini, wanted):
    """The file's preferences hold wanted ({byte: value})."""
    pref = prefs_in(ini)
    expect(label, {PREF_NAMES[k]: v for k, v in wanted.items()},
           {PREF_NAMES[k]: pref[k] for k in wanted}, "the file holds")


def expect_label(label, shown, references, key, value):
    """A value label shows value as B's showed it in case 2 (references[key])."""
    if shown != references[key]:
        raise e2e.Failure("%s: the window shows %s, not %d" % (
            label, "the start value" if shown == references[key + "-start"]
            else "neither the start value", value))


def wait_prefs(label, ini, wanted, processes):
    copies.wait_until(label, lambda: all(prefs_in(ini)[k] == v for k, v in wanted.items()),
                      processes)


def assignments(a, b, checks):
    """Case 1, row by row."""
    for name, first, second, held in ASSIGNED:
        a.advance("%s = %s" % (name, first))
        if second is not None:
            b.advance("reads " + name)
            a.advance("%s = %s" % (name, second))
        b.advance("%s = %s" % (name, held))
        checks.attempt(expect_globals, "case 1, B assigns %s = %s (A: %s%s), reads it into %s"
                       % (name, held, first, ", B reads, A: " + second if second else "",
                          seen(name)), a.ini, {name: held, seen(name): held})


def b_sets_speed_and_ambient(b, references):
    """B's Preferences: text speed 3 and ambient 90, OK. The value labels as the window opened
    and as set are kept for case 5."""
    window = PrefsWindow.opened(b, "b-prefs")
    window.focus()
    window.page(TEXT_PAGE)
    references["speed-start"] = window.steady_value(TEXT_VALUE, "b-speed-shown")
    window.slide(TEXT_SLIDER, 3)
    references["speed"] = window.steady_value(TEXT_VALUE, "b-speed-3", references["speed-start"])
    window.page(SOUND_PAGE)
    references["ambient-start"] = window.steady_value(AMBIENT_VALUE, "b-ambient-shown")
    window.slide(AMBIENT_SLIDER, 90)
    references["ambient"] = window.steady_value(AMBIENT_VALUE, "b-ambient-90",
                                                references["ambient-start"])
    window.ok("b-prefs")
    wait_prefs("B's OK", b.ini, {TEXT_SPEED: 3, AMBIENT: 90}, b.processes)


def set_by_prefs(window, slider, value, byte, label):
    """An open window's sound page: one slider set, OK, and the file holding it."""
    window.focus()
    window.page(SOUND_PAGE)
    window.slide(slider, value)
    window.ok(label)
    wait_prefs(label, window.c.ini, {byte: value}, window.c.processes)


def prefs_without_read(a, b, checks, references):
    """Case 2: A's OK and its next write keep B's preferences."""
    b_sets_speed_and_ambient(b, references)
    set_by_prefs(PrefsWindow.opened(a, "a-prefs"), MUSIC_SLIDER, 20, MUSIC, "A's OK")
    a.advance("writes after its OK")
    checks.attempt(expect_prefs, "case 2, B's speed 3 and ambient 90, then A's music 20 by "
                   "Preferences and a write", a.ini, {TEXT_SPEED: 3, AMBIENT: 90, MUSIC: 20})


def prefs_under_open(a, b, checks, references):
    """Case 3: B's OK comes while A's Preferences window is open, which shows B's ambient of
    case 2."""
    under = PrefsWindow.opened(a, "a-prefs-open")
    under.focus()
    under.page(SOUND_PAGE)
    checks.attempt(expect_label, "case 2, A's Preferences opened after it, its ambient volume",
                   under.steady_value(AMBIENT_VALUE, "a-ambient-shown"), references, "ambient", 90)
    set_by_prefs(PrefsWindow.opened(b, "b-prefs-over"), AMBIENT_SLIDER, 70, AMBIENT, "B's OK")
    set_by_prefs(under, MUSIC_SLIDER, 30, MUSIC, "A's OK")
    a.advance("writes after its OK")
    checks.attempt(expect_prefs, "case 3, B's ambient 70 while A's Preferences is open, then "
                   "A's music 30 and a write", a.ini, {AMBIENT: 70, MUSIC: 30})


def development_window(a, b, checks):
    """Case 4: A opens the development window after B's OK, goes back and writes."""
    set_by_prefs(PrefsWindow.opened(b, "b-prefs-ide"), AMBIENT_SLIDER, 60, AMBIENT, "B's OK")
    a.key("ctrl+1")
    window = ide.IDE(a.d)
    window.find()
    window.press(ide.TO_GAME)
    # Out of the way of A's page, now that it has done its part.
    a.d.xdotool("windowmove", "--sync", window.id, "0", str(e2e.GAME_H + 60))
    a.advance("writes after the development window")
    checks.attempt(expect_prefs, "case 4, B's ambient 60, then A's Ctrl+1 and a write", a.ini,
                   {AMBIENT: 60})


@contextlib.contextmanager
def programs(args, display, game):
    """A starter of copies on game, each as start(name) gives it; those still running at the
    end are killed."""
    processes, logs = {}, []

    def start(name):
        logs.append(open(os.path.join(args.out, "velkor-%s-%s.log"
                                      % (os.path.basename(game), name)), "w"))
        processes[name] = subprocess.Popen([args.velkor, game], stdout=logs[-1],
                                           stderr=logs[-1],
                                           env=dict(display.env, SDL_AUDIODRIVER="dummy"))
        return Copy(name, display, processes[name], os.path.join(game, "Vlkr.ini"), processes)
    try:
        yield start
    finally:
        for process in processes.values():
            if process.poll() is None:
                process.kill()
                process.wait()
        for log in logs:
            log.close()


def started_pair(display, start):
    """A started, told to go on and at its first page, then B at its first."""
    a = start("a")
    a.place()
    name, value = TEXT_START
    copies.wait_until("A started", lambda: os.path.exists(a.ini) and
                      copies.globals_in(a.ini).get(name[1:]) == value, a.processes)
    # Both copies keep running while the other's window is the active one.
    copies.other_copy_writes(a.ini, {copies.BACKGROUND: 1}, "%!go=0", "%!go=1")
    a.typed("start")
    b = start("b")
    b.place()
    display.xdotool("windowraise", a.window)
    b.typed("start")
    return a, b


def both_quit(a, b, checks, development):
    """Each copy's last click ends it; the file keeps each case's result."""
    for copy in (a, b):
        copy.g.click(*CLICK)
        copies.ended(copy.name, copy.p)
    checks.attempt(expect_globals, "case 1 after both quit", a.ini,
                   {name: held for name, _, _, held in ASSIGNED})
    checks.attempt(expect_prefs, "cases 2-4 after both quit", a.ini,
                   {TEXT_SPEED: 3, AMBIENT: 60 if development else 70, MUSIC: 30})


def play_copies(args, display, game, development, checks, references):
    with programs(args, display, game) as start:
        a, b = started_pair(display, start)
        assignments(a, b, checks)
        prefs_without_read(a, b, checks, references)
        prefs_under_open(a, b, checks, references)
        if development:
            development_window(a, b, checks)
        both_quit(a, b, checks, development)


def prefs_window_of(copy):
    """The preferences window the copy opened by itself."""
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                str(copy.p.pid), "--name", "環境設定"], env=copy.d.env,
                               capture_output=True, text=True, timeout=30).stdout.split()
        if found:
            time.sleep(0.5)  # let it take the keyboard focus
            return PrefsWindow(copy, found[0])
        if copy.p.poll() is not None or time.monotonic() > deadline:
            raise e2e.Failure("case 5: no Preferences window at the start")
        time.sleep(0.3)


def prefs_at_start(args, display, game, checks, references):
    """Case 5 on game, whose Vlkr.ini holds text speed 3 and ambient 90."""
    ini = os.path.join(game, "Vlkr.ini")
    copies.other_copy_writes(ini, {TEXT_SPEED: 3, AMBIENT: 90, MUSIC: 50})
    with programs(args, display, game) as start:
        copy = start("a")
        window = prefs_window_of(copy)
        window.focus()
        window.page(TEXT_PAGE)
        checks.attempt(expect_label, "case 5, its text speed", window.steady_value(
            TEXT_VALUE, "start-speed"), references, "speed", 3)
        window.page(SOUND_PAGE)
        checks.attempt(expect_label, "case 5, its ambient volume", window.steady_value(
            AMBIENT_VALUE, "start-ambient"), references, "ambient", 90)
        window.slide(MUSIC_SLIDER, 40)
        window.ok("start-prefs")
        copies.ended("a", copy.p)
    checks.attempt(expect_prefs, "case 5, music 40 by the Preferences of the setting's end",
                   ini, {TEXT_SPEED: 3, AMBIENT: 90, MUSIC: 40})


def games(args, work, form):
    """The game of the two copies and case 5's, in the form given."""
    folder = os.path.join(work, form)
    os.makedirs(folder)
    pair = messages.write_game(args, folder, scenario(form == "development"), "copies")
    alone = messages.write_game(args, folder, AT_START, "prefs-at-start")
    e2e.edit_text(os.path.join(alone, "data", "setting.txt"), lambda t: t + "*menu.prefs\n")
    if form == "development":
        return pair, alone
    return tuple(e2e.packaged_copy(argparse.Namespace(demo=game, pack=args.pack),
                                   os.path.join(folder, os.path.basename(game)))
                 for game in (pair, alone))


def run(args, display, work):
    checks = e2e.Checks()
    for form in ("development", "packaged"):
        print("%s form" % form)
        references = {}
        pair, alone = games(args, work, form)
        play_copies(args, display, pair, form == "development", checks, references)
        shutil.copy(os.path.join(pair, "Vlkr.ini"), os.path.join(alone, "Vlkr.ini"))
        prefs_at_start(args, display, alone, checks, references)
    checks.raise_any()


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-copiesmerge-", lambda d, work: run(args, d, work))


if __name__ == "__main__":
    sys.exit(main())
