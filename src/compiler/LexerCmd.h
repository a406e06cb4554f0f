#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Cuts a command line «class.member = attribute, attribute(...), ...» into its class word,
// member and attributes. The code generators read the attributes back through Atr and
// AtrCnt, so the form of every field is their contract with the front end. One instance
// serves the whole run: each Main replaces the previous result, and a caller that compiles a
// nested statement copies what it still needs first. Every line yields a result; judging a
// malformed one is left to the callers.
class LexerCmd {
 public:
  std::string Cls;                  // the class word, trimmed and lower-cased
  std::string Mtd;                  // the member after the first ".", lower-cased; may hold dots
  std::vector<std::string> AtrDat;  // the attributes, trimmed, case kept; may be empty texts
  std::string AtrAll;               // everything after the first "=", trimmed, case kept

  // Splits a command line given without its "*" or "&" marker.
  void Main(std::string_view line);
  // Attribute i counted from 0; "" outside the list.
  std::string Atr(int64_t i) const;
  // The highest attribute index: -1 when the line has no "=".
  int32_t AtrCnt() const;

 private:
  // The state of one split, walked a character at a time.
  struct Walk {
    std::string current;  // the word or attribute being collected
    bool dotSeen = false;
    bool inAttributes = false;
    int64_t depth = 0;  // parentheses open in the current attribute; may go below 0
  };

  void Clear();
  void HeadChar(Walk& walk, std::string_view ch);
  void AttributeChar(Walk& walk, std::string_view ch);
  // The current text, as a word, becomes the member once a dot was seen, else the class word.
  void StoreWord(Walk& walk);
  void StoreAttribute(Walk& walk);
};
