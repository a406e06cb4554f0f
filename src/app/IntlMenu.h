#pragma once

#include <string>
#include <string_view>

namespace IntlMenu {

// The About menu item's caption for the game's title (or the product name).
inline std::string FormatMenuAbout(std::string_view name) {
  std::string caption(name);
  caption += "について...";
  return caption;
}

}  // namespace IntlMenu
