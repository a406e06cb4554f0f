#pragma once

#include <cstdint>

// The player's command model: the scenario's switches for the menu commands, the auto and
// skip modes, and the player's auto and skip preferences.
class PrMenuItem {
 public:
  bool TitleEnabled = false;  // the scenario offers the back-to-title command
  bool LoadEnabled = false;   // ... the load command
  bool SaveEnabled = false;   // ... the save and save-as commands
  bool BackDisabled = false;  // the back log is switched off
  bool kAuto = false;         // auto mode is on
  bool kNextRead = false;     // skipping already-read text is on
  bool kNextSel = false;      // skipping to the next choice is on
  // Skipping read text may be switched on; off while a load, save-as or preferences command
  // is under way.
  bool SkpAccept = true;
  bool SkpAutoAsLen = false;  // the auto wait grows with the text's length
  int32_t SkpAutoWait = 20;   // the auto mode's speed
  bool SkpResetAuto = false;  // a choice ends auto mode
  bool SkpResetNext = true;   // a choice ends skipping
  bool SkpReadWait = false;   // read text is shown without waiting

  // Auto mode and both skip modes off.
  void ResetAllSkip();
  // At a choice: ends skipping and auto mode as far as the player's preferences ask.
  void ResetSkip();
};
