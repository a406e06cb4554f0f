// Every way a button's sound comes to ring on the other-sounds track's player, on the real main
// window: the scenario's plays of that track after it ring the track's own sound, and the
// button's sound rings only where the button rang.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "screen/ObjSelButton.h"
#include "support/AudioGame.h"
#include "support/ButtonSheet.h"
#include "support/LoopFixture.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {
namespace interfacesoundpathstest {

constexpr int32_t kSounds = AudioMgr::kSounds;
// The button's sound is shorter than the track's own, so the mix tells them apart by length.
constexpr size_t kButtonFrames = 1500;
constexpr int32_t kKey = 97;

class InterfaceSoundPathsTest : public testsupport::AudioGameOf<testsupport::LoopFixture> {
 protected:
  void SetUp() override {
    AudioGameOf::SetUp();
    ASSERT_EQ(testsupport::WriteToneWav(DataPath("se/push.wav"), kButtonFrames), "");
    button = files.OpenSnd("se/push.wav");
    ASSERT_TRUE(button);
    // "*ezsnd = se/click": the scenario loads the track's own sound and plays it.
    own.Rec(Opcodes::kBgmLoad + kSounds, asmb::RawInt(files.Arc.Apd("se/click.wav")))
        .Rec(Opcodes::kBgmPlay + kSounds)
        .Rec(Opcodes::kHalt);
  }

  // A shown, enabled button of 20 x 10 at (10, 10) under the choosing key, silent until a
  // case gives it the button's sound.
  ObjSelButton& Add(std::vector<ObjSelButton>& list) {
    ObjSelButton& item = list.emplace_back();
    item.OffBG = testsupport::ButtonSheet(20, 10);
    EXPECT_EQ(item.Construct(), "");
    item.Pos.Left = 10;
    item.Pos.Top = 10;
    item.Ena = true;
    item.Vis = true;
    item.MnCmd = PrMenuItem::kCmdPrefs;
    item.AccKey = kKey;
    return item;
  }

  // The scenario's "*ezsnd" once, the mix played until well after the sound's end.
  std::vector<int16_t> PlayOwn() {
    Run(own);
    return testsupport::MixFrames(kSoundFrames + 2048);
  }

  std::shared_ptr<AudioFile> button;
  asmb::Program own;
};

TEST_F(InterfaceSoundPathsTest, PlaysOfTheTrackAfterAButtonsSoundRingItsOwnSound) {
  using Sounds = std::shared_ptr<AudioFile> ObjSelButton::*;
  const struct {
    const char* name;
    bool menu;  // an on-screen menu button, else a choice's button
    Sounds sound;
    int32_t highlighted;  // the choice's highlight before the input: the click takes it
    PresentStatus::Code status;
    std::function<void(WinMain&)> input;
  } cases[] = {
      {"a choice's push sound, by the choosing click", false, &ObjSelButton::mPush, 0,
       PresentStatus::Choice, [](WinMain& w) { w.UIClick(); }},
      {"a choice's hover sound, by the pointer", false, &ObjSelButton::mOver, -1,
       PresentStatus::Choice, [](WinMain& w) { w.UsrMOver(12, 12); }},
      {"a choice's hover sound, by its key", false, &ObjSelButton::mOver, -1,
       PresentStatus::Choice, [](WinMain& w) { w.UsrRawKey(kKey); }},
      {"a menu button's hover sound, by the pointer", true, &ObjSelButton::mOver, -1,
       PresentStatus::ClickWaitCursor, [](WinMain& w) { w.UsrMOver(12, 12); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    audio.ClearTr(kSounds);
    audio.Tr[kSounds].cLoop = false;
    controls.SelB.clear();
    controls.MenB.clear();
    controls.SelBIndex = c.highlighted;
    controls.MenBIndex = -1;
    Add(c.menu ? controls.MenB : controls.SelB).*(c.sound) = button;
    EXPECT_EQ(testsupport::Heard(PlayOwn()).starts, 1) << "the track's sound before the button";

    loop.Status = c.status;
    c.input(loop);
    const testsupport::HeardSound rang =
        testsupport::Heard(testsupport::MixFrames(kButtonFrames + 2048));
    EXPECT_EQ(rang.starts, 1) << "the button's sound where the button rang";
    EXPECT_NEAR(double(rang.frames), double(kButtonFrames), 8);

    std::vector<int16_t> mix;
    for (int play = 0; play < 3; ++play) {
      const std::vector<int16_t> heard = PlayOwn();
      mix.insert(mix.end(), heard.begin(), heard.end());
    }
    const testsupport::HeardSound after = testsupport::Heard(mix);
    EXPECT_EQ(after.starts, 3);
    EXPECT_NEAR(double(after.frames), 3.0 * kSoundFrames, 8) << "each time the track's own sound";
    EXPECT_TRUE(errors.empty());
  }
}

}  // namespace interfacesoundpathstest
}  // namespace
