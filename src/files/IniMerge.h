#pragma once

#include <string>
#include <string_view>

class Var;

// Two copies of one game share one preference file. A copy that writes it keeps what another
// copy wrote there since this copy last read or wrote it, except what this copy changed since:
// for each setting, the font, and each global variable, this copy's value where it differs
// from the one this copy last read or wrote (`was`), otherwise the file's.
class IniMerge {
 public:
  // The packed preferences to write: `ours` as they stand in this copy, `was` as this copy
  // last read or wrote them, `theirs` as the file holds them now. `ours` whole when `was` or
  // `theirs` is not a packed block (this copy knows of no earlier state, or the file holds
  // none).
  static std::string Prefs(std::string_view was, std::string_view ours, std::string_view theirs);
  // Takes into `ours` the values of the file's values block `theirs` of every variable this
  // copy did not change since the values block `was`; a variable missing from `was` stood at
  // its start value (0 or ""). Variables the file does not hold stay as they are.
  static void Globals(Var& ours, std::string_view was, std::string_view theirs);
};
