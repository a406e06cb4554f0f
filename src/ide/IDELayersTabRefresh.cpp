// The layers tab's snapshot: both lists refilled, and the folders of the layer list opened.

#include "app/Globals.h"
#include "ide/IDELayersTab.h"
#include "lib/StringLib.h"
#include "screen/ScreenMgr.h"

// Hiding the lists comes first because a hidden IDELayer ignores changes of selection; otherwise
// emptying them could clear the detail area and forget the last layer.
void IDELayersTab::RefreshLayers() {
  const ScreenMgr* screen = Globals::SCR;
  ListLy.SetVisible(false);
  ListMes.SetVisible(false);
  ListMes.RemoveAllRows();
  ListMes.SetSelected(-1);
  const int windows = screen ? int(screen->LT.size()) : 0;
  // The highest index comes first, and ListMes_RowSelected turns the row back into an index by
  // that order: of two windows, row 0 is M1 and row 1 is M0.
  for (int n = windows - 1; n >= 0; --n) {
    ListMes.AddRow("M" + StringLib::StrInt(n));
    ListMes.SetCell(ListMes.LastIndex(), 1, screen->LT[size_t(n)].Frame.fRaw);
  }
  ListLy.RemoveAllRows();
  ListLy.SetSelected(-1);
  int activeRow = -1;
  const int layers = screen ? int(screen->Lay.size()) : 0;
  for (int n = layers - 1; n >= 0; --n) {
    const bool active = n == screen->ActLay;
    ListLy.AddFolder("レイヤー " + StringLib::StrInt(n) + (active ? "*" : ""));
    const int row = ListLy.LastIndex();
    // The row stays right while the loop goes on, since the frames and the later folders are added
    // below it.
    if (active) activeRow = row;
    ListLy.SetCell(row, 1, StringLib::StrInt(n));
    ListLy.SetCell(row, 2, "f");
    // Open at once, so that the frames stand under their folder before the next one.
    if (screen->Lay[size_t(n)].Img.iMax() >= 0) ListLy.SetExpanded(row, true);
  }
  ListMes.SetVisible(true);
  ListLy.SetVisible(true);
  // Selected only once the list is visible again, or OnChange would return early and report no
  // layer. Without an active layer this is -1.
  ListLy.SetSelected(activeRow);
}

void IDELayersTab::ListLy_ExpandRow(int row) {
  if (row < 0) return;
  const ScreenMgr* screen = Globals::SCR;
  // The number is read from the row's own cell because opened folders push later rows down, so a
  // row's position doesn't tell its layer.
  const int32_t layer = StringLib::ValInt(ListLy.Cell(row, 1));
  if (!screen || layer < 0 || size_t(layer) >= screen->Lay.size()) return;
  const ImageSequence& frames = screen->Lay[size_t(layer)].Img;
  // iMax is the last frame's index, -1 for a layer without frames, which then gets no rows.
  for (int32_t i = 0; i <= frames.iMax(); ++i) {
    ListLy.AddRow(frames.Pct[size_t(i)].fRaw);
    ListLy.SetCell(ListLy.LastIndex(), 1, StringLib::StrInt(layer));
    ListLy.SetCell(ListLy.LastIndex(), 2, StringLib::StrInt(i));
  }
}

void IDELayersTab::ListLy_DoubleClick() {
  const int row = ListLy.Selected();
  if (row >= 0) ListLy.SetExpanded(row, !ListLy.Expanded(row));
}
