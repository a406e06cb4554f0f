#!/usr/bin/env python3
"""Ends the running program from outside, as a terminal, a session's end or a service manager
does, under a virtual X display with SDL's dummy audio driver: SIGTERM, SIGINT (Ctrl+C) and
SIGHUP each make the program quit in its normal order, with its normal exit status, having
written Vlkr.ini (once the start has read it).

First while the game plays its music, so that the sound device is really open (an idle device
rests, and its thread with it): the quit must get past SDL's audio thread. Then while each kind
of window waits for its buttons in a loop of its own, the window opened in the real program by
real X input where a player or an author opens it: the compile window's error display, at
start-up and on a jump during play, a fatal error, a caution, the quit question, the
preferences and the file dialog. The signal must end the window's loop and every loop around
it, not only the main one.

Last the X server itself is killed under the program, as a logout or a dropped remote session
ends it, each time on a display of its own: while the packaged game plays and while the quit
question waits in its loop. The program ends in order all the same (Vlkr.ini written, its
temporary folder gone), with one line on the standard error stream and status 1, never by the
toolkit's own exit and a crash.

An X server that demands an authorisation cookie refuses the program when it has none or a
wrong one: one line names the display and the refusal, status 1, no core file.

The time limit is generous: this checks that the signal is obeyed, not how fast.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import collections
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import one_message_game  # noqa: E402
import process_counters as counters  # noqa: E402

SIGNALS = (("SIGTERM", signal.SIGTERM), ("SIGINT", signal.SIGINT), ("SIGHUP", signal.SIGHUP))
QUIT_LIMIT = 10  # seconds
RETRY = 2.0  # seconds
# A quit while an error is shown (a compile error's display, a fatal error) ends with a failing
# status, whatever ended the error's window, and the error is on the standard error stream; any
# other quit from outside is orderly and reports no error.
ORDERLY, FAILED = 0, 1
REPORTED = "Velkor error: "


def setting_with(line):
    """The one-message game's settings with line first."""
    return one_message_game.SETTING.replace("VlkrUTF8\n", "VlkrUTF8\n" + line, 1)


# The demo's music, played round and round from the first page, so that the sound device stays
# open for as long as the game runs.
MUSIC = "bgm/theme.ogg"
MUSIC_SETTING = setting_with("*musicformat = ogg\n")
PLAY_MUSIC = "*bgm.load = bgm/theme\n*bgm.looping = 1\n*bgm.play\n"
# Saving on: the quit question asks about the progress made since the start.
SAVING = "*ezloadok\n"
BROKEN_LINE = "*nosuchcommand = 1\n"
BROKEN_SETTING = setting_with(BROKEN_LINE)
# A file named as a save that holds no save: loading it is refused with a caution.
DAMAGED_SAVE = b"this is no save file\n" * 4
COMPILE_TITLE = "Velkor: コンパイラ"
COMPILE_ERROR_HEIGHT = 400  # the compile window's height once it shows an error


def audio_thread_running(pid):
    """SDL names the thread that feeds an open playback device SDLAudioP<n>."""
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except FileNotFoundError:
        return False
    for task in tasks:
        try:
            with open("/proc/%d/task/%s/comm" % (pid, task)) as comm:
                if comm.read().startswith("SDLAudio"):
                    return True
        except FileNotFoundError:
            continue
    return False


def mapped_windows(display, process):
    """The program's mapped windows, found by its process id."""
    run = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                         env=display.env, capture_output=True, text=True, timeout=30)
    return set(run.stdout.split())


def wait_until(label, process, test):
    deadline = time.monotonic() + e2e.STEP_LIMIT
    while True:
        found = test()
        if found:
            return found
        if process.poll() is not None:
            raise e2e.Failure("%s: velkor ended with status %d before it was signalled"
                              % (label, process.returncode))
        if time.monotonic() > deadline:
            raise e2e.Failure("%s: not seen within %.0f s" % (label, e2e.STEP_LIMIT))
        time.sleep(0.1)


def wait_until_playing(display, process, label):
    """The game window shows and its music keeps the sound device open."""
    wait_until(label + " playing", process,
               lambda: e2e.window_shown(display, process.pid) and audio_thread_running(process.pid))
    time.sleep(0.5)  # the window takes the keyboard focus


def new_window(display, process, label, before, action=None):
    """Runs action (again every RETRY seconds while nothing shows, as a key may come before
    the window has the focus) and waits for a window that was not among before; its id."""
    tried = [0.0]

    def shown():
        if action and time.monotonic() - tried[0] > RETRY:
            action()
            tried[0] = time.monotonic()
        new = mapped_windows(display, process) - before
        return sorted(new, key=int)[-1] if new else None
    window = wait_until(label, process, shown)
    time.sleep(0.5)  # let it draw and take the focus
    return window


# -- How each window is opened, from the moment the game window plays its music --

def by_key(key):
    def opens(display, process, label):
        before = mapped_windows(display, process)
        return new_window(display, process, label, before, lambda: display.xdotool("key", key))
    return opens


def by_click(display, process, label):
    """A click on the page ends its wait: the lines after the message run."""
    game = sorted(mapped_windows(display, process), key=int)[-1]
    before = mapped_windows(display, process)

    def click():
        display.xdotool("mousemove", "--window", game, "320", "240")
        display.xdotool("click", "1")
    return new_window(display, process, label, before, click)


def damaged_save_chosen(display, process, label):
    """Load by its key; in the file dialog the path of a damaged save and Return: the caution
    that refuses it."""
    dialog = by_key("ctrl+o")(display, process, label + " file dialog")
    path = os.path.join(os.path.dirname(process.args[1]), "damaged.sav")
    with open(path, "wb") as f:
        f.write(DAMAGED_SAVE)
    display.xdotool("key", "ctrl+a")
    display.xdotool("type", "--delay", "30", path)
    time.sleep(0.3)
    before = mapped_windows(display, process) - {dialog}
    display.xdotool("key", "Return")
    return new_window(display, process, label, before | {dialog})


def window_height(display, window):
    run = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=display.env,
                         capture_output=True, text=True, timeout=30)
    values = dict(line.split("=", 1) for line in run.stdout.split() if "=" in line)
    return int(values.get("HEIGHT", 0))


def compile_error_display(display, process, label):
    """The compile window of the start-up, before any game window exists, grown into its error
    display."""
    def found():
        run = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", COMPILE_TITLE],
                             env=display.env, capture_output=True, text=True, timeout=30)
        return [w for w in run.stdout.split()
                if window_height(display, w) >= COMPILE_ERROR_HEIGHT]
    window = wait_until(label, process, found)[0]
    time.sleep(0.5)  # let it draw
    return window


# A kind of window: its game (packaged or not, the lines before and after the message, further
# files), whether the game window plays before the window opens, how the window opens, the
# exit status, the pieces of the error that the standard error stream names (none: no error at
# all) and whether the quit writes Vlkr.ini (never before the start has read it).
Window = collections.namedtuple(
    "Window", "kind packaged before after files plays opens status reported ini")

# No window but the game's, playing its music.
PLAYING = Window("playing", False, PLAY_MUSIC, "", (), True, lambda *_: None, ORDERLY, (), True)
# The broken line comes right after the tag line: line 2.
BROKEN_ENTRY = ("[2行目]", BROKEN_LINE.strip())

WINDOWS = (
    Window("compile-start", False, "", "", (("setting.txt", BROKEN_SETTING),), False,
           compile_error_display, FAILED, ("setting.txt",) + BROKEN_ENTRY, False),
    Window("compile-jump", False, PLAY_MUSIC, "*go = broken.txt\n",
           (("broken.txt", "VlkrUTF8\n" + BROKEN_LINE),), True, by_click, FAILED,
           ("broken.txt",) + BROKEN_ENTRY, True),
    Window("error", False, PLAY_MUSIC, "*go = start.txt@nosuchanchor\n", (), True, by_click,
           FAILED, ("start.txt@nosuchanchor", "start.txt@top"), True),
    Window("caution", True, PLAY_MUSIC + SAVING, "", (), True, damaged_save_chosen, ORDERLY, (),
           True),
    Window("quit-question", True, PLAY_MUSIC + SAVING, "", (), True, by_key("ctrl+q"), ORDERLY,
           (), True),
    Window("preferences", True, PLAY_MUSIC, "", (), True, by_key("ctrl+comma"), ORDERLY, (),
           True),
    Window("file-dialog", True, PLAY_MUSIC + SAVING, "", (), True, by_key("ctrl+o"), ORDERLY,
           (), True),
)


def make_game(args, work, name, packaged, before, after, files):
    with open(os.path.join(args.demo, "data", MUSIC), "rb") as f:
        music = f.read()
    files = (("setting.txt", MUSIC_SETTING), (MUSIC, music)) + files
    if packaged:
        return one_message_game.packaged(args.pack, work, name, before, after, files)
    return one_message_game.write(os.path.join(work, name), before, after, files)


def ended(args, display, game, label, opening, end, env=()):
    """Starts velkor on game (with the variables of env on top), opens what opening opens and
    ends it by end(process); the exit status and the seconds the end took."""
    status, seconds, _ = ended_weighed(args, display, game, label, opening, end, env)
    return status, seconds


def ended_weighed(args, display, game, label, opening, end, env=()):
    """As ended, and the processor seconds the program used from the end's coming to its exit:
    the work it did after the request, which a busy machine stretches in time but not in
    amount (None when it ended before the request)."""
    with open(os.path.join(args.out, label + "-velkor.log"), "w") as log:
        process = subprocess.Popen([args.velkor, game], stdout=log, stderr=log,
                                   env=dict(display.env, SDL_AUDIODRIVER="dummy", **dict(env)))
        try:
            opening(process)
            display.shot(label)  # kept: what was on screen when the end came
            used = counters.cpu_seconds(process.pid) if process.poll() is None else None
            sent = time.monotonic()
            end(process)
            ending = counters.reaped(process, QUIT_LIMIT)
            if ending is None:
                raise e2e.Failure("%s: velkor still running %d s after its end came"
                                  % (label, QUIT_LIMIT))
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    status, whole = ending
    return status, time.monotonic() - sent, None if None in (whole, used) else whole - used


def check_quit(args, label, game, status, window, seconds):
    if status != window.status:
        raise e2e.Failure("%s: velkor ended with status %d, not %d"
                          % (label, status, window.status))
    with open(os.path.join(args.out, label + "-velkor.log"), encoding="utf-8",
              errors="replace") as f:
        terminal = f.read()
    reported = [line for line in terminal.splitlines(True) if line.startswith(REPORTED)]
    if bool(reported) != bool(window.reported):
        raise e2e.Failure("%s: the standard error stream %s an error:\n%s"
                          % (label, "reports" if reported else "does not report", terminal))
    error = terminal[terminal.find(REPORTED):] if reported else ""
    missing = [part for part in window.reported if part not in error]
    if missing:
        raise e2e.Failure("%s: the reported error does not name %s:\n%s"
                          % (label, ", ".join(missing), terminal))
    ini = window.ini
    written = os.path.exists(os.path.join(game, "Vlkr.ini"))
    if written != ini:
        raise e2e.Failure("%s: the quit %s Vlkr.ini" % (label, "wrote" if written else
                                                         "did not write"))
    print("  %-26s quit with status %d in %.2f s, Vlkr.ini %s"
          % (label, status, seconds, "written" if ini else "left alone"))


def quits_from_window(args, display, work, window, signal_name, number):
    label = "%s-%s" % (window.kind, signal_name)
    game = make_game(args, work, label, window.packaged, window.before, window.after,
                     window.files)

    def opening(process):
        if window.plays:
            wait_until_playing(display, process, label)
        window.opens(display, process, label)
    status, seconds = ended(args, display, game, label, opening,
                            lambda process: process.send_signal(number))
    check_quit(args, label, game, status, window, seconds)


# The X server killed under each of these: the packaged game (its music copied into the
# program's temporary folder) playing, and its quit question open.
LOST_UNDER = (PLAYING._replace(packaged=True),
              next(w for w in WINDOWS if w.kind == "quit-question"))
LOST_LINE = "velkor: the X server of display %s went away\n"


def temporary_folders(temp):
    return [name for name in os.listdir(temp) if name.startswith("velkor-")]


def display_lost(args, work, window):
    """Kills the X server under the program once window is open; the program must end with
    the one line, status 1, Vlkr.ini written and its temporary folder removed."""
    label = "display-lost-" + window.kind
    game = make_game(args, work, label, window.packaged, window.before, window.after,
                     window.files)
    temp = os.path.join(work, label + "-tmp")
    runtime = os.path.join(work, label + "-runtime")  # else the toolkit warns of its absence
    os.makedirs(temp)
    os.makedirs(runtime, mode=0o700)
    ini = os.path.join(game, "Vlkr.ini")
    display = e2e.Display(args.out)

    def opening(process):
        wait_until_playing(display, process, label)
        window.opens(display, process, label)
        if not temporary_folders(temp):
            raise e2e.Failure("%s: the game plays without a temporary folder in %s"
                              % (label, temp))
        os.remove(ini)  # the start wrote it: the end must write it again

    def kill_server(_):
        display.server.kill()
        display.server.wait()
    try:
        status, seconds = ended(args, display, game, label, opening, kill_server,
                                {"TMPDIR": temp, "XDG_RUNTIME_DIR": runtime})
    finally:
        display.close()
    check_quit(args, label, game, status, window._replace(status=FAILED), seconds)
    with open(os.path.join(args.out, label + "-velkor.log"), encoding="utf-8",
              errors="replace") as f:
        terminal = f.read()
    if terminal != LOST_LINE % display.name:
        raise e2e.Failure("%s: the terminal got, not the one line:\n%s" % (label, terminal))
    left = temporary_folders(temp)
    if left:
        raise e2e.Failure("%s: the temporary folder %s is left" % (label, ", ".join(left)))


# The X server refuses the program for the want of the right cookie.
REFUSED_LINE = "velkor: the X server of display %s refused the connection"


def xauth(authority, *command):
    subprocess.run(["xauth", "-f", authority, *command], check=True, timeout=30,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def refused_start(args, display, game, label, authority, folder):
    """Starts velkor in folder (where a core file would be written) with the authority file."""
    run = subprocess.run([args.velkor, game], cwd=folder, capture_output=True, text=True,
                         env=dict(display.env, XAUTHORITY=authority), timeout=QUIT_LIMIT * 3)
    lines = run.stderr.splitlines()
    if run.returncode != FAILED or len(lines) != 1 or \
            not lines[0].startswith(REFUSED_LINE % display.name):
        raise e2e.Failure("%s: status %d and not the one line naming %s's refusal:\n%s"
                          % (label, run.returncode, display.name, run.stderr))
    cores = [name for name in os.listdir(folder) if name.startswith("core")]
    if cores:
        raise e2e.Failure("%s: core files %s" % (label, ", ".join(cores)))
    print("  %-26s status %d: %s" % (label, run.returncode, lines[0]))


def display_refused(args, work):
    """A display whose server demands a cookie (as a desktop's does): without one, and with a
    wrong one. The right one lets a client in, so that the refusal is the cookie's alone."""
    if shutil.which("xauth") is None:
        print("  display-refused            skipped: xauth is missing (scripts/setup installs it)")
        return
    folder = os.path.join(work, "display-refused")
    os.makedirs(folder)
    cookie = os.urandom(16).hex()
    server = os.path.join(folder, "server.auth")
    # The server takes every cookie of its file, whatever display the entry names.
    xauth(server, "add", ":0", "MIT-MAGIC-COOKIE-1", cookie)
    display = e2e.Display(args.out, ("-auth", server))
    try:
        right, wrong, empty = (os.path.join(folder, name + ".auth")
                               for name in ("right", "wrong", "empty"))
        xauth(right, "add", display.name, "MIT-MAGIC-COOKIE-1", cookie)
        xauth(wrong, "add", display.name, "MIT-MAGIC-COOKIE-1", os.urandom(16).hex())
        open(empty, "wb").close()
        let_in = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                                env=dict(display.env, XAUTHORITY=right), timeout=30)
        if let_in.returncode != 0:
            raise e2e.Failure("display-refused: the server refuses its own cookie too")
        game = one_message_game.write(os.path.join(folder, "game"))
        for label, authority in (("display-refused-no-cookie", empty),
                                 ("display-refused-wrong-cookie", wrong)):
            refused_start(args, display, game, label, authority, folder)
    finally:
        display.close()


def run(args, display, work):
    for name, number in SIGNALS:
        quits_from_window(args, display, work, PLAYING, name, number)
    # Each window kind with the next of the three signals in turn: the three take one path.
    # Every kind is tried, and the display killed under each of its cases, so that a failure
    # names all the windows that keep the program or end it badly.
    checks = e2e.Checks()
    attempt = checks.attempt
    for index, window in enumerate(WINDOWS):
        name, number = SIGNALS[index % len(SIGNALS)]
        attempt(quits_from_window, args, display, work, window, name, number)
    for window in LOST_UNDER:
        attempt(display_lost, args, work, window)
    attempt(display_refused, args, work)
    checks.raise_any()


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-signals-",
                                   lambda d, work: run(ARGS, d, work)))
