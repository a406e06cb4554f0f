#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/CompileEvents.h"
#include "compiler/CompileLog.h"
#include "files/ArcVkd.h"
#include "ui/WinTemplate.h"
#include "vm/ScenBank.h"

class PackageFiles;
class WholePackage;
class ThreadCompile;

// The development mode's compile window: it runs one compile job (Thread1), shows its status
// line and two progress bars, and turns the outcome into the application's next state. A new
// window is made for every compile and closed by its caller.
//
// The job is a job of small steps on the GUI thread; RunModal does them one after the other
// and lets the window redraw between them. A job that ends without error hides the window;
// one that fails turns it into the error display, whose two buttons both quit the
// application ("保存して終了" saves the display to ErrorLog.txt first).
class WinCompile final : public WinTemplate, private CompileEvents {
 public:
  WinCompile();
  ~WinCompile() override;

  // Set by an error, cleared by a completion: the caller of a one-file compile learns that
  // the compile failed (and the application is quitting).
  bool cErr = false;
  // The running game's line counter, put aside during a packaging compile.
  int32_t AppLin = 0;

  // A development jump's compile of one scenario file into the running machine's main bank,
  // in a window of its own; "", "cErr" after a compile error (shown and quitting), or the
  // text of a job that could not be prepared.
  static std::string CompileForJump(std::string_view file);

  // Prepares and shows a one-file compile; "" or the job's preparation error, after which
  // the window must not be run.
  std::string Compile(const std::string& file);
  // Prepares and shows a packaging compile: mode 0 writes src.vkd, mode 1 src.vkd and
  // arc.vkd. "" or the refusal or error text, after which nothing has changed and the window
  // must not be run.
  std::string CompileAll(int32_t mode);
  // Runs the job to its end while the window redraws; with an error, waits in the error
  // display until a button hides the window.
  void RunModal();

  // The action of both buttons: 0 "終了", 1 "保存して終了". Both quit the application.
  void PushButton1_Action(int index);
  // Turns the window into the error display of this error text; the error also goes to the
  // standard error stream, and the program will end with a failing status.
  void ShowError(const std::string& text);

  // The controls.
  int StaticText1 = -1, EditField1 = -1, Separator1 = -1, PBarTrans = -1, PBarFiles = -1;
  int StaticText2 = -1;
  static constexpr int kQuit = 0;
  static constexpr int kSaveAndQuit = 1;
  static constexpr int kHeight = 400;
  static constexpr int kWorkingHeight = 70;

 private:
  // What a packaging compile changes of the running game and puts back afterwards, so that
  // the game goes on where it was.
  struct RunningScenario {
    ScenBank bank;
    ArcVkd resources;
  };

  void Opening() override;
  void CreateControls();
  std::string PrepareJob();
  // Runs the job for a moment; false once it has ended.
  bool RunSlice();
  bool Logged() const;
  void KeepRunningScenario();
  void RestoreRunningScenario();

  // The job's events.
  void SetTrans(int32_t position) override;
  void SetTransMax(int32_t maximum) override;
  void SetFiles(int32_t index, const std::string& status) override;
  void SetFilesMax(int32_t lastIndex) override;
  void Completed() override;
  void CompletedAll() override;
  void Error(const std::string& text) override;

  std::unique_ptr<ThreadCompile> Thread1;
  std::unique_ptr<PackageFiles> package_;
  std::unique_ptr<WholePackage> whole_;
  std::optional<RunningScenario> AppScn;
  CompileLog log_;
  // The error on display, its status line (which names the file) first: what the standard
  // error stream reports.
  std::string shownError_;
  bool running_ = false;
};
