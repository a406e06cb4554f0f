#pragma once

#include <string>
#include <string_view>

// A placeholder and what replaces it in a text (the player's names in messages).
class ReplacableStr {
 public:
  std::string Origin;
  std::string Value;

  // The text with every Origin replaced by Value; unchanged while Value is empty, so an unset
  // name shows its placeholder.
  std::string GetReplaced(std::string_view text) const;
};
