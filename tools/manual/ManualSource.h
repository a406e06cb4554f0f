#pragma once

#include <string>
#include <string_view>
#include <vector>

// The hand-written part of the command manual's reference: one entry per command, grouped,
// read from man/src/commands.txt. The file is UTF-8 text:
//
//   == group-id 見出し          starts a group; the lines up to its first entry introduce it
//   -- key [key...]             starts an entry: "class.member", "class", a word, "*.member"
//                               (a text-style member of every class with styled text) or a
//                               system value ("&timer"); several keys share one description
//   引数: ...                   the entry's attributes, in order
//   既定: ...                   what holds while the command is not used
//   例: / 例 setting:           the rest of the entry is its example, compiled by the tests
//                               as a scenario file or, with "setting", as setting.txt
//
// Other lines are the description, HTML allowed; a blank line ends a paragraph. Lines that
// begin with "//" are notes for the manual's writers and are left out.
struct ManualGroup {
  std::string id;
  std::string title;
  std::vector<std::string> intro;  // paragraphs
};

struct ManualEntry {
  std::string group;
  std::string key;                // the first key, the entry's name
  std::vector<std::string> keys;  // all its keys, the first included
  std::string params;
  std::string defaults;
  std::vector<std::string> paragraphs;
  std::string example;  // lines joined by "\n", without a last "\n"
  bool settingExample = false;
  int line = 0;  // the line of its "--" in the file
};

class ManualSource {
 public:
  std::vector<ManualGroup> Groups;
  std::vector<ManualEntry> Entries;

  // Reads and parses the file; "" or the error (an unreadable file, a line outside a group).
  std::string Read(const std::string& path);
  // Parses the text of such a file; "" or the error.
  std::string Parse(std::string_view text);
  // The entry with that key among its keys, or nullptr.
  const ManualEntry* Find(std::string_view key) const;

 private:
  std::string ParseLine(std::string_view line, int number);
  void AddText(std::vector<std::string>& paragraphs, std::string_view line);
  bool inExample_ = false;
  bool paragraphOpen_ = false;
};

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text);
