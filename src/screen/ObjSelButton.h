#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/AudioFile.h"
#include "screen/CSStext.h"
#include "screen/LpIcon.h"
#include "screen/PictureEx.h"
#include "screen/StrctPosition.h"
#include "screen/TextSequence.h"

// A selection button, a text line of a choice or an on-screen menu button.
class ObjSelButton {
 public:
  int32_t ID = 0;
  bool Ena = false;     // can be highlighted and chosen
  PictureEx OffBG;      // the loaded sheet; after Construct one blank cell of it
  int32_t AccKey = 0;   // raw key code that highlights the item
  std::shared_ptr<AudioFile> mOver;  // highlight sound
  std::shared_ptr<AudioFile> mPush;  // choice sound
  StrctPosition Pos;
  CSStext tCSS;         // label style
  TextSequence tSeq;    // laid-out label
  int32_t MnCmd = 0;    // player command of a menu button
  bool MnVisBase = false;  // a menu button counts as shown only while the body window is
  bool Vis = false;
  LpIcon Ico;
  int32_t Status = 0;   // drawn state: 0 normal, 1 highlighted, 2 pushed, 3 disabled
  std::array<PictureEx, 4> States;  // the four state cells with their masks

  // -- Making a button from its sheet --
  // Opens the named picture resource as the sheet (OffBG); "" or the error text naming it and
  // the file error code. `kind` is not used.
  std::string Load(int32_t kind, std::string_view name);
  // Cuts the sheet, two columns (picture, grey mask) by four rows (normal, highlighted,
  // pushed, disabled), into the four state cells; OffBG becomes one blank cell, the icon is
  // cleared, the button enabled, shown and drawn normal. "" or the text of the step that failed.
  std::string Construct();
};
