// Where the machine goes on when the back log closes, and how far it pages forward: the
// resume point names its scenario file, since a page continued by a jump into another file
// began in the file it left.

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "vm/VirtualMachine.h"

int32_t VirtualMachine::BackResumeHere() {
  const ScenBank& bank = SNA.sMain();
  if (Back.EntryPlace) return Back.EntryPlace->In(bank);
  const int32_t at = Back.EntryPtr;
  return at >= 0 && at < bank.Count() ? at : -1;
}

int32_t VirtualMachine::BackForwardEnd() {
  const int32_t here = BackResumeHere();
  if (here < 0 || here > Back.EntryTruePtr) return Back.EntryTruePtr;
  // A page continued past an anchor began before the marker the walk opens its page on.
  const int32_t opener = PageOpener(Back.EntryTruePtr);
  if (opener != kNoOpener && here <= opener) return Back.EntryTruePtr;
  // The packaged bank holds every file: the point must lie in the file of the page on screen.
  SavePlace page;
  const bool samePage = !Back.EntryPlace ||
                        (SavePlace::Of(SNA.sMain(), Back.EntryTruePtr, page) &&
                         page.file == Back.EntryPlace->file);
  return samePage ? here : Back.EntryTruePtr;
}

int32_t VirtualMachine::EnterBackFile() {
  // The packaged bank holds every file: a point it does not hold is nowhere.
  if (!Back.EntryPlace || FileMgr::Packaged() || !MeasureFile) return -1;
  const std::string& file = Back.EntryPlace->file;
  ScenBank bank;
  if (!MeasureFile(file, bank).empty()) return -1;
  const int32_t at = Back.EntryPlace->In(bank);
  if (at < 0) return -1;
  EnterCompiled(file, bank);
  // The running bank holds the resume point again, as a load of it would leave it.
  if (Globals::RAM) Globals::RAM->SAVE->SetResume(at);
  return at;
}

void VirtualMachine::BackResume() {
  // The scenario's command goes on after itself, in the bank that ran it: no page again.
  if (Back.ByCommand) {
    tLine = Back.EntryPtr;
    return;
  }
  int32_t at = BackResumeHere();
  if (at < 0) at = EnterBackFile();
  if (at >= 0) {
    // The position names the file the play goes on in, as a save of this point names it.
    if (Back.EntryPlace && SNA.CurPtr.File() != Back.EntryPlace->file) {
      SNA.CurPtr.Anc = Back.EntryPlace->file + "@";
    }
    tLine = at;
    return;
  }
  // The page as the running bank holds it: from its opening marker, as a step back finds it.
  tLine = Back.EntryTruePtr;
  if (ExeBack().empty()) ++tLine;
}
