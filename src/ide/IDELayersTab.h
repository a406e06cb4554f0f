#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ide/IDECanvas.h"
#include "ide/IDELayer.h"
#include "platform/DialogWindow.h"
#include "platform/Picture.h"

// The layers tab of the development window: the message windows (ListMes), the 256 layers with
// their frames (ListLy) and, to their right, texts and two previews that describe the row
// selected last. It shows a snapshot of the screen compositor taken by RefreshLayers; each
// selection reads the compositor as it is then. Nothing here changes the game.
class IDELayersTab {
 public:
  // The tab's controls, placed in window pixels on the given page of the window's tab panel.
  IDELayersTab(platform::DialogWindow& window, int page);
  IDELayersTab(const IDELayersTab&) = delete;
  IDELayersTab& operator=(const IDELayersTab&) = delete;

  // Refills both lists (hidden meanwhile) and selects the active layer's folder.
  void RefreshLayers();

  // -- Handlers of the lists' events --
  void ListMes_RowSelected(int32_t layer, int32_t frame);
  void ListMes_Unselected();
  // Adds the frames of the folder's layer under it.
  void ListLy_ExpandRow(int row);
  // Opens a closed folder, closes an open one.
  void ListLy_DoubleClick();
  void ListLy_LayerSelected(int32_t layer);
  void ListLy_RowSelected(int32_t layer, int32_t frame);
  void ListLy_Unselected();

  // The text of the detail label with this index (0, 1, 2 or 4); "" for another.
  std::string StaticText2(int index) const;
  // The description of a picture's source: its kind, ")=", then the name or "Nil", each line
  // ended.
  static std::string SourceText(std::string_view source);

  IDELayer ListMes{2};
  IDELayer ListLy{3};
  // 0 the picture preview, 1 the mask preview.
  std::array<IDECanvas, 2> Canvas1{IDECanvas(164, 124), IDECanvas(164, 124)};

 private:
  void SetStaticText2(int index, std::string_view text);
  // The picture scaled to fit the canvas inside its frame; null for none.
  platform::Picture Preview(const platform::Picture* picture, int canvas) const;
  void ShowPreviews(platform::Picture picture, platform::Picture mask);
  void ClearDetail();

  platform::DialogWindow& window_;
  // The ids of the labels StaticText2(0..4); member 3 does not exist.
  std::array<int, 5> text2_{-1, -1, -1, -1, -1};
};
