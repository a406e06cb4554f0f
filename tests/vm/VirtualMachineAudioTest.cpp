/*
 * Runs short bytecode programs through the machine and checks what its sound and movie
 * instructions leave behind. A test assembles records with asmb::Program, ends them with a halt
 * and calls Run; it then reads the track state in audio.Tr, the players in window.MP1, the
 * window's recorded calls and the collected errors. Tracks, layers and the window belong to the
 * fixture and keep their state between runs within one test, so several cases build on what an
 * earlier run or a direct audio.Load left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/AudioMgr.h"
#include "player/SuparMovPlayer.h"
#include "support/AudioGame.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace virtualmachineaudiotest {

using asmb::Expr;
using asmb::Int;
using asmb::RawInt;

// Sound opcodes are bases for track 0: the track number is added, so kPlay + 2 is 0x7002 and plays
// track 2. The three movie opcodes are used as they stand.
enum : uint16_t {
  kEvalA = 0x1018, kHalt = 0x1F00,
  kPlay = 0x7000, kStop = 0x7010, kFadeOut = 0x7020,
  kLoad = 0x7100, kClear = 0x7110, kVolume = 0x7120,
  kLooping = 0x7700, kStopFade = 0x7710, kPlayFade = 0x7720,
  kMovieLoad = 0x7800, kMoviePlay = 0x7801, kMovieShow = 0x78F0,
};

constexpr int32_t kVoice = AudioMgr::kVoice;

class VirtualMachineAudioTest : public testsupport::AudioGame {
 protected:
  // The item number under which the compiler would have written the resource name.
  int32_t Item(const std::string& name) { return files.Arc.Apd(name); }
  // The window's player for a track, which lets a test compare the setting held in audio.Tr with
  // what reached the player.
  SuparMovPlayer& Player(int32_t t) { return window.MP1[size_t(t)]; }
};

TEST_F(VirtualMachineAudioTest, EachTrackLoadsAndPlaysByTheLowBitsOfItsOpcode) {
  const char* names[] = {"bgm/theme.mp3", "se/click.wav", "se/click.wav", "voice/v1.wav"};
  asmb::Program p;
  for (uint16_t t = 0; t < 4; ++t) p.Rec(kLoad + t, RawInt(Item(names[t]))).Rec(kPlay + t);
  p.Rec(kHalt);
  Run(p);
  EXPECT_TRUE(errors.empty());
  for (int32_t t = 0; t < 4; ++t) {
    EXPECT_EQ(audio.Tr[size_t(t)].Snd->path, names[t]);
    EXPECT_TRUE(audio.Playing(t)) << t;
    // No looping instruction has run, so this is the default: tracks 0 and 1 loop, 2 and 3 play
    // once.
    EXPECT_EQ(Player(t).Looping(), t < 2);
    EXPECT_EQ(audio.Tr[size_t(t)].fPlay, t < 2);  // the restart mark follows the looping
  }
}

// A chime after each page: loading the sound already loaded and playing it, once the last
// one has ended, is heard each time from its beginning.
TEST_F(VirtualMachineAudioTest, TheSameEffectPlayedAfterEachEndIsHeardEachTime) {
  asmb::Program p;
  // Track 1 loops by default, so looping is turned off first; otherwise the sound would have no
  // end to play again after.
  p.Rec(kLooping + 1, Expr(Int(0)))
      .Rec(kLoad + 1, RawInt(Item("se/click.wav")))
      .Rec(kPlay + 1)
      .Rec(kHalt);
  std::vector<int16_t> mix;
  for (int page = 0; page < 4; ++page) {
    Run(p);
    // Mixing 2048 frames more than the sound's length lets it finish within the pass, so the next
    // run plays an ended track and adds one start to the count.
    const std::vector<int16_t> heard = testsupport::MixFrames(kSoundFrames + 2048);
    mix.insert(mix.end(), heard.begin(), heard.end());
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(testsupport::Heard(mix).starts, 4);
}

TEST_F(VirtualMachineAudioTest, StopsFadeOverTheirOwnOrTheTracksLength) {
  struct Case { uint16_t op; std::string operand; int32_t cFOut; int32_t fade; };
  const Case cases[] = {
      {kStop, "", 0, 0},                     // no fade-out set: at once
      {kStop, "", 3, 3},                     // the track's own fade-out
      {kFadeOut, Expr(Int(5)), 3, 5},        // the instruction's length
      {kFadeOut, Expr(Int(0)), 3, 0},        // 0 stops at once
      {kFadeOut, Expr(Int(-1)), 4, 4},       // a negative length falls back on the track's
  };
  // Each case loads and plays the track afresh, because the one before left it stopped or fading.
  // A fade in progress still counts as playing.
  for (const Case& c : cases) {
    ASSERT_EQ(audio.Load(0, "bgm/theme.mp3"), "");
    audio.Play(0);
    audio.Tr[0].cFOut = c.cFOut;
    asmb::Program p;
    p.Rec(c.op, c.operand).Rec(kHalt);
    Run(p);
    EXPECT_EQ(audio.Playing(0), c.fade != 0);
    EXPECT_EQ(audio.Tr[0].aEna, c.fade != 0 ? AudioTrack::kFadeOut : AudioTrack::kNoFade);
    EXPECT_EQ(audio.Tr[0].aMax, c.fade);
    // The restart mark drops as soon as the stop is given, even while the fade is still sounding.
    EXPECT_FALSE(audio.Tr[0].fPlay);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineAudioTest, WhileSkippingOnlyMusicAndEffectsStartAndEveryStopIsImmediate) {
  ram.MENU->kNextSel = true;
  for (int32_t t = 0; t < 3; ++t) ASSERT_EQ(audio.Load(t, "se/click.wav"), "");
  audio.Tr[0].cFOut = 5;
  asmb::Program p;
  p.Rec(kLoad + kVoice, RawInt(Item("voice/v1.wav")))  // no voice while skipping
      .Rec(kPlay).Rec(kPlay + 1).Rec(kPlay + 2).Rec(kPlay + kVoice)
      .Rec(kStop)                                // at once despite cFOut
      .Rec(kFadeOut + 1, asmb::DivideByZero())       // the length is not even decoded
      .Rec(kHalt);
  Run(p);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(audio.Tr[kVoice].Snd->path, "");
  EXPECT_FALSE(audio.Playing(0));
  EXPECT_FALSE(audio.Playing(1));
  // Tracks 0 and 1 have a stop after their play, but track 2 has none: it is silent because its
  // play was passed over.
  EXPECT_FALSE(audio.Playing(2));
  EXPECT_EQ(audio.Tr[0].aEna, AudioTrack::kNoFade);

  ram.MENU->kNextSel = false;
  Run(p);  // the same without skipping: the length is decoded and fails
  EXPECT_EQ(errors, std::vector<std::string>{"0での除算が発生しました"});
}

TEST_F(VirtualMachineAudioTest, ASoundThatCannotBeOpenedEndsTheRun) {
  asmb::Program p;
  p.Rec(kLoad + 1, RawInt(Item("se/none.wav"))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(errors, std::vector<std::string>{"サウンドse/none.wav が開けません"});
  // Record 0 is the load and record 1 the halt: the counter has already moved past the load that
  // failed.
  EXPECT_EQ(vm.tLine, 1);
}

TEST_F(VirtualMachineAudioTest, TheVoiceLoadAndClearEndLipSyncButTheEmptyLoadDoesNot) {
  struct Case { uint16_t op; std::string operand; bool lipSyncEnds; std::string voice; };
  const Case cases[] = {
      {kLoad + kVoice, RawInt(Item("voice/v1.wav")), true, "voice/v1.wav"},
      {kClear + kVoice, "", true, ""},
      {kLoad + kVoice, RawInt(0), false, ""},  // empties the track like the clear
      {kLoad + 2, RawInt(Item("se/click.wav")), false, "voice/v1.wav"},
  };
  for (const Case& c : cases) {
    // The voice track is filled before each case, so an empty path afterwards is the work of the
    // instruction, and the load on track 2 can be seen to leave the voice alone.
    ASSERT_EQ(audio.Load(kVoice, "voice/v1.wav"), "");
    // The flags are set again for every case, since an earlier one may have cleared them. The
    // layers are the background, one in between and the last.
    for (const int layer : {0, 5, 255}) {
      screen.Lay[size_t(layer)].An.VoiceSync = true;
      screen.Lay[size_t(layer)].An.EnaVoice = true;
    }
    asmb::Program p;
    p.Rec(c.op, c.operand).Rec(kHalt);
    Run(p);
    EXPECT_EQ(vm.tLine, 1);
    EXPECT_EQ(screen.Lay[5].An.EnaVoice, !c.lipSyncEnds);
    EXPECT_EQ(screen.Lay[255].An.EnaVoice, !c.lipSyncEnds);
    EXPECT_TRUE(screen.Lay[0].An.EnaVoice);  // the background layer never follows the voice
    EXPECT_EQ(audio.Tr[kVoice].Snd->path, c.voice);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineAudioTest, ScenarioVolumeIsKeptWithinOneToHundredAndAppliedAtOnce) {
  ASSERT_EQ(audio.Load(1, "se/click.wav"), "");
  struct Case { int32_t percent, gain, volume; };
  // The percentage is first held within 1 to 100, and the expected player volume matches 127 *
  // gain / 100 with the fraction dropped: 60 gives 76.2, so 76, and 1 gives 1.27, so 1. The case
  // of 60 must stay last, as the reload below expects that gain.
  const Case cases[] = {{0, 1, 1}, {-5, 1, 1}, {250, 100, 127}, {60, 60, 76}};
  for (const Case& c : cases) {
    asmb::Program p;
    p.Rec(kVolume + 1, Expr(Int(c.percent))).Rec(kHalt);
    Run(p);
    EXPECT_EQ(audio.Tr[1].fGain, c.gain) << c.percent;
    EXPECT_EQ(Player(1).Volume(), c.volume) << c.percent;  // the player's 50 times the gain
  }
  asmb::Program same;  // the same file again keeps the volume, another one resets it
  same.Rec(kLoad + 1, RawInt(Item("se/click.wav"))).Rec(kHalt);
  Run(same);
  EXPECT_EQ(audio.Tr[1].fGain, 60);
  asmb::Program other;
  other.Rec(kLoad + 1, RawInt(Item("bgm/other.mp3"))).Rec(kHalt);
  Run(other);
  EXPECT_EQ(audio.Tr[1].fGain, 100);
}

TEST_F(VirtualMachineAudioTest, TrackSettingsAreStoredUnchecked) {
  asmb::Program p;
  // Both looping values are the reverse of the track's default, so a setting that was not stored
  // would show.
  p.Rec(kLooping + 2, Expr(Int(1))).Rec(kLooping, Expr(Int(0)))
      .Rec(kStopFade + kVoice, Expr(Int(-7))).Rec(kPlayFade + 1, Expr(Int(30)))
      .Rec(kHalt);
  Run(p);
  EXPECT_TRUE(audio.Tr[2].cLoop);
  EXPECT_FALSE(audio.Tr[0].cLoop);
  EXPECT_EQ(audio.Tr[kVoice].cFOut, -7);
  EXPECT_EQ(audio.Tr[1].cFIn, 30);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineAudioTest, AMovieIsLoadedShownAndAlwaysYieldsToTheWindow) {
  window.answer = true;  // even a window that would let the machine go on
  ram.MENU->kNextRead = true;
  asmb::Program p;
  p.Rec(kMovieLoad, RawInt(Item("mov/op.mpg"))).Rec(kMovieShow).Rec(kMoviePlay).Rec(kHalt);
  Run(p);
  EXPECT_TRUE(errors.empty());
  ASSERT_TRUE(window.Video1.em);
  EXPECT_EQ(window.Video1.em->path, "mov/op.mpg");
  EXPECT_EQ(window.calls, (std::vector<std::string>{"VideoApplyWindow", "mWait 6 200"}));
  // Load, show and play are records 0 to 2, so the counter stands on the halt.
  EXPECT_EQ(vm.tLine, 3);  // resumed after the movie by the window
}

TEST_F(VirtualMachineAudioTest, AMovieThatCannotBeOpenedEndsTheRunWithTheFileCode) {
  asmb::Program p;
  p.Rec(kMovieLoad, RawInt(Item("mov/none.mpg"))).Rec(kHalt);
  Run(p);
  // Unlike the message for a sound, this one ends with the error code in brackets.
  EXPECT_EQ(errors, std::vector<std::string>{"ムービーmov/none.mpg が開けません(2)"});
}

TEST_F(VirtualMachineAudioTest, SystemValuesReadTheMovieViewAndTheTrackPositions) {
  window.Video1.VRpan = 123;
  window.Video1.VRTilt = -10;
  // The tone lasts two seconds, so the track is still playing at the position read below.
  ASSERT_EQ(testsupport::WriteToneWav(DataPath("se/long.wav"), 2 * 44100), "");
  ASSERT_EQ(audio.Load(2, "se/long.wav"), "");
  audio.Play(2);
  testsupport::MixFrames(54446);  // 1.23460 s
  struct Case { uint16_t code; int32_t value; };
  // System value codes are numbered apart from opcodes, and here the track is in the second hex
  // digit from the right: 0x7020 is the position of track 2. It is in milliseconds and rounded:
  // 54446 / 44100 s is 1234.6 ms, read as 1235. Track 0 has nothing loaded and reads 0.
  const Case cases[] = {{0x7800, 123}, {0x7801, -10}, {0x7020, 1235}, {0x7000, 0}};
  for (const Case& c : cases) {
    asmb::Program p;
    p.Rec(kEvalA, Expr(asmb::System(c.code))).Rec(kHalt);
    Run(p);
    EXPECT_EQ(vm.xA, c.value) << std::hex << c.code;
  }
  // With no window to ask, the movie view reads as 0 instead of the 123 set above. This comes last
  // because the earlier cases need the window.
  Globals::WND = nullptr;
  asmb::Program pan;
  pan.Rec(kEvalA, Expr(asmb::System(0x7800))).Rec(kHalt);
  Run(pan);
  EXPECT_EQ(vm.xA, 0);
}

TEST_F(VirtualMachineAudioTest, OtherSubsOfTheseGroupsAreUndefined) {
  // The codes lie just outside the defined ones or further off: 0x7004 follows the play of track
  // 3, 0x7114 the clear of track 3, 0x7802 the movie play and 0x78F1 the movie show.
  for (const uint16_t op : {0x7004, 0x7030, 0x7040, 0x7114, 0x7130, 0x770C, 0x7730, 0x7802,
                            0x78F1, 0x78FF}) {
    // The operand is a valid expression, so the one error expected comes from the opcode itself,
    // reported for record 0.
    EXPECT_EQ(RunAlone(op, Expr(Int(1))), std::vector<std::string>{Undefined(0, op)});
  }
}

}  // namespace virtualmachineaudiotest
}  // namespace
