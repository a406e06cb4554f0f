#pragma once

namespace platform {

// Whether the Shift key is down at this moment, asked of the system rather than taken from the
// event queue; false when no application runs.
bool ShiftKeyDown();

}  // namespace platform
