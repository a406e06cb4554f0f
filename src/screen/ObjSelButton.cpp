#include "screen/ObjSelButton.h"

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "lib/FileLib.h"
#include "lib/StringLib.h"
#include "screen/PictureLib.h"

namespace {

constexpr int kRows = 4;  // normal, highlighted, pushed, disabled
constexpr std::string_view kRowNames[kRows] = {"Normal", "Over", "Push", "Disabled"};

}  // namespace

std::string ObjSelButton::Load(int32_t, std::string_view name) {
  OffBG.Clear();
  if (Globals::DSK) {
    OffBG.pRaw = Globals::DSK->OpenPct(name);
  } else {
    FileLib::LastErrorCode = 1;
  }
  if (!OffBG.pRaw.IsNull()) return "";
  return "画像メモリ確保失敗" + std::string(name) + "(Button.Load:" +
         StringLib::StrInt(FileLib::LastErrorCode) + ")";
}

std::string ObjSelButton::Construct() {
  const platform::Picture sheet = OffBG.pRaw;
  const int w = sheet.IsNull() ? 0 : sheet.Width() / 2;
  const int h = sheet.IsNull() ? 0 : sheet.Height() / kRows;
  for (int row = 0; row < kRows; ++row) {
    PictureEx& cell = States[size_t(row)];
    cell.Clear();
    cell.pRaw = sheet.Copy(0, row * h, w, h);
    cell.pAch = sheet.Copy(w, row * h, w, h);
    if (w < 1 || h < 1 || cell.pRaw.IsNull() || cell.pAch.IsNull()) {
      return "画像メモリ確保失敗(Button.Init." + std::string(kRowNames[row]) + ")";
    }
    cell.pAll = PictureLib::PictOpacity(0, cell.pRaw, cell.pAch);
  }
  OffBG.Clear();
  OffBG.pRaw = platform::Picture::Create(w, h, platform::Color());
  if (OffBG.pRaw.IsNull()) return "画像メモリ確保失敗(Button.Init.Off)";
  Ico = LpIcon();
  Ena = true;
  Vis = true;
  Status = 0;
  return "";
}
