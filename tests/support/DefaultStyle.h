#pragma once

#include "screen/CSStext.h"
#include "screen/TextRenderingLib.h"

namespace testsupport {

// A style with the defaults every new window and layer starts from.
inline CSStext DefaultStyle() {
  CSStext s;
  TextRenderingLib::CSSInitialize(s);
  return s;
}

}  // namespace testsupport
