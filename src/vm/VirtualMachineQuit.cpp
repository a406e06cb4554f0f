// The scenario's quit instruction.

#include "vm/VirtualMachine.h"

#include "app/App.h"
#include "app/Globals.h"
#include "player/WinMain.h"

// The quit asks as the window's close box and the Quit item do: a player who would lose
// progress may save first or stay. Staying leaves the machine on the quit instruction, with
// the game as it shows; a save-as that opens the game's own save screen has asked for the
// machine to run on, which the run loop does.
bool VirtualMachine::Quit() {
  if (Globals::WND) {
    Globals::WND->CancelClose(true);
  } else {
    App::AppQuit();
  }
  return false;
}
