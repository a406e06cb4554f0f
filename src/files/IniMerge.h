#pragma once

#include <string>
#include <string_view>

class IniChanges;
class Var;

// Two copies of one game share one preference file. What a copy writes, and what it takes in
// force at a read, is the file's values but for what this copy itself changed since it last
// wrote the file (IniChanges): there its own.
class IniMerge {
 public:
  // The packed preferences: `theirs` as the file holds them, with each setting and the font
  // this copy set taken from `ours` (as they stand in this copy). `ours` whole when `theirs`
  // is not a packed block (the file holds none), `theirs` when `ours` is not.
  static std::string Prefs(std::string_view ours, std::string_view theirs,
                           const IniChanges& changes);
  // Takes into `ours` the values of the file's values block `theirs` of every variable this
  // copy did not assign. Variables the file does not hold stay as they are.
  static void Globals(Var& ours, std::string_view theirs, const IniChanges& changes);
};
