"""The smallest game a player can start: one message on a plain coloured screen (a colour fill,
no file), waiting for a click with the built-in cursor. Written by the end-to-end tests and the benchmarks that time and weigh the
program itself, so that nothing but the program's own cost shows."""

import os
import shutil
import subprocess

MESSAGE = "こんにちは。これは一つだけのメッセージです。"

SETTING = """VlkrUTF8
# ひとつのメッセージだけのゲーム。
*window.size = 640, 480
*game.title = ひとこと
*game.author = Velkor 開発チーム
*game.id = one-message-01
*game.version = 1.0.0.0
*define.startscenario = start.txt
*menu.titlescenario = start.txt
"""

BACKGROUND = (0x28, 0x48, 0x78)


def start_scenario(before="", after=""):
    """The start scenario: the fill, the lines before, the message, the lines after (each
    given with its line ends)."""
    return ("VlkrUTF8\n@top\n*ezbgfill = #%02X%02X%02X, 0, 0\n" % BACKGROUND +
            before + MESSAGE + "\n" + after)


START = start_scenario()


def write(folder, before="", after="", files=(), setting=SETTING, start=None):
    """The game's data folder inside folder (made when missing): its setting (this game's or
    the one given), its start scenario (the one given, or this game's holding the lines before
    and after the message) and the further (name, text or bytes) files of files; folder."""
    data = os.path.join(folder, "data")
    os.makedirs(data, exist_ok=True)
    if start is None:
        start = start_scenario(before, after)
    texts = (("setting.txt", setting), ("start.txt", start))
    for name, content in texts + tuple(files):
        path = os.path.join(data, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if isinstance(content, str):
            content = content.encode("utf-8")
        with open(path, "wb") as f:
            f.write(content)
    return folder


def packaged(pack, work, name="one-message", before="", after="", files=(), setting=SETTING,
             start=None):
    """A packaged copy (src.vkd and arc.vkd only) in work/name, made with the packaging tool
    from the game that write makes of the same arguments."""
    source = os.path.join(work, name + "-source")
    shutil.rmtree(source, ignore_errors=True)
    write(source, before, after, files, setting, start)
    subprocess.run([pack, source], check=True, timeout=120,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = os.path.join(work, name)
    os.makedirs(game, exist_ok=True)
    for file in ("src.vkd", "arc.vkd"):
        shutil.copy(os.path.join(source, file), game)
    return game
