#pragma once

#include <cstdint>
#include <string>

#include "ui/WinTemplate.h"

// The development mode's packaging window: the author packages the data folder, the
// scenario only (a new src.vkd whose resources keep the numbers of the earlier package kept
// as src.bak) or everything (src.vkd and arc.vkd), with the two packaging options. The game
// stands still while it is open; every packaging and every cancel closes it, so each menu
// command starts with a fresh window that reads the options and src.bak again.
class WinVkd final : public WinTemplate {
 public:
  // The menu command: makes the window, shows it modally and releases it once it closed.
  static void ShowPackWindow();

  WinVkd();

  // Both packaging buttons: 0 the scenario only, 1 everything.
  void PushPak1_Action(int index);
  void PushButton1_Action();
  // Packages in that mode; every failure before the compile is shown as a caution.
  void PushPakAction(int32_t mode);

  // The push buttons, by index.
  static constexpr int kScenarioOnly = 0;
  static constexpr int kEverything = 1;
  static constexpr int kCancel = 2;
  // The further controls, by id.
  int Sep1 = -1, CheckBox1 = -1, PopupMenu1 = -1, CheckCpl9 = -1, CheckCpl2 = -1;
  int CheckCpl1 = -1, ST1 = -1, Sep1b = -1;

 private:
  void Opening() override;
  void CreateControls();
  void SetupBindings();
  void ControlChanged(int id);
};
