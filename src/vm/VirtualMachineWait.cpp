// The instructions that pace the scenario: the click wait and the click jump, the waits, and
// the input window. The waits themselves are the main window's: a handler calls it, moves
// past its instruction and passes the window's answer on, so that the machine either goes on
// at once or yields until the window resumes it at the next instruction.

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "player/WinMain.h"
#include "vm/Opcodes.h"
#include "vm/ScenarioArith.h"
#include "vm/VirtualMachine.h"

using namespace Opcodes;

namespace {

// A time wait counts in units of 10 ms; the window takes microseconds.
constexpr int32_t kTimeUnit = 10000;

}  // namespace

bool VirtualMachine::Display(bool answer, bool own) {
  // Whether it yields or skipping passed over it, the game waited here; unless the pause is
  // the program's own, which shows the player nothing the scenario wrote.
  if (!own) SNA.WaitReached();
  mNext();
  return own ? OwnPause(answer) : answer;
}

bool VirtualMachine::mCoreClick(uint16_t op) {
  ScenBank& bank = SNA.sMain();
  switch (op) {
    case kWaitClick: {
      const bool cursor = Dec.Bol(bank);
      // Before the main window exists there is nothing to click on: the machine goes on.
      return Display(Globals::WND ? Globals::WND->mClick(cursor) : true);
    }
    case kClickJump:
      SNA.ClkJmpTo = Dec.Anc(bank);
      SNA.ClkJmpEnabled = true;
      return mNext();
    case kClickJumpEnabled:
      // Switching it on again keeps the last target, so a jump may be armed once more.
      SNA.ClkJmpEnabled = Dec.Bol(bank);
      if (!SNA.ClkJmpEnabled) SNA.ClkJmpTo.clear();
      return mNext();
    default: return Undefined(op);
  }
}

bool VirtualMachine::mCoreWait(uint16_t op) {
  int32_t kind = WinMain::WaitKind::Time;
  switch (op) {
    case kWait: kind = WinMain::WaitKind::Time; break;
    case kWaitTrack: kind = WinMain::WaitKind::Track; break;
    case kWaitScroll: kind = WinMain::WaitKind::Scroll; break;
    case kWaitAnimation: kind = WinMain::WaitKind::Animation; break;
    case kWaitTimer: kind = WinMain::WaitKind::MachineTimer; break;
    default: return Undefined(op);
  }
  int32_t value = Dec.Int(SNA.sMain());
  // In 32 bits, as the scenario's arithmetic: beyond 214,748 units the time wraps.
  if (kind == WinMain::WaitKind::Time) value = ScenarioArith::Mul(value, kTimeUnit);
  const bool own = op == kWait && PausesForNextLine();
  return Display(Globals::WND ? Globals::WND->mWait(kind, value) : true, own);
}

// The compiler puts this moment before each line that opens a dialog or a screen or sets the
// window's title, so that the window is up to date when it takes over; the scenario that
// writes a wait there writes one more before it.
bool VirtualMachine::PausesForNextLine() const {
  const ScenBank& bank = SNA.sMain();
  if (tLine + 1 >= bank.Count()) return false;
  switch (SNA.GetOp(bank, tLine + 1)) {
    case kMenuLoad: case kMenuSaveAs: case kMenuPrefs: case kTitle: return true;
    default: return false;
  }
}

bool VirtualMachine::mCoreInput(uint16_t op) {
  if (op != kInputDialog) return Undefined(op);
  MemoryMgr* ram = Globals::RAM;
  if (ram) ram->MENU->ResetSkip();
  // The window is modal and the main window's timer stands still behind it.
  if (ram && !App::Qing) ram->VMAC->ShowInputWin(xS, xA, Dec.Str(SNA.sMain()));
  return mNext();
}
