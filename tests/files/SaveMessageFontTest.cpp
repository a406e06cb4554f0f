// A load leaves the message font as a new game has it. A new game names a font that this
// machine does not have; the page it shows again after a load of its save is drawn to the same
// pixels, and a save made after the load is the file the same state gives without one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "files/PrText.h"
#include "files/SaveLocal.h"
#include "lib/FontsLib.h"
#include "lib/MemoryBlock.h"
#include "screen/TextRenderingLib.h"
#include "support/ScreenGame.h"
#include "support/TempDir.h"

namespace {
namespace savemessagefonttest {

using testsupport::TempDir;

// Every pixel of the picture, row by row.
std::vector<uint32_t> Pixels(const platform::Picture& p) {
  std::vector<uint32_t> out;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) out.push_back(p.Pixel(x, y));
  }
  return out;
}

// Where two save bodies differ, their date (year, month, day, hour, minute, second) aside:
// "" when nowhere, else the sizes and the first offset that differs.
std::string UndatedDifference(const std::string& a, const std::string& b) {
  for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
    const bool date = k >= 2 && k < SaveLocal::kDateBlock;
    if (!date && a[k] != b[k]) {
      return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
             ", first at " + std::to_string(k);
    }
  }
  return a.size() == b.size() ? "" : "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

class SaveMessageFontTest : public testsupport::ScreenGame {
 protected:
  void SetUp() override {
    ScreenGame::SetUp();
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
    ASSERT_EQ(FontsLib::InitFontsLib(), "");
    // The thumbnail shows the message too, so that it holds the page's pixels.
    ram.SaveSet->ThumbMes = true;
    ram.SaveSet->ThumbW = kScreenW / 2;
    ram.SaveSet->ThumbH = kScreenH / 2;
  }
  void TearDown() override {
    FontsLib::CloseFontsLib();
    ScreenGame::TearDown();
  }

  // The page at the save point, laid out and shown whole in a framed window over a plain
  // screen, as the presentation shows it; the composed screen is handed back.
  std::vector<uint32_t> ShowPage() {
    ObjTxtLayer& body = screen.LT[0];
    body.EzBGFile = "f:300,90";
    body.EzBGColor = {20, 20, 60};
    EXPECT_EQ(body.mNew(), "");
    body.Left = 10;
    body.Top = 140;
    TextRenderingLib::TSeqApd(body.Seq, body.CSS, "森の奥で、Velkorは待っていた。");
    body.Ena = true;
    screen.MesCalcPos();
    body.TxtPtr = TextRenderingLib::TSeqGetLen(&body.Seq);
    body.VisTxt = body.Vis = true;
    screen.RefLay(0, 0, kScreenW, kScreenH);
    screen.RefTxt(Globals::MGW, true);
    return Pixels(Globals::MGW);
  }

  std::string Save() {
    EXPECT_EQ(ram.SAVE->SaveMemToBuf(), "");
    return ram.SAVE->BufSave;
  }
  std::string Load(const std::string& body) {
    ram.SAVE->BufLoad = MemoryBlock::FromBytes(body);
    return ram.SAVE->LoadBufToMem(false);
  }

  TempDir dir;
};

TEST_F(SaveMessageFontTest, APageShownAgainAfterALoadIsDrawnAsBefore) {
  ASSERT_EQ(ram.TEXT->GetFont(), PrText::kDefaultFont) << "a new game";
  // A game as it runs: its click-wait cursor made, its tracks cleared (as a load that finds
  // no sound to reload leaves them).
  ASSERT_EQ(screen.Cur.Construct(screen.LT[0].CSS.fSize), "");
  audio.ClearAll();
  const std::vector<uint32_t> before = ShowPage();
  const std::string saved = Save();
  ASSERT_EQ(Load(saved), "");
  EXPECT_EQ(ram.TEXT->GetFont(), PrText::kDefaultFont) << "the name is kept as stored";
  const std::vector<uint32_t> after = ShowPage();
  size_t differing = 0;
  for (size_t k = 0; k < before.size() && k < after.size(); ++k) differing += before[k] != after[k];
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(differing, 0u) << "pixels drawn otherwise after the load";

  // The same state saved after the load is the same file, but for its date; the thumbnail
  // with the page's pixels included.
  EXPECT_EQ(UndatedDifference(Save(), saved), "");
  EXPECT_TRUE(errors.empty());
}

}  // namespace savemessagefonttest
}  // namespace
