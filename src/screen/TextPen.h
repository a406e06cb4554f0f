#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "screen/CSStext.h"
#include "screen/TextSequence.h"

// The running colour and size a text's next characters take: what a message body carries from
// one page to the next until its words or the style set them again. A page played again from
// its resume point (after the back log, after a load) begins in the values recorded there.
class TextPen {
 public:
  platform::Color Color;
  int32_t Size = 0;

  static TextPen Of(const TextSequence& seq) { return {seq.TmpColor, seq.TmpSize}; }
  static TextPen Of(const CSStext& style) { return {style.fColor, style.fSize}; }
  // The text's next characters take `pen`, or the style's colour and size without one.
  static void Put(TextSequence& seq, const std::optional<TextPen>& pen, const CSStext& style);

  // A 6-byte record in a save container: the colour, then the size, unsigned 16 bits. The
  // size is kept within 1 to 65,535 where the scenario sets it (ScenarioDecoder), so a record
  // holding another is damaged.
  std::string SaveEnc() const;
  static bool SavedIsWhole(std::string_view record);
  // "" or "整合性のないセーブファイルです" (also for a size of 0), the pen then as it was.
  std::string SaveDec(std::string_view record);

  bool operator==(const TextPen&) const = default;
};
