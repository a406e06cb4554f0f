#pragma once

// The keyboard as the player's commands consult it.
namespace InterfaceLib {

// The Option (Alt) key is held at this moment: the load and save commands then show the
// system's file dialogs even when the game has screens of its own for them.
bool IsOptAltKey();
// Plays the system alert sound once.
void SystemBeep();

}  // namespace InterfaceLib
