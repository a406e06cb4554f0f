/*
 * Compares the manual with the surveyed commands in both directions and returns one message for
 * each mismatch, so an empty list means that they agree. Problems first looks for commands, alias
 * targets and functions that no entry covers, then for entry keys that the compiler does not know.
 * The beginning of a key decides how it is matched: as a system value, as a style member shared by
 * the class words, or as a plain command.
 */
#include "ManualCheck.h"

#include "codegen/CodeRPN.h"
#include "compiler/ParserAlias.h"

namespace {

constexpr std::string_view kStylePrefix = "*.";

std::string Spelled(const CommandSurvey::Command& c) {
  return c.member.empty() ? c.word : c.word + "." + c.member;
}

bool IsFunction(std::string_view word) {
  for (const CodeRPN::Function& f : CodeRPN::Functions()) {
    if (f.word == word) return true;
  }
  return false;
}

bool AcceptsStyleMember(const CommandSurvey& survey, const std::string& member) {
  for (const CommandSurvey::Command& c : survey.Accepted) {
    if (c.member == member && CommandSurvey::ClassOf(c.word) != 0) return true;
  }
  return false;
}

}  // namespace

// The code must be the class code of the command's word; EntryFor works it out once for all keys.
// Two words with the same class code stand for each other, so a key written with one also
// describes the other's member.
bool ManualCheck::Describes(const std::string& key, const CommandSurvey::Command& command,
                            int32_t code) {
  if (IsValueKey(key)) return false;
  if (IsStyleKey(key)) return code != 0 && key.substr(kStylePrefix.size()) == command.member;
  const CommandSurvey::Command described = CommandOf(key);
  if (described.member != command.member) return false;
  // All words without a class share code 0, so these have to match by spelling.
  return code == 0 ? described.word == command.word : CommandSurvey::ClassOf(described.word) == code;
}

bool ManualCheck::IsStyleKey(const std::string& key) { return key.starts_with(kStylePrefix); }

bool ManualCheck::IsValueKey(const std::string& key) {
  return key.starts_with('&') || (key.starts_with('*') && !IsStyleKey(key));
}

CommandSurvey::Command ManualCheck::CommandOf(const std::string& key) {
  const size_t dot = key.find('.');
  if (dot == std::string::npos) return {key, ""};
  const std::string word = key.substr(0, dot);
  // A word without class keeps its dots: only class words have members.
  if (CommandSurvey::ClassOf(word) == 0) return {key, ""};
  // Only the first dot divides: "a.b.c" gives the member "b.c" if "a" has a class.
  return {word, key.substr(dot + 1)};
}

// The first matching entry wins; the pointer leads into the manual and must not outlive it.
const ManualEntry* ManualCheck::EntryFor(const ManualSource& manual,
                                         const CommandSurvey::Command& command) {
  const int32_t code = CommandSurvey::ClassOf(command.word);
  for (const ManualEntry& entry : manual.Entries) {
    for (const std::string& key : entry.keys) {
      if (Describes(key, command, code)) return &entry;
    }
  }
  return nullptr;
}

std::vector<std::string> ManualCheck::Problems(const ManualSource& manual,
                                               const CommandSurvey& survey) {
  std::vector<std::string> problems;
  for (const CommandSurvey::Command& c : survey.Accepted) {
    if (c.member.empty() && survey.AliasWords.contains(c.word)) {
      continue;  // an alias: its target is checked below
    }
    if (EntryFor(manual, c) == nullptr) problems.push_back("説明のない命令: *" + Spelled(c));
  }
  for (const ParserAlias::Alias& alias : ParserAlias::Aliases()) {
    const CommandSurvey::Command target{std::string(alias.cls), std::string(alias.mtd)};
    if (EntryFor(manual, target) == nullptr) {
      problems.push_back("別名 *" + std::string(alias.word) + " の行き先 *" + Spelled(target) + " に説明がありません");
    }
  }
  for (const CodeRPN::Function& f : CodeRPN::Functions()) {
    if (manual.Find(f.word) == nullptr) problems.push_back("説明のないシステム値: " + std::string(f.word));
  }
  for (const ManualEntry& entry : manual.Entries) {
    const std::string where = "commands.txt " + std::to_string(entry.line) + "行: ";
    for (const std::string& key : entry.keys) {
      // Value and style keys are sorted out first, as CommandOf would take "*.x" for a word
      // without a class.
      if (IsValueKey(key)) {
        if (!IsFunction(key)) problems.push_back(where + "コンパイラの知らないシステム値 " + key);
      } else if (IsStyleKey(key)) {
        if (!AcceptsStyleMember(survey, key.substr(kStylePrefix.size()))) {
          problems.push_back(where + "コンパイラの受け付けない書式 " + key);
        }
      } else if (!survey.Accepted.contains(CommandOf(key))) {
        problems.push_back(where + "コンパイラの受け付けない命令 *" + key);
      }
    }
  }
  return problems;
}
