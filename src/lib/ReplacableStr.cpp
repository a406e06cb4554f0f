/*
 * Fills in a placeholder in a text once its value is set.
 */
#include "lib/ReplacableStr.h"

#include "lib/StringLib.h"

std::string ReplacableStr::GetReplaced(std::string_view text) const {
  if (Value.empty()) return std::string(text);
  return StringLib::StrReplace(text, Origin, Value);
}
