// The player's load and save flows: the system's file dialogs, or the game's own load and save
// screens, which run as scenario while the game waits in the save engine's buffer.

#include "ui/PrMenuItem.h"

#include "app/App.h"
#include "app/Globals.h"
#include "app/IntlError.h"
#include "compiler/DevelopMgr.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/SrcVkdSub.h"
#include "lib/InterfaceLib.h"
#include "platform/Keyboard.h"
#include "player/AudioMgr.h"
#include "player/AudioScene.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

namespace {

// Option held while the command is chosen from a menu (or started by the scenario) forces the
// system's dialogs. The Option of the save-as key (Alt+S) belongs to that shortcut: the key
// reaches the game's own save screen as the menu item does.
bool SystemDialogForced() {
  return InterfaceLib::IsOptAltKey() && !platform::Keyboard::ByShortcut();
}

}  // namespace

bool PrMenuItem::RefusedInSetting(bool load) {
  if (!Globals::CPU || Globals::CPU->SettingEnded) return false;
  App::DlgCaution(std::string(load ? kLoadInSetting : kSaveInSetting));
  return true;
}

bool PrMenuItem::DoMenuLoad() {
  SkpAccept = false;
  enteredScreen_ = false;
  if (!Globals::RAM || RefusedInSetting(true)) return false;
  const std::string& screen = Globals::RAM->FILE->Open;
  if (!screen.empty() && !SystemDialogForced()) {
    return OpenCustomScreen(screen, ScenarioMgr::kLoadScreenBank);
  }
  const platform::FolderItem file = Globals::RAM->SaveFold->DlgLoad();
  return file ? mLoadEntry(file) : false;
}

bool PrMenuItem::DoMenuSave() {
  SkpAccept = false;
  enteredScreen_ = false;
  if (!Globals::RAM || RefusedInSetting(false)) return false;
  const std::string& screen = Globals::RAM->FILE->SaveAs;
  if (!screen.empty() && !SystemDialogForced()) {
    return OpenCustomScreen(screen, ScenarioMgr::kSaveScreenBank);
  }
  SaveLocal& save = *Globals::RAM->SAVE;
  if (!CaptureState(save)) return false;
  const platform::FolderItem file = Globals::RAM->SaveFold->DlgSave();
  return file ? save.SaveBufToFile(file) : true;
}

bool PrMenuItem::SaveHeldPlay() {
  if (!Globals::RAM) return false;
  SaveLocal& save = *Globals::RAM->SAVE;
  const platform::FolderItem file = save.sFile ? save.sFile : Globals::RAM->SaveFold->DlgSave();
  return file && save.SaveHeldToFile(file);
}

// The game as it stands goes into the save engine's buffer, from which a save on the screen
// writes it and the screen's end restores it. A packaged game jumps to the screen's anchor;
// a development run swaps the screen's compiled bank in and keeps its own bank in the stash.
bool PrMenuItem::OpenCustomScreen(const std::string& target, int32_t bank) {
  SaveLocal& save = *Globals::RAM->SAVE;
  if (!CaptureState(save)) return false;
  // What of the sound no save holds (a fade in progress, the level it reached) is kept aside
  // for a leave without a load.
  if (Globals::AUD) Globals::AUD->HoldScene();
  VirtualMachine* vm = Globals::CPU;
  const SrcVkdSub src;
  if (vm && !FileMgr::Packaged()) {
    DevelopMgr::SeenCopy(vm->SNA.sTemp(), vm->SNA.sMain(), src.AncEncode(vm->SNA.sMain().Anc));
  }
  save.Hold();
  if (Globals::WND) Globals::WND->EraseUpperLayers();
  enteredScreen_ = true;
  if (!vm) return false;
  std::string error;
  if (FileMgr::Packaged()) {
    error = vm->Jump(target);
  } else if (vm->SNA.InfJmp(target)) {
    // Entered as the packaged game's jump enters it, the screen counts as that jump counts:
    // a screen that opens itself again without waiting is named as an endless loop.
    error = IntlError::ErrVmInfiniteJmp(target);
  } else {
    // The screen starts at its anchor, as in the packaged game: a load and a save screen may
    // share one file.
    const ScenBank& menu = *vm->SNA.Item[size_t(bank)];
    DevelopMgr::SeenCopy(vm->SNA.sMain(), menu, menu.AncBlock);
    vm->SNA.sMain().Anc = src.AncDecode(menu.AncBlock);
    error = vm->SeekAnchor(target);
  }
  if (!error.empty()) vm->ShowError(error);
  return false;
}

bool PrMenuItem::mLoadEntry(const platform::FolderItem& file) {
  // The whole file is checked before the load leaves the current scene: a damaged save is
  // refused with a caution and the game goes on where it was.
  if (!Globals::RAM || RefusedInSetting(true) || !Globals::RAM->SAVE->LoadFileWhole(file)) {
    return false;
  }
  Globals::RAM->SAVE->sFile = file;
  mTitlEntry(PresentStatus::LeaveForLoad);
  return true;
}

std::string PrMenuItem::mFileCancelled() {
  if (!Globals::RAM || Globals::RAM->SAVE->BufTemp.empty()) return "";
  AudioMgr* audio = Globals::AUD;
  const AudioScene left = audio ? audio->Scene() : AudioScene();
  const std::string error = Globals::RAM->SAVE->Cancelled();
  if (!error.empty()) return error;
  ScreenMgr* screen = Globals::SCR;
  if (screen) screen->RefAll(Globals::MGW, true);
  // A track that still holds the sound it played when the screen opened plays on.
  for (size_t t = 0; audio && t < left.tracks.size(); ++t) {
    const AudioTrack& track = audio->Tr[t];
    if (track.fPlay && track.SoundName() != left.tracks[t].sound) audio->Play(int32_t(t));
  }
  // The restore cannot give back what no save holds: the tracks' fades and levels.
  if (audio) audio->GiveSceneBack(left);
  if (Globals::WND) Globals::WND->RefWin();
  SkpAccept = true;
  return "";
}
