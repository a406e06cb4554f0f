// The compile window at work: the run of its job, the job's events and the error display.

#include <cstdint>

#include "app/App.h"
#include "compiler/ThreadCompile.h"
#include "lib/StringLib.h"
#include "lib/TextEncodingLib.h"
#include "platform/Clock.h"
#include "ui/WinCompile.h"

namespace {

// How long the job works before the window may redraw and take input: short enough for a
// smooth bar, long enough that the redraws cost next to nothing of the compile.
constexpr double kCompileSliceMicroseconds = 20000;
// A step is a statement or less: the clock is looked at only now and then.
constexpr uint32_t kCompileStepsPerClockLook = 32;

}  // namespace

std::string WinCompile::CompileForJump(std::string_view file) {
  WinCompile window;
  const std::string error = window.Compile(std::string(file));
  if (!error.empty()) return error;
  window.RunModal();
  return window.cErr ? "cErr" : "";
}

void WinCompile::RunModal() {
  if (!running_) return;
  // A quit between two slices (a signal, say) leaves the rest of the job undone: nobody waits
  // for its outcome.
  while (!App::Qing && RunSlice()) platform::DialogWindow::ProcessEvents();
  running_ = false;
  // A completion has hidden the window; an error display waits for its buttons, unless the
  // application is quitting.
  if (!App::Qing && Window().Visible()) ShowModal();
}

// The bars and the status line change many times a slice; they are painted once, when the
// window's events run between two slices.
bool WinCompile::RunSlice() {
  platform::DialogWindow& window = Window();
  window.HoldRedraws(true);
  const double sliceEnd = platform::MicroSeconds() + kCompileSliceMicroseconds;
  bool more = true;
  for (uint32_t steps = 1; more; ++steps) {
    more = Thread1->Step();
    if (steps % kCompileStepsPerClockLook == 0 && platform::MicroSeconds() >= sliceEnd) break;
  }
  window.HoldRedraws(false);
  return more;
}

void WinCompile::SetTrans(int32_t position) { Window().SetValue(PBarTrans, position); }

void WinCompile::SetTransMax(int32_t maximum) {
  Window().SetMaximum(PBarTrans, maximum);
  Window().SetValue(PBarTrans, 0);
}

void WinCompile::SetFilesMax(int32_t lastIndex) {
  Window().SetMaximum(PBarFiles, lastIndex);
  Window().SetValue(PBarFiles, 0);
}

void WinCompile::SetFiles(int32_t index, const std::string& status) {
  Window().SetValue(PBarFiles, index);
  Window().SetText(StaticText1, TextEncodingLib::TecSetUTF8(status));
  log_.Add(status);
}

void WinCompile::Completed() {
  cErr = false;
  Hide();
}

void WinCompile::CompletedAll() {
  log_.Completed();
  Window().HoldRedraws(false);
  App::DlgNotice("コンパイルが完了しました");
  RestoreRunningScenario();
  cErr = false;
  Hide();
}

void WinCompile::Error(const std::string& text) {
  log_.Failed(text);
  cErr = true;
  // The application quits from the error display; whatever runs on the way out meets the
  // game as it was, not the half-compiled package.
  RestoreRunningScenario();
  ShowError(text);
}

void WinCompile::ShowError(const std::string& text) {
  platform::DialogWindow& window = Window();
  const std::string status = window.Text(StaticText1);
  const std::string error = TextEncodingLib::TecSetUTF8(text);
  window.SetText(EditField1, CompileLog::ErrorDisplay(log_.Clock(), status, error));
  shownError_ = status + std::string(kLineEnd) + std::string(StringLib::TrimBlanksEnd(error));
  window.SetButtonEnabled(kQuit, true);
  window.SetButtonEnabled(kSaveAndQuit, true);
  window.SetMaximum(PBarFiles, 1);
  window.SetSize(kHeight, kHeight);
  // From now on the program ends failing however it ends: by a button, or from outside.
  App::ErrorShown(shownError_);
}

void WinCompile::PushButton1_Action(int index) {
  // The author is quitting either way: a log that cannot be written is not worth a word.
  if (index == kSaveAndQuit) (void)CompileLog::SaveErrorLog(Window().Text(EditField1));
  Hide();
  App::AppQuit();
}
