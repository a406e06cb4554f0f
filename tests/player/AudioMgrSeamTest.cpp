// The interface sounds of the buttons: played on track 2's player, in place of what it plays.
#include <gtest/gtest.h>

#include <memory>

#include "player/AudioMgr.h"
#include "player/SuparMovPlayer.h"
#include "support/AudioGame.h"

namespace {

constexpr int32_t kInterfaceSounds = 2;

class AudioMgrPlaySoundTest : public testsupport::AudioGame {
 protected:
  SuparMovPlayer& Player() { return window.MP1[size_t(kInterfaceSounds)]; }
};

TEST_F(AudioMgrPlaySoundTest, AButtonSoundReplacesWhatTrackTwoPlays) {
  const auto first = std::make_shared<AudioFile>();
  const auto second = std::make_shared<AudioFile>();
  AudioTrack& track = audio.Tr[size_t(kInterfaceSounds)];
  const auto own = track.Snd;
  track.fGain = 40;

  audio.PlaySound(first);
  EXPECT_EQ(Player().Movie, first);
  EXPECT_TRUE(audio.Playing(kInterfaceSounds));
  EXPECT_EQ(track.fGain, 100);
  EXPECT_GT(Player().Volume, 0);
  audio.PlaySound(second);
  EXPECT_EQ(Player().Movie, second);
  EXPECT_TRUE(audio.Playing(kInterfaceSounds));
  // The track keeps its own sound.
  EXPECT_EQ(track.Snd, own);

  // No sound: nothing changes.
  audio.PlaySound(nullptr);
  EXPECT_EQ(Player().Movie, second);
  EXPECT_TRUE(audio.Playing(kInterfaceSounds));
  // Muted: what played stops and nothing new is heard.
  track.cMute = true;
  audio.PlaySound(first);
  EXPECT_EQ(Player().Movie, second);
  EXPECT_FALSE(audio.Playing(kInterfaceSounds));
}

}  // namespace
