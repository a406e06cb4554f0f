// What the layers tab's detail area shows for the row selected last.

#include <cmath>

#include "app/Globals.h"
#include "ide/IDELayersTab.h"
#include "lib/StringLib.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/OffScreenLib.h"
#include "screen/ScreenMgr.h"

namespace {

constexpr const char* kDetailEol = "\n";

const ObjLayer* DetailLayer(int32_t layer) {
  const ScreenMgr* screen = Globals::SCR;
  if (!screen || layer < 0 || size_t(layer) >= screen->Lay.size()) return nullptr;
  return &screen->Lay[size_t(layer)];
}

// The preview, drawn over black, as the layer's opacity shows it: frames hold no opacity of
// their own, the screen folds it in as it draws them.
platform::Picture Faded(platform::Picture preview, int32_t opacity) {
  if (preview.IsNull() || opacity <= 0) return preview;
  platform::Picture shown = BraskPlugWrapper::BPNew(preview.Width(), preview.Height(), {0, 0, 0});
  BraskPlugWrapper::BPDraw(shown, preview, 0, 0, preview.Width(), preview.Height(), 0, 0, opacity);
  return shown;
}

}  // namespace

void IDELayersTab::ListMes_RowSelected(int32_t, int32_t) {
  // The row's own place tells the window: the rows run from the highest index down.
  const ScreenMgr* screen = Globals::SCR;
  const int row = ListMes.Selected();
  if (!screen || row < 0) return;
  const int n = int(screen->LT.size()) - 1 - row;
  if (n < 0) return;
  const ObjTxtLayer& w = screen->LT[size_t(n)];
  const std::string eol = kDetailEol;
  const std::string info = std::string(n == 1 ? "<<MesHead>>" : "<<MesBody>>") + eol +
                           "Width,Height = " + StringLib::StrInt(w.Width()) + "," +
                           StringLib::StrInt(w.Height()) + eol;
  SetStaticText2(1, info);
  SetStaticText2(2, w.Profile() + eol);
  SetStaticText2(4, "");
  ShowPreviews(Preview(w.Frame.pAll.IsNull() ? nullptr : &w.Frame.pAll, 0), {});
}

void IDELayersTab::ListMes_Unselected() { ClearDetail(); }

void IDELayersTab::ListLy_LayerSelected(int32_t layer) {
  const ObjLayer* l = DetailLayer(layer);
  if (!l) return;
  const std::string eol = kDetailEol;
  const double kilobytes = double(OffScreenLib::GetImgSeqMem(l->Img.Pct)) / 1024.0;
  std::string heading = "レイヤー " + StringLib::StrInt(layer);
  if (layer == Globals::SCR->ActLay) heading += " (*Active)";
  heading += " / " + StringLib::StrInt(l->Img.iMax() + 1) + " Images (" +
             StringLib::StrGrouped(kilobytes) + "K)";
  SetStaticText2(0, heading);
  SetStaticText2(1, "");
  SetStaticText2(2, l->Profile() + eol + l->An.Profile() + eol + l->Ar.Profile() + eol);
  SetStaticText2(4, "");
  ShowPreviews(Faded(Preview(l->Img.GetPic(), 0), l->Img.Opa), {});
}

void IDELayersTab::ListLy_RowSelected(int32_t layer, int32_t frame) {
  const ObjLayer* l = DetailLayer(layer);
  if (!l) return;
  const std::string eol = kDetailEol;
  // A row may outlive its frame when the game changed the layer since the refresh: it then
  // shows as a layer without frames.
  if (frame < 0 || frame > l->Img.iMax()) {
    SetStaticText2(1, "Nil" + eol);
    SetStaticText2(4, "");
    ShowPreviews({}, {});
    return;
  }
  const PictureEx& f = l->Img.Pct[size_t(frame)];
  const std::string info = "Width,Height = " + StringLib::StrInt(f.pRaw.Width()) + "," +
                           StringLib::StrInt(f.pRaw.Height()) + eol + eol + "True Image(" +
                           SourceText(f.fRaw);
  SetStaticText2(1, info);
  SetStaticText2(4, "Mask Image(" + SourceText(f.fAch) + eol);
  ShowPreviews(Preview(&f.pRaw, 0), Preview(f.pAch.IsNull() ? nullptr : &f.pAch, 1));
}

void IDELayersTab::ListLy_Unselected() { ClearDetail(); }
