/*
 * Checks the layers tab of the development window against frames made in memory and placed
 * straight into the compositor's layers. A refresh refills two lists, one of layers with their
 * frames and one of message windows. Selecting a row raises the list's events, whose handlers
 * write the description texts and the preview canvases. The handlers read the layers as they stand
 * at that moment, so frames changed after a refresh show up at the next selection, while the rows
 * stay as the refresh left them. Some cases call a handler directly, without going through a list
 * row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ide/IDELayersTab.h"
#include "platform/DialogWindow.h"
#include "screen/ScreenMgr.h"
#include "support/GameFixture.h"

namespace {

using platform::Color;
using platform::Picture;

constexpr Color kGrey{128, 128, 128};

// Builds a frame without loading a file: the names are only labels, and the pictures are blank
// ones of the given size. A mask picture exists only if a mask is named, and `composite` adds a
// third picture. Each counts towards the heading's memory at 4 bytes a pixel, so a masked 10 x 10
// frame takes 2 * 400 = 800 bytes.
PictureEx Frame(int w, int h, const std::string& raw, const std::string& mask = "",
                bool composite = false) {
  PictureEx f;
  f.pRaw = Picture::Create(w, h, kGrey);
  f.fRaw = raw;
  f.fAch = mask;
  if (!mask.empty()) f.pAch = Picture::Create(w, h, Color{255, 255, 255});
  if (composite) f.pAll = Picture::Create(w, h, kGrey);
  return f;
}

// Owns a window with a tab panel and the layers tab built on it, over the screen that GameFixture
// sets up. Nothing is listed until a case calls RefreshLayers.
class LayersTab : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    page = window.AddTabPanel({0, 40, 560, 440}, {"シナリオ", "変数", "レイヤー", "音声"});
    tab = std::make_unique<IDELayersTab>(window, 2);
  }
  void TearDown() override {
    // The tab goes first, while the game state that it reads is still there.
    tab.reset();
    GameFixture::TearDown();
  }

  // A reference into the compositor's own layer: assigning to it changes what the tab will read,
  // but not the rows already listed.
  std::vector<PictureEx>& Frames(int layer) { return screen.Lay[size_t(layer)].Img.Pct; }
  // The row of the folder of the layer.
  int FolderRow(int layer) const {
    for (int r = 0; r < tab->ListLy.RowCount(); ++r) {
      // Frame rows carry their layer's number in column 1 too, so only the "f" in column 2 tells
      // the folder apart. Rows shift as folders above open or close, so a row number holds only
      // until the next such change.
      if (tab->ListLy.Cell(r, 1) == std::to_string(layer) && tab->ListLy.Cell(r, 2) == "f") return r;
    }
    return -1;
  }

  // Declared before the tab, which is built on it, so that it is also destroyed after it.
  platform::DialogWindow window{platform::DialogWindow::Kind::Document};
  int page = -1;
  std::unique_ptr<IDELayersTab> tab;
};

TEST_F(LayersTab, TheLayerListHas256FoldersFromTheTopLayerDown) {
  screen.ActLay = 7;
  Frames(200) = {Frame(4, 4, "n:a.png"), Frame(4, 4, "m:b.png", "m:b.png")};
  tab->RefreshLayers();
  const IDELayer& list = tab->ListLy;
  // 256 folders and the two frame rows of layer 200, the one folder that is open.
  ASSERT_EQ(list.RowCount(), 258);
  std::vector<std::string> folders;
  for (int r = 0; r < list.RowCount(); ++r) {
    if (list.Cell(r, 2) == "f") folders.push_back(list.Cell(r, 0));
  }
  ASSERT_EQ(folders.size(), 256u);
  EXPECT_EQ(folders.front(), "レイヤー 255");
  EXPECT_EQ(folders.back(), "レイヤー 0");
  // Folders run downwards from layer 255, so layer n stands at index 255 - n; the star marks the
  // active layer.
  EXPECT_EQ(folders[255 - 7], "レイヤー 7*");
  EXPECT_EQ(folders[255 - 8], "レイヤー 8");
  // Layer 200's frames stand directly under its folder; the other folders stay closed.
  const int at = FolderRow(200);
  EXPECT_TRUE(list.Expanded(at));
  EXPECT_FALSE(list.Expanded(FolderRow(199)));
  EXPECT_EQ(list.Cell(at + 1, 0), "n:a.png");
  EXPECT_EQ(list.Cell(at + 2, 0), "m:b.png");
  EXPECT_EQ(list.Cell(at + 2, 1), "200");
  EXPECT_EQ(list.Cell(at + 2, 2), "1");
  EXPECT_EQ(list.Depth(at + 2), 1);
  EXPECT_EQ(list.Cell(at + 3, 0), "レイヤー 199");
  // The active layer's folder is selected and described, below the open folder above it.
  EXPECT_EQ(list.Selected(), FolderRow(7));
  EXPECT_EQ(tab->StaticText2(0), "レイヤー 7 (*Active) / 0 Images (0K)");
  EXPECT_TRUE(tab->Canvas1[0].GWorld.IsNull());
}

TEST_F(LayersTab, TheHeadingCountsFramesAndTheirMemory) {
  struct Case {
    std::vector<PictureEx> frames;
    std::string heading;
  };
  const std::vector<Case> cases = {
      {{}, "レイヤー 3 / 0 Images (0K)"},
      {{Frame(640, 480, "n:bg.png")}, "レイヤー 3 / 1 Images (1,200K)"},
      {{Frame(10, 10, "m:s.png", "m:s.png")}, "レイヤー 3 / 1 Images (1K)"},  // 800 bytes
      {{Frame(640, 480, "m:a.png", "m:a.png", true), Frame(640, 480, "n:b.png")},
       "レイヤー 3 / 2 Images (4,800K)"},
      {{Frame(1000, 1000, "n:a.png"), Frame(1000, 1000, "n:b.png")},
       "レイヤー 3 / 2 Images (7,813K)"},  // 7,812.5 rounds up
  };
  for (const Case& c : cases) {
    // No refresh is needed here: the handler counts the frames from the layer itself, not from the
    // list's rows.
    Frames(3) = c.frames;
    tab->ListLy_LayerSelected(3);
    EXPECT_EQ(tab->StaticText2(0), c.heading);
  }
  // Layer 3 still holds the two frames of the last case, so only the active mark differs.
  screen.ActLay = 3;
  tab->ListLy_LayerSelected(3);
  EXPECT_EQ(tab->StaticText2(0), "レイヤー 3 (*Active) / 2 Images (7,813K)");
}

TEST_F(LayersTab, SelectingALayerShowsItsProfilesAndShownFrame) {
  Frames(4) = {Frame(640, 480, "n:bg.png")};
  screen.Lay[4].Img.Idx = 0;
  tab->RefreshLayers();
  tab->ListLy.ClickRow(FolderRow(4));
  const ObjLayer& l = screen.Lay[4];
  EXPECT_EQ(tab->StaticText2(2),
            l.Profile() + "\n" + l.An.Profile() + "\n" + l.Ar.Profile() + "\n");
  EXPECT_EQ(tab->StaticText2(2).substr(tab->StaticText2(2).size() - 2), "\n\n");
  EXPECT_EQ(tab->StaticText2(1), "");
  EXPECT_EQ(tab->StaticText2(4), "");
  // The preview fits the canvas less 4 pixels each way: 160 x 120.
  EXPECT_EQ(tab->Canvas1[0].GWorld.Width(), 160);
  EXPECT_EQ(tab->Canvas1[0].GWorld.Height(), 120);
  EXPECT_TRUE(tab->Canvas1[1].GWorld.IsNull());
  // The picture stands at 2,2 in the canvas, so this is its first pixel.
  EXPECT_EQ(tab->Canvas1[0].Shown().Pixel(2, 2), 0xFF808080u);
}

// Frames hold no opacity; the preview of a faded layer shows it as the screen does, over black.
TEST_F(LayersTab, ALayersPreviewShowsItsOpacity) {
  Frames(4) = {Frame(640, 480, "n:bg.png")};
  screen.Lay[4].Img.Idx = 0;
  screen.Lay[4].Img.Opa = 128;
  tab->RefreshLayers();
  tab->ListLy.ClickRow(FolderRow(4));
  EXPECT_EQ(tab->Canvas1[0].GWorld.Width(), 160);
  // 128 * 127 / 255 is 63.75, which rounds to 64, or 0x40 in each channel.
  EXPECT_EQ(tab->Canvas1[0].GWorld.Pixel(0, 0), 0xFF404040u) << "grey 128 at 127 / 255";
}

TEST_F(LayersTab, SourcesAreDescribedByTheirFirstTwoCharacters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ")=\nNil\n"},
      {"f:&HFF0000", "Fill)=\n&HFF0000\n"},
      {"n:bg.png", "Norm)=\nbg.png\n"},
      {"m:chara/a.png", "Mask)=\nchara/a.png\n"},
      {"x:odd.png", "?\?\?\?)=\nx:odd.png\n"},
      {"N:bg.png", "?\?\?\?)=\nN:bg.png\n"},
      {"f", "?\?\?\?)=\nf\n"},
  };
  for (const auto& [source, text] : cases) EXPECT_EQ(IDELayersTab::SourceText(source), text) << source;
}

TEST_F(LayersTab, AFrameRowShowsItsPictureAndMask) {
  Frames(5) = {Frame(640, 480, "n:bg.png"), Frame(40, 20, "m:ch.png", "m:ch.png")};
  tab->RefreshLayers();
  const int folder = FolderRow(5);
  tab->ListLy.ClickRow(folder + 1);
  // 1,200K for the first frame and 2 * 40 * 20 * 4 = 6,400 bytes, or 6.25K, for the second and its
  // mask.
  EXPECT_EQ(tab->StaticText2(0), "レイヤー 5 / 2 Images (1,206K)");
  EXPECT_EQ(tab->StaticText2(1), "Width,Height = 640,480\n\nTrue Image(Norm)=\nbg.png\n");
  EXPECT_EQ(tab->StaticText2(4), "Mask Image()=\nNil\n\n");
  EXPECT_EQ(tab->Canvas1[0].GWorld.Width(), 160);
  EXPECT_TRUE(tab->Canvas1[1].GWorld.IsNull());
  tab->ListLy.ClickRow(folder + 2);
  EXPECT_EQ(tab->StaticText2(1), "Width,Height = 40,20\n\nTrue Image(Mask)=\nch.png\n");
  EXPECT_EQ(tab->StaticText2(4), "Mask Image(Mask)=\nch.png\n\n");
  EXPECT_EQ(tab->Canvas1[0].GWorld.Width(), 40);  // never enlarged
  EXPECT_EQ(tab->Canvas1[1].GWorld.Height(), 20);
  // The same layer's folder raises nothing: the frame stays described.
  tab->ListLy.ClickRow(folder);
  EXPECT_EQ(tab->StaticText2(4), "Mask Image(Mask)=\nch.png\n\n");
  // Row -1 clears the selection, which blanks the texts and the preview.
  tab->ListLy.ClickRow(-1);
  for (int index : {0, 1, 2, 4}) EXPECT_EQ(tab->StaticText2(index), "") << index;
  EXPECT_TRUE(tab->Canvas1[0].GWorld.IsNull());
}

TEST_F(LayersTab, AFrameRowThatOutlivedItsFrameShowsNil) {
  Frames(6) = {Frame(8, 8, "n:a.png"), Frame(8, 8, "n:b.png")};
  tab->RefreshLayers();
  const int folder = FolderRow(6);
  // The list is not refreshed, so its second row still names frame 1 of a layer that now has only
  // frame 0. The handler has to check the number against the layer's present count.
  Frames(6).pop_back();
  tab->ListLy.ClickRow(folder + 2);
  EXPECT_EQ(tab->StaticText2(1), "Nil\n");
  EXPECT_EQ(tab->StaticText2(4), "");
  EXPECT_TRUE(tab->Canvas1[0].GWorld.IsNull());
  Frames(6).clear();
  tab->ListLy.ClickRow(folder + 1);
  EXPECT_EQ(tab->StaticText2(1), "Nil\n");
}

TEST_F(LayersTab, ADoubleClickOpensAndClosesTheSelectedFolder) {
  Frames(9) = {Frame(8, 8, "n:a.png")};
  tab->RefreshLayers();
  IDELayer& list = tab->ListLy;
  ASSERT_EQ(list.RowCount(), 257);
  list.ClickRow(-1);
  tab->ListLy_DoubleClick();  // nothing selected: nothing happens
  EXPECT_EQ(list.RowCount(), 257);
  // The refresh had opened this folder because it has a frame, so the first double click closes it
  // and takes its row away.
  list.DoubleClickRow(FolderRow(9));
  EXPECT_FALSE(list.Expanded(FolderRow(9)));
  EXPECT_EQ(list.RowCount(), 256);
  // The frames are read again when the folder opens, as they are now.
  Frames(9).push_back(Frame(8, 8, "f:&H00FF00"));
  list.DoubleClickRow(FolderRow(9));
  EXPECT_EQ(list.RowCount(), 258);
  EXPECT_EQ(list.Cell(FolderRow(9) + 2, 0), "f:&H00FF00");
  // A frame row has nothing to open; a folder without frames opens empty.
  list.DoubleClickRow(FolderRow(9) + 1);
  EXPECT_EQ(list.RowCount(), 258);
  list.DoubleClickRow(FolderRow(10));
  EXPECT_TRUE(list.Expanded(FolderRow(10)));
  EXPECT_EQ(list.RowCount(), 258);
}

TEST_F(LayersTab, TheMessageWindowListShowsTheNameWindowAboveTheBody) {
  ObjTxtLayer& name = screen.LT[1];
  name.Frame.pAll = Picture::Create(320, 60, kGrey);
  name.Frame.fRaw = "name.png";
  name.Left = 12;
  // An empty frame gives the body window no file name, a size of 0,0 and no preview.
  screen.LT[0].Frame = PictureEx();
  Frames(2) = {Frame(8, 8, "n:a.png")};
  tab->RefreshLayers();
  const IDELayer& list = tab->ListMes;
  ASSERT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.Cell(0, 0), "M1");
  EXPECT_EQ(list.Cell(0, 1), "name.png");
  EXPECT_EQ(list.Cell(1, 0), "M0");
  EXPECT_EQ(list.Cell(1, 1), "");
  EXPECT_EQ(list.Selected(), -1);
  // After a layer, a window: the layer's heading stays, the rest describes the window.
  tab->ListLy.ClickRow(FolderRow(2) + 1);
  const std::string heading = tab->StaticText2(0);
  tab->ListMes.ClickRow(0);
  EXPECT_EQ(tab->StaticText2(0), heading);
  EXPECT_EQ(tab->StaticText2(1), "<<MesHead>>\nWidth,Height = 320,60\n");
  EXPECT_EQ(tab->StaticText2(2), name.Profile() + "\n");
  EXPECT_EQ(tab->StaticText2(4), "");
  EXPECT_EQ(tab->Canvas1[0].GWorld.Width(), 160);
  EXPECT_EQ(tab->Canvas1[0].GWorld.Height(), 30);
  EXPECT_TRUE(tab->Canvas1[1].GWorld.IsNull());
  tab->ListMes.ClickRow(1);
  EXPECT_EQ(tab->StaticText2(1), "<<MesBody>>\nWidth,Height = 0,0\n");
  EXPECT_TRUE(tab->Canvas1[0].GWorld.IsNull());
  tab->ListMes.ClickRow(-1);
  for (int index : {0, 1, 2, 4}) EXPECT_EQ(tab->StaticText2(index), "") << index;
}

TEST_F(LayersTab, ARefreshRaisesNothingWhileTheListsAreRefilled) {
  screen.ActLay = 4;
  tab->RefreshLayers();
  ASSERT_EQ(tab->ListLy.LastSelected, 4);
  // The author clears the description; a refresh finds layer 4 already remembered and so
  // leaves the area as it is.
  tab->ListMes.ClickRow(0);
  tab->RefreshLayers();
  EXPECT_EQ(tab->StaticText2(1).rfind("<<MesHead>>", 0), 0u);
  // The window list lost its selection without the event that a click on no row raises, which
  // would have blanked the text checked above.
  EXPECT_EQ(tab->ListMes.Selected(), -1);
  EXPECT_EQ(tab->ListLy.Selected(), FolderRow(4));
  // Another active layer is described at once.
  screen.ActLay = 0;
  tab->RefreshLayers();
  EXPECT_EQ(tab->StaticText2(0), "レイヤー 0 (*Active) / 0 Images (0K)");
  // No layer has frames here, so the rows are the folders alone and layer 0 is the last of 256.
  EXPECT_EQ(tab->ListLy.Selected(), 255);
}

TEST_F(LayersTab, WithoutACompositorTheListsStayEmpty) {
  Globals::SCR = nullptr;
  tab->RefreshLayers();
  EXPECT_EQ(tab->ListLy.RowCount(), 0);
  EXPECT_EQ(tab->ListMes.RowCount(), 0);
  // With no rows to click, the handlers are called directly; each must return without touching the
  // missing compositor.
  tab->ListLy_LayerSelected(3);
  tab->ListLy_RowSelected(3, 0);
  tab->ListMes_RowSelected(0, 0);
  EXPECT_EQ(tab->StaticText2(0), "");
}

}  // namespace
