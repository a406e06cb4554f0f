#!/usr/bin/env python3
"""Plays the demo with the built velkor program as a person would, under a virtual X display.

Real X input (xdotool), screenshots of the whole display (ImageMagick `import`), pixel probes:
the title, the opening movie playing and its last frame staying under the voiced page after it,
the slow wipe into the room caught half-way, a typed page with the click-wait cursor, the next
page after a click, both branches of the line choice and of the button choice over two rounds,
the evening scene with both characters and the twinkling star, and a clean quit from the title.
In the development form the play first goes back to the title from the vertical page by the
menu bar's タイトルへ戻る: the title's choices stand across the wide body window as at the first
start, and the rounds after it type their pages there too.
The mixer's output is recorded to a WAV file (VELKOR_AUDIO_RECORD), read as any tool reads one,
and must hold sound, not silence; the chime, a one-shot sound effect, must ring once each time
the story plays it and then stop.
Runs the demo in development form (its data folder) and packaged (src.vkd and arc.vkd only).

Every wait polls screenshots until what it waits for shows, with a generous limit, so a slow
machine only makes the test slower. Screenshots are kept in --out; their paths are printed.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import array
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import wave
import zlib

GAME_W, GAME_H = 640, 480
SCREEN = "1024x768x24"
STEP_LIMIT = float(os.environ.get("VELKOR_E2E_STEP_LIMIT", "45"))  # seconds that one expected change may take on a slow, busy machine
TOOLS = ("Xvfb", "xdotool", "import", "convert")

# Colours of the demo's pictures (make_pictures.py) and fills (story.txt).
TITLE = (20, 24, 80)
ROOM = (210, 170, 120)
PARK = (70, 150, 70)
SEA = (30, 90, 190)
MAROON = (128, 0, 0)
PURPLE = (128, 0, 128)
EVENING = (170, 90, 70)
CURSOR = (255, 0, 255)
# The opening movie (tools/demo_media.cpp): the sky darkens from (180, 150, 200) to its last
# frame's (60, 90, 200) while the sun sets.
MOVIE_FIRST_SKY = (180, 150, 200)
MOVIE_LAST_SKY = (60, 90, 200)
# A game row above the characters and the message windows, where the wipe into the room shows.
WIPE_ROW = 100
# Recorded output: a WAV file of 16-bit stereo at 44.1 kHz, so half a second holds AUDIO_RATE samples;
# a window whose peak reaches AUDIBLE_PEAK holds sound, not silence.
AUDIBLE_PEAK = 1000
AUDIO_RATE = 44100
# The opening movie (3 s) and the voice after it (2 s) sound together for about 5 s; a longer
# unbroken sound is the music.
MUSIC_SECONDS = 8
BUTTON = ((60, 60, 150), (90, 90, 210), (30, 30, 90))
# The chime (tools/demo_media.cpp) is the only sound with a tone this high: a note of 1318.5 Hz
# that fades over 0.8 s. Measured in windows of a quarter second, a window whose amplitude at
# that pitch reaches CHIME_LEVEL holds the chime; one ring fills at most CHIME_RING_WINDOWS.
CHIME_HZ = 1318.5
CHIME_WINDOW = AUDIO_RATE // 4
CHIME_LEVEL = 300
CHIME_RING_WINDOWS = 5
# The name window's frame colour, and a game point inside it while the vertical page shows:
# the name stands beside the tall window, left of it.
NAME_FRAME = (80, 20, 20)
NAME_BESIDE_TALL = (310, 25)
# The evening scene: a game point inside each character's body (layers 1 and 2) with its colour,
# and the animated star (layer 3): its box, the centre that every frame covers, and the colour
# of each frame.
MINA = ((160, 190), (230, 120, 140))
YUI = ((400, 190), (120, 200, 230))
STAR_BOX = (528, 70, 592, 134)
STAR_CENTRE = (560, 102)
STAR_FRAMES = ((250, 230, 60), (250, 150, 40), (120, 240, 120), (90, 230, 250))
# The cursor breathes while a page waits: pixels this close to it may change between two shots.
CURSOR_REACH = 12
# Text is light on the dark message windows: a pixel brighter than this is text.
BRIGHT = 600
# The menu bar lies above the game's picture: its middle this many pixels above the picture.
# In the first menu ("ファイル"), タイトルへ戻る is the third enabled item up from the last
# (終了, 環境設定..., タイトルへ戻る) wherever the story is.
MENU_BAR_ABOVE = 10
TITLE_FROM_LAST = 3
# Game rectangles of the message windows: the wide body window and the tall vertical one.
BODY = (20, 340, 620, 460)
TALL = (470, 20, 620, 320)


class Failure(Exception):
    pass


class Checks:
    """Checks run one after another, each to its end whatever the one before found; their
    failures are raised together once all have run."""

    def __init__(self):
        self.failures = []

    def attempt(self, check, *check_args):
        try:
            check(*check_args)
        except Failure as failure:
            print("  FAILED:", failure)
            self.failures.append(str(failure))

    def raise_any(self):
        if self.failures:
            raise Failure("; ".join(self.failures))


def near(a, b, tolerance=14):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Shot:
    """One screenshot: its RGB pixels, and the PNG on disk once it is kept (path None before)."""

    def __init__(self, label, width, height, pixels):
        self.label, self.width, self.height, self.pixels = label, width, height, pixels
        self.path = None

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])


def png_of_scan(width, height, scan, level=1):
    """An 8-bit RGB PNG of its scan lines, each led by its filter byte, compressed at zlib's
    level (the fastest by default)."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(scan, level)) + chunk(b"IEND", b""))


def png_bytes(width, height, rgb):
    """An 8-bit RGB PNG of the rows, written here rather than by a converter program: each kept
    shot then costs no process start, and the fastest compression keeps it cheap to write."""
    row = 3 * width
    return png_of_scan(width, height,
                       b"".join(b"\x00" + rgb[y * row:(y + 1) * row] for y in range(height)))


def run_middles(values, gap, least):
    """The middle of each run of the rising values, a run going on across gaps up to gap and
    kept only when it spans at least least."""
    runs = []
    for v in values:
        if runs and v - runs[-1][1] <= gap:
            runs[-1][1] = v
        else:
            runs.append([v, v])
    return [(a + b) // 2 for a, b in runs if b - a >= least]


class Display:
    # The server does not reset when its last client leaves, as a desktop's server never does
    # while its session runs: a program started right after another has ended would otherwise
    # meet the server in its reset, which takes longer on a busy machine, and not connect.
    def __init__(self, out, options=()):
        """options: more of the server's own, such as the authorisation it demands."""
        self.out = out
        self.count = 0
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN, "-nolisten", "tcp",
             "-noreset", *options],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            number = f.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.name = ":" + number.decode()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("QT_QPA_PLATFORM", None)

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)

    def grab(self, label):
        """A screenshot of the whole display, held in memory: taken straight as raw pixels, so
        that the many shots a wait looks at and drops cost no image file written and read."""
        width, height = (int(v) for v in SCREEN.split("x")[:2])
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                             env=self.env, check=True, capture_output=True, timeout=30).stdout
        if len(raw) != width * height * 3:
            raise Failure("a screenshot of %d bytes is no %dx%d RGB picture" % (len(raw), width, height))
        return Shot(label, width, height, raw)

    def keep(self, shot):
        """Writes the shot as the next numbered PNG in out; the shot, with its path."""
        self.count += 1
        shot.path = os.path.join(self.out, "%02d-%s.png" % (self.count, shot.label))
        with open(shot.path, "wb") as f:
            f.write(png_bytes(shot.width, shot.height, shot.pixels))
        return shot

    def shot(self, label):
        """A screenshot kept in out."""
        return self.keep(self.grab(label))

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Answers(dict):
    """A test of a colour, asked once for each colour: a screen holds few colours, and the
    polls look at tens of thousands of points each, so that a look-up in place of a call in
    Python keeps the test's own processor time from slowing the game beside it."""

    def __init__(self, test):
        super().__init__()
        self.test = test

    def __missing__(self, colour):
        answer = self[colour] = self.test(tuple(colour))
        return answer


def flags(shot, xs, ys, test):
    """For each screen row of ys, whether the colour at each screen column of xs passes test."""
    answers = Answers(test)
    pixels, row_bytes = shot.pixels, 3 * shot.width
    offsets = [3 * x for x in xs]
    return [[answers[pixels[start + x:start + x + 3]] for x in offsets]
            for start in (y * row_bytes for y in ys)]


def hits(columns, rows, flagged):
    """The (column, row) points whose flag is set, row by row."""
    return [(c, r) for r, row in zip(rows, flagged) for c, flag in zip(columns, row) if flag]


class Game:
    """The game's picture inside the screenshot, found from the title screen."""

    def __init__(self, display):
        self.d = display
        self.left = self.top = 0
        self.scale = 1.0

    def locate(self, shot, colour=TITLE):
        """The bounding box of the title colour (or the colour given) is the whole game picture
        (its edges are flat title colour); the window may sit anywhere and be letterboxed or
        scaled."""
        columns, rows = range(0, shot.width, 2), range(0, shot.height, 2)
        points = hits(columns, rows, flags(shot, columns, rows, lambda p: near(p, colour, 6)))
        if len(points) < 1000:
            return False
        xs, ys = [x for x, _ in points], [y for _, y in points]
        self.left, self.top = min(xs), min(ys)
        self.scale = (max(xs) - self.left + 2) / GAME_W
        return 0.5 < self.scale < 2.0

    def screen(self, gx, gy):
        return int(self.left + gx * self.scale), int(self.top + gy * self.scale)

    def at(self, shot, gx, gy):
        return shot.at(*self.screen(gx, gy))

    def lattice(self, box, step):
        """The game columns and rows of box on a grid of step, and their screen x and y."""
        x0, y0, x1, y1 = box
        columns, rows = range(x0, x1, step), range(y0, y1, step)
        return (columns, rows, [self.screen(gx, 0)[0] for gx in columns],
                [self.screen(0, gy)[1] for gy in rows])

    def grid(self, shot, box, test, step):
        """The game columns and rows of box on a grid of step, and for each row whether the
        colour at each of its points passes test."""
        columns, rows, xs, ys = self.lattice(box, step)
        return columns, rows, flags(shot, xs, ys, test)

    def points(self, shot, box, test, step=2):
        """The game points of box on a grid of step whose colour passes test, row by row."""
        return hits(*self.grid(shot, box, test, step))

    def background(self, shot):
        return self.at(shot, 8, 8)

    def has_cursor(self, shot, box=(0, 0, GAME_W, GAME_H)):
        """Whether the click-wait cursor shows inside box (the whole picture unless given)."""
        return self.count(shot, box, lambda p: near(p, CURSOR, 40), 3) >= 3

    def cursor_box(self, shot):
        """The game box around the cursor's pixels, widened by CURSOR_REACH; None without one."""
        points = self.points(shot, (0, 0, GAME_W, GAME_H), lambda p: near(p, CURSOR, 40))
        if not points:
            return None
        xs, ys = [x for x, _ in points], [y for _, y in points]
        return (min(xs) - CURSOR_REACH, min(ys) - CURSOR_REACH,
                max(xs) + CURSOR_REACH, max(ys) + CURSOR_REACH)

    def star_frame(self, shot):
        """Which frame of the star shows, by the colour at its centre; None when none does."""
        colour = self.at(shot, *STAR_CENTRE)
        for index, frame in enumerate(STAR_FRAMES):
            if near(colour, frame):
                return index
        return None

    def evening_scene(self, shot):
        """The evening with both characters standing and a frame of the star showing."""
        return (near(self.background(shot), EVENING) and
                all(near(self.at(shot, *point), colour) for point, colour in (MINA, YUI)) and
                self.star_frame(shot) is not None)

    def changes(self, a, b, step=4):
        """The game points on a grid where shots a and b differ."""
        columns, rows, xs, ys = self.lattice((0, 0, GAME_W, GAME_H), step)
        differ = Answers(lambda pair: not near(pair[:3], pair[3:]))
        offsets = [3 * x for x in xs]
        points = []
        for gy, y in zip(rows, ys):
            start = y * 3 * a.width
            points.extend((gx, gy) for gx, x in zip(columns, offsets)
                          if differ[a.pixels[start + x:start + x + 3] +
                                    b.pixels[start + x:start + x + 3]])
        return points

    def count(self, shot, box, test, step=2, limit=None):
        return len(self.points(shot, box, test, step))

    def text_rows(self, shot, box):
        """The game rows inside box that hold bright text pixels, grouped into lines."""
        _, rows, flagged = self.grid(shot, box, lambda p: sum(p) > BRIGHT, 1)
        return run_middles([gy for gy, row in zip(rows, flagged) if any(row)], 3, 4)

    def signature(self, shot, box):
        _, _, flagged = self.grid(shot, box, lambda p: sum(p) > BRIGHT, 2)
        return bytes(flag for row in flagged for flag in row)

    def click(self, gx, gy):
        x, y = self.screen(gx, gy)
        self.d.xdotool("mousemove", str(x), str(y))
        time.sleep(0.05)
        self.d.xdotool("click", "1")


def wait_for(display, label, test, process=None, limit=STEP_LIMIT):
    """Screenshots until test(shot) holds; the shot that showed it. Only that shot, or the last
    one when the wait fails, is kept in out."""
    deadline = time.monotonic() + limit
    while True:
        shot = display.grab(label)
        if test(shot):
            print("  %-14s %s" % (label, display.keep(shot).path))
            return shot
        if process is not None and process.poll() is not None:
            raise Failure("%s: velkor ended with status %d (last screenshot %s)"
                          % (label, process.returncode, display.keep(shot).path))
        if time.monotonic() > deadline:
            raise Failure("%s: not seen within %.0f s (last screenshot %s)"
                          % (label, limit, display.keep(shot).path))
        time.sleep(0.3)


class Player:
    def __init__(self, display, process):
        self.d, self.p = display, process
        self.g = Game(display)
        self.page = None

    def wait(self, label, test):
        return wait_for(self.d, label, test, self.p)

    def ended(self, after):
        """Waits for velkor to end in order (status 0) after what the player did."""
        try:
            status = self.p.wait(timeout=STEP_LIMIT)
        except subprocess.TimeoutExpired:
            raise Failure("velkor did not end after %s" % after) from None
        if status != 0:
            raise Failure("velkor ended with status %d after %s" % (status, after))

    def title(self):
        shot = self.wait("title", lambda s: self.g.locate(s) and
                         near(self.g.background(s), TITLE) and
                         len(self.g.text_rows(s, BODY)) >= 2)
        return self.g.text_rows(shot, BODY)

    def typed_page(self, label, colour, box=BODY):
        """A page whose text is fully typed: the cursor shows and the text differs from the
        page before."""
        def shown(s):
            return (near(self.g.background(s), colour) and self.g.has_cursor(s) and
                    self.g.text_rows(s, box) and self.g.signature(s, box) != self.page)
        shot = self.wait(label, shown)
        self.page = self.g.signature(shot, box)
        return shot

    def next_page(self):
        self.g.click(GAME_W // 2, 200)

    def movie_playing(self):
        """A frame of the opening movie before its last one: the sky between its first and last
        colours."""
        def playing(s):
            r, g, b = self.g.background(s)
            return (abs(b - 200) <= 20 and MOVIE_LAST_SKY[0] + 20 <= r <= MOVIE_FIRST_SKY[0] + 14
                    and MOVIE_LAST_SKY[1] + 8 <= g <= MOVIE_FIRST_SKY[1] + 14)
        return self.wait("movie", playing)

    def wipe_in_progress(self):
        """The wipe from the movie's last frame into the room, caught between its ends: its row
        shows the room on the left and the old sky on the right at once."""
        def both(s):
            row = [self.g.at(s, gx, WIPE_ROW) for gx in range(0, GAME_W, 8)]
            room = sum(near(p, ROOM) for p in row)
            sky = sum(near(p, MOVIE_LAST_SKY, 20) for p in row)
            return room >= 4 and sky >= 4
        return self.wait("wipe-half", both)

    def choose_line(self, label, colour, index):
        shot = self.wait(label, lambda s: near(self.g.background(s), colour) and
                         not self.g.has_cursor(s) and len(self.g.text_rows(s, BODY)) >= 2)
        rows = self.g.text_rows(shot, BODY)
        self.g.click(120, rows[index])
        self.page = None

    def star_twinkles(self, label, first):
        """The star runs: a later shot shows another frame of it, and between the two shots
        nothing else changed but the breathing cursor."""
        frame = self.g.star_frame(first)
        later = self.wait(label, lambda s: self.g.evening_scene(s) and
                          self.g.star_frame(s) != frame)
        def inside(box, p):
            return box is not None and box[0] <= p[0] < box[2] and box[1] <= p[1] < box[3]
        cursors = (self.g.cursor_box(first), self.g.cursor_box(later))
        elsewhere = [p for p in self.g.changes(first, later)
                     if not inside(STAR_BOX, p) and not any(inside(c, p) for c in cursors)]
        if elsewhere:
            raise Failure("%s: besides the star, %d points changed, first at game %s (%s, %s)"
                          % (label, len(elsewhere), elsewhere[0], first.path, later.path))
        return later

    def evening_page(self, label):
        """The evening scene's page, typed, and the star seen twinkling on it."""
        shot = self.typed_page(label, EVENING)
        shot = self.wait(label, lambda s: self.g.evening_scene(s) and self.g.has_cursor(s) and
                         self.g.signature(s, BODY) == self.page)
        self.star_twinkles(label + "-star", shot)
        return shot

    def choose_button(self, index):
        # Right of the captions, inside each button of story.txt (200 x 44 at 220, 140 + 70k).
        probes = [(400, 150 + 70 * k) for k in (0, 1)]
        last = [None]

        # The buttons in their colours in two shots running: while they fade in, they come
        # near their colours before the choice takes a click.
        def ready(s):
            colours = [self.g.at(s, *p) for p in probes]
            steady, last[0] = colours == last[0], colours
            return steady and all(any(near(c, b) for b in BUTTON) for c in colours)
        self.wait("buttons", ready)
        self.g.click(*probes[index])


def walk_to_evening(pl, round_index):
    """From the title to the evening scene's page, taking the branches of round_index; the
    shot of that page."""
    rows = pl.title()
    pl.g.click(120, rows[0])  # はじめる
    pl.page = None
    if round_index == 0:
        pl.movie_playing()
    # The voiced page over the movie's last frame, which stays after the movie ends.
    pl.typed_page("movie-last", MOVIE_LAST_SKY)
    pl.next_page()
    pl.wipe_in_progress()
    pl.typed_page("first-page", ROOM)
    pl.next_page()
    pl.typed_page("after-click", ROOM)
    return walk_on_to_evening(pl, round_index)


def walk_on_to_evening(pl, round_index):
    """From the page after the first click to the evening scene's page; the shot of that page."""
    line_branch = (PARK, SEA)[round_index]
    pl.next_page()
    pl.typed_page("after-wait", ROOM)  # behind a timed wait of one second
    pl.next_page()
    pl.choose_line("line-choice", ROOM, round_index)
    pl.typed_page("line-branch", line_branch)
    pl.next_page()
    check_name_beside_tall(pl, pl.typed_page("vertical", line_branch, TALL))
    pl.page = None
    pl.next_page()
    pl.typed_page("question", line_branch)
    return walk_on_from_question(pl, round_index)


def check_name_beside_tall(pl, shot):
    """On the vertical page the name window stands beside the tall window."""
    if not near(pl.g.at(shot, *NAME_BESIDE_TALL), NAME_FRAME):
        raise Failure("the name window is not beside the tall window (%s)" % shot.path)


def walk_on_from_question(pl, round_index):
    """From the page before the button choice to the evening scene's page; the shot of that
    page."""
    pl.next_page()
    pl.choose_button(round_index)
    pl.typed_page("button-branch", (MAROON, PURPLE)[round_index])
    pl.next_page()
    return pl.evening_page("evening")


def menu_bar_command(pl, ups):
    """The window's menu bar: its first menu ("ファイル") opened by a click above the game's
    picture, Up pressed ups times from its last item and Return."""
    x, y = pl.g.screen(30, 0)
    pl.d.xdotool("mousemove", str(x), str(y - MENU_BAR_ABOVE))
    pl.d.xdotool("click", "1")
    time.sleep(1.0)
    for _ in range(ups):
        pl.d.xdotool("key", "Up")
        time.sleep(0.1)
    pl.d.xdotool("key", "Return")


def back_to_title_from_vertical(pl, first_rows):
    """From the title to the vertical page, then タイトルへ戻る from the menu bar: the title's
    choices are drawn across the wide body window again, on the rows of the first start, and
    nothing is left in the tall window."""
    pl.g.click(120, first_rows[0])  # はじめる
    pl.page = None
    pl.typed_page("movie-last", MOVIE_LAST_SKY)
    pl.next_page()
    pl.typed_page("first-page", ROOM)
    for label in ("after-click", "after-wait"):
        pl.next_page()
        pl.typed_page(label, ROOM)
    pl.next_page()
    pl.choose_line("line-choice", ROOM, 0)
    pl.typed_page("line-branch", PARK)
    pl.next_page()
    pl.typed_page("vertical", PARK, TALL)
    menu_bar_command(pl, TITLE_FROM_LAST)
    rows = pl.title()
    shot = pl.d.shot("title-again")
    if rows != first_rows or pl.g.text_rows(shot, TALL):
        raise Failure("back at the title from the vertical page, its choices stand on rows %s "
                      "of the body window, not %s as at the first start, or in the tall "
                      "window (%s)" % (rows, first_rows, shot.path))
    pl.page = None


def finish_story(pl):
    """From the evening page to the story's end, which goes to the title."""
    pl.next_page()
    pl.typed_page("ending", EVENING)
    pl.next_page()


def play_on_from_after_click(pl, round_index):
    """From the page after the first click to the end of the story, which goes to the title."""
    walk_on_to_evening(pl, round_index)
    finish_story(pl)


def play_round(pl, round_index):
    walk_to_evening(pl, round_index)
    finish_story(pl)


def play_game(args, display, game, log_name, body, env=()):
    """Runs velkor on game under the display, its output kept in log_name inside --out, and
    hands body the Player; the program is ended when body returns or fails."""
    log = open(os.path.join(args.out, log_name), "w")
    environment = dict(display.env, SDL_AUDIODRIVER="dummy")
    environment.update(env)
    process = subprocess.Popen([args.velkor, game], stdout=log, stderr=log, env=environment)
    try:
        return body(Player(display, process))
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        log.close()


def run_form(args, display, form, game):
    print("%s form, game in %s" % (form, game))
    recording = os.path.join(args.out, form + "-audio.wav")

    def rounds_and_quit(pl):
        if form == "development":
            back_to_title_from_vertical(pl, pl.title())
        for round_index in (0, 1):
            play_round(pl, round_index)
        rows = pl.title()
        pl.g.click(120, rows[1])  # おわる
        pl.ended("おわる")
        if not os.path.exists(os.path.join(game, "Vlkr.ini")):
            raise Failure("the quit did not save Vlkr.ini")
        samples = recorded_samples(recording)
        check_heard(recording, samples)
        # The way to the vertical page passes the chime once more in the development form.
        check_chime_rings_once(recording, samples, rings=3 if form == "development" else 2)
    play_game(args, display, game, form + "-velkor.log", rounds_and_quit,
              {"VELKOR_AUDIO_RECORD": recording})


def recorded_samples(recording):
    """The interleaved 16-bit samples of the recorded WAV file, which must say it holds 16-bit
    stereo at AUDIO_RATE."""
    if not os.path.exists(recording):
        raise Failure("no audio was recorded to %s" % recording)
    try:
        with wave.open(recording, "rb") as f:
            form = (f.getnchannels(), f.getsampwidth(), f.getframerate())
            data = f.readframes(f.getnframes())
    except (wave.Error, EOFError) as error:
        raise Failure("the recording %s is no WAV file: %s" % (recording, error)) from None
    if form != (2, 2, AUDIO_RATE):
        raise Failure("the recording %s holds %s, not 16-bit stereo at %d Hz"
                      % (recording, form, AUDIO_RATE))
    samples = array.array("h")
    samples.frombytes(data)
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def tone_level(samples, start, count, hz):
    """The amplitude of the left channel's tone at hz over count frames from frame start
    (Goertzel's filter)."""
    coefficient = 2 * math.cos(2 * math.pi * hz / AUDIO_RATE)
    s1 = s2 = 0.0
    for v in samples[2 * start:2 * (start + count):2]:
        s1, s2 = v + coefficient * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - coefficient * s1 * s2
    return 2 * math.sqrt(max(power, 0.0)) / count


def chime_heard(samples, hz=CHIME_HZ):
    """Whether each whole window of the recording, in order, holds the chime (or another
    sound's tone at hz)."""
    frames = len(samples) // 2
    return [tone_level(samples, start, CHIME_WINDOW, hz) >= CHIME_LEVEL
            for start in range(0, frames - CHIME_WINDOW + 1, CHIME_WINDOW)]


def check_chime_rings_once(recording, samples, rings):
    """The chime sounds each of the rings times the story plays it, and stops after each: the
    sound-effect track does not go round with it."""
    windows = sum(chime_heard(samples))
    seconds = windows * CHIME_WINDOW / AUDIO_RATE
    print("  chime          heard for %.2f s in %d rings" % (seconds, rings))
    if not windows:
        raise Failure("the chime was never heard (%s)" % recording)
    if windows > rings * CHIME_RING_WINDOWS:
        raise Failure("the chime rings on: heard for %.2f s in %d rings (%s)"
                      % (seconds, rings, recording))


def run_without_sound(args, display, game):
    """On a machine without sound (the audio driver named does not exist) the game plays on
    silently and on time: the voiced page over the movie's last frame ends its voice, shows its
    click-wait cursor and goes on at a click."""
    print("without sound, game in %s" % game)

    def voiced_page(pl):
        rows = pl.title()
        pl.g.click(120, rows[0])  # はじめる
        pl.page = None
        pl.typed_page("silent-voiced", MOVIE_LAST_SKY)
        pl.next_page()
        pl.typed_page("silent-room", ROOM)
    play_game(args, display, game, "silent-velkor.log", voiced_page,
              {"SDL_AUDIODRIVER": "nonexistent"})


def check_heard(recording, samples):
    """The recorded mix holds the game's music: sound without a break for longer than the movie
    and the voice after it last together, which only the looping music gives."""
    window = AUDIO_RATE  # half a second of stereo samples
    longest = run = 0
    for start in range(0, len(samples), window):
        audible = max(abs(v) for v in samples[start:start + window]) >= AUDIBLE_PEAK
        run = run + 1 if audible else 0
        longest = max(longest, run)
    print("  audio          %.0f s recorded, longest sound %.1f s"
          % (len(samples) / 2 / AUDIO_RATE, longest / 2))
    if longest / 2 < MUSIC_SECONDS:
        raise Failure("no music in the recorded audio: its longest sound is %.1f s (%s)"
                      % (longest / 2, recording))


def edit_text(path, edit):
    """Rewrites the UTF-8 text file at path as edit(its text) gives it."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(edit(text))


def packaged_copy(args, work):
    source = os.path.join(work, "to-package")
    shutil.copytree(args.demo, source)
    subprocess.run([args.pack, source], check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                   timeout=120)
    game = os.path.join(work, "packaged")
    os.makedirs(game)
    for name in ("src.vkd", "arc.vkd"):
        shutil.copy(os.path.join(source, name), game)
    return game


def window_shown(display, pid):
    """Whether the process pid has a window mapped on the display."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           env=display.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                           timeout=30)
    return found.returncode == 0 and found.stdout.strip() != b""


def run_under_display(args, prefix, body, tools=()):
    """The frame of an end-to-end run: the tools checked (these and the further ones a test
    names), a fresh --out, a work folder and a virtual display for body(display, work); the
    exit status for the test runner."""
    missing = [t for t in TOOLS + tuple(tools) if shutil.which(t) is None]
    if missing:
        print("skipped: missing %s (scripts/setup installs them)" % ", ".join(missing))
        return 77
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    work = tempfile.mkdtemp(prefix=prefix)
    display = Display(args.out)
    try:
        body(display, work)
    except Failure as failure:
        print("FAILED:", failure)
        return 1
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    print("passed; screenshots in", args.out)
    return 0


def play_both_forms(args, display, work):
    development = os.path.join(work, "development")
    shutil.copytree(args.demo, development)
    run_form(args, display, "development", development)
    run_without_sound(args, display, development)
    run_form(args, display, "packaged", packaged_copy(args, work))


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velkor", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--out", required=True)
    return parser.parse_args()


def main():
    args = arguments()
    return run_under_display(args, "velkor-e2e-",
                             lambda display, work: play_both_forms(args, display, work))


if __name__ == "__main__":
    sys.exit(main())
