/*
 * Builds the layers tab's lists, labels and preview canvases, routes the lists' events to the
 * handlers, and writes the detail area for them. The handlers pass label text through
 * SetStaticText2 and pictures through Preview, which scales them, and then ShowPreviews, which
 * puts them on the canvases. SourceText supplies the wording for a picture's source.
 */
#include "ide/IDELayersTab.h"

#include "screen/PictureLib.h"

namespace {

constexpr const char* kLayersTabEol = "\n";

// A control's place in window pixels.
platform::DialogWindow::Place LayersTabPlace(int left, int top, int width, int height) {
  return platform::DialogWindow::Place{left, top, width, height};
}

}  // namespace

IDELayersTab::IDELayersTab(platform::DialogWindow& window, int page) : window_(window) {
  platform::DialogTextStyle small;
  small.points = 10;
  small.multiLine = true;
  small.data = true;
  platform::DialogTextStyle line;
  line.data = true;
  text2_[4] = window_.AddLabel(LayersTabPlace(220, 305, 160, 36), "", small, page);
  text2_[2] = window_.AddLabel(LayersTabPlace(390, 105, 160, 365), "", small, page);
  text2_[1] = window_.AddLabel(LayersTabPlace(220, 105, 160, 64), "", small, page);
  text2_[0] = window_.AddLabel(LayersTabPlace(220, 75, 330, 22), "", line, page);
  window_.AddCanvas(LayersTabPlace(218, 348, 164, 124), Canvas1[1], page);
  window_.AddCanvas(LayersTabPlace(218, 175, 164, 124), Canvas1[0], page);
  window_.AddTreeList(LayersTabPlace(8, 75, 200, 50), ListMes, page);
  // The layer list grows with the window's height.
  window_.Anchor(window_.AddTreeList(LayersTabPlace(8, 132, 200, 340), ListLy, page), true, true,
                 false, true);
  // The first column takes the whole width, so the layer number and frame mark in columns 1 and 2
  // stay out of sight; IDELayer reads them from there.
  ListLy.SetColumnWidths("100%");

  ListMes.RowSelected = [this](int32_t layer, int32_t frame) { ListMes_RowSelected(layer, frame); };
  ListMes.Unselected = [this] { ListMes_Unselected(); };
  ListLy.RowSelected = [this](int32_t layer, int32_t frame) { ListLy_RowSelected(layer, frame); };
  ListLy.LayerSelected = [this](int32_t layer) { ListLy_LayerSelected(layer); };
  ListLy.Unselected = [this] { ListLy_Unselected(); };
  // Has to be set before RefreshLayers runs, since that opens the folders and relies on this
  // handler to fill them.
  ListLy.ExpandRow = [this](int row) { ListLy_ExpandRow(row); };
  ListLy.DoubleClick = [this] { ListLy_DoubleClick(); };
}

std::string IDELayersTab::StaticText2(int index) const {
  // Index 3 lies within the array but has no label; its id stays -1, so it reads as empty text.
  if (index < 0 || index >= int(text2_.size()) || text2_[size_t(index)] < 0) return {};
  return window_.Text(text2_[size_t(index)]);
}

void IDELayersTab::SetStaticText2(int index, std::string_view text) {
  if (index < 0 || index >= int(text2_.size()) || text2_[size_t(index)] < 0) return;
  window_.SetText(text2_[size_t(index)], text);
}

platform::Picture IDELayersTab::Preview(const platform::Picture* picture, int canvas) const {
  if (!picture) return {};
  const IDECanvas& c = Canvas1[size_t(canvas)];
  // Two pixels are left free on each side, matching the offset at which the canvas draws: 164 by
  // 124 leaves 160 by 120.
  return PictureLib::PictResize(*picture, c.Width() - 4, c.Height() - 4);
}

void IDELayersTab::ShowPreviews(platform::Picture picture, platform::Picture mask) {
  // Both canvases are replaced on every call, so a null picture clears what the row before had
  // left there.
  Canvas1[0].GWorld = std::move(picture);
  Canvas1[1].GWorld = std::move(mask);
  Canvas1[0].Refresh();
  Canvas1[1].Refresh();
}

void IDELayersTab::ClearDetail() {
  for (int index : {0, 1, 2, 4}) SetStaticText2(index, "");
  ShowPreviews({}, {});
}

// The caller writes the opening bracket, as in "True Image(", and this text closes it: "n:sky"
// gives "Norm)=" and, on the next line, "sky".
std::string IDELayersTab::SourceText(std::string_view source) {
  const std::string eol = kLayersTabEol;
  if (source.empty()) return ")=" + eol + "Nil" + eol;
  const std::string_view prefix = source.substr(0, 2);
  const char* kind = prefix == "f:"   ? "Fill"
                     : prefix == "n:" ? "Norm"
                     : prefix == "m:" ? "Mask"
                                      : nullptr;
  // A source without a known prefix is shown whole. The backslashes keep the question marks before
  // the bracket from being read as a trigraph, which would turn them into "]".
  if (!kind) return "?\?\?\?)=" + eol + std::string(source) + eol;
  return kind + (")=" + eol) + std::string(source.substr(2)) + eol;
}
