#pragma once

#include <string>
#include <string_view>
#include <vector>

// Cuts a message line into text runs, inline commands, ruby and "_" marks. It only decides
// where tokens begin and end and which brackets disappear; the message-text encoder gives
// them their meaning by their first characters:
//   text     a run outside every bracket
//   command  "&" + the inside of «&...&» or of «<...>»
//   ruby     "&r=" + the inside of «[...]»
//   "_"      the mark on its own
// Only single-byte characters act as brackets, so full-width brackets are ordinary text.
class LexerInline {
 public:
  std::vector<std::string> Tok;  // the last line's tokens, each trimmed, none empty

  void Main(std::string_view line);
  // Appends the trimmed piece when it holds anything.
  void ApdTok(std::string_view piece);

 private:
  struct Walk {
    std::string piece;
    bool inCommand = false;
    bool inAngle = false;
    bool inRuby = false;
  };

  void Clear();
  void Step(char c, Walk& w);
  // Flushes the piece and starts the next one with `start`.
  void Restart(Walk& w, std::string_view start);
};
