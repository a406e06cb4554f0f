/*
 * Gathers the manual's example code for testing, from the parsed commands.txt and from the <pre>
 * blocks of the HTML pages. All reads the source file first and then each .html file of the
 * folder, passing its text to FromPage, which uses HasWord to turn class words into flags, LineOf
 * to give a position and Unescape to get the plain code back. Pages are scanned with plain string
 * searches, not an HTML parser, so the blocks must keep to the exact spelling the constants here
 * give.
 */
#include "ManualExamples.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// The class must be the first attribute, after one space and in double quotes; a <pre> written
// otherwise is passed over.
constexpr std::string_view kPreOpen = "<pre class=\"";
constexpr std::string_view kPreClose = "</pre>";
constexpr std::string_view kErrorAttribute = "data-error=\"";

// Matches whole words parted by spaces: "setting" is found in "example setting" but not in
// "settings", where the search goes on behind the partial hit.
bool HasWord(std::string_view classes, std::string_view word) {
  size_t at = 0;
  while ((at = classes.find(word, at)) != std::string_view::npos) {
    const bool starts = at == 0 || classes[at - 1] == ' ';
    const size_t end = at + word.size();
    if (starts && (end == classes.size() || classes[end] == ' ')) return true;
    at = end;
  }
  return false;
}

int LineOf(std::string_view text, size_t at) {
  return int(std::count(text.begin(), text.begin() + long(at), '\n')) + 1;
}

}  // namespace

// Goes through the text once and never looks again at what it has put out, so "&amp;lt;" gives
// "&lt;" and not "<". An entity that is not in the table stays as written.
std::string ManualExamples::Unescape(std::string_view html) {
  struct Entity {
    std::string_view name;
    char c;
  };
  constexpr Entity kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  std::string out;
  for (size_t at = 0; at < html.size();) {
    bool replaced = false;
    for (const Entity& e : kEntities) {
      if (html.substr(at, e.name.size()) == e.name) {
        out += e.c;
        at += e.name.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += html[at++];
  }
  return out;
}

std::vector<ManualExample> ManualExamples::FromSource(const ManualSource& source) {
  std::vector<ManualExample> examples;
  for (const ManualEntry& entry : source.Entries) {
    if (entry.example.empty()) continue;
    ManualExample example;
    example.where = "commands.txt " + std::to_string(entry.line) + "行 " + entry.key;
    example.text = entry.example;
    example.setting = entry.settingExample;
    examples.push_back(std::move(example));
  }
  return examples;
}

std::vector<ManualExample> ManualExamples::FromPage(std::string_view name, std::string_view html) {
  std::vector<ManualExample> examples;
  size_t at = 0;
  while ((at = html.find(kPreOpen, at)) != std::string_view::npos) {
    const size_t classEnd = html.find('"', at + kPreOpen.size());
    // The tag ends at the first '>', so a '>' inside data-error has to be written as &gt;.
    const size_t tagEnd = html.find('>', at);
    const size_t close = html.find(kPreClose, at);
    if (classEnd == std::string_view::npos || tagEnd == std::string_view::npos ||
        close == std::string_view::npos) {
      break;
    }
    const std::string_view classes = html.substr(at + kPreOpen.size(), classEnd - at - kPreOpen.size());
    ManualExample example;
    // A "wrong" block counts as an example without the word "example"; a block with neither word
    // is skipped.
    example.wrong = HasWord(classes, "wrong");
    if (HasWord(classes, "example") || example.wrong) {
      example.where = std::string(name) + " " + std::to_string(LineOf(html, at)) + "行";
      example.setting = HasWord(classes, "setting");
      example.whole = HasWord(classes, "whole");
      example.fatal = HasWord(classes, "fatal");
      const std::string_view tag = html.substr(at, tagEnd - at);
      const size_t error = tag.find(kErrorAttribute);
      if (error != std::string_view::npos) {
        const size_t from = error + kErrorAttribute.size();
        example.error = Unescape(tag.substr(from, tag.find('"', from) - from));
      }
      std::string text = Unescape(html.substr(tagEnd + 1, close - tagEnd - 1));
      while (text.starts_with('\n')) text.erase(0, 1);
      example.text = std::move(text);
      examples.push_back(std::move(example));
    }
    // Going on behind the closing tag keeps the text of a block from being taken for another
    // block.
    at = close + kPreClose.size();
  }
  return examples;
}

std::string ManualExamples::All(const std::filesystem::path& folder,
                                std::vector<ManualExample>& out) {
  ManualSource source;
  const std::string error = source.Read((folder / "src" / "commands.txt").string());
  if (!error.empty()) return error;
  out = FromSource(source);
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields an empty loop, and the last line reports
  // the error.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".html") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open has its fail bit set without the end-of-file bit, which tells it
    // from one read to its end.
    if (!in && !in.eof()) return "cannot read " + entry.path().string();
    const std::vector<ManualExample> page = FromPage(entry.path().filename().string(), html);
    out.insert(out.end(), page.begin(), page.end());
  }
  return ec ? folder.string() + ": " + ec.message() : "";
}
