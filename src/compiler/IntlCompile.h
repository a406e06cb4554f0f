#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The compiler's messages that are made of several parts, so that the compile window, the
// error log and the tests see one wording.
class IntlCompile {
 public:
  // The line end of the texts the author reads: messages, error entries and logs.
  static constexpr std::string_view kLineEnd = "\n";

  // One entry of a file's compile errors: the line number counts the tag line as line 1, and
  // the source line is the whole logical line with its joined continuation lines.
  static std::string CompileErrorLine(int64_t lineNumber, std::string_view sourceLine,
                                      std::string_view message);
  // A scenario file that exists but cannot be read as text.
  static std::string FileNotOpen(std::string_view name);
};
