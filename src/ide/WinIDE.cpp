#include "ide/WinIDE.h"

#include "app/Globals.h"
#include "compiler/DevelopMgr.h"
#include "ide/MenuIDE.h"
#include "player/WinMain.h"
#include "vm/VirtualMachine.h"

namespace {

using IDEPlace = platform::DialogWindow::Place;

constexpr int kIDEWidth = 560;
constexpr int kIDEHeight = 480;
constexpr int kIDEMinimumHeight = 200;
constexpr int kIDEMaximumSide = 32000;

struct ToolbarButton {
  int index;
  IDEPlace place;
  std::string_view caption;
};

constexpr std::array<ToolbarButton, 4> kToolbarButtons = {{
    {WinIDE::kToGame, {5, 5, 80, 20}, "ゲーム画面へ"},
    {WinIDE::kRefresh, {85, 5, 80, 20}, "情報更新"},
    {WinIDE::kOpenText, {395, 4, 80, 20}, "テキストを開く"},
    {WinIDE::kManual, {475, 4, 80, 20}, "命令マニュアル"},
}};

}  // namespace

WinIDE& WinIDE::Instance() {
  if (!current_) current_ = new WinIDE();
  return *current_;
}

WinIDE* WinIDE::Current() { return current_; }

void WinIDE::ShowDevWindow() { Instance().Show(); }

IDEPrefs& WinIDE::Prefs() {
  if (Globals::DEV && Globals::DEV->pIDE) return *Globals::DEV->pIDE;
  static IDEPrefs runOwn;
  return runOwn;
}

WinIDE::WinIDE()
    : WinTemplate(platform::DialogWindow::Kind::Document) {
  // The inspector pauses the game only while the author works in it.
  FollowActivation();
  Layout();
  CreateControls();
  Open();
}

WinIDE::~WinIDE() {
  if (MenuBar) {
    MenuBar->EnableItems = nullptr;
    MenuBar->Action = nullptr;
  }
  if (current_ == this) current_ = nullptr;
}

void WinIDE::Layout() {
  MenuBar = &MenuIDEWin();
  platform::DialogWindow& window = Window();
  window.SetTitle("Velkor: " + std::string(kName));
  window.SetSize(kIDEWidth, kIDEHeight);
  window.SetMinimumSize(kIDEWidth, kIDEMinimumHeight);
  window.SetMaximumSize(kIDEMaximumSide, kIDEMaximumSide);
}

void WinIDE::CreateControls() {
  platform::DialogWindow& window = Window();
  Placard1 = window.AddSeparator(IDEPlace{0, 0, kIDEWidth, 30});
  TabPanel1 = window.AddTabPanel(IDEPlace{0, 40, kIDEWidth, 440}, {"シナリオ", "変数", "レイヤー", "音声"});
  window.Anchor(Placard1, true, true, true, false);
  window.Anchor(TabPanel1, true, true, true, true);
  for (size_t i = 0; i < kToolbarButtons.size(); ++i) {
    BevelButton1[i] = window.AddPushButton(kToolbarButtons[i].place, kToolbarButtons[i].caption);
  }
  PlaceToolbar();
  for (const int button : BevelButton1) window.Anchor(button, true, true, false, false);
  Scenario = std::make_unique<IDEScenarioTab>(window, kTabScenario);
  Variables = std::make_unique<IDEVariablesTab>(window, kTabVariables);
  Audio = std::make_unique<IDEAudioTab>(window, kTabAudio);
  Layers = std::make_unique<IDELayersTab>(window, kTabLayers);
  window.ControlChanged = [this](int id) { ControlChanged(id); };
  window.FieldKeyDown = [this](int id, const std::string& key) {
    if (id == Variables->EditVar) Variables->EditVar_KeyDown(key);
  };
  window.Activated = [this] { Activate(); };
  window.Deactivated = [this] { Deactivate(); };
  window.Closed = [this] { Closed(); };
}

// Every caption shows whole at the toolkit's fonts: the left pair grows to the right from the
// strip's start, the right pair to the left from its end, each pair side by side with a gap,
// so that no two buttons' frames touch.
void WinIDE::PlaceToolbar() {
  platform::DialogWindow& window = Window();
  int left = kToolbarButtons[0].place.left;
  for (const size_t i : {size_t{0}, size_t{1}}) {
    IDEPlace place = kToolbarButtons[i].place;
    place.left = left;
    place.width = window.FittingWidth(BevelButton1[i]);
    window.SetControlPlace(BevelButton1[i], place);
    left += place.width + kToolbarGap;
  }
  int right = kToolbarButtons[3].place.left + kToolbarButtons[3].place.width;
  for (const size_t i : {size_t{3}, size_t{2}}) {
    IDEPlace place = kToolbarButtons[i].place;
    place.width = window.FittingWidth(BevelButton1[i]);
    place.left = right - place.width;
    window.SetControlPlace(BevelButton1[i], place);
    right = place.left - kToolbarGap;
  }
}

void WinIDE::Opening() {
  MenuBar = &MenuIDEMac();
  MenuBar->EnableItems = [this] { EnableMenuItems(); };
  MenuBar->Action = [this](const std::string& name) { return MenuAction(name); };
  // Over a full-screen game the window shows no menu bar of its own.
  MenuBar->SetVisible(!(Globals::WND && Globals::WND->FullScr));
  Window().ShowMenuBar(*MenuBar);
  SelfOpen = true;
  const IDEPrefs& prefs = Prefs();
  if (prefs.x > 0 && prefs.y > 0) Window().SetPosition(prefs.x, prefs.y);
  Window().SetValue(TabPanel1, prefs.TabValue);
  Window().SetEnabled(Variables->EditVar, false);
  RefreshAll();
  SelfOpen = false;
}

void WinIDE::RefreshAll() {
  // What the file holds is taken as a read takes it: what this run changed since its last
  // write stays, another copy's change of the rest acts here too.
  if (Globals::CPU) Globals::CPU->Ini.Refresh();
  Scenario->RefreshEF();
  Scenario->RefreshAncors();
  Variables->RefreshVarLocal();
  Layers->RefreshLayers();
  Audio->RefreshAudios();
}

void WinIDE::ControlChanged(int id) {
  if (id == TabPanel1) return TabPanel1_Change();
  if (id == Scenario->PushSeenJmp) return Scenario->PushSeenJmp_Action();
  for (size_t i = 0; i < kToolbarButtons.size(); ++i) {
    if (id == BevelButton1[i]) return BevelButton1_Action(kToolbarButtons[i].index);
  }
}

void WinIDE::TabPanel1_Change() {
  if (!SelfOpen) Prefs().TabValue = Window().Value(TabPanel1);
}
