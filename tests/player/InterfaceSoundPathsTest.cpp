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

// Each way a button's sound comes to ring: the input given while the game stands in `status`
// with the choice's highlight at `highlighted` (the click takes it). Only the choosing click
// ends the choice, and the game goes on by itself after its blink. The pointer's way serves
// on-screen menu buttons too, though no scenario command gives one a sound.
struct SoundPath {
  const char* name;
  bool menu;  // an on-screen menu button, else a choice's button
  std::shared_ptr<AudioFile> ObjSelButton::*sound;
  int32_t highlighted;
  PresentStatus::Code status;
  std::function<void(WinMain&)> input;
  bool endsChoice;
};

const std::vector<SoundPath>& SoundPaths() {
  static const std::vector<SoundPath> paths = {
      {"a choice's push sound, by the choosing click", false, &ObjSelButton::mPush, 0,
       PresentStatus::Choice, [](WinMain& w) { w.UIClick(); }, true},
      {"a choice's hover sound, by the pointer", false, &ObjSelButton::mOver, -1,
       PresentStatus::Choice, [](WinMain& w) { w.UsrMOver(12, 12); }, false},
      {"a choice's hover sound, by its key", false, &ObjSelButton::mOver, -1,
       PresentStatus::Choice, [](WinMain& w) { w.UsrRawKey(kKey); }, false},
      {"a menu button's hover sound, by the pointer", true, &ObjSelButton::mOver, -1,
       PresentStatus::ClickWaitCursor, [](WinMain& w) { w.UsrMOver(12, 12); }, false},
  };
  return paths;
}

class InterfaceSoundPathsTest : public testsupport::AudioGameOf<testsupport::LoopFixture> {
 protected:
  void SetUp() override {
    AudioGameOf::SetUp();
    ASSERT_EQ(testsupport::WriteToneWav(DataPath("se/push.wav"), kButtonFrames), "");
    button = files.OpenSnd("se/push.wav");
    ASSERT_TRUE(button);
    // "*ezsnd = se/click": the scenario loads the track's own sound and plays it; the other
    // scenario waits for the track ("*wait.snd") before it.
    const std::string name = asmb::RawInt(files.Arc.Apd("se/click.wav"));
    waitThenOwn.Rec(Opcodes::kWaitTrack, asmb::Num(kSounds));
    for (asmb::Program* p : {&own, &waitThenOwn}) {
      p->Rec(Opcodes::kBgmLoad + kSounds, name)
          .Rec(Opcodes::kBgmPlay + kSounds)
          .Rec(Opcodes::kHalt);
    }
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

  // Empties the track and sets its looping, and gives the one button of the path its sound.
  void Prepare(const SoundPath& path, bool looping, const std::shared_ptr<AudioFile>& sound) {
    audio.ClearTr(kSounds);
    audio.Tr[kSounds].cLoop = looping;
    controls.SelB.clear();
    controls.MenB.clear();
    controls.SelBIndex = path.highlighted;
    controls.MenBIndex = -1;
    Add(path.menu ? controls.MenB : controls.SelB).*(path.sound) = sound;
  }

  // The scenario's "*ezsnd" once, the mix played until well after the sound's end.
  std::vector<int16_t> PlayOwn() {
    Run(own);
    return testsupport::MixFrames(kSoundFrames + 2048);
  }

  // Runs the mix and the game clock on together, 10 ms at a time, until the scenario has gone
  // past its wait for the track (it has loaded the track's own sound) or `limitMs` have gone
  // by: what the mix held meanwhile, and the time it took.
  struct Waited {
    std::vector<int16_t> mix;
    int ms = 0;
  };
  Waited UntilPastTheWait(int limitMs) {
    constexpr int kStepMs = 10;
    Waited waited;
    while (waited.ms < limitMs && audio.Tr[kSounds].Snd->path.empty()) {
      const std::vector<int16_t> heard = testsupport::MixFrames(44100 * kStepMs / 1000);
      waited.mix.insert(waited.mix.end(), heard.begin(), heard.end());
      TickAfter(kStepMs);
      waited.ms += kStepMs;
    }
    return waited;
  }

  std::shared_ptr<AudioFile> button;
  asmb::Program own;
  asmb::Program waitThenOwn;
};

TEST_F(InterfaceSoundPathsTest, PlaysOfTheTrackAfterAButtonsSoundRingItsOwnSound) {
  for (const SoundPath& c : SoundPaths()) {
    SCOPED_TRACE(c.name);
    Prepare(c, false, button);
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

// With the track set to loop, a button's sound still rings once, where the button rang: a wait
// for the track after it ends when it ends, and the track's own sound played then loops as set.
TEST_F(InterfaceSoundPathsTest, AButtonsSoundRingsOnceWhenTheTrackLoops) {
  constexpr size_t kRingFrames = 8820;  // 0.2 s
  constexpr int kRingMs = 200;
  // The chosen item does not blink: the push's wait starts while its sound still rings.
  ram.SCRN->SelBlink = 0;
  ASSERT_EQ(testsupport::WriteToneWav(DataPath("se/k.wav"), kRingFrames), "");
  const std::shared_ptr<AudioFile> ring = files.OpenSnd("se/k.wav");
  ASSERT_TRUE(ring);
  for (const SoundPath& c : SoundPaths()) {
    SCOPED_TRACE(c.name);
    Prepare(c, true, ring);
    Scenario(waitThenOwn);
    loop.Status = c.status;
    c.input(loop);
    // After a hover the scenario is given its wait at once; the push's choice goes on to it.
    if (!c.endsChoice) vm.Main();

    const Waited waited = UntilPastTheWait(5000);
    const testsupport::HeardSound rang = testsupport::Heard(waited.mix);
    EXPECT_EQ(rang.starts, 1) << "the button's sound where the button rang";
    EXPECT_NEAR(double(rang.frames), double(kRingFrames), 8) << "once";
    EXPECT_GE(waited.ms, kRingMs) << "the wait lasts while the button's sound rings";
    EXPECT_LE(waited.ms, kRingMs + 1000) << "and ends within a second of its end";

    const std::vector<int16_t> after = testsupport::MixFrames(3 * kSoundFrames);
    const testsupport::HeardSound own = testsupport::Heard(after);
    EXPECT_EQ(own.starts, 1);
    EXPECT_NEAR(double(own.frames), double(after.size() / 2), 8) << "the track's own sound loops";
    EXPECT_EQ(audio.Tr[kSounds].Snd->path, "se/click.wav");
    EXPECT_EQ(loop.MP1[size_t(kSounds)].Movie(), audio.Tr[kSounds].Snd);
    EXPECT_TRUE(errors.empty());
  }
}

}  // namespace interfacesoundpathstest
}  // namespace
