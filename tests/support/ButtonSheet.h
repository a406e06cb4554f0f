#pragma once

// Button sheets made by the tests: two columns (image, grey mask) by a row for each drawn
// state (normal, hover, pressed, disabled), each image cell one plain colour. The masks are
// black (opaque) except the hover row's, whose right half is white: there the button is not
// hit and shows what lies under it.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"
#include "screen/ButtonState.h"
#include "support/Colours.h"

namespace testsupport {

inline const std::array<platform::Color, ButtonState::kCount> kSheetColours = {
    platform::Color{200, 40, 40}, platform::Color{40, 200, 40}, platform::Color{40, 40, 200},
    platform::Color{120, 120, 120}};

// A sheet of w x h cells, with pixels more on the right and at the bottom that the cutting
// ignores.
inline platform::Picture ButtonSheet(int w, int h, int extraRight = 0, int extraBottom = 0) {
  platform::Picture sheet =
      platform::Picture::Create(2 * w + extraRight, ButtonState::kCount * h + extraBottom, kWhite);
  for (int row = 0; row < ButtonState::kCount; ++row) {
    sheet.FillRect(0, row * h, w, h, kSheetColours[size_t(row)]);
    sheet.FillRect(w, row * h, w, h, kBlack);
  }
  sheet.FillRect(w + w / 2, ButtonState::Hover * h, w - w / 2, h, kWhite);
  return sheet;
}

inline std::string ButtonSheetPng(int w, int h) {
  return platform::PictureTools::Encode(ButtonSheet(w, h), "PNG");
}

}  // namespace testsupport
