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
START = "VlkrUTF8\n@top\n*ezbgfill = #%02X%02X%02X, 0, 0\n%s\n" % (BACKGROUND + (MESSAGE,))


def write(folder, setting=SETTING, start=START):
    """The game's data folder inside folder (made when missing), or that of a game of other
    setting and start texts; folder."""
    data = os.path.join(folder, "data")
    os.makedirs(data, exist_ok=True)
    for name, text in (("setting.txt", setting), ("start.txt", start)):
        with open(os.path.join(data, name), "w", encoding="utf-8") as f:
            f.write(text)
    return folder


def packaged(pack, work, name="one-message", write_game=write):
    """A packaged copy (src.vkd and arc.vkd only) in work/name, made with the packaging tool
    from the game that write_game(folder) writes, this one unless told."""
    source = os.path.join(work, name + "-source")
    shutil.rmtree(source, ignore_errors=True)
    write_game(source)
    subprocess.run([pack, source], check=True, timeout=120,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = os.path.join(work, name)
    os.makedirs(game, exist_ok=True)
    for file in ("src.vkd", "arc.vkd"):
        shutil.copy(os.path.join(source, file), game)
    return game
