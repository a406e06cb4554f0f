#pragma once

#include <cstdint>

#include "screen/CSStext.h"
#include "screen/ImageSequence.h"
#include "screen/LpAnimation.h"
#include "screen/LpScroll.h"
#include "screen/StrctPosition.h"
#include "screen/TextSequence.h"

// One of the 256 image layers: its frames, position, text, animation and scroll.
class ObjLayer {
 public:
  bool BGLay = false;  // the background layer, layer 0: always drawn
  LpAnimation An;
  LpScroll Ar;
  bool pVis = true;
  ImageSequence Img;
  StrctPosition Pos;
  CSStext CSS;
  TextSequence tSeq;
  double Scale = 1.0;  // kept and saved; drawing does not apply it
  bool tStay = false;  // the text stays when the layer is emptied
  bool pTrs = true;    // mask mode: pictures are split into image and grey mask
};
