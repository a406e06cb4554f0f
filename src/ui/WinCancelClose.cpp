/*
 * Asks whether to save before quitting and keeps the answer for the caller. The constructor builds
 * the dialog and registers it as the current one, Opening words the explanation by whether a save
 * file is set, and a button press stores its index and hides the window.
 */
#include "ui/WinCancelClose.h"

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"

namespace {

using CloseQuestionPlace = platform::DialogWindow::Place;

}  // namespace

WinCancelClose::WinCancelClose() : WinTemplate(platform::DialogWindow::Kind::Modal) {
  current_ = this;
  platform::DialogWindow& window = Window();
  window.SetSize(400, 128);
  window.SetIcon(platform::DialogWindow::Icon::Caution, 21, 14);
  platform::DialogWindow::TextStyle question;
  question.bold = true;
  window.AddLabel(CloseQuestionPlace{80, 14, 300, 20}, "終了する前に、データをセーブしますか？",
                  question);
  platform::DialogWindow::TextStyle note;
  note.points = 10;
  note.multiLine = true;
  explanation_ = window.AddLabel(CloseQuestionPlace{80, 42, 300, 40}, "", note);
  // The buttons must be added in this order: their indexes 0, 1 and 2 are kQuit, kCancel and
  // kSave.
  window.AddButton(CloseQuestionPlace{20, 94, 110, 20}, "セーブせず終了");
  window.SetCancelButton(window.AddButton(CloseQuestionPlace{160, 94, 100, 20}, "キャンセル"));
  window.SetDefaultButton(window.AddButton(CloseQuestionPlace{270, 94, 110, 20}, "セーブする"));
  window.ButtonAction = [this](int index) { PushButton1_Action(index); };
  Open();
}

WinCancelClose::~WinCancelClose() {
  // A dialog made later may have taken the place, and its registration must survive this one's
  // end.
  if (current_ == this) current_ = nullptr;
}

void WinCancelClose::Opening() {
  const SaveLocal* save = Globals::RAM ? Globals::RAM->SAVE.get() : nullptr;
  if (save && save->sFile) {
    // The path is the point of the question: elided in the middle when it is long, whole in
    // its tooltip.
    Window().SetPathText(explanation_, "[セーブする]ボタンは以下のファイルに上書きします。",
                         save->GetSaveFilePath());
  } else {
    Window().SetText(explanation_, "セーブしないと、現在のプレイ内容は失われます。");
  }
  // This value stands until a button replaces it.
  SelectedIndex = kQuit;
  platform::DialogWindow::Beep();
}

void WinCancelClose::PushButton1_Action(int index) {
  SelectedIndex = index;
  Hide();
}

std::string WinCancelClose::Explanation() const { return Window().Text(explanation_); }
