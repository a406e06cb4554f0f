#pragma once

// The default extensions as the demo's setting.txt sets them, so that the names
// in a test's scenario read as in a game.

#include <string_view>

namespace testsupport {

inline constexpr std::string_view kDemoFormats =
    "*format.scenario = txt\n*format.image = png\n*format.bgm = "
    "ogg\n*format.snd = wav\n"
    "*format.v = ogg\n";

} // namespace testsupport
