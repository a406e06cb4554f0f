// The load buffer (the preview that the game's own load and save screens read a save into)
// across a save: after a load, of the same run or at the next start, it holds the save it
// held when the loaded save was made, read again, as the play had it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "GameForms.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"

namespace {
namespace loadpreviewsavetest {

using Lines = std::vector<std::string>;

// The buffer reads the first save before the page that the second save resumes at; after that
// save it reads a save that is not there, so that only a load can bring the first one back.
constexpr std::string_view kScenario =
    "VlkrUTF8\n"
    "はじまり。\n"
    "*save = 最初のセーブ\n"
    "*savelocal = first\n"
    "*loadbuffer = first\n"
    "バッファを読んだ頁。\n"
    "*savelocal = kept\n"
    "*loadbuffer = nosuch\n"
    "セーブの後の頁。\n";
constexpr int kTurns = 8;
constexpr int kFramesPerDisplay = 48;

class LoadPreviewSaveTest : public manualplay::FormTest {
 protected:
  // What &loadbuffer.status and &loadbuffer.txt give.
  std::string Preview() {
    const SaveBuffer& preview = game.Game().Memory().SAVE->LBuf;
    return (preview.Status ? "status 1, " : "status 0, ") + preview.Com;
  }
};

TEST_P(LoadPreviewSaveTest, ALoadGivesBackTheSaveTheBufferHeldAtTheSave) {
  ASSERT_EQ(Start("the load buffer across a save", kScenario), "");
  game.Play(kTurns, kFramesPerDisplay);
  ASSERT_EQ(Preview(), "status 0, ") << "the buffer read a save that is not there";

  ASSERT_TRUE(game.Load("kept"));
  EXPECT_EQ(Preview(), "status 1, 最初のセーブ") << "a load of the same run";

  ASSERT_EQ(game.Restart(), "");
  ASSERT_EQ(Preview(), "status 0, ");
  ASSERT_TRUE(game.Load("kept"));
  EXPECT_EQ(Preview(), "status 1, 最初のセーブ") << "a load at the next start";
  EXPECT_EQ(game.Messages(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Forms, LoadPreviewSaveTest, manualplay::BothForms(), manualplay::FormName);

}  // namespace loadpreviewsavetest
}  // namespace
