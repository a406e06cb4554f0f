#!/usr/bin/env python3
"""The same sound effect played after every page rings every time, under a virtual X display
with SDL's dummy audio driver and the mix recorded (VELKOR_AUDIO_RECORD).

On a copy of the demo, a scenario of its own turns the effects track's looping off and plays
the demo's chime with "*ezse = se/chime" before each of four pages; each page is left only once
the chime before it has ended. The recording holds four rings of the chime, in the development
form (the data folder) and packaged (src.vkd and arc.vkd only). Ctrl+Q ends each run.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import messages_end_to_end as messages  # noqa: E402

PAGES = ("一回目のチャイム。", "二回目のチャイム。", "三回目のチャイム。", "四回目のチャイム。")
SCENARIO = ("VlkrUTF8\n@top\n*ezbgfill = #%02X%02X%02X, 0, 0\n*se.looping = 0\n" % e2e.TITLE +
            "".join("*ezse = se/chime\n%s\n" % page for page in PAGES))
# The chime lasts 0.8 s from its page's start: a page is left this long after it shows.
CHIME_OVER = 1.5


def rings(samples):
    """The rings of the chime in the recording: runs of windows that hold its tone, each run
    ended by a window without it."""
    heard = e2e.chime_heard(samples)
    return sum(now and not before for before, now in zip([False] + heard, heard))


def four_chimes(args, display, form, game):
    print("%s form, game in %s" % (form, game))
    recording = os.path.join(args.out, form + "-audio.wav")

    def play(pl):
        pl.wait(form + "-window", pl.g.locate)
        for index in range(len(PAGES)):
            if index:
                pl.next_page()
            pl.typed_page("%s-page-%d" % (form, index + 1), e2e.TITLE)
            time.sleep(CHIME_OVER)
        pl.d.xdotool("key", "ctrl+q")
        pl.ended("Ctrl+Q")
        heard = rings(e2e.recorded_samples(recording))
        print("  chime          rang %d times" % heard)
        if heard != len(PAGES):
            raise e2e.Failure("%s: the chime rang %d times for %d pages (%s)"
                              % (form, heard, len(PAGES), recording))
    e2e.play_game(args, display, game, form + "-velkor.log", play,
                  {"VELKOR_AUDIO_RECORD": recording})


def run(args, display, work):
    game = messages.write_game(args, work, SCENARIO, "chimes")
    checks = e2e.Checks()
    checks.attempt(four_chimes, args, display, "development", game)
    packaged = e2e.packaged_copy(argparse.Namespace(demo=game, pack=args.pack), work)
    checks.attempt(four_chimes, args, display, "packaged", packaged)
    checks.raise_any()


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-chime-", lambda d, work: run(args, d, work))


if __name__ == "__main__":
    sys.exit(main())
