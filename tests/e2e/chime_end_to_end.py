#!/usr/bin/env python3
"""The same sound effect played after every page rings every time, under a virtual X display
with SDL's dummy audio driver and the mix recorded (VELKOR_AUDIO_RECORD).

On a copy of the demo, a scenario of its own turns the effects track's looping off and plays
the demo's chime with "*ezse = se/chime" before each of four pages; each page is left only once
the chime before it has ended. The recording holds four rings of the chime, in the development
form (the data folder) and packaged (src.vkd and arc.vkd only). Ctrl+Q ends each run.

The same on the other sounds' track ("*ezsnd"), with a choice after the first page whose button
rings a sound of its own on that track: a line's push sound, or a picture button's hover sound
(the choice is pointed at by its key, then chosen by Return). The second and third pages load
and play the chime again, the fourth only plays the track ("*snd.play"): all four ring the
chime, and the button's sound rings no more than the once the button rang.

Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import argparse
import array
import math
import os
import sys
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no cache files in the source tree
import demo_end_to_end as e2e  # noqa: E402
import messages_end_to_end as messages  # noqa: E402

PAGES = ("一回目のチャイム。", "二回目のチャイム。", "三回目のチャイム。", "四回目のチャイム。")
HEAD = "VlkrUTF8\n@top\n*ezbgfill = #%02X%02X%02X, 0, 0\n" % e2e.TITLE
SCENARIO = (HEAD + "*se.looping = 0\n" +
            "".join("*ezse = se/chime\n%s\n" % page for page in PAGES))
# The chime lasts 0.8 s from its page's start: a page is left this long after it shows.
CHIME_OVER = 1.5

# The button's own sound, snd/k: a plain tone at a pitch of its own, half a second long.
BUTTON_HZ = 587.3
BUTTON_SECONDS = 0.5
CHOICES = {
    "push": "*selectline.set = 進む : *jmp = @after\n*sell.key = a\n"
            "*selectline.push.snd = snd/k\n*sell.draw\n",
    "hover": "*selectbutton.set = button: *jmp = @after\n*b.pos = 220, 140\n*b.key = a\n"
             "*selectbutton.over.snd = snd/k\n*b.draw = 1, 10\n",
}
# The push sound rings while the chosen line blinks, and the next page's play cuts it; the hover
# sound rings whole before Return chooses.
BUTTON_RINGS = {"push": (0, 1), "hover": (1,)}
# From the click after the first page until the choice shows, and from the key to Return.
CHOICE_SHOWN = 1.5
HOVER_OVER = 1.0


def button_scenario(choice):
    return (HEAD + "*snd.looping = 0\n*ezsnd = se/chime\n%s\n%s@after\n" % (PAGES[0], choice) +
            "".join("*ezsnd = se/chime\n%s\n" % page for page in PAGES[1:3]) +
            "*snd.play\n%s\n" % PAGES[3])


def write_button_sound(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = int(e2e.AUDIO_RATE * BUTTON_SECONDS)
    tone = array.array("h", (int(9000 * math.sin(2 * math.pi * BUTTON_HZ * i / e2e.AUDIO_RATE))
                             for i in range(frames) for _ in range(2)))
    if sys.byteorder != "little":
        tone.byteswap()
    with wave.open(path, "wb") as f:
        f.setnchannels(2)
        f.setsampwidth(2)
        f.setframerate(e2e.AUDIO_RATE)
        f.writeframes(tone.tobytes())


def rings(samples, hz=e2e.CHIME_HZ):
    """The rings of the chime (or of the tone at hz) in the recording: runs of windows that hold
    its tone, each run ended by a window without it."""
    heard = e2e.chime_heard(samples, hz)
    return sum(now and not before for before, now in zip([False] + heard, heard))


def choose(pl):
    """Leaves the first page for the choice, points at its item by its key, then chooses it."""
    pl.next_page()
    time.sleep(CHOICE_SHOWN)
    pl.d.xdotool("key", "a")
    time.sleep(HOVER_OVER)
    pl.d.xdotool("key", "Return")


def four_chimes(args, display, form, game, choice=None):
    """Four pages, each after a ring of the chime; with a choice (a kind of CHOICES), that choice
    between the first and second pages and its button's sound counted too."""
    label = form if choice is None else "%s-%s" % (form, choice)
    print("%s form, game in %s" % (label, game))
    recording = os.path.join(args.out, label + "-audio.wav")

    def play(pl):
        pl.wait(label + "-window", pl.g.locate)
        for index in range(len(PAGES)):
            if index == 1 and choice:
                choose(pl)
            elif index:
                pl.next_page()
            pl.typed_page("%s-page-%d" % (label, index + 1), e2e.TITLE)
            time.sleep(CHIME_OVER)
        pl.d.xdotool("key", "ctrl+q")
        pl.ended("Ctrl+Q")
        samples = e2e.recorded_samples(recording)
        heard = rings(samples)
        print("  chime          rang %d times" % heard)
        if heard != len(PAGES):
            raise e2e.Failure("%s: the chime rang %d times for %d pages (%s)"
                              % (label, heard, len(PAGES), recording))
        if choice:
            button = rings(samples, BUTTON_HZ)
            print("  button's sound rang %d times" % button)
            if button not in BUTTON_RINGS[choice]:
                raise e2e.Failure("%s: the button's sound rang %d times, once the button rang (%s)"
                                  % (label, button, recording))
    e2e.play_game(args, display, game, label + "-velkor.log", play,
                  {"VELKOR_AUDIO_RECORD": recording})


def both_forms(args, display, work, checks, scenario, name, choice=None):
    """The game of scenario played in the development form, then packaged."""
    game = messages.write_game(args, work, scenario, name)
    if choice:
        write_button_sound(os.path.join(game, "data", "snd", "k.wav"))
    checks.attempt(four_chimes, args, display, "development", game, choice)
    packaged = e2e.packaged_copy(argparse.Namespace(demo=game, pack=args.pack),
                                 os.path.join(work, name + "-forms"))
    checks.attempt(four_chimes, args, display, "packaged", packaged, choice)


def run(args, display, work):
    checks = e2e.Checks()
    both_forms(args, display, work, checks, SCENARIO, "chimes")
    for choice, lines in CHOICES.items():
        both_forms(args, display, work, checks, button_scenario(lines), choice + "-chimes", choice)
    checks.raise_any()


def main():
    args = e2e.arguments()
    return e2e.run_under_display(args, "velkor-chime-", lambda d, work: run(args, d, work))


if __name__ == "__main__":
    sys.exit(main())
