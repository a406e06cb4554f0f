/*
 * Builds the preferences dialog and manages its lifetime. Run() keeps the window on the stack for
 * one modal session. The constructor lays out the four pages first, because the later steps work
 * with the ids that the Add calls return; it then seeds the sound and font controls while Opend is
 * still false, and opens the window last. The hold on the settings lasts from construction until
 * OK or the destructor lifts it.
 */
#include "ui/WinPrefs.h"

#include "app/Globals.h"
#include "vm/VirtualMachine.h"

namespace {

using PrefsPlace = platform::DialogWindow::Place;
using PrefsStyle = platform::DialogWindow::TextStyle;

// These values are passed as the page of a control, so they must keep the order of the tab
// captions given to AddTabPanel().
enum PrefsPage { kPageText = 0, kPageScreen = 1, kPageSound = 2, kPageAction = 3 };

// The notes are small type and wrap within their width.
PrefsStyle NoteStyle() {
  PrefsStyle style;
  style.points = 10;
  style.multiLine = true;
  return style;
}

// A slider's value text has room for the widest value the slider reaches.
PrefsStyle ValueStyle(std::string_view widest) {
  PrefsStyle style;
  style.widest = widest;
  return style;
}

PrefsStyle PathStyle() {
  PrefsStyle style;
  style.points = 10;
  return style;
}

}  // namespace

void WinPrefs::Run() {
  // A second call while the dialog is open returns at once, which keeps current_ pointing at a
  // single window.
  if (current_) return;
  WinPrefs window;
  window.ShowModal();
  window.Close();
}

WinPrefs::WinPrefs() : WinTemplate(platform::DialogWindow::Kind::Modal) {
  current_ = this;
  // The window shows what the file keeps, another copy's change in it too, also while the
  // configuration runs.
  if (Globals::CPU) {
    // Refreshed before any control is filled, since the seeding below and Opening() read the
    // current settings.
    Globals::CPU->Ini.Refresh();
    Globals::CPU->Ini.HoldPref(true);
  }
  platform::DialogWindow& window = Window();
  window.SetTitle("環境設定");
  window.SetSize(440, 350);
  TabPanel1 = window.AddTabPanel(PrefsPlace{5, 8, 430, 300}, {"テキスト", "画面", "サウンド", "動作"});
  BuildTextPage();
  BuildScreenPage();
  BuildSoundPage();
  BuildActionPage();
  window.SetCancelButton(window.AddButton(PrefsPlace{94, 320, 120, 20}, "キャンセル"));
  const int ok = window.AddButton(PrefsPlace{248, 320, 120, 20}, "OK");
  window.SetDefaultButton(ok);
  // "キャンセル" is added before "OK", so the window's button index does not match kOK and kCancel and
  // is translated here.
  window.ButtonAction = [this, ok](int index) {
    PushButton1_Action(index == ok ? kOK : kCancel);
  };
  // With Opend false and no change handler installed yet, these first values cannot be taken for
  // the player's changes. The mute and bold states are also remembered here for Cancel.
  for (int t = 0; t < 4; ++t) {
    SliderVol_Open(t);
    CheckTrMute_Open(t);
  }
  CheckTxBold_Open();
  PopupFont_Open();
  window.ControlChanged = [this](int id) { ControlChanged(id); };
  // The value texts show their sliders from the start.
  for (int t = 0; t < 4; ++t) SliderVol_ValueChanged(t);
  Open();
}

WinPrefs::~WinPrefs() {
  Close();
  // Only the registered dialog clears the pointer and lifts the hold. After OK, AcceptPrefs() has
  // lifted it already; this call covers Cancel.
  if (current_ != this) return;
  current_ = nullptr;
  if (Globals::CPU) Globals::CPU->Ini.HoldPref(false);
}

void WinPrefs::BuildTextPage() {
  platform::DialogWindow& w = Window();
  w.AddLabel(PrefsPlace{20, 50, 80, 20}, "フォント：", {}, kPageText);
  PopupFont = w.AddPopup(PrefsPlace{109, 50, 208, 20}, {}, kPageText);
  CheckTxBold = w.AddCheckBox(PrefsPlace{329, 50, 80, 20}, "ボールド", kPageText);
  w.AddLabel(PrefsPlace{20, 90, 80, 20}, "文字の早さ：", {}, kPageText);
  // The left end is -1, which the value text shows as it is, while OK stores it as 0.
  SliderTex[0] = w.AddSlider(PrefsPlace{109, 90, 200, 20}, -1, 100, 5, kPageText);
  // Empty until Opening() writes the slider's value into it.
  STTex[0] = w.AddLabel(PrefsPlace{329, 90, 80, 20}, "", ValueStyle("100"), kPageText);
  CheckRead = w.AddCheckBox(PrefsPlace{139, 118, 270, 20}, "既読テキストはウエイトなしで表示", kPageText);
  w.AddLabel(PrefsPlace{20, 150, 80, 20}, "オート早さ：", {}, kPageText);
  SliderTex[1] = w.AddSlider(PrefsPlace{109, 150, 200, 20}, -1, 50, 5, kPageText);
  STTex[1] = w.AddLabel(PrefsPlace{329, 150, 80, 20}, "", ValueStyle("50"), kPageText);
  CheckTex = w.AddCheckBox(PrefsPlace{139, 178, 270, 20}, "待ち時間は文字数に比例", kPageText);
  w.AddLabel(PrefsPlace{109, 210, 300, 14},
             "早さは右に行くほど遅くなります。一番左はノーウェイトです。", NoteStyle(), kPageText);
  w.AddSeparator(PrefsPlace{15, 226, 410, 4}, kPageText);
  w.AddLabel(PrefsPlace{20, 240, 80, 20}, "解除設定：", {}, kPageText);
  CheckReset[0] = w.AddCheckBox(PrefsPlace{109, 240, 300, 20}, "オートモードは選択肢で解除", kPageText);
  CheckReset[1] = w.AddCheckBox(PrefsPlace{109, 270, 300, 20}, "早送りは選択肢で解除", kPageText);
}

void WinPrefs::BuildScreenPage() {
  platform::DialogWindow& w = Window();
  w.AddLabel(PrefsPlace{20, 50, 80, 20}, "表示効果：", {}, kPageScreen);
  SliderDraw = w.AddSlider(PrefsPlace{109, 50, 200, 20}, -1, 100, 10, kPageScreen);
  w.AddLabel(PrefsPlace{109, 80, 300, 14}, "画面の表示効果を切り替えます。一番左は効果なしです。",
             NoteStyle(), kPageScreen);
  w.AddSeparator(PrefsPlace{15, 110, 410, 4}, kPageScreen);
  w.AddLabel(PrefsPlace{20, 130, 80, 20}, "バックログ：", {}, kPageScreen);
  CheckBack = w.AddCheckBox(PrefsPlace{109, 130, 300, 20}, "バックログを読むときは画面を暗くする",
                            kPageScreen);
  w.AddLabel(PrefsPlace{20, 190, 80, 20}, "選択肢の点滅：", {}, kPageScreen);
  // The row number is the blink count that OK stores: row 3, "3回点滅", gives SelBlink 3.
  PopupSel = w.AddPopup(PrefsPlace{109, 190, 152, 20},
                        {"点滅なし", "1回点滅", "2回点滅", "3回点滅", "4回点滅", "5回点滅"},
                        kPageScreen);
  w.AddLabel(PrefsPlace{109, 220, 300, 14}, "選択肢などの選択時、その項目の点滅回数を設定します。",
             NoteStyle(), kPageScreen);
}

void WinPrefs::BuildSoundPage() {
  platform::DialogWindow& w = Window();
  static constexpr const char* kTrackLabels[] = {"BGM音量：", "環境音音量：", "効果音音量：",
                                                 "セリフ音量："};
  for (int t = 0; t < 4; ++t) {
    // The four rows stand 40 apart, at 50, 90, 130 and 170, which leaves the note at 210 clear.
    const int top = 50 + 40 * t;
    w.AddLabel(PrefsPlace{20, top, 80, 20}, kTrackLabels[t], {}, kPageSound);
    // The index t is also the audio track's, so the labels must stay in the order of AudioMgr's
    // Tr.
    SliderVol[size_t(t)] = w.AddSlider(PrefsPlace{109, top, 200, 20}, -1, 100, 10, kPageSound);
    STvol[size_t(t)] = w.AddLabel(PrefsPlace{317, top, 20, 20}, "", ValueStyle("100"), kPageSound);
    CheckTrMute[size_t(t)] = w.AddCheckBox(PrefsPlace{345, top, 80, 20}, "ミュート", kPageSound);
  }
  w.AddLabel(PrefsPlace{109, 210, 200, 14}, "右に行くほど音量が大きくなります。", NoteStyle(),
             kPageSound);
  // Checks the four mute boxes; it never clears them.
  PushTrMuteAll = w.AddPushButton(PrefsPlace{345, 210, 80, 20}, "全ミュート", kPageSound);
  w.AddSeparator(PrefsPlace{15, 242, 410, 4}, kPageSound);
  w.AddLabel(PrefsPlace{20, 260, 80, 20}, "セリフ設定：", {}, kPageSound);
  CheckVoice = w.AddCheckBox(PrefsPlace{109, 260, 300, 20}, "クリックで再生停止する", kPageSound);
}

void WinPrefs::BuildActionPage() {
  platform::DialogWindow& w = Window();
  w.AddLabel(PrefsPlace{20, 50, 80, 20}, "動作：", {}, kPageAction);
  CheckActive = w.AddCheckBox(PrefsPlace{109, 50, 300, 20}, "バックグラウンドでも動作する", kPageAction);
  w.AddLabel(PrefsPlace{109, 80, 300, 14}, "アプリケーションが非アクティブな時の動作を設定します。",
             NoteStyle(), kPageAction);
  w.AddLabel(PrefsPlace{20, 110, 80, 20}, "右クリック：", {}, kPageAction);
  // The row number counts quarter seconds and is stored as CMMWait: row 5 is 1.25 seconds, and row
  // 0 turns the long press off. Inserting a row would shift the meaning of stored values.
  PopupCMM = w.AddPopup(PrefsPlace{109, 110, 152, 20},
                        {"長押しでは開かない", "0.25 秒で開く", "0.5 秒で開く", "0.75 秒で開く",
                         "1 秒で開く", "1.25 秒で開く", "1.5 秒で開く", "1.75 秒で開く",
                         "2 秒で開く"},
                        kPageAction);
  w.AddLabel(PrefsPlace{109, 140, 300, 14}, "左クリックの長押しで右クリックメニューを表示できます。",
             NoteStyle(), kPageAction);
  w.AddLabel(PrefsPlace{20, 170, 80, 20}, "セーブ先：", {}, kPageAction);
  // Opening() fills in the path; the label only displays it.
  TextSaveFile = w.AddLabel(PrefsPlace{109, 170, 300, 20}, "", PathStyle(), kPageAction);
  w.AddLabel(PrefsPlace{109, 200, 300, 14}, "現在、メニューの「上書き保存」でセーブされるファイルです。",
             NoteStyle(), kPageAction);
}
