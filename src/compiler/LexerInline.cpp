#include "compiler/LexerInline.h"

#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"
#include "lib/Utf8.h"

void LexerInline::Main(std::string_view line) {
  Clear();
  Walk w;
  for (size_t at = 0; at < line.size();) {
    const std::string_view ch = Utf8::CharAt(line, at);
    at += ch.size();
    if (ch.size() == 1) {
      Step(ch[0], w);
    } else {
      w.piece += ch;
    }
  }
  ApdTok(w.piece);
}

void LexerInline::ApdTok(std::string_view piece) {
  const std::string_view trimmed = StringLib::TrimBlanks(piece);
  if (!trimmed.empty()) Tok.emplace_back(trimmed);
}

void LexerInline::Clear() { Tok.clear(); }

// The tests run in a fixed order and "<" ">" act in every state. Authors rely on the
// consequences: "&" is plain text inside ruby and angle brackets, "_" is plain text inside a
// command, and "[" inside «&...&» ends the command so far and starts ruby.
void LexerInline::Step(char c, Walk& w) {
  const bool bracketed = w.inAngle || w.inRuby;
  if (c == '&' && !bracketed) {
    Restart(w, w.inCommand ? "" : "&");
    w.inCommand = !w.inCommand;
  } else if (c == '[' && !bracketed) {
    Restart(w, "&r=");
    w.inRuby = true;
  } else if (c == ']' && w.inRuby) {
    Restart(w, "");
    w.inRuby = false;
  } else if (c == '<') {
    Restart(w, "&");
    w.inAngle = true;
  } else if (c == '>') {
    Restart(w, "");
    w.inAngle = false;
  } else if (c == '_' && !bracketed && !w.inCommand) {
    Restart(w, "");
    Tok.emplace_back("_");
  } else {
    w.piece += c;
  }
}

void LexerInline::Restart(Walk& w, std::string_view start) {
  ApdTok(w.piece);
  w.piece = start;
}
