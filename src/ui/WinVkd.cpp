/*
 * Lets the user pick a packaging mode and two options, then runs the compile from inside the modal
 * dialog. The constructor builds the controls first and calls Open last, which leads to Opening,
 * where the control states are set. A packaging button goes through PushPak1_Action to
 * PushPakAction and then closes the window; option changes go straight into the VKDPrefs that
 * Globals::DEV holds.
 */
#include "ui/WinVkd.h"

#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "compiler/DevelopMgr.h"
#include "ui/WinCompile.h"
#include "vm/VirtualMachine.h"

namespace {

using Place = platform::DialogWindow::Place;

// The sizes of the split archive; the split is not offered, so the rows are only shown.
const std::vector<std::string>& SplitSizeRows() {
  static const std::vector<std::string> rows = {
      "720K フロッピー", "800K フロッピー", "1.4MB フロッピー", "1.7MB フロッピー", "-",
      "2.5 MB", "10 MB", "40 MB", "160 MB", "320 MB", "500 MB", "1 GB", "2 GB", "-",
      "177,000K (CD-ROM 8 cm)", "610,000K (CD-ROM 12cm)", "663,000K (CD-ROM 12cm, フル)", "-",
      "カスタム..."};
  return rows;
}

// Null when there is no development manager or it holds no options, so callers must check.
VKDPrefs* PackagingOptions() {
  return Globals::DEV != nullptr ? Globals::DEV->pVKD.get() : nullptr;
}

}  // namespace

void WinVkd::ShowPackWindow() {
  WinVkd window;
  window.ShowModal();
}

WinVkd::WinVkd() : WinTemplate(platform::DialogWindow::Kind::Document) {
  CreateControls();
  SetupBindings();
  Open();
}

void WinVkd::CreateControls() {
  platform::DialogWindow& window = Window();
  window.SetTitle("Velkor: dataフォルダのコンパイル");
  window.SetMinimumSize(64, 64);
  window.SetSize(500, 300);
  window.FixSize();
  Sep1 = window.AddSeparator(Place{10, 178, 480, 4});
  // The buttons are added in the order of kScenarioOnly, kEverything and kCancel; keep calls and
  // constants in step, as the handlers address buttons by these indexes.
  window.AddButton(Place{104, 193, 300, 20}, "シナリオのみコンパイル (src.vkd)");
  window.AddButton(Place{104, 13, 300, 20}, "すべてコンパイル (src.vkd + arc.vkd)");
  CheckBox1 = window.AddCheckBox(Place{50, 150, 284, 20}, "ゼロ・ブロックを追加する");
  PopupMenu1 = window.AddPopup(Place{50, 125, 264, 20}, SplitSizeRows());
  CheckCpl9 = window.AddCheckBox(Place{14, 100, 390, 20}, "arc.vkdは分割し、以下のサイズに収める");
  CheckCpl2 = window.AddCheckBox(Place{14, 75, 390, 20}, "可能な限りJPEGを軽量化");
  CheckCpl1 =
      window.AddCheckBox(Place{14, 50, 390, 20}, "[奨励] コンパイルログ(compiled.txt)を書き出す");
  ST1 = window.AddLabel(Place{50, 227, 320, 20}, "※src.bakファイルがある時に使えます。");
  Sep1b = window.AddSeparator(Place{10, 255, 480, 4});
  window.AddButton(Place{205, 270, 90, 20}, "キャンセル");
  window.SetCancelButton(kCancel);
  for (const int hidden : {CheckBox1, PopupMenu1, CheckCpl9}) {
    window.SetVisible(hidden, false);
    window.SetEnabled(hidden, false);
  }
  window.ButtonAction = [this](int index) {
    if (index == kCancel) {
      PushButton1_Action();
    } else {
      PushPak1_Action(index);
    }
  };
  window.ControlChanged = [this](int id) { ControlChanged(id); };
  // The close box is the cancel button.
  window.Closed = [this] { Close(); };
}

void WinVkd::SetupBindings() {
  Window().BindEnabled(PopupMenu1, CheckCpl9);
  Window().BindEnabled(CheckCpl9, CheckBox1);
}

void WinVkd::Opening() {
  platform::DialogWindow& window = Window();
  if (App::Root) window.SetButtonEnabled(kScenarioOnly, App::RootItem("src.bak").Exists());
  window.SetButtonEnabled(kEverything, true);
  const VKDPrefs* prefs = PackagingOptions();
  window.SetValue(CheckCpl1, prefs != nullptr && prefs->Logged ? 1 : 0);
  window.SetValue(CheckCpl2, prefs != nullptr && prefs->JpegOmit ? 1 : 0);
}

void WinVkd::ControlChanged(int id) {
  VKDPrefs* prefs = PackagingOptions();
  if (prefs == nullptr) return;
  // Changes reach the options at once, so cancelling the window does not take them back.
  if (id == CheckCpl1) prefs->Logged = Window().Value(CheckCpl1) != 0;
  if (id == CheckCpl2) prefs->JpegOmit = Window().Value(CheckCpl2) != 0;
}

void WinVkd::PushButton1_Action() { Close(); }

void WinVkd::PushPak1_Action(int index) {
  // Both buttons go off before the compile starts, so neither can be pressed again while it runs.
  Window().SetButtonEnabled(kScenarioOnly, false);
  Window().SetButtonEnabled(kEverything, false);
  PushPakAction(index);
  Close();
}

void WinVkd::PushPakAction(int32_t mode) {
  std::string error;
  // With mode 0 and no src.bak, error is set, the compile is skipped, the caution appears and
  // PushPak1_Action closes the window. Mode 1 skips these checks.
  if (mode == kScenarioOnly) {
    const platform::FolderItem bak = App::RootItem("src.bak");
    if (!bak) {
      error = "元のsrc.vkdにアクセスできません";
    } else if (!bak.Exists()) {
      error = "元のsrc.vkdがありません";
    }
  }
  if (error.empty()) {
    // The packaging compile builds new blocks in the running bank's place; the game goes on
    // with these once it is over.
    VirtualMachine* vm = Globals::CPU;
    const MemoryBlock dat = vm != nullptr ? vm->SNA.sMain().Dat : MemoryBlock();
    const MemoryBlock idx = vm != nullptr ? vm->SNA.sMain().Idx : MemoryBlock();
    // Hide, not Close: the dialog keeps its timer share and its place in pausing_, so the game
    // stays paused during the compile.
    Hide();
    {
      // The scope destroys the compile window before the old blocks go back into the bank.
      WinCompile compile;
      error = compile.CompileAll(mode);
      if (error.empty()) compile.RunModal();
    }
    // After a compile error the application is quitting and its services are going.
    if (!App::Qing && Globals::CPU == vm && vm != nullptr) {
      // Put back whether CompileAll failed or the compile ran, but only into the machine the
      // blocks came from.
      vm->SNA.sMain().Idx = idx;
      vm->SNA.sMain().Dat = dat;
    }
  }
  if (!error.empty()) App::DlgCaution(error);
}
