// The audio manager on a machine without sound: no output device opens, and the game still
// plays on time, the players keeping their sounds' time on the game clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "player/AudioMgr.h"
#include "player/SuparMovPlayer.h"
#include "support/AudioGame.h"

namespace {
namespace audiomgrsilenttest {

constexpr int32_t kMusic = 0, kVoice = AudioMgr::kVoice;

// Sets an environment variable for the test's length and puts the old value back after it.
class EnvironmentSetting {
 public:
  EnvironmentSetting(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentSetting() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class AudioMgrSilentTest : public testsupport::AudioGame {
 protected:
  void SetUp() override {
    AudioGame::SetUp();
    platform::TestClock::Set(1e9);
    // The driver named does not exist: the output cannot open, as on a machine without sound.
    ASSERT_NE(AudioMgr::OpenOutput(), "");
  }
  void TearDown() override {
    AudioMgr::CloseOutput();
    platform::TestClock::Release();
    AudioGame::TearDown();
  }
  SuparMovPlayer& Player(int32_t t) { return window.MP1[size_t(t)]; }
  void AfterMs(double ms) { platform::TestClock::Advance(ms * 1000); }

  EnvironmentSetting driver_{"SDL_AUDIODRIVER", "nonexistent"};
  EnvironmentSetting record_{"VELKOR_AUDIO_RECORD", nullptr};
};

TEST_F(AudioMgrSilentTest, ASoundThatDoesNotLoopEndsAfterItsLengthOnTheGameClock) {
  ASSERT_EQ(audio.Load(kVoice, "voice/v1.wav"), "");  // a tenth of a second
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Play(kVoice);
  audio.Play(kMusic);
  AfterMs(40);
  EXPECT_TRUE(audio.Playing(kVoice));
  EXPECT_EQ(audio.GetPosition(kVoice), 40);
  // Paused by muting, the sound does not go on meanwhile.
  audio.SetMute(kVoice, true);
  AfterMs(500);
  audio.SetMute(kVoice, false);  // the voice does not loop: no restart mark, stays paused
  EXPECT_FALSE(audio.Playing(kVoice));
  EXPECT_EQ(audio.GetPosition(kVoice), 40);
  Player(kVoice).Play();
  AfterMs(59);
  EXPECT_TRUE(audio.Playing(kVoice));
  EXPECT_EQ(audio.GetPosition(kVoice), 99);
  // The tick ends it once its length has sounded, without anyone asking.
  AfterMs(2);
  audio.tEv(kVoice, platform::MicroSeconds());
  EXPECT_FALSE(Player(kVoice).IsPlaying);
  EXPECT_FALSE(audio.Playing(kVoice));
  EXPECT_EQ(audio.GetPosition(kVoice), 100);
  // Music loops: it plays on.
  AfterMs(10000);
  EXPECT_TRUE(audio.Playing(kMusic));
}

TEST_F(AudioMgrSilentTest, AStopRewindsAndTheNextPlayLastsTheWholeSoundAgain) {
  ASSERT_EQ(audio.Load(kVoice, "voice/v1.wav"), "");
  audio.Play(kVoice);
  AfterMs(80);
  audio.Stop(kVoice, 0);
  AfterMs(500);
  audio.Play(kVoice);
  AfterMs(99);
  EXPECT_TRUE(audio.Playing(kVoice));
  AfterMs(2);
  EXPECT_FALSE(audio.Playing(kVoice));
}

TEST_F(AudioMgrSilentTest, ASoundPlayedAgainAfterItsEndLastsItsWholeLengthAgain) {
  ASSERT_EQ(audio.Load(kVoice, "voice/v1.wav"), "");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(audio.Load(kVoice, "voice/v1.wav"), "");
    audio.Play(kVoice);
    AfterMs(60);
    EXPECT_TRUE(audio.Playing(kVoice));
    EXPECT_EQ(audio.GetPosition(kVoice), 60);
    AfterMs(41);
    EXPECT_FALSE(audio.Playing(kVoice));
    EXPECT_EQ(audio.GetPosition(kVoice), 100);
  }
}

TEST_F(AudioMgrSilentTest, APlayerWhoseSoundGotNoChannelNeverPlays) {
  auto missing = std::make_shared<AudioFile>();
  missing->File = platform::FolderItem(DataPath("se/none.wav"));
  Player(kVoice).SetMovie(missing);
  Player(kVoice).Play();
  EXPECT_FALSE(Player(kVoice).IsPlaying);
  EXPECT_NE(Player(kVoice).LastError, "");
}

}  // namespace audiomgrsilenttest
}  // namespace
