/*
 * Joins message parts into finished texts without keeping any state.
 */
#include "compiler/IntlCompile.h"

#include "lib/StringLib.h"

std::string IntlCompile::CompileErrorLine(int64_t lineNumber, std::string_view sourceLine,
                                          std::string_view message) {
  std::string entry = "[" + StringLib::StrInt(lineNumber) + "行目] ";
  // The second line end after the source line leaves an empty line between consecutive entries.
  entry.append(message).append(kLineEnd).append(sourceLine).append(kLineEnd).append(kLineEnd);
  return entry;
}

std::string IntlCompile::FileNotOpen(std::string_view name) {
  return "シナリオ " + std::string(name) + " が開けません";
}
