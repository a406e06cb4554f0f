#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ManualSource.h"

// The examples of the manual, which the tests compile with the real compiler: those of the
// reference's source and the <pre> blocks of the hand-written pages. In a page,
//   <pre class="example">            lines of a scenario file (compiled after a complete setting.txt)
//   <pre class="example setting">    lines of setting.txt (the required items are added)
//   <pre class="example whole">      a whole scenario file, its tag line included
//   <pre class="wrong" data-error="…"> lines the compiler must refuse, with that text in its error
//   <pre class="example fatal" data-error="…"> lines that compile and, played, end the game
//                                    with that text in its error window
// and the HTML entities &amp; &lt; &gt; &quot; stand for their characters.
struct ManualExample {
  std::string where;  // page and line, or the entry's key, for messages
  std::string text;
  bool setting = false;
  bool whole = false;
  bool wrong = false;
  bool fatal = false;
  std::string error;  // for a wrong or fatal example: a text its error must hold
};

class ManualExamples {
 public:
  static std::vector<ManualExample> FromSource(const ManualSource& source);
  static std::vector<ManualExample> FromPage(std::string_view name, std::string_view html);
  static std::string Unescape(std::string_view html);
  // Every example of the manual in `folder` (man/): the reference's source, then each page's.
  // "" or the text of what could not be read.
  static std::string All(const std::filesystem::path& folder, std::vector<ManualExample>& out);
};
