#pragma once

#include <string>

namespace platform {

// The text of an FFmpeg error code, for the error texts of the sound and movie readers.
std::string AvError(int code);
// FFmpeg's own console messages are switched off: its failures reach the user as the error
// texts of the callers. Called before each use; the first call does it.
void QuietAvLog();

}  // namespace platform
