#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "compiler/IDEPrefs.h"
#include "ide/IDEAudioTab.h"
#include "ide/IDELayersTab.h"
#include "ide/IDEScenarioTab.h"
#include "ide/IDEVariablesTab.h"
#include "platform/MenuBar.h"
#include "ui/WinTemplate.h"

// The development window: the author's inspector of a game that runs in development mode. A
// toolbar and four tabs show a snapshot of the machine, the variables, the layers and the
// audio tracks, taken when the window opens and at each refresh. While it is the active
// window the game stands still; when another window comes to the front the game runs on.
class WinIDE final : public WinTemplate {
 public:
  // The open window, made (and filled) when there is none; the caller shows it.
  static WinIDE& Instance();
  // The open window; none while it is closed.
  static WinIDE* Current();
  // The main window's menu item: shows the window, made when needed, in front.
  static void ShowDevWindow();

  ~WinIDE() override;

  // Reloads the global variables from Vlkr.ini, then refreshes every tab.
  void RefreshAll();
  // The handlers of the window's controls and events.
  void TabPanel1_Change();
  void BevelButton1_Action(int index);
  bool FileClose_Action();
  bool CancelClose(bool appQuitting);
  void Activate();
  void Deactivate();
  void EnableMenuItems();
  bool MenuAction(const std::string& name);
  // The item of that name in the window's current menu bar; none without one.
  platform::MenuBar::Item* MenuItem(std::string_view name);

  // The window's name, as its title and the main window's menu give it.
  static constexpr std::string_view kName = "開発ウインドウ";
  // The tabs, in the order of the tab panel.
  static constexpr int kTabScenario = 0;
  static constexpr int kTabVariables = 1;
  static constexpr int kTabLayers = 2;
  static constexpr int kTabAudio = 3;
  // The members of the toolbar, by their index.
  static constexpr int kToGame = 0;
  static constexpr int kRefresh = 1;
  static constexpr int kOpenText = 8;
  static constexpr int kManual = 9;
  // The room between the two buttons of each pair in the toolbar.
  static constexpr int kToolbarGap = 6;

  platform::MenuBar* MenuBar = nullptr;
  // Set while the window opens: the tab chosen then is not remembered.
  bool SelfOpen = false;
  int Placard1 = -1;
  int TabPanel1 = -1;
  // The control ids of the toolbar members 0, 1, 8 and 9.
  std::array<int, 4> BevelButton1{-1, -1, -1, -1};

  // Made with the window's controls, once the window has its size.
  std::unique_ptr<IDEScenarioTab> Scenario;
  std::unique_ptr<IDEVariablesTab> Variables;
  std::unique_ptr<IDEAudioTab> Audio;
  std::unique_ptr<IDELayersTab> Layers;

  // The development window's remembered place and tab: the development manager's, or one of
  // the run's own when there is no manager.
  static IDEPrefs& Prefs();

 private:
  WinIDE();
  void Layout();
  void CreateControls();
  void PlaceToolbar();
  void Opening() override;
  void ControlChanged(int id);
  void OpenScenarioText();
  // The close box or the menu item closed the window: its place is kept and it goes.
  void Closed();

  static inline WinIDE* current_ = nullptr;
};
