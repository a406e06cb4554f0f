// Instruction group 0x11: the scenario's switches for the player's commands, the anchors of
// the title and of the game's own load and save screens, the player's commands run from the
// scenario, the on-screen menu buttons, the help files and the end of a load or save screen.

#include "vm/VirtualMachine.h"

#include "app/Globals.h"
#include "app/IntlError.h"
#include "compiler/DevelopMgr.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/SrcVkdSub.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "vm/Opcodes.h"

using namespace Opcodes;

namespace {

int32_t CommandOf(uint16_t op) {
  switch (op) {
    case kMenuAuto: return PrMenuItem::kCmdAuto;
    case kMenuSkipRead: return PrMenuItem::kCmdNextRead;
    case kMenuSkipSelect: return PrMenuItem::kCmdNextSel;
    case kMenuFullScreen: return PrMenuItem::kCmdFullScreen;
    default: return 0;
  }
}

}  // namespace

bool VirtualMachine::mCoreMenu(uint16_t op) {
  if (!Globals::RAM) return Undefined(op);
  ScenBank& bank = SNA.sMain();
  PrMenuItem& menu = *Globals::RAM->MENU;
  PrFiles& files = *Globals::RAM->FILE;
  switch (op) {
    case kMenuLoadEnabled: menu.LoadEnabled = Dec.Bol(bank); break;
    case kMenuLoad: return MenuRun(true);
    case kMenuLoadScenario: return MenuScreen(files.Open, ScenarioMgr::kLoadScreenBank);
    case kMenuSaveEnabled: menu.SaveEnabled = Dec.Bol(bank); break;
    case kMenuSaveAs: return MenuRun(false);
    case kMenuSaveScenario: return MenuScreen(files.SaveAs, ScenarioMgr::kSaveScreenBank);
    case kMenuPrefs:
      menu.ResetSkip();
      menu.DoMenu(PrMenuItem::kCmdPrefs);
      PlayerAnswered();
      break;
    case kMenuPrefsScenario: files.Prefs = Dec.Anc(bank); break;
    case kMenuTitleEnabled: menu.TitleEnabled = Dec.Bol(bank); break;
    case kMenuTitleScenario: files.Title = Dec.Anc(bank); break;
    case kMenuBacklogEnabled: menu.BackDisabled = !Dec.Bol(bank); break;
    case kMenuTitle: return MenuTitle();
    case kMenuBacklog: return MenuBackLog();
    // A mode or the full screen moves no place: the scenario goes on with its next instruction.
    case kMenuAuto: case kMenuSkipRead: case kMenuSkipSelect: case kMenuFullScreen:
      menu.DoMenu(CommandOf(op));
      break;
    case kMenuButton: return MenuButton();
    case kMenuButtonCommand: case kMenuButtonAutoVisible: case kMenuButtonLeft:
    case kMenuButtonTop:
      return MenuButtonSetting(op);
    case kMenuButtonsVisible: {
      const bool on = Dec.Bol(bank);
      if (Globals::CTL) Globals::CTL->MenBSetVisibleAll(on);
      break;
    }
    case kHelpFile: files.Help = Dec.Str(bank); break;
    case kHelpText: files.HelpAs = Dec.Str(bank); break;
    case kDialogFileEnd:
      // Goes on at the instruction the restore has set.
      mNext();
      yErr = menu.mFileCancelled();
      return true;
    default: return Undefined(op);
  }
  return mNext();
}

// A save taken from the screen the run opens resumes after the run instruction. Only a load
// that has started leaves the scene, the loaded game resuming the machine; whatever else comes
// of the flow (a dialog cancelled, a file written or refused, a screen opened) goes on with the
// next line at once, in the screen when it opened.
bool VirtualMachine::MenuRun(bool load) {
  PrMenuItem& menu = *Globals::RAM->MENU;
  menu.ResetSkip();
  mNext();
  Globals::RAM->SAVE->SetResume(tLine);
  bool loading = false;
  if (load) {
    loading = menu.DoMenuLoad();
  } else {
    menu.DoMenuSave();  // written or not, the play stays where it is
  }
  if (!menu.EnteredScreen()) PlayerAnswered();
  return !loading;
}

// Where there is text to read back, the back log holds the machine at the command as the
// player's command holds it at a click wait, and closing it goes on after the command: its walk
// never moves the play back to lines already run. Elsewhere (the configuration, lines before a
// file's first text) the command does nothing, as it does while the back log is open.
bool VirtualMachine::MenuBackLog() {
  WinMain* window = Globals::WND;
  if (window && window->BackEntryByCommand(tLine + 1)) return false;
  return mNext();
}

// The fade to the title leaves the game: the machine waits for it, so that no later line (a
// page, a wait, the file's end) takes its place, and the fade's end runs the title scenario.
// In the configuration part the game begins at the title once the configuration is over. The
// fade is the program's: a title that goes to the title again, with no wait between, is named
// as an endless loop.
bool VirtualMachine::MenuTitle() {
  mNext();
  if (!SettingEnded) {
    titleFirst_ = true;
    return true;
  }
  const std::string& title = Globals::RAM->FILE->Title;
  if (SNA.InfJmp(title, ScenarioMgr::kFadeJumps)) return Fail(IntlError::ErrVmInfiniteJmp(title));
  Globals::RAM->MENU->DoMenu(PrMenuItem::kCmdTitle);
  return OwnPause(!Globals::WND || Globals::WND->Status != PresentStatus::LeaveForTitle);
}

bool VirtualMachine::MenuScreen(std::string& anchor, int32_t bank) {
  anchor = Dec.Anc(SNA.sMain());
  if (!FileMgr::Packaged()) yErr = mSetMenu(bank, anchor);
  return mNext();
}

std::string VirtualMachine::mSetMenu(int32_t bank, std::string_view anchor) {
  const int32_t kept = tLine;
  const SrcVkdSub src;
  DevelopMgr::SeenCopy(SNA.sTemp(), SNA.sMain(), src.AncEncode(SNA.sMain().Anc));
  const std::string error = Jump(anchor);
  if (!error.empty()) return error;
  ScenBank& menu = *SNA.Item[size_t(bank)];
  DevelopMgr::SeenCopy(menu, SNA.sMain(), src.AncEncode(SNA.sMain().Anc));
  DevelopMgr::SeenCopy(SNA.sMain(), SNA.sTemp(), "");
  SNA.sMain().Anc = src.AncDecode(SNA.sTemp().AncBlock);
  SNA.sTemp().Clear();
  tLine = kept;
  return "";
}

// A new button stays hidden until the scenario shows the menu buttons.
bool VirtualMachine::MenuButton() {
  if (!Globals::CTL) return Undefined(kMenuButton);
  std::vector<ObjSelButton>& buttons = Globals::CTL->MenB;
  buttons.emplace_back();
  const std::string name = Dec.Itm(SNA.sMain());
  ObjSelButton& button = buttons.back();
  if (Globals::SCR) button.tCSS = TextRenderingLib::CSSNewCopyFrom(Globals::SCR->CSS);
  yErr = button.Load(0, name);
  if (yErr.empty()) yErr = button.Construct();
  if (yErr.empty()) button.Vis = false;
  return mNext();
}

// The settings of the menu button made last; nothing before the first one.
bool VirtualMachine::MenuButtonSetting(uint16_t op) {
  if (!Globals::CTL || Globals::CTL->MenB.empty()) return mNext();
  ObjSelButton& button = Globals::CTL->MenB.back();
  ScenBank& bank = SNA.sMain();
  switch (op) {
    case kMenuButtonCommand: button.MnCmd = Dec.Int(bank); break;
    case kMenuButtonAutoVisible: button.MnVisBase = Dec.Bol(bank); break;
    case kMenuButtonLeft: button.Pos.Left = Dec.Int(bank); break;
    default: button.Pos.Top = Dec.Int(bank); break;
  }
  return mNext();
}
