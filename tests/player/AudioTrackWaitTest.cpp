// The scenario's wait for a track under the real main window: it lasts as long as the mix
// plays the track's sound.

#include <gtest/gtest.h>

#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "support/AudioGame.h"
#include "support/LoopFixture.h"
#include "vm/Opcodes.h"

namespace {
namespace audiotrackwaittest {

constexpr int32_t kEffects = 1;
constexpr int32_t kTrackWait = 2;  // the wait kind of the track waits

class AudioTrackWaitTest : public testsupport::AudioGameOf<testsupport::LoopFixture> {
 protected:
  // Plays the effect as the scenario does and waits for it: the wait's status after the mix
  // has played `frames` of it and the loop has ticked.
  PresentStatus::Code WaitAfter(size_t frames) {
    testsupport::MixFrames(frames);
    TickAfter(1);
    return loop.Status;
  }
};

// The play after the end of the last one starts the sound over, so the wait that follows
// lasts the whole sound again instead of ending at once.
TEST_F(AudioTrackWaitTest, AWaitForASoundPlayedAgainLastsUntilTheReplayEnds) {
  Scenario(asmb::Program().Rec(Opcodes::kHalt));
  audio.Tr[kEffects].cLoop = false;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(audio.Load(kEffects, "se/click.wav"), "");
    audio.Play(kEffects);
    EXPECT_FALSE(loop.mWait(kTrackWait, kEffects));
    EXPECT_EQ(WaitAfter(kSoundFrames / 2), PresentStatus::TrackWait);
    EXPECT_EQ(WaitAfter(kSoundFrames), PresentStatus::Idle);
  }
}

}  // namespace audiotrackwaittest
}  // namespace
