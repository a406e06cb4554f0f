// What the preferences dialog does: fills its controls from the settings at the opening,
// applies the font, boldness, volumes, mutes and page at once, and takes the rest over on OK.

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrAppPrefs.h"
#include "files/PrScreen.h"
#include "files/PrText.h"
#include "files/SaveLocal.h"
#include "lib/FontsLib.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "ui/PrMenuItem.h"
#include "ui/WinPrefs.h"
#include "vm/VirtualMachine.h"

namespace {

// The speeds and volumes never take the slider's left end below 0.
int32_t PrefsStoredValue(int value) { return std::max(value, 0); }

AudioMgr* PrefsAudio() { return Globals::AUD; }

}  // namespace

void WinPrefs::Opening() {
  MemoryMgr* ram = Globals::RAM;
  if (!ram) return;
  platform::DialogWindow& w = Window();
  Opend = false;
  w.SetValue(TabPanel1, ram->PREF->PanelValue);
  w.SetPathText(TextSaveFile, "", ram->SAVE->GetSaveFilePath());
  w.SetValue(SliderTex[0], ram->TEXT->TextSpeed);
  w.SetValue(CheckRead, ram->MENU->SkpReadWait);
  w.SetValue(SliderTex[1], ram->MENU->SkpAutoWait);
  w.SetValue(CheckTex, ram->MENU->SkpAutoAsLen);
  w.SetValue(CheckReset[0], ram->MENU->SkpResetAuto);
  w.SetValue(CheckReset[1], ram->MENU->SkpResetNext);
  w.SetValue(CheckBack, ram->SCRN->BackMask);
  w.SetValue(SliderDraw, ram->SCRN->DrawEffRate);
  w.SetValue(PopupSel, ram->SCRN->SelBlink);
  w.SetValue(CheckVoice, ram->PREF->VoiceStop);
  w.SetValue(PopupCMM, ram->PREF->CMMWait);
  w.SetValue(CheckActive, ram->PREF->TimerMode);
  for (int i = 0; i < 2; ++i) SliderTex_ValueChanged(i);
  FontChanged = false;
  Opend = true;
}

void WinPrefs::ControlChanged(int id) {
  for (int t = 0; t < 4; ++t) {
    if (id == SliderVol[size_t(t)]) SliderVol_ValueChanged(t);
    if (id == CheckTrMute[size_t(t)]) CheckTrMute_Action(t);
  }
  for (int i = 0; i < 2; ++i) {
    if (id == SliderTex[size_t(i)]) SliderTex_ValueChanged(i);
  }
  if (id == CheckTxBold) CheckTxBold_Action();
  if (id == PopupFont) PopupFont_Change();
  if (id == TabPanel1) TabPanel1_Change();
  if (id == PushTrMuteAll) PushTrMuteAll_Action();
}

void WinPrefs::SliderVol_Open(int t) {
  if (AudioMgr* audio = PrefsAudio()) Window().SetValue(SliderVol[size_t(t)], audio->Tr[size_t(t)].cFader);
}

void WinPrefs::CheckTrMute_Open(int t) {
  const bool muted = PrefsAudio() && PrefsAudio()->Tr[size_t(t)].cMute;
  OriginalTrMute[size_t(t)] = muted;
  Window().SetValue(CheckTrMute[size_t(t)], muted);
}

void WinPrefs::CheckTxBold_Open() {
  OriginalFontBold = Globals::RAM && Globals::RAM->TEXT->FontBold;
  Window().SetValue(CheckTxBold, OriginalFontBold);
}

// Fonts whose names begin with "@" are the vertical variants of others and are not offered.
// The row chosen is the face that draws the text: a font in use that is not installed (the
// games' default on a first run) shows the face standing in for it.
void WinPrefs::PopupFont_Open() {
  originalFace_ = Globals::RAM ? Globals::RAM->TEXT->GetFont() : std::string();
  const std::string drawn = FontsLib::DrawnFont(originalFace_);
  std::vector<std::string> rows;
  int chosen = -1;
  for (int n = 0; n < FontsLib::FontCount(); ++n) {
    const std::string name = FontsLib::FontCnvUTF8(n);
    if (name.empty() || name.front() == '@') continue;
    if (name == drawn) {
      chosen = int(rows.size());
      OriginalFont = name;
    }
    rows.push_back(name);
  }
  Window().SetPopupRows(PopupFont, rows);
  Window().SetValue(PopupFont, chosen);
}

void WinPrefs::SliderVol_ValueChanged(int t) {
  const int value = Window().Value(SliderVol[size_t(t)]);
  if (Opend && PrefsAudio()) PrefsAudio()->DoVolume(t, PrefsStoredValue(value));
  Window().SetText(STvol[size_t(t)], std::to_string(value));
}

void WinPrefs::SliderTex_ValueChanged(int i) {
  Window().SetText(STTex[size_t(i)], std::to_string(Window().Value(SliderTex[size_t(i)])));
}

void WinPrefs::CheckTrMute_Action(int t) {
  if (!Opend) return;
  const bool muted = Window().Value(CheckTrMute[size_t(t)]) != 0;
  if (PrefsAudio()) PrefsAudio()->SetMute(t, muted);
  Window().SetEnabled(SliderVol[size_t(t)], !muted);
}

void WinPrefs::PushTrMuteAll_Action() {
  for (int t = 0; t < 4; ++t) Window().SetValue(CheckTrMute[size_t(t)], 1);
}

void WinPrefs::CheckTxBold_Action() {
  if (!Opend || !Globals::RAM) return;
  Globals::RAM->TEXT->FontBold = Window().Value(CheckTxBold) != 0;
  FontChanged = true;
  ShowTextRect();
}

void WinPrefs::PopupFont_Change() {
  if (!Opend || !Globals::RAM) return;
  Globals::RAM->TEXT->FontSetFromUTF8(Window().Text(PopupFont));
  FontChanged = true;
  ShowTextRect();
}

void WinPrefs::TabPanel1_Change() {
  if (Globals::RAM) Globals::RAM->PREF->PanelValue = Window().Value(TabPanel1);
}

// The message text is drawn with the record's font and boldness, so recomposing the screen
// shows the change. The page is laid out again first, in the new font, as a load of the same
// state lays it out: the lines stand on that font's ascent.
void WinPrefs::ShowTextRect() {
  if (!FontChanged) return;
  if (Globals::SCR) {
    Globals::SCR->MesCalcPos();
    Globals::SCR->RefTxt(Globals::MGW, true);
  }
  if (Globals::WND) Globals::WND->RefWin();
}

void WinPrefs::PushButton1_Action(int index) {
  if (index == kOK) {
    AcceptPrefs();
  } else {
    RestorePrefs();
  }
  Hide();
}

void WinPrefs::AcceptPrefs() {
  MemoryMgr* ram = Globals::RAM;
  if (!ram) return;
  const platform::DialogWindow& w = Window();
  for (int t = 0; t < 4 && PrefsAudio(); ++t) {
    AudioMgr& audio = *PrefsAudio();
    const int32_t volume = PrefsStoredValue(w.Value(SliderVol[size_t(t)]));
    audio.PlayersChoice(t, volume, audio.Tr[size_t(t)].cMute);
  }
  ram->TEXT->TextSpeed = PrefsStoredValue(w.Value(SliderTex[0]));
  ram->MENU->SkpReadWait = w.Value(CheckRead) != 0;
  ram->MENU->SkpAutoWait = PrefsStoredValue(w.Value(SliderTex[1]));
  ram->MENU->SkpAutoAsLen = w.Value(CheckTex) != 0;
  ram->MENU->SkpResetAuto = w.Value(CheckReset[0]) != 0;
  ram->MENU->SkpResetNext = w.Value(CheckReset[1]) != 0;
  ram->SCRN->SelBlink = std::max(w.Value(PopupSel), 0);
  ram->SCRN->BackMask = w.Value(CheckBack) != 0;
  ram->SCRN->DrawEffRate = PrefsStoredValue(w.Value(SliderDraw));
  ram->PREF->TimerMode = w.Value(CheckActive) != 0;
  ram->PREF->CMMWait = std::max(w.Value(PopupCMM), 0);
  ram->PREF->VoiceStop = w.Value(CheckVoice) != 0;
  ram->SAVE->Changed = true;
  // What the player set is recorded against what the window showed, and the rest is the
  // file's, in force before the write and after it.
  if (Globals::CPU) {
    Globals::CPU->Ini.HoldPref(false);
    Globals::CPU->Ini.Save();
  }
}

// The font in use at the opening comes back as it was, even one the list did not offer.
void WinPrefs::RestorePrefs() {
  if (Globals::RAM) {
    Globals::RAM->TEXT->FontFace = originalFace_;
    Globals::RAM->TEXT->FontBold = OriginalFontBold;
  }
  ShowTextRect();
  AudioMgr* audio = PrefsAudio();
  for (int t = 0; audio && t < 4; ++t) {
    audio->PlayersChoice(t, audio->Tr[size_t(t)].cFader, OriginalTrMute[size_t(t)]);
  }
}
