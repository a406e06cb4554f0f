#pragma once

#include <string>
#include <string_view>

// The encodings that text arrives in. Inside the program every text is UTF-8; other encodings
// are converted at the edges.
enum class TextEncoding { UTF8, ShiftJIS };

namespace TextEncodingLib {

// Marks bytes as UTF-8 without converting them: the bytes come back unchanged.
inline std::string TecSetUTF8(std::string_view bytes) { return std::string(bytes); }
// A UTF-8 text in Shift_JIS (code page 932) for the files written for authors.
std::string TecCnvSJIS(std::string_view utf8);
// A text in the given encoding converted to UTF-8.
std::string TecCnvUTF8(std::string_view text, TextEncoding from);
// A scenario's line in the given encoding as the program reads it: converted to UTF-8, with
// the horizontal bar U+2015 that Japanese input gives read as the dash U+2014, as Shift_JIS
// decoding reads the same key. So one text reads, compares and draws (a vertical stroke in
// vertical text) the same whichever encoding its file was saved in.
std::string TecScenarioLine(std::string_view text, TextEncoding from);

}  // namespace TextEncodingLib
