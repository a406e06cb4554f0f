#include "compiler/LexerCmd.h"

#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"
#include "lib/Utf8.h"

void LexerCmd::Main(std::string_view line) {
  Clear();
  Walk walk;
  for (size_t at = 0; at < line.size();) {
    const std::string_view ch = Utf8::CharAt(line, at);
    at += ch.size();
    if (walk.inAttributes) {
      AtrAll += ch;
      AttributeChar(walk, ch);
    } else {
      HeadChar(walk, ch);
    }
  }
  // A line ending in "=" or "," still has its last, empty, attribute.
  if (walk.inAttributes) {
    StoreAttribute(walk);
  } else {
    StoreWord(walk);
  }
  AtrAll = std::string(StringLib::TrimBlanks(AtrAll));
}

std::string LexerCmd::Atr(int64_t i) const {
  return i >= 0 && uint64_t(i) < AtrDat.size() ? AtrDat[size_t(i)] : "";
}

int32_t LexerCmd::AtrCnt() const { return int32_t(AtrDat.size()) - 1; }

void LexerCmd::Clear() {
  Cls.clear();
  Mtd.clear();
  AtrDat.clear();
  AtrAll.clear();
}

// Only one-byte characters delimit: a Japanese comma or a full-width "＝" is text.
void LexerCmd::HeadChar(Walk& walk, std::string_view ch) {
  if (ch == "=") {
    StoreWord(walk);
    walk.inAttributes = true;
  } else if (ch == "." && !walk.dotSeen) {
    StoreWord(walk);
    walk.dotSeen = true;
  } else {
    walk.current += ch;  // later dots stay inside the member ("button.set")
  }
}

// No quoting: a comma stays inside an attribute only between parentheses.
void LexerCmd::AttributeChar(Walk& walk, std::string_view ch) {
  if (ch == "(") {
    ++walk.depth;
  } else if (ch == ")") {
    --walk.depth;
  } else if (ch == "," && walk.depth == 0) {
    StoreAttribute(walk);
    return;
  }
  walk.current += ch;
}

void LexerCmd::StoreWord(Walk& walk) {
  (walk.dotSeen ? Mtd : Cls) = v2Bridge::Word(walk.current);
  walk.current.clear();
}

void LexerCmd::StoreAttribute(Walk& walk) {
  AtrDat.emplace_back(StringLib::TrimBlanks(walk.current));
  walk.current.clear();
}
