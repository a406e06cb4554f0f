#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What the compiler accepts, learnt from the compiler itself: its class words and aliases
// from its own tables, and the members of each class word by compiling a statement
// "word.member = 1" with the real front end and code generator for every word that occurs as
// a text literal in the compiler's sources (a member the compiler knows is compared against
// such a literal). A statement counts as refused only when the compiler answers with its
// error for an unknown member or an unknown command word; any other error (a missing file
// list, a bad value) means the command itself exists.
class CommandSurvey {
 public:
  // A command as the author writes it: a class word (or a word without class) and its
  // member, "" for none.
  struct Command {
    std::string word;
    std::string member;
    auto operator<=>(const Command&) const = default;
  };

  std::set<Command> Accepted;  // class words with members, and words without a class
  std::set<std::string> AliasWords;

  // Surveys with the words found in the given source files; "" or the error.
  std::string Run(const std::vector<std::string>& sources);
  // Whether the compiler accepts the statement (without its "*").
  static bool Accepts(std::string_view statement);
  // The class code of a word; 0 for none.
  static int32_t ClassOf(std::string_view word);

 private:
  static std::set<std::string> Candidates(const std::vector<std::string>& sources,
                                          std::string& error);
};
