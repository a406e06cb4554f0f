#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "screen/CSStext.h"
#include "screen/LpIcon.h"
#include "screen/PictureEx.h"
#include "screen/TextSequence.h"

// One message window: 0 the body window, 1 the name window.
class ObjTxtLayer {
 public:
  platform::Color EzBGColor;      // fill of a drawn frame
  // The frame's source: "" none, a text with ":" a drawn frame of the width and height after
  // it ("f:640,480"), anything else a picture, image in the left half, grey mask in the right.
  std::string EzBGFile;
  platform::Color EzBGTrans;      // grey of a drawn frame's mask inside its border
  platform::Color EzBorderColor;
  int32_t EzBorderWidth = 0;      // below 1 no border
  CSStext CSS;
  int32_t Left = 0;
  int32_t Top = 0;
  bool Vis = false;
  bool TxtStay = false;   // the page's text stays for the next message line
  TextSequence Seq;
  int32_t TxtPtr = 0;     // the last character revealed
  int32_t TxtAutoLen = 0; // characters that the auto mode's wait follows
  bool Ena = false;       // holds text of the current message
  bool VisTxt = false;    // the text is drawn
  LpIcon Ico;
  PictureEx Frame;        // the frame picture and its mask; empty when there is none

  // Clears the text and its display progress, Ena, VisTxt and TxtStay; the running colour,
  // shadow colour and size of the text and the window's visibility stay.
  void mCLS();
};
