#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/WinTemplate.h"

// The player's preferences: four pages of the message font and speeds, the screen effects,
// the volumes and mutes, and the behaviour. The font, boldness, volumes, mutes and the page
// shown act at once; the rest is taken over by OK, which also writes Vlkr.ini. Cancel puts
// the font, boldness, volumes and mutes back. At most one is open.
class WinPrefs final : public WinTemplate {
 public:
  // Makes the dialog, shows it modally and releases it when it closes; nothing while one is
  // open already.
  static void Run();
  // The dialog while it is open; none otherwise.
  static WinPrefs* Current() { return current_; }

  WinPrefs();
  ~WinPrefs() override;

  std::string OriginalFont;  // the row chosen at the opening: the face drawing the font in use
  bool OriginalFontBold = false;
  std::array<bool, 4> OriginalTrMute{};
  bool Opend = false;        // the opening is over: changes now reach the game
  bool FontChanged = false;  // the font or boldness was changed here

  // Shows the message text behind the dialog in the font now chosen, once it was changed.
  void ShowTextRect();
  // OK (0) or Cancel (any other index).
  void PushButton1_Action(int index);
  void PushTrMuteAll_Action();

  // The controls, by their ids in the window.
  int TabPanel1 = -1;
  int PopupFont = -1, CheckTxBold = -1, CheckRead = -1, CheckTex = -1;
  std::array<int, 2> SliderTex{}, STTex{}, CheckReset{};
  int SliderDraw = -1, CheckBack = -1, PopupSel = -1;
  std::array<int, 4> SliderVol{}, STvol{}, CheckTrMute{};
  int CheckVoice = -1, PushTrMuteAll = -1;
  int CheckActive = -1, PopupCMM = -1, TextSaveFile = -1;
  static constexpr int kOK = 0;
  static constexpr int kCancel = 1;

 private:
  void Opening() override;
  void BuildTextPage();
  void BuildScreenPage();
  void BuildSoundPage();
  void BuildActionPage();
  void ControlChanged(int id);
  void SliderVol_Open(int t);
  void CheckTrMute_Open(int t);
  void CheckTxBold_Open();
  void PopupFont_Open();
  void SliderVol_ValueChanged(int t);
  void SliderTex_ValueChanged(int i);
  void CheckTrMute_Action(int t);
  void CheckTxBold_Action();
  void PopupFont_Change();
  void TabPanel1_Change();
  void AcceptPrefs();
  void RestorePrefs();

  std::string originalFace_;  // the font in use at the opening, whether listed or not
  static inline WinPrefs* current_ = nullptr;
};
