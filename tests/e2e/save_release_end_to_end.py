#!/usr/bin/env python3
"""Saves carried across releases of a small game and between its two forms, under a virtual X
display.

A game of four pages in start.txt, each on a background of its own, is packaged (release 1) and
played: on its second page Save as writes a save. Release 2 adds a scenario file compiled before
start.txt and changes a page after the saved one: at its start Load brings back the second page
as release 1 showed it, and a click the same third page. Release 3 also adds an instruction to
start.txt before the saved page: the load is refused with a caution and the page in play stays,
and a click goes on to the next page. The development form of release 1 places the packaged save
as release 1 did.

Older saves: a packaged-marked save whose point lies past the compiled scenario is refused with a
caution in the packaged game from its first page and mid-play, the play going on; in the
development form, a development save of another scenario file whose point lies past that file's
end is refused the same way.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import menus_end_to_end as menus  # noqa: E402
import one_message_game  # noqa: E402

# The message window of a game without its settings covers the whole picture at half strength.
def shown(colour):
    return tuple(v // 2 for v in colour)


PAGES = [("one", e2e.TITLE, "一ページ目です。"), ("two", e2e.ROOM, "二ページ目です。"),
         ("three", e2e.PARK, "三ページ目です。"), ("four", e2e.SEA, "四ページ目です。")]
# The version before the id: a development run derives the saves' version bytes when the id is
# set, so that a version set after it is missing from them. The click-wait cursor is a still
# square of one frame: it shows only once a page is typed in full, and it is too dark to count
# as text. (The built-in cursor fades through its frames, lit in some: counted with the text,
# it made one page's count differ from shot to shot by more than a character's strokes.)
SETTING = (one_message_game.SETTING.replace("*game.version = 1.0.0.0\n", "").replace(
    "*game.id", "*game.version = 1.0.0.0\n*game.id") + "*cursor.loop = 1\n*cursor = :cursor.png\n")
CURSOR_SIDE = 12
# Compiled after start.txt in release 1, and in every release after it.
OTHER = ("other.txt", "VlkrUTF8\n@top\n別のファイルです。\n")
# Compiled before start.txt: the packaging compiles the scenario files by name.
ADDED = ("added.txt", "VlkrUTF8\n@top\n追加されたファイルです。\n")
# Share of the game grid that may differ between the same page shown twice (the cursor, text
# laid out a pixel aside).
SAME_SCREEN = 0.02
GRID = 4
SCRAMBLE_MASK = 0xA5
FORM_AT = 21  # in the machine's state payload, the digest in the two bytes after it
HEAD = 32


def cursor_sheet():
    """The cursor's one frame: a square of the cursor's colour beside its mask, black where the
    frame is drawn whole."""
    row = bytes(e2e.CURSOR) * CURSOR_SIDE + bytes(3 * CURSOR_SIDE)
    return e2e.png_bytes(2 * CURSOR_SIDE, CURSOR_SIDE, row * CURSOR_SIDE)


def with_cursor(files):
    return [("cursor.png", cursor_sheet())] + list(files)


def write(folder, start, files=(), setting=SETTING):
    """A game of this kind in folder's data folder (one_message_game.write): the setting (this
    test's, or one made from it), the start scenario, the cursor's sheet and the files given."""
    return one_message_game.write(folder, setting=setting, start=start, files=with_cursor(files))


def packaged(pack, work, name, start, files=(), setting=SETTING):
    """The packaged copy in work/name of the game that write makes (one_message_game.packaged)."""
    return one_message_game.packaged(pack, work, name, setting=setting, start=start,
                                     files=with_cursor(files))


def story(page_four=None, before_two=""):
    """The start scenario: the four pages, page four's text as given, and the line given
    before page two's."""
    lines = ["VlkrUTF8", "@top", "*menu.saveas.enabled = 1", "*menu.load.enabled = 1"]
    for index, (_, colour, text) in enumerate(PAGES):
        if index == 1 and before_two:
            lines.append(before_two)
        if index == 3 and page_four:
            text = page_four
        lines += ["*ezbgfill = #%02X%02X%02X, 0, 0" % colour, text]
    return "\n".join(lines) + "\n"


def release(args, work, name, added=False, **changes):
    return packaged(args.pack, work, name, story(**changes), [OTHER] + ([ADDED] if added else []))


def old_save(saved, path, form, line, file=None):
    """A copy of a save as an older writer marked it: its point `line` counted as `form`
    counts, no digest, naming `file` when given."""
    data = bytearray(open(saved, "rb").read())
    l1 = struct.unpack_from("<H", data, HEAD)[0]
    machine = HEAD + l1 + struct.unpack_from("<I", data, HEAD + l1)[0]
    container = machine + 2
    length = struct.unpack_from("<I", data, container)[0]
    key = (length - 8) & SCRAMBLE_MASK
    start, end = container + 8, container + length
    payload = bytearray(b ^ key for b in data[start:end])
    struct.pack_into("<i", payload, 0, line)
    struct.pack_into("<BH", payload, FORM_AT, form, 0)
    struct.pack_into("<I", data, container + 4, sum(payload) & 0xFFFFFFFF)
    data[start:end] = bytes(b ^ key for b in payload)
    if file is not None:
        # The current-file block ends the body, behind the six sections.
        tail = machine
        for _ in range(6):
            tail += struct.unpack_from("<H", data, tail)[0]
        name = file.encode("utf-8")
        key = len(name) & SCRAMBLE_MASK
        data = data[:tail] + struct.pack("<H", 2 + len(name)) + bytes(b ^ key for b in name)
    with open(path, "wb") as f:
        f.write(data)
    return path


# Release 1's shots of its pages, which every later showing of a page is compared with.
REFERENCE = {}


def bright(pl, shot):
    return pl.g.count(shot, (0, 0, e2e.GAME_W, e2e.GAME_H), lambda p: sum(p) > e2e.BRIGHT, GRID)


def page(pl, index, label=None):
    """Waits for page `index` on its background with its text typed in full (the cursor after
    it); release 1's first showing is kept as the page's reference."""
    name, colour = PAGES[index][0], shown(PAGES[index][1])
    shot = pl.wait(label or name, lambda s: e2e.near(pl.g.background(s), colour) and
                   pl.g.has_cursor(s))
    REFERENCE.setdefault(index, shot)
    return shot


def locate(pl, shot):
    """The game picture is the box of the first page's colour, whose edges are flat."""
    return pl.g.locate(shot, shown(PAGES[0][1]))


def start(pl):
    pl.wait("located", lambda s: locate(pl, s))
    return page(pl, 0)


def next_page(pl, index):
    pl.next_page()
    return page(pl, index)


def same(pl, label, index):
    """Waits for page `index` as release 1 showed it; a page not shown before is waited for
    as page does, and becomes the reference."""
    if index not in REFERENCE:
        return page(pl, index, label)
    reference = REFERENCE[index]
    compared = len(range(0, e2e.GAME_H, GRID)) * len(range(0, e2e.GAME_W, GRID))
    typed = bright(pl, reference)

    # Typed in full as well (its cursor shows: a click or key would otherwise finish the
    # typing, not go on), and as much text as the reference shows: the few points of a page's
    # text are within the screen's tolerance, so that another text on the same background would
    # otherwise pass for it.
    def shows(s):
        return (e2e.near(pl.g.background(s), shown(PAGES[index][1])) and pl.g.has_cursor(s) and
                abs(bright(pl, s) - typed) <= 2 and
                len(pl.g.changes(s, reference, GRID)) <= SAME_SCREEN * compared)
    return pl.wait(label, shows)


def loaded(pl, path, label, index):
    """Load of path brings back page `index`, and a click the page after it, as release 1
    showed them."""
    menus.file_dialog(pl, "ctrl+o", path, label)
    same(pl, label + "-page", index)
    pl.next_page()
    same(pl, label + "-then", index + 1)


def refused(pl, path, label, index, untouched=lambda: None):
    """Load of path: a caution, then page `index` still in play, and a click goes on. The
    untouched check runs while the page is still the one in play."""
    before = menus.mapped_windows(pl)
    menus.file_dialog(pl, "ctrl+o", path, label)
    caution = menus.wait_dialog(pl, before, label + "-caution")
    pl.d.shot(label + "-caution")  # kept: the caution naming the file
    pl.d.xdotool("key", "Return")
    menus.wait_closed(pl, caution, label + "-caution")
    time.sleep(1.0)
    same(pl, label + "-kept", index)
    untouched()
    if pl.p.poll() is not None:
        raise e2e.Failure("%s: velkor ended with status %d" % (label, pl.p.returncode))
    pl.next_page()
    same(pl, label + "-on", index + 1)


def release_one(pl, work, saves):
    """Plays the four pages, saving on page two; the older saves are made from that save."""
    start(pl)
    next_page(pl, 1)
    saves["new"] = menus.save_as(pl, work)
    next_page(pl, 2)
    next_page(pl, 3)
    saves["past"] = old_save(saves["new"], os.path.join(work, "past.sav"), 2, 5000)
    saves["other"] = old_save(saves["new"], os.path.join(work, "other.sav"), 1, 40, OTHER[0])


def release_one_again(pl, saves):
    """From the first page and mid-play, the old packaged save past the scenario is refused."""
    start(pl)
    refused(pl, saves["past"], "past-at-start", 0)
    refused(pl, saves["past"], "past-mid-play", 1)


def release_two(pl, saves):
    start(pl)
    loaded(pl, saves["new"], "release-2", 1)


def release_three(pl, saves):
    start(pl)
    refused(pl, saves["new"], "release-3", 0)


def development_form(pl, saves):
    start(pl)
    loaded(pl, saves["new"], "development", 1)
    refused(pl, saves["other"], "other-file", 2)


def run(args, display, work):
    saves = {}
    os.makedirs(os.path.join(work, "r1"))
    first = release(args, work, "release-1")
    e2e.play_game(args, display, first, "release-1-velkor.log",
                  lambda pl: release_one(pl, os.path.join(work, "r1"), saves))
    e2e.play_game(args, display, first, "release-1-again-velkor.log",
                  lambda pl: release_one_again(pl, saves))
    second = release(args, work, "release-2", added=True, page_four="四ページ目が変わりました。")
    e2e.play_game(args, display, second, "release-2-velkor.log",
                  lambda pl: release_two(pl, saves))
    third = release(args, work, "release-3", added=True, before_two="*wait = 10")
    e2e.play_game(args, display, third, "release-3-velkor.log",
                  lambda pl: release_three(pl, saves))
    developed = write(os.path.join(work, "development"), story(), [OTHER])
    e2e.play_game(args, display, developed, "development-velkor.log",
                  lambda pl: development_form(pl, saves))


if __name__ == "__main__":
    ARGS = e2e.arguments()
    sys.exit(e2e.run_under_display(ARGS, "velkor-saverelease-",
                                   lambda d, work: run(ARGS, d, work)))
