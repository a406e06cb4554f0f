#pragma once

namespace platform {

// True while the Shift key is held down at the moment of the call, whatever event is being
// handled: the keyboard is asked, not the last event. False without a GUI application.
bool ShiftKeyDown();

}  // namespace platform
