#!/usr/bin/env python3
"""Works on the demo as its author would, with the built velkor program under a virtual X display.

A copy of the demo's data folder with one broken line: the compile window shows the error with
its line number (screenshot). Each of its two buttons ends the program with a failing status and
the error (the file, the line number and the line) on the standard error stream as well: "保存して
終了" for a broken setting, at start, which also leaves ErrorLog.txt with the same entry; "終了"
for a broken story, compiled when the title's "はじめる" goes to it. Then small games of the
test's own end each in its way (the table ENDINGS): a run-time error through either button of
its window, failing and reported with its anchor; Ctrl+Q or the close box while the setting
still waits, in order and reporting nothing. The lines mended, the game plays to its title. Packaging from the running game (the
development menu's "dataのコンパイル" by its key, then "すべてコンパイル") writes src.vkd and
arc.vkd beside the data folder, the game goes on, and a copy holding only the two package files
plays.

Screenshots are polled with generous limits, as in demo_end_to_end.py whose helpers this uses.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import collections
import ctypes
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import one_message_game  # noqa: E402

BROKEN_LINE = "*nosuchcommand = 1"
# The broken line goes right after the tag line, so the compiler counts it as line 2.
BROKEN_LINE_NUMBER = 2
COMPILE_TITLE = "Velkor: コンパイラ"
PACK_TITLE = "Velkor: dataフォルダのコンパイル"
CAUTION_SIZE = (368, 98)
# Places inside the windows, from their layouts: the compile window's red caption and its
# "終了" and "保存して終了" buttons, the packaging window's "すべてコンパイル", the caution's OK
# and the error window's "終了" (in its place) and "継続".
CAPTION_BOX = (7, 78, 393, 98)
QUIT = (130, 380)
SAVE_AND_QUIT = (260, 380)
PACK_EVERYTHING = (254, 23)
CAUTION_OK = (313, 80)
ERROR_QUIT = CAUTION_OK
ERROR_CONTINUE = (205, 80)
REPORTED = "Velkor error: "
RED = (255, 0, 0)


def windows_named(display, name):
    run = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=display.env,
                         capture_output=True, text=True, timeout=30)
    return run.stdout.split()


def geometry(display, window):
    run = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=display.env,
                         capture_output=True, text=True, timeout=30, check=True)
    values = dict(line.split("=", 1) for line in run.stdout.split() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def wait_window(display, process, label, name=None, size=None):
    """A mapped window with that title (or of that size): its id and geometry."""
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        candidates = windows_named(display, name if name else "")
        for window in candidates:
            try:
                place = geometry(display, window)
            except subprocess.CalledProcessError:
                continue
            if size is None or place[2:] == size:
                print("  %-14s window %s at %s" % (label, window, place))
                time.sleep(0.5)  # let it draw
                return window, place
        if process.poll() is not None:
            raise e2e.Failure("%s: velkor ended with status %d" % (label, process.returncode))
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: no such window appeared" % label)
        time.sleep(0.3)


def click_in(display, place, point):
    display.xdotool("mousemove", str(place[0] + point[0]), str(place[1] + point[1]))
    time.sleep(0.1)
    display.xdotool("click", "1")


def start(args, display, game, label):
    """velkor on game; its standard output and its standard error stream each in a file of
    their own in --out."""
    logs = tuple(open(os.path.join(args.out, label + suffix), "w")
                 for suffix in ("-velkor.log", "-velkor-stderr.log"))
    env = dict(display.env, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([args.velkor, game], env=env, stdout=logs[0], stderr=logs[1])
    return process, logs


def stop(process, logs):
    if process.poll() is None:
        process.kill()
        process.wait()
    for log in logs:
        log.close()


def wait_exit(process, label):
    try:
        return process.wait(timeout=e2e.STEP_LIMIT)
    except subprocess.TimeoutExpired:
        raise e2e.Failure("%s: velkor did not quit" % label)


def break_file(game, name):
    """The broken line right after the tag line of data/name; the file's path and its text
    before."""
    path = os.path.join(game, "data", name)
    with open(path, "rb") as f:
        text = f.read()
    tag, rest = text.split(b"\n", 1)
    with open(path, "wb") as f:
        f.write(tag + b"\n" + BROKEN_LINE.encode() + b"\n" + rest)
    return path, text


# A broken file, the button that ends the error display, and whether ErrorLog.txt is left.
# The setting fails at start, before the event loop runs; the story once the game plays.
BROKEN_FILES = (("setting.txt", "save-and-quit", SAVE_AND_QUIT, True),
                ("story.txt", "quit", QUIT, False))


def compile_error_quits(args, display, game, name, label, button, logged):
    """The broken line of data/name: the compile window's error display, then its button. The
    program ends with a failing status and names the file, the line number and the line on
    its standard error stream."""
    path, mended = break_file(game, name)
    process, logs = start(args, display, game, label)
    try:
        if name != "setting.txt":
            pl = e2e.Player(display, process)
            rows = pl.title()
            pl.g.click(120, rows[0])  # はじめる
        window, place = wait_window(display, process, label, name=COMPILE_TITLE)
        shot = e2e.wait_for(display, label, lambda s: red_caption(s, place), process)
        print("  %-14s %s" % ("error shown", shot.path))
        click_in(display, place, button)
        status = wait_exit(process, label)
    finally:
        stop(process, logs)
    with open(path, "wb") as f:
        f.write(mended)
    entry = "[%d行目]" % BROKEN_LINE_NUMBER
    if status == 0:
        raise e2e.Failure("%s: velkor ended with status 0 after the compile error" % label)
    with open(logs[1].name, encoding="utf-8", errors="replace") as f:
        terminal = f.read()
    if not all(part in terminal for part in (name, entry, BROKEN_LINE)):
        raise e2e.Failure("%s: the standard error stream does not name %s, %s and the line %r:\n%s"
                          % (label, name, entry, BROKEN_LINE, terminal))
    print("  %-14s status %d, %s" % ("quit", status,
                                       next(l for l in terminal.splitlines() if entry in l)))
    error_log = os.path.join(game, "ErrorLog.txt")
    if os.path.exists(error_log) != logged:
        raise e2e.Failure("%s: ErrorLog.txt %s" % (label, "missing" if logged else "written"))
    if not logged:
        return
    with open(error_log, "rb") as f:
        text = f.read().decode("cp932")
    os.remove(error_log)
    if entry not in text or BROKEN_LINE not in text:
        raise e2e.Failure("ErrorLog.txt does not name %s and the line %r:\n%s"
                          % (entry, BROKEN_LINE, text))
    print("  ErrorLog.txt   %s" % text.splitlines()[4])


def red_caption(shot, place):
    x0, y0, x1, y1 = CAPTION_BOX
    red = sum(e2e.near(shot.at(place[0] + x, place[1] + y), RED, 40)
              for y in range(y0, y1) for x in range(x0, x1, 2))
    return place[3] >= 300 and red >= 20


def close_box(display, window):
    """What a window manager sends when the window's close box is pressed: WM_DELETE_WINDOW."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = x11.XOpenDisplay(display.name.encode())
    if not connection:
        raise e2e.Failure("no connection to the display for the close box")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, int(window), 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def game_window(display, process, label):
    """The program's one mapped window, once it is there."""
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        run = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                             env=display.env, capture_output=True, text=True, timeout=30)
        if run.stdout.split():
            time.sleep(1.0)  # let it take the focus
            print("  %-14s window %s" % (label, run.stdout.split()[0]))
            return run.stdout.split()[0]
        if process.poll() is not None:
            raise e2e.Failure("%s: velkor ended with status %d" % (label, process.returncode))
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: no window appeared" % label)
        time.sleep(0.3)


def error_button(button):
    def ends(display, process, label):
        _, place = wait_window(display, process, label, size=CAUTION_SIZE)
        display.shot(label)
        click_in(display, place, button)
    return ends


def quit_key(display, process, label):
    game_window(display, process, label)
    display.xdotool("key", "ctrl+q")


def close_game_window(display, process, label):
    close_box(display, game_window(display, process, label))


# The setting's window is there, and the setting still waits (for 1000 s).
WAITING_SETTING = one_message_game.SETTING.replace(
    "*window.size = 640, 480\n", "*window.size = 640, 480\n*wait = 100000\n", 1)
MISSING_ANCHOR = "*jmp = @nosuchanchor\n"
MISSING_PICTURE = "*ezbg = nosuchpicture, 0, 0\n"

# How a run of a small game ends, and what a terminal learns of it: the exit status and the
# pieces that the standard error stream names (none: it reports no error at all). A run-time
# error ends failing through either button of its window, "継続" too, and is reported with the
# anchor passed last; an orderly quit while the setting still waits ends in order.
Ending = collections.namedtuple("Ending", "label setting before ends status reported")
ENDINGS = (
    Ending("missing-anchor", one_message_game.SETTING, MISSING_ANCHOR,
           error_button(ERROR_CONTINUE), 1, ("nosuchanchor", "start.txt@top")),
    Ending("missing-picture", one_message_game.SETTING, MISSING_PICTURE,
           error_button(ERROR_QUIT), 1, ("nosuchpicture", "start.txt@top")),
    Ending("setting-waits-quit-key", WAITING_SETTING, "", quit_key, 0, ()),
    Ending("setting-waits-close-box", WAITING_SETTING, "", close_game_window, 0, ()),
)


def ends_as_expected(args, display, work, ending):
    game = one_message_game.write(os.path.join(work, ending.label), before=ending.before,
                                  setting=ending.setting)
    process, logs = start(args, display, game, ending.label)
    try:
        ending.ends(display, process, ending.label)
        status = wait_exit(process, ending.label)
    finally:
        stop(process, logs)
    with open(logs[1].name, encoding="utf-8", errors="replace") as f:
        terminal = f.read()
    if status != ending.status:
        raise e2e.Failure("%s: velkor ended with status %d, not %d:\n%s"
                          % (ending.label, status, ending.status, terminal))
    error = terminal[terminal.find(REPORTED):] if REPORTED in terminal else ""
    if bool(error) != bool(ending.reported):
        raise e2e.Failure("%s: the standard error stream %s an error:\n%s"
                          % (ending.label, "reports" if error else "does not report", terminal))
    missing = [part for part in ending.reported if part not in error]
    if missing:
        raise e2e.Failure("%s: the reported error does not name %s:\n%s"
                          % (ending.label, ", ".join(missing), terminal))
    print("  %-14s status %d%s" % ("ended", status,
                                     ", " + " / ".join(error.splitlines()) if error else ""))


def package_from_window(args, display, game):
    """The mended game plays to its title; the packaging window by the menu key packages
    everything, and the game's title is still there afterwards."""
    process, logs = start(args, display, game, "development")
    try:
        pl = e2e.Player(display, process)
        pl.title()
        display.xdotool("key", "ctrl+2")
        _, place = wait_window(display, process, "pack-window", name=PACK_TITLE)
        display.shot("pack-window")
        click_in(display, place, PACK_EVERYTHING)
        _, caution = wait_window(display, process, "compiled", size=CAUTION_SIZE)
        display.shot("compiled")
        click_in(display, caution, CAUTION_OK)
        for name in ("src.vkd", "arc.vkd"):
            if not os.path.exists(os.path.join(game, name)):
                raise e2e.Failure("the packaging wrote no %s" % name)
        rows = pl.title()
        pl.g.click(120, rows[1])  # おわる
        if wait_exit(process, "quit after packaging") != 0:
            raise e2e.Failure("velkor quit with status %d" % process.returncode)
    finally:
        stop(process, logs)


def packaged_plays(args, display, game, work):
    packaged = os.path.join(work, "packaged")
    os.makedirs(packaged)
    for name in ("src.vkd", "arc.vkd"):
        shutil.copy(os.path.join(game, name), packaged)
    process, logs = start(args, display, packaged, "packaged")
    try:
        pl = e2e.Player(display, process)
        rows = pl.title()
        pl.g.click(120, rows[0])  # はじめる
        pl.typed_page("packaged-page", e2e.MOVIE_LAST_SKY)
    finally:
        stop(process, logs)


def run(args, display, work):
    game = os.path.join(work, "game")
    os.makedirs(game)
    shutil.copytree(os.path.join(args.demo, "data"), os.path.join(game, "data"))
    for name, label, button, logged in BROKEN_FILES:
        compile_error_quits(args, display, game, name, label, button, logged)
    for ending in ENDINGS:
        ends_as_expected(args, display, work, ending)
    package_from_window(args, display, game)
    packaged_plays(args, display, game, work)


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-author-", lambda display, work: run(args, display, work))


if __name__ == "__main__":
    sys.exit(main())
