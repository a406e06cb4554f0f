#pragma once

#include <string>
#include <string_view>

#include "CommandSurvey.h"
#include "ManualSource.h"

// Writes the generated page of the manual, commands.html: every entry of the hand-written
// source under its group, with the spellings and aliases the compiler accepts for it, then
// the alias table, the named constants and the keyword tables, all taken from the compiler.
class ManualPages {
 public:
  ManualPages(const ManualSource& manual, const CommandSurvey& survey)
      : manual_(manual), survey_(survey) {}

  // The page's whole text.
  std::string CommandsPage() const;
  // Writes it into the folder (through a temporary name); "" or the error.
  std::string Write(const std::string& folder) const;

  static std::string Escape(std::string_view text);
  static std::string Anchor(std::string_view key);

 private:
  std::string Contents() const;
  std::string Entry(const ManualEntry& entry) const;
  std::string Spellings(const ManualEntry& entry) const;
  std::string Aliases(const ManualEntry& entry) const;
  std::string AliasTable() const;
  std::string ConstantTable() const;
  std::string KeywordTables() const;

  const ManualSource& manual_;
  const CommandSurvey& survey_;
};
