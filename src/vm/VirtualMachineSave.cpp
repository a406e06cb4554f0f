// Instruction group 0x18: saving into and loading from named save slots, the load preview
// that the game's own load and save screens draw their slots from, and the settings of the
// save comment, the preview's date and the thumbnail.

#include "vm/VirtualMachine.h"

#include "app/App.h"
#include "app/Globals.h"
#include "app/IntlError.h"
#include "files/MemoryMgr.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

using namespace Opcodes;

bool VirtualMachine::mCoreSave(uint16_t op) {
  if (!Globals::RAM) return Undefined(op);
  ScenBank& bank = SNA.sMain();
  MemoryMgr& ram = *Globals::RAM;
  PrSaveSetting& set = *ram.SaveSet;
  switch (op) {
    case kSaveLocal: SaveToSlot(); break;
    case kLoadLocal: return LoadFromSlot();
    case kSaveComment: ram.SAVE->ComSave = Dec.Str(bank); break;
    case kSaveCommentLength: set.TxtAutoLen = Dec.Int(bank); break;
    case kSaveCommentAuto: set.TxtAuto = Dec.Bol(bank); break;
    case kLoadBuffer: yErr = ram.SAVE->LoadBuffer(Dec.Str(bank)); break;
    case kLoadBufferDateFormat: set.DateFormat = Dec.Str(bank); break;
    case kLoadBufferKanjiDate: set.DateIsCJK = Dec.Bol(bank); break;
    case kThumbWithMessage: set.ThumbMes = Dec.Bol(bank); break;
    case kThumbWidth: set.ThumbW = Dec.Int(bank); break;
    case kThumbHeight: set.ThumbH = Dec.Int(bank); break;
    default: return Undefined(op);
  }
  return mNext();
}

// On the game's own load or save screen the body captured when it opened is saved, so that
// the file holds the game and never the screen. A file that cannot be written, or a save in the
// configuration part, is a caution: the scenario goes on.
void VirtualMachine::SaveToSlot() {
  if (PrMenuItem::RefusedInSetting(false)) return;
  SaveLocal& save = *Globals::RAM->SAVE;
  const platform::FolderItem file = Globals::RAM->SaveFold->Item(Dec.Str(SNA.sMain()));
  if (!save.BufTemp.empty()) {
    save.SaveHeldToFile(file);
    return;
  }
  const std::string error = save.SaveMemToBuf();
  if (!error.empty()) {
    App::DlgCaution(error);
    return;
  }
  save.SaveBufToFile(file);
}

// A load that has started stops the machine here until the loaded game replaces its state;
// a file that cannot be read lets the scenario go on. The load's fades show nothing the
// scenario wrote: a load that comes back to itself without a wait between is counted as a
// jump to the file's name is, and named as an endless loop.
bool VirtualMachine::LoadFromSlot() {
  const std::string name = Dec.Str(SNA.sMain());
  const platform::FolderItem file = Globals::RAM->SaveFold->Item(name);
  if (file.Exists() && SNA.InfJmp(name, ScenarioMgr::kFadeJumps)) {
    return Fail(IntlError::ErrVmInfiniteJmp(name));
  }
  if (Globals::RAM->MENU->mLoadEntry(file)) return OwnPause(false);
  return mNext();
}
