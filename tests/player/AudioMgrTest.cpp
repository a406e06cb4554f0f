#include "player/AudioMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "player/SuparMovPlayer.h"
#include "support/AudioGame.h"

namespace {
namespace audiomgrtest {

constexpr int32_t kMusic = 0, kEffects = 1;
constexpr int32_t kSounds = AudioMgr::kSounds, kVoice = AudioMgr::kVoice;

class AudioMgrTest : public testsupport::AudioGame {
 protected:
  SuparMovPlayer& Player(int32_t t) { return window.MP1[size_t(t)]; }

  // Runs the fade of track t tick by tick, 10 ms apart, and gives the player's volume after
  // each step until the fade has ended.
  std::vector<int32_t> FadeVolumes(int32_t t) {
    std::vector<int32_t> volumes;
    double now = App::Time();
    for (int guard = 0; audio.Tr[size_t(t)].aEna != AudioTrack::kNoFade && guard < 100; ++guard) {
      audio.tEv(t, now);
      volumes.push_back(Player(t).Volume());
      now += AudioMgr::kFadeStep;
    }
    return volumes;
  }
};

TEST_F(AudioMgrTest, TracksStartWithThePlayersVolumesAndLooping) {
  const int32_t faders[] = {50, 50, 80, 100};
  const bool loops[] = {true, true, false, false};
  for (int32_t t = 0; t < 4; ++t) {
    EXPECT_EQ(audio.Tr[size_t(t)].cFader, faders[t]);
    EXPECT_EQ(audio.Tr[size_t(t)].cLoop, loops[t]);
    EXPECT_FALSE(audio.Tr[size_t(t)].cMute);
    EXPECT_EQ(audio.Tr[size_t(t)].Snd->path, "");
  }
}

TEST_F(AudioMgrTest, LoadAttachesTheSoundWithoutStartingIt) {
  audio.Tr[kMusic].fGain = 30;
  EXPECT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  EXPECT_EQ(audio.Tr[kMusic].Snd->path, "bgm/theme.mp3");
  EXPECT_EQ(audio.Tr[kMusic].fGain, 100);  // a new file drops the scenario's volume
  EXPECT_EQ(Player(kMusic).Movie(), audio.Tr[kMusic].Snd);
  EXPECT_FALSE(audio.Playing(kMusic));
}

TEST_F(AudioMgrTest, LoadingTheSameNameKeepsPlayingAndOnlyCancelsTheFade) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Play(kMusic);
  audio.Tr[kMusic].fGain = 40;
  audio.Stop(kMusic, 5);
  audio.tEv(kMusic, App::Time());
  const int32_t reached = Player(kMusic).Volume();
  EXPECT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  EXPECT_TRUE(audio.Playing(kMusic));
  EXPECT_EQ(audio.Tr[kMusic].aEna, AudioTrack::kNoFade);
  EXPECT_EQ(audio.Tr[kMusic].fGain, 40);
  EXPECT_EQ(Player(kMusic).Volume(), reached);
  EXPECT_FALSE(audio.Tr[kMusic].fPlay);  // cleared by the stop, not given back
}

TEST_F(AudioMgrTest, LoadingAnotherNameOrNoneEmptiesTheTrack) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Play(kMusic);
  EXPECT_EQ(audio.Load(kMusic, "bgm/other.mp3"), "");
  EXPECT_FALSE(audio.Playing(kMusic));
  EXPECT_EQ(Player(kMusic).Movie()->path, "bgm/other.mp3");
  audio.Tr[kMusic].fGain = 10;
  EXPECT_EQ(audio.Load(kMusic, ""), "");
  EXPECT_EQ(audio.Tr[kMusic].Snd->path, "");
  EXPECT_EQ(audio.Tr[kMusic].fGain, 100);
  EXPECT_FALSE(Player(kMusic).Movie());
}

TEST_F(AudioMgrTest, ASoundThatCannotBeOpenedLeavesTheTrackEmpty) {
  ASSERT_EQ(audio.Load(kEffects, "se/click.wav"), "");
  EXPECT_EQ(audio.Load(kEffects, "se/none.wav"), "サウンドse/none.wav が開けません");
  EXPECT_EQ(audio.Tr[kEffects].Snd->path, "");
  EXPECT_FALSE(Player(kEffects).Movie());
  EXPECT_EQ(audio.Load(kEffects, "se"), "サウンドse が開けません");  // a folder is no sound
}

// A sound whose header declares a rate no sound hardware plays would make the resampler ask
// for gigabytes (at set-up for a huge rate, per packet for a tiny one): it is refused when it
// is opened, like a file that is no sound, and the rates around the bounds still play.
TEST_F(AudioMgrTest, ASoundOfARateNoHardwarePlaysIsRefusedAtOnce) {
  const std::vector<int16_t> tone = testsupport::Tone(kSoundFrames, 440, 8000);
  struct Case {
    const char* name;
    int rate;
    bool plays;
  };
  const Case cases[] = {{"se/huge.wav", 637542208, false}, {"se/one.wav", 1, false},
                        {"se/low.wav", 999, false},        {"se/high.wav", 384001, false},
                        {"se/8k.wav", 8000, true},         {"se/384k.wav", 384000, true}};
  for (const Case& c : cases) {
    root.Write(std::string("data/") + c.name, "");
    ASSERT_EQ(platform::MediaWriter::WriteWav(DataPath(c.name), tone, c.rate, 2), "");
  }
  ASSERT_EQ(testsupport::WriteToneOgg(DataPath("se/ogg.ogg"), kSoundFrames), "");
  root.Write("data/se/one.ogg",
             testsupport::WithOggRate(testsupport::ReadFile(DataPath("se/ogg.ogg")), 1));
  for (const Case& c : cases) {
    const std::string refused = "サウンド" + std::string(c.name) + " が開けません";
    EXPECT_EQ(audio.Load(kEffects, c.name), c.plays ? "" : refused) << c.rate;
    EXPECT_EQ(audio.Tr[kEffects].Snd->path, c.plays ? c.name : "") << c.rate;
  }
  EXPECT_EQ(audio.Load(kEffects, "se/ogg.ogg"), "");
  EXPECT_EQ(audio.Load(kEffects, "se/one.ogg"), "サウンドse/one.ogg が開けません");
  EXPECT_FALSE(Player(kEffects).Movie());
}

TEST_F(AudioMgrTest, WhileSkippingOnlyTheVoiceStaysEmpty) {
  ram.MENU->kNextRead = true;
  EXPECT_EQ(audio.Load(kVoice, "voice/v1.wav"), "");
  EXPECT_EQ(audio.Tr[kVoice].Snd->path, "");
  EXPECT_FALSE(Player(kVoice).Movie());
  EXPECT_EQ(audio.Load(kSounds, "se/click.wav"), "");
  EXPECT_EQ(audio.Tr[kSounds].Snd->path, "se/click.wav");
  // A voice that cannot be found is no error while skipping: it is never looked for.
  EXPECT_EQ(audio.Load(kVoice, "voice/none.wav"), "");
}

TEST_F(AudioMgrTest, PlayStartsOnlyAnUnmutedStoppedTrackButAlwaysSetsTheRestartMark) {
  ASSERT_EQ(audio.Load(kSounds, "se/click.wav"), "");
  audio.Play(kSounds);
  EXPECT_TRUE(audio.Playing(kSounds));
  EXPECT_EQ(Player(kSounds).Volume(), 204);  // 80 at gain 100
  EXPECT_FALSE(Player(kSounds).Looping());
  EXPECT_FALSE(audio.Tr[kSounds].fPlay);  // a one-shot sound is not restarted by a load

  audio.Tr[kSounds].cFader = 10;
  audio.Tr[kSounds].cLoop = true;
  audio.Play(kSounds);  // already playing: no restart, no new volume
  EXPECT_EQ(Player(kSounds).Volume(), 204);
  EXPECT_FALSE(Player(kSounds).Looping());
  EXPECT_TRUE(audio.Tr[kSounds].fPlay);

  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Tr[kMusic].cMute = true;
  audio.Play(kMusic);
  EXPECT_FALSE(audio.Playing(kMusic));
  EXPECT_TRUE(audio.Tr[kMusic].fPlay);
}

TEST_F(AudioMgrTest, VolumeIsTheTruncatedProductOfVolumeGainAndScale) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  struct Case { int32_t v, gain, volume; };
  const Case cases[] = {{100, 100, 254}, {80, 100, 204}, {50, 100, 127}, {1, 100, 2},
                        {100, 50, 127},  {100, 1, 2},    {0, 100, 0}};
  for (const Case& c : cases) {
    audio.Tr[kMusic].fGain = c.gain;
    audio.DoVolume(kMusic, c.v);
    EXPECT_EQ(Player(kMusic).Volume(), c.volume) << c.v << " at " << c.gain;
  }
  audio.Tr[kEffects].fGain = 100;
  audio.DoVolume(kEffects, 100);  // no sound attached: nothing to set
  EXPECT_EQ(Player(kEffects).Volume(), 0);
}

TEST_F(AudioMgrTest, FadeOutStepsDownThenStopsAndRewinds) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Tr[kMusic].cFader = 100;
  audio.Play(kMusic);
  testsupport::MixFrames(1000);
  ASSERT_GT(Player(kMusic).Position(), 0);
  audio.Stop(kMusic, 5);
  EXPECT_FALSE(audio.Tr[kMusic].fPlay);  // cleared at once
  EXPECT_TRUE(audio.Playing(kMusic));    // the fade's end stops it
  EXPECT_EQ(FadeVolumes(kMusic), (std::vector<int32_t>{204, 153, 102, 48, 0, 0}));
  EXPECT_FALSE(audio.Playing(kMusic));
  EXPECT_EQ(Player(kMusic).Position(), 0);
}

TEST_F(AudioMgrTest, FadeTables) {
  struct Case { int32_t fader; bool in; int32_t steps; std::vector<int32_t> volumes; };
  const Case cases[] = {
      // 12, 25, 37, 50 of 50, then the end at full volume.
      {50, true, 4, {30, 63, 94, 127, 127}},
      // 53, 26, 0 of 80, then the stop.
      {80, false, 3, {135, 66, 0, 0}},
      // A negative fade-in ends at its first step with the volume at the fader.
      {50, true, -3, {127}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    ASSERT_EQ(audio.Load(kEffects, ""), "");
    ASSERT_EQ(audio.Load(kEffects, "se/click.wav"), "");
    audio.Tr[kEffects].cFader = c.fader;
    audio.Tr[kEffects].cFIn = c.in ? c.steps : 0;
    audio.Play(kEffects);
    if (c.in) {
      EXPECT_EQ(Player(kEffects).Volume(), 0);
    } else {
      audio.Stop(kEffects, c.steps);
    }
    EXPECT_EQ(FadeVolumes(kEffects), c.volumes);
    EXPECT_EQ(audio.Playing(kEffects), c.in);
  }
}

TEST_F(AudioMgrTest, FadeStepsComeAtLeastTenMillisecondsApart) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Tr[kMusic].cFader = 100;
  audio.Play(kMusic);
  audio.Stop(kMusic, 5);
  const double start = App::Time();
  audio.tEv(kMusic, start);
  EXPECT_EQ(Player(kMusic).Volume(), 204);
  audio.tEv(kMusic, start + 9999);
  EXPECT_EQ(audio.Tr[kMusic].aCnt, 1);
  audio.tEv(kMusic, start + 25000);  // late: one step, measured again from here
  audio.tEv(kMusic, start + 34000);
  EXPECT_EQ(audio.Tr[kMusic].aCnt, 2);
  EXPECT_EQ(Player(kMusic).Volume(), 153);
}

TEST_F(AudioMgrTest, StopWithoutLengthUsesTheTracksOwnFadeOut) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  struct Case { int32_t cFOut, f; bool fading; };
  const Case cases[] = {{0, -1, false}, {-4, -1, false}, {3, -1, true}, {3, 0, false}, {0, 2, true}};
  for (const Case& c : cases) {
    audio.Stop(kMusic, 0);
    audio.Play(kMusic);
    audio.Tr[kMusic].cFOut = c.cFOut;
    audio.Stop(kMusic, c.f);
    EXPECT_EQ(audio.Playing(kMusic), c.fading) << c.cFOut << " " << c.f;
    EXPECT_EQ(audio.Tr[kMusic].aEna, c.fading ? AudioTrack::kFadeOut : AudioTrack::kNoFade);
  }
}

TEST_F(AudioMgrTest, PositionIsInMillisecondsToTheNearest) {
  EXPECT_EQ(audio.GetPosition(kMusic), 0);  // no sound attached
  ASSERT_EQ(testsupport::WriteToneWav(DataPath("bgm/long.wav"), 2 * 44100), "");
  ASSERT_EQ(audio.Load(kMusic, "bgm/long.wav"), "");
  audio.Play(kMusic);
  testsupport::MixFrames(54446);  // 1.23460 s
  EXPECT_EQ(audio.GetPosition(kMusic), 1235);
  audio.Stop(kMusic, 0);
  EXPECT_EQ(audio.GetPosition(kMusic), 0);
}

TEST_F(AudioMgrTest, ClearAllEmptiesEveryTrack) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  ASSERT_EQ(audio.Load(kVoice, "voice/v1.wav"), "");
  audio.Play(kMusic);
  audio.Play(kVoice);
  audio.Tr[kVoice].fGain = 20;
  audio.ClearAll();
  for (int32_t t = 0; t < 4; ++t) {
    EXPECT_FALSE(audio.Playing(t));
    EXPECT_FALSE(Player(t).Movie());
    EXPECT_EQ(audio.Tr[size_t(t)].Snd->path, "");
    EXPECT_EQ(audio.Tr[size_t(t)].fGain, 100);
  }
  EXPECT_FALSE(audio.Tr[kMusic].fPlay);
}

TEST_F(AudioMgrTest, BeforeTheWindowExistsOnlyTheRecordsChange) {
  Globals::WND = nullptr;
  EXPECT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  EXPECT_EQ(audio.Tr[kMusic].Snd->path, "bgm/theme.mp3");
  audio.Play(kMusic);
  EXPECT_FALSE(audio.Playing(kMusic));
  EXPECT_TRUE(audio.Tr[kMusic].fPlay);
  EXPECT_EQ(audio.GetPosition(kMusic), 0);
  audio.Stop(kMusic, 0);
  EXPECT_FALSE(audio.Tr[kMusic].fPlay);
  EXPECT_FALSE(Player(kMusic).Movie());
}

TEST_F(AudioMgrTest, TrackNumbersOutsideTheFourDoNothing) {
  for (const int32_t t : {-1, 4, 1000}) {
    EXPECT_EQ(audio.Load(t, "bgm/theme.mp3"), "");
    audio.Play(t);
    audio.Stop(t, 3);
    audio.tEv(t, App::Time());
    audio.DoVolume(t, 50);
    EXPECT_FALSE(audio.Playing(t));
    EXPECT_EQ(audio.GetPosition(t), 0);
  }
}

// A game's own screen that stops the tracks and is left without a load: the looping music
// plays again at the level of the opening; a sound that plays once is not started over. The
// fade's own steps meanwhile are no change: the music, fading in, untouched by the screen,
// keeps the fade it has reached at the leave.
TEST_F(AudioMgrTest, AScreenLeftGivesBackWhatItChangedAndKeepsWhatItLeftAlone) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Play(kMusic);
  audio.Tr[kSounds].cLoop = false;
  ASSERT_EQ(audio.Load(kSounds, "se/click.wav"), "");
  audio.Play(kSounds);
  audio.HoldScene();
  audio.Stop(kMusic, 0);
  audio.Stop(kSounds, 0);
  audio.GiveSceneBack(audio.Scene());
  EXPECT_TRUE(audio.Playing(kMusic));
  EXPECT_EQ(Player(kMusic).Volume(), 127);
  EXPECT_FALSE(audio.Playing(kSounds)) << "the sound that plays once starts over";

  audio.Stop(kMusic, 0);
  audio.Tr[kMusic].cFIn = 10;
  audio.Play(kMusic);
  audio.HoldScene();
  double now = App::Time();
  for (int step = 0; step < 4; ++step, now += AudioMgr::kFadeStep) audio.tEv(kMusic, now);
  const int32_t reached = Player(kMusic).Volume();
  audio.GiveSceneBack(audio.Scene());
  EXPECT_EQ(audio.Tr[kMusic].aCnt, 4);
  EXPECT_EQ(Player(kMusic).Volume(), reached);
}

}  // namespace audiomgrtest
}  // namespace
