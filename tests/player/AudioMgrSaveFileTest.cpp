// A whole save file made while music plays: written to disk, read back into a game whose
// tracks have moved on, and the music is heard again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "files/SaveLocal.h"
#include "player/AudioMgr.h"
#include "support/AudioGame.h"
#include "support/ScenarioAsm.h"

namespace {
namespace audiomgrsavefiletest {

constexpr int32_t kSaveFileMusic = 0;

// Whether a sample of the next `frames` frames of the mix is louder than `level`.
bool SaveFileMixLouderThan(size_t frames, int level) {
  const std::vector<int16_t> mix = testsupport::MixFrames(frames);
  return std::any_of(mix.begin(), mix.end(), [level](int16_t s) { return std::abs(int(s)) > level; });
}

class AudioMgrSaveFileTest : public testsupport::AudioGame {
 protected:
  void SetUp() override {
    AudioGame::SetUp();
    DeclareGame();
    // The scenario file the game runs, which its saves name and are placed in.
    asmb::Program().Anchor("scene.txt@").Rec(Opcodes::kNop).Into(vm.SNA.sMain());
  }
  SaveLocal& save = *ram.SAVE;
};

TEST_F(AudioMgrSaveFileTest, ASaveFileMadeDuringTheMusicRestartsItWhenLoaded) {
  ASSERT_EQ(audio.Load(kSaveFileMusic, "bgm/theme.mp3"), "");
  audio.Tr[kSaveFileMusic].cFIn = 0;
  audio.Play(kSaveFileMusic);
  testsupport::MixFrames(1500);
  ASSERT_EQ(save.SaveMemToBuf(), "");
  const platform::FolderItem file(root.Path() / "music.sav");
  ASSERT_TRUE(save.SaveBufToFile(file));

  // The game goes on to other music, which ends; then the user loads the file.
  ASSERT_EQ(audio.Load(kSaveFileMusic, "bgm/other.mp3"), "");
  audio.ClearAll();
  EXPECT_FALSE(audio.Playing(kSaveFileMusic));
  EXPECT_FALSE(SaveFileMixLouderThan(1000, 0));

  ASSERT_TRUE(save.LoadFileToBuf(file));
  ASSERT_EQ(save.LoadBufToMem(false), "");
  ASSERT_TRUE(audio.Tr[kSaveFileMusic].Snd);
  EXPECT_EQ(audio.Tr[kSaveFileMusic].Snd->path, "bgm/theme.mp3");
  EXPECT_TRUE(audio.Playing(kSaveFileMusic));
  EXPECT_EQ(audio.GetPosition(kSaveFileMusic), 0);  // from the start
  EXPECT_TRUE(SaveFileMixLouderThan(1000, 1000));
}

}  // namespace audiomgrsavefiletest
}  // namespace
