/*
 * Parses commands.txt into groups and entries, line by line. Parse cuts the text into lines and
 * ParseLine sorts each by its opening mark, adding to the last group or the last entry, so the
 * order of lines in the file decides what belongs where. Two flags carry state from line to line:
 * whether an example is being collected and whether the next text line continues a paragraph. Each
 * group or entry heading resets both.
 */
#include "ManualSource.h"

#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view kGroupMark = "== ";
constexpr std::string_view kEntryMark = "-- ";
constexpr std::string_view kParams = "引数:";
constexpr std::string_view kDefaults = "既定:";
constexpr std::string_view kExample = "例:";
constexpr std::string_view kSettingExample = "例 setting:";
constexpr std::string_view kNote = "//";

std::string Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const size_t last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

std::string At(int number) { return "commands.txt " + std::to_string(number) + "行: "; }

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  // For an empty file this sets the fail bit of the string stream, not of the file, so the result
  // is an empty text and true.
  all << in.rdbuf();
  text = all.str();
  return !in.bad();
}

std::string ManualSource::Read(const std::string& path) {
  std::string text;
  if (!ReadWholeFile(path, text)) return "読めません: " + path;
  return Parse(text);
}

// Adds to Groups and Entries without clearing them, and stops at the first error, keeping what was
// read before it. Lines count from 1, and a newline at the very end starts no further line.
std::string ManualSource::Parse(std::string_view text) {
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::string error = ParseLine(line, ++number);
    if (!error.empty()) return error;
  }
  // Blank lines between an example and the next heading were collected with it and are cut off
  // here.
  for (ManualEntry& entry : Entries) {
    while (entry.example.ends_with('\n')) entry.example.pop_back();
  }
  return "";
}

// If two entries share a key, the earlier one in the file is found.
const ManualEntry* ManualSource::Find(std::string_view key) const {
  for (const ManualEntry& entry : Entries) {
    for (const std::string& k : entry.keys) {
      if (k == key) return &entry;
    }
  }
  return nullptr;
}

// The order of the tests matters: headings and notes are recognised before the example is, so a
// "== " or "-- " line ends an example and a "//" line is dropped even inside one.
std::string ManualSource::ParseLine(std::string_view raw, int number) {
  const std::string_view line = raw.ends_with('\r') ? raw.substr(0, raw.size() - 1) : raw;
  if (line.starts_with(kGroupMark)) {
    const std::string rest = Trim(line.substr(kGroupMark.size()));
    const size_t blank = rest.find(' ');
    // Without a blank the whole rest is the id and the title stays empty.
    Groups.push_back({rest.substr(0, blank), blank == std::string::npos ? "" : Trim(rest.substr(blank)), {}});
    inExample_ = paragraphOpen_ = false;
    return "";
  }
  if (line.starts_with(kNote)) return "";
  // Before the first group blank lines and notes are allowed; anything else, an entry heading
  // included, is an error.
  if (Groups.empty()) return Trim(line).empty() ? "" : At(number) + "グループの外の行です";
  if (line.starts_with(kEntryMark)) {
    ManualEntry entry;
    entry.group = Groups.back().id;
    std::istringstream keys{Trim(line.substr(kEntryMark.size()))};
    for (std::string key; keys >> key;) entry.keys.push_back(key);
    entry.line = number;
    if (entry.keys.empty()) return At(number) + "見出しの名前がありません";
    entry.key = entry.keys.front();
    Entries.push_back(std::move(entry));
    inExample_ = paragraphOpen_ = false;
    return "";
  }
  // The last entry still belongs to an earlier group, so this line is part of the new group's
  // introduction.
  if (Entries.empty() || Entries.back().group != Groups.back().id) {
    AddText(Groups.back().intro, line);
    return "";
  }
  ManualEntry& entry = Entries.back();
  if (inExample_) {
    // Blank lines before the example's first text are skipped, later ones kept: "", "a", "", "b"
    // gives "a\n\nb". Lines go in untrimmed, which preserves indentation.
    if (!entry.example.empty() || !Trim(line).empty()) {
      if (!entry.example.empty()) entry.example += '\n';
      entry.example += line;
    }
    return "";
  }
  if (line.starts_with(kParams)) {
    entry.params = Trim(line.substr(kParams.size()));
  } else if (line.starts_with(kDefaults)) {
    entry.defaults = Trim(line.substr(kDefaults.size()));
  } else if (line.starts_with(kExample) || line.starts_with(kSettingExample)) {
    // The example starts on the next line; text behind the colon is not kept.
    inExample_ = true;
    entry.settingExample = line.starts_with(kSettingExample);
  } else {
    AddText(entry.paragraphs, line);
  }
  return "";
}

// Lines join into one paragraph until a blank one closes it: "a", "b", "", "c" gives "a\nb" and
// "c". The flag is shared by introductions and entries, hence the reset at each heading.
void ManualSource::AddText(std::vector<std::string>& paragraphs, std::string_view line) {
  const std::string text = Trim(line);
  if (text.empty()) {
    paragraphOpen_ = false;
    return;
  }
  if (!paragraphOpen_ || paragraphs.empty()) {
    paragraphs.push_back(text);
    paragraphOpen_ = true;
  } else {
    paragraphs.back() += "\n" + text;
  }
}
