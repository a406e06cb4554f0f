#include "screen/ScreenMgr.h"

#include "app/Globals.h"
#include "platform/Color.h"
#include "screen/TextRenderingLib.h"

ScreenMgr::ScreenMgr() {
  TextRenderingLib::CSSInitialize(CSS);
  Lay[0].BGLay = true;
  Lay[0].pTrs = false;
}

std::string ScreenMgr::Init(int32_t width, int32_t height) {
  Width = width;
  Height = height;
  GWLays = platform::Picture::Create(width, height, platform::Color());
  GWDraw = platform::Picture::Create(width, height, platform::Color());
  Globals::MGW = platform::Picture::Create(width, height, platform::Color());
  if (GWLays.IsNull() || GWDraw.IsNull() || Globals::MGW.IsNull()) return "画像メモリ確保失敗(ScreenManager.Init:GWorld)";
  return "";
}

void ScreenMgr::LsLipSync(int32_t layer, bool on) {
  if (layer == -1) {
    for (size_t i = 1; i < Lay.size(); ++i) Lay[i].An.StartLipSync(on);
  } else if (layer >= 0 && size_t(layer) < Lay.size()) {
    Lay[size_t(layer)].An.StartLipSync(on);
  }
}
