#include "screen/ObjTxtLayer.h"

#include "screen/TextRenderingLib.h"

void ObjTxtLayer::mCLS() {
  TextRenderingLib::TSeqClear(Seq);
  TxtPtr = 0;
  TxtAutoLen = 0;
  Ena = false;
  VisTxt = false;
  TxtStay = false;
}
