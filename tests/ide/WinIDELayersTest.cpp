/*
 * Checks that the layers tab shows the layers as they were when the window opened or was last
 * refreshed. The fixture puts pictures straight into the screen's layers; the test then changes
 * them behind the open window and presses refresh, comparing rows, selection and caption.
 */
#include <gtest/gtest.h>

#include "IDEFixture.h"
#include "ide/WinIDE.h"
#include "screen/ScreenMgr.h"

namespace {

class WinIDELayers : public idetest::IDEFixture {
 protected:
  void AddFrame(int layer, const std::string& source) {
    PictureEx f;
    f.pRaw = platform::Picture::Create(32, 24, platform::Color{1, 2, 3});
    f.fRaw = source;
    screen.Lay[size_t(layer)].Img.Pct.push_back(f);
  }
};

TEST_F(WinIDELayers, OpeningAndRefreshingTakeASnapshotOfTheLayers) {
  screen.ActLay = 12;
  AddFrame(12, "n:bg.png");
  WinIDE& ide = OpenIDE();
  ASSERT_TRUE(ide.Layers);
  IDELayersTab& tab = *ide.Layers;
  EXPECT_EQ(tab.ListLy.RowCount(), 257);
  EXPECT_EQ(Column(tab.ListMes, 0), (std::vector<std::string>{"M1", "M0"}));
  EXPECT_EQ(tab.ListLy.Cell(tab.ListLy.Selected(), 0), "レイヤー 12*");
  // The 3K is the one picture at four bytes a pixel: 32 * 24 * 4 = 3072 bytes.
  EXPECT_EQ(tab.StaticText2(0), "レイヤー 12 (*Active) / 1 Images (3K)");
  // The game goes on; the snapshot stays until the author refreshes.
  AddFrame(30, "m:ch.png");
  screen.ActLay = 30;
  // The mark * is part of the row's text, so layer 30 is not found under this label while the
  // snapshot still has 12 as the active layer.
  EXPECT_EQ(RowOf(tab.ListLy, "レイヤー 30*"), -1);
  ide.BevelButton1_Action(WinIDE::kRefresh);
  const int folder = RowOf(tab.ListLy, "レイヤー 30*");
  ASSERT_GE(folder, 0);
  EXPECT_EQ(tab.ListLy.Cell(folder + 1, 0), "m:ch.png");
  EXPECT_EQ(tab.ListLy.Selected(), folder);
  EXPECT_EQ(tab.StaticText2(0), "レイヤー 30 (*Active) / 1 Images (3K)");
}

}  // namespace
