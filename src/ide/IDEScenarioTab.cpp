#include "ide/IDEScenarioTab.h"

#include <cstdio>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "ide/IDEMainWindow.h"
#include "ide/WinIDE.h"
#include "lib/TextEncodingLib.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "ui/WinTemplate.h"
#include "vm/VirtualMachine.h"

namespace {

using ScenarioPlace = platform::DialogWindow::Place;

constexpr std::string_view kScenarioRule = "----------------------------------------";
constexpr std::string_view kPtrLabel = "Ptr: ";

}  // namespace

IDEScenarioTab::IDEScenarioTab(platform::DialogWindow& window, int page) : window_(window) {
  // Anchors keep their index in the hidden second column; the label shows it.
  ListAnc.SetColumnWidths("100%");
  EditSeen = window.AddTextArea(ScenarioPlace{8, 75, 350, 400}, page);
  PushSeenJmp = window.AddPushButton(ScenarioPlace{365, 76, 190, 20}, "再コンパイル後ジャンプ", page);
  platform::DialogTextStyle position;
  position.data = true;
  TextFilePtr = window.AddLabel(ScenarioPlace{365, 452, 190, 20}, "Ptr:", position, page);
  const int list = window.AddTreeList(ScenarioPlace{365, 105, 190, 340}, ListAnc, page);
  window.Anchor(list, true, true, true, true);
  window.Anchor(EditSeen, true, true, false, true);
  window.Anchor(PushSeenJmp, true, true, true, false);
  window.Anchor(TextFilePtr, true, false, true, true);
  // The jump needs an anchor: the button is enabled exactly while one is selected.
  window.SetEnabled(PushSeenJmp, false);
  ListAnc.Change = [this] { ListAnc_Change(); };
}

std::string IDEScenarioTab::AnchorIndexText(int32_t index) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%X", uint32_t(index));
  return digits;
}

std::string IDEScenarioTab::SeenText() {
  const std::string end(WinTemplate::kLineEnd);
  std::string text;
  if (Globals::CPU) text += Globals::CPU->Profile();
  text += std::string(kScenarioRule) + end;
  if (Globals::DSK) text += Globals::DSK->Profile();
  text += std::string(kScenarioRule) + end;
  text += "【タイマーの状態】" + end;
  const int32_t status = Globals::WND ? Globals::WND->Status : PresentStatus::Idle;
  text += "Lock : " + std::to_string(status) + end;
  return TextEncodingLib::TecSetUTF8(text);
}

void IDEScenarioTab::RefreshEF() { window_.SetFieldText(EditSeen, SeenText()); }

void IDEScenarioTab::RefreshAncors() {
  if (!Globals::CPU) return;
  const AnchorTable& anchors = Globals::CPU->SNA.sMain().Anc;
  ListAnc.SetVisible(false);
  ListAnc.RemoveAllRows();
  for (const auto& [key, index] : anchors) {
    ListAnc.AddRow(key);
    ListAnc.SetCell(ListAnc.LastIndex(), 1, AnchorIndexText(index));
  }
  ListAnc.SetVisible(true);
  ListAnc_Change();
}

void IDEScenarioTab::ListAnc_Change() {
  const int row = ListAnc.Selected();
  window_.SetEnabled(PushSeenJmp, row >= 0);
  if (row < 0) {
    // Before the first selection the label keeps its caption.
    if (window_.Text(TextFilePtr) != "Ptr:") window_.SetText(TextFilePtr, kPtrLabel);
    return;
  }
  window_.SetText(TextFilePtr, std::string(kPtrLabel) + ListAnc.Cell(row, 1));
}

void IDEScenarioTab::PushSeenJmp_Action() {
  const int row = ListAnc.Selected();
  if (row < 0 || !Globals::CPU) return;
  const std::string target = ListAnc.Cell(row, 0);
  std::string result;
  {
    // The compile window and a caution stand above this window: when the jump fails the game
    // did not move, and the author goes on here, with the game held behind.
    const WinTemplate::DialogsAbove above(window_);
    result = Globals::CPU->JumpAskedBy(WinIDE::kName, target);
    if (!result.empty() && result != "cErr") App::DlgCaution(result);
  }
  if (result == "cErr") {
    // The compile's errors have been shown already, and a failed compile ends the run.
    App::AppQuit();
    return;
  }
  if (!result.empty()) return;
  // The game leaves whatever it waited at, and the jumped-to text starts a fresh page.
  if (Globals::WND) Globals::WND->LeaveForJump();
  IDEMainWindow::ShowMain();
  Globals::CPU->Main();
  RefreshEF();
  RefreshAncors();
}
