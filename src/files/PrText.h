#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "files/RecordFields.h"
#include "platform/Color.h"
#include "platform/TextPainter.h"

// The message-text settings: font and weight, letter-by-letter speed, name display and
// indentation, the characters that must not begin a line, the back log's look, the message
// window's show and hide transitions and per-speaker colours. Travels in a saved game as one
// block; font, weight and speed also in the preference file.
class PrText {
 public:
  // The original's message font. It is not installed on Linux, but stored files name it, so
  // it stays the default name; the text is drawn in the fallback face that stands in for
  // every missing font, whichever way the name was set.
  static constexpr std::string_view kDefaultFont = "Osaka−等幅";
  // 49 characters in three groups: small kana after the ideographic space; punctuation,
  // marks and closing brackets; question, exclamation, voicing and iteration marks.
  static constexpr std::string_view kDefaultWrap =
      "　ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ"
      "、。，．ー〜…‥・−＝）〕］｝〉》」』"
      "？！゛゜ヽヾゝゞ々";

  platform::Color BackLogColor{192, 192, 192};
  int32_t HeadMode = 0;  // 1: the speaker's name on a line of its own
  bool Indent = true;    // continuation lines under the speaker's name
  int32_t TextSpeed = 10;  // one character every TextSpeed x 2 ms; 0 shows all at once
  bool FontBold = false;
  std::string Wrap{kDefaultWrap};  // characters that must not begin a line
  // Held in UTF-8, the form in which the platform lists and draws fonts; the save block wants
  // UTF-8 too, so no edge needs the Shift_JIS form the original kept.
  std::string FontFace{kDefaultFont};
  std::string BackLogError = "≪これ以上戻れません≫";
  platform::Color BackLogShadow{0, 0, 0};
  // Show effect and its time, hide effect and its time; effect 0 is no transition.
  std::array<int32_t, 4> MesEfx{0, 0, 0, 0};
  std::map<std::string, platform::Color> LineCol;  // speaker name -> text colour

  PrText();

  // HeadMode and the message window's effects and times as a scenario sets them: within
  // what their 16-bit fields keep (a negative number 0), so that a load shows and hides the
  // window and places the name as the play did.
  static int32_t KeptNumber(int64_t v) { return RecordFields::kUInt16Range.Clamp(v); }

  // Selects the message font by its UTF-8 name: the last installed font of that name, or the
  // default name for an empty name, a name that is not installed or when no font is. The name
  // kept is never the face that stands in for it, so that a new game, a loaded one and the
  // preference file keep the same name and draw alike.
  void FontSetFromUTF8(std::string_view wanted);
  const std::string& GetFont() const { return FontFace; }
  // Gives a picture's graphics the message font and weight, as the typed text is drawn.
  void SetFontToPic(platform::TextPainter& graphics) const;

  // The record in a save container: 28 bytes of fields, then the font name and Wrap.
  std::string SaveEnc() const;
  // "" or "整合性のないセーブファイルです"; on failure the record stays as it was.
  std::string SaveDec(std::string_view block);
  // The speakers' colours (LineCol) in a save container of their own, which the record above
  // has no room for: their 16-bit count, then each name (its 16-bit length first) and colour.
  std::string LineColEnc() const;
  // Replaces LineCol by the container's colours: "" or "整合性のないセーブファイルです", LineCol
  // then as it was.
  std::string LineColDec(std::string_view container);
  // Whether LineColDec would take the container; nothing is changed.
  static bool LineColIsWhole(std::string_view container);

 private:
  // The installed font of that name as the platform lists it (the last if several); "" when
  // none is.
  static std::string FindInstalled(std::string_view name);
};
