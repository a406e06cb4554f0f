#pragma once

#include <string>

namespace platform {

// The text of an FFmpeg error code, for the error texts of the sound and movie readers.
std::string AvError(int code);

}  // namespace platform
