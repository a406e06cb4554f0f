#pragma once

#include <string>
#include <vector>

#include "CommandSurvey.h"
#include "ManualSource.h"

// Holds the manual's entries against what the compiler accepts, both ways: every command,
// member and alias the compiler accepts and every system value it knows must have an entry,
// and every entry must name something the compiler accepts. Each mismatch is one line.
class ManualCheck {
 public:
  static std::vector<std::string> Problems(const ManualSource& manual, const CommandSurvey& survey);

  // The entry's key as a command: the class word (or word) and the member.
  static CommandSurvey::Command CommandOf(const std::string& key);
  // "*.member": a text-style member, which every class with styled text takes.
  static bool IsStyleKey(const std::string& key);
  // "&timer", "*system.year": a system value of expressions.
  static bool IsValueKey(const std::string& key);
  // Whether a key of an entry describes the command, whose class code is given.
  static bool Describes(const std::string& key, const CommandSurvey::Command& command, int32_t code);
  // The entry that describes a command the compiler accepts, or nullptr.
  static const ManualEntry* EntryFor(const ManualSource& manual, const CommandSurvey::Command& command);
};
