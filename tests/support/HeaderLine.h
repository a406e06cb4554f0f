#pragma once

// The 32-byte line that opens the files the game writes (saves, src.vkd, arc.vkd), as the tests
// spell it out.

#include <string>
#include <string_view>

#include "files/PrGameGlobal.h"

namespace testsupport {

// "Vlkr", the type, the four version digits, the game's identity and version bytes, zeros.
inline std::string HeaderLine(std::string_view typeAndVersion, const PrGameGlobal& game) {
  return "Vlkr" + std::string(typeAndVersion) + game.SaveHead[0] + game.SaveHead[1] +
         std::string(12, '\0');
}

}  // namespace testsupport
