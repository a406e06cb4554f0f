#pragma once

#include <cstdint>

// The player's application preferences, kept in the preference file.
class PrAppPrefs {
 public:
  bool TimerMode = false;  // keep running while the main window is inactive
  // A long press of more than CMMWait x 0.25 s opens the right-click menu; 0: never.
  int32_t CMMWait = 0;
  bool VoiceStop = true;   // a click and the next message stop a playing voice
  int32_t PanelValue = 0;  // the preferences tab shown last
};
