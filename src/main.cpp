// The one executable: starts the desktop application, finds the game from the one optional
// argument (a game folder, its data folder, src.vkd, arc.vkd, Vlkr.ini or a save file) and
// plays it until the player quits.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Globals.h"
#include "ide/WinIDE.h"
#include "lib/StringLib.h"
#include "platform/Application.h"
#include "platform/DisplayCheck.h"
#include "platform/FolderItem.h"
#include "platform/QuitSignals.h"
#include "platform/WindowSystemEnd.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "ui/InstallDialogWindows.h"
#include "ui/WinTemplate.h"
#include "ui/WinVkd.h"

namespace {

// The usage or the version, asked for on the command line, goes to the standard output
// before any window opens, a refused command line to the standard error; -1 when the line asks
// for a game to play.
int AnswerCommandLine(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Play:
      return -1;
    case CommandLine::Action::Help:
      std::fputs(CommandLine::Usage(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("Velkor %s\n", StringLib::FormatVers(App::Vers.Appl).c_str());
      return 0;
    case CommandLine::Action::Refuse:
      break;
  }
  std::fprintf(stderr, "velkor: %s\n%s", line.error.c_str(), CommandLine::Usage());
  return 2;
}

platform::FolderItem OpenedDocument(const std::string& argument) {
  if (argument.empty()) return {};
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(argument, ec);
  return platform::FolderItem(ec ? std::filesystem::path(argument) : path.lexically_normal());
}

// The process is being ended from outside (Ctrl+C, logout, a service manager, a closed
// terminal): the quit is orderly (Vlkr.ini written, players closed) but asks no question, so
// an unsaved game is not offered for saving: nobody is there to answer. A quit already under
// way may wait on a caution (Vlkr.ini not written): that wait ends too.
void QuitFromOutside() {
  if (App::Qing) {
    platform::Application::Quit();
  } else {
    App::AppQuit();
  }
}

void Report(const std::string& line) { std::fprintf(stderr, "velkor: %s\n", line.c_str()); }

// The end of every run that got as far as the start: the orderly quit (Vlkr.ini written,
// players closed, temporary files removed), then what the start-up made.
void EndInOrder() {
  App::AppQuit();
  Globals::DisposeReleased();
  Globals::ReleaseWindow();
  AudioMgr::CloseOutput();
}

platform::FolderItem RunningProgramFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? platform::FolderItem() : platform::FolderItem(program.parent_path());
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = CommandLine::Parse(argc, argv);
  if (const int answered = AnswerCommandLine(line); answered >= 0) return answered;
  // Without a display the toolkit would end the process by abort with its own texts.
  if (const std::string display = platform::DisplayProblem(); !display.empty()) {
    Report(display);
    return 1;
  }
  // A display that answers may still fail the toolkit (its platform does not load): one line
  // and status 1 as well, never the toolkit's abort.
  platform::WindowSystemEnd::WatchStart(Report);
  // The toolkit gets the program's name alone: the arguments were the program's own.
  int toolkitCount = 1;
  char* toolkitArguments[] = {argv[0], nullptr};
  platform::Application application(toolkitCount, toolkitArguments);
  std::string sound;
  std::thread soundOpener;
  // The display going away ends the play as a quit from outside does, but at once: the
  // toolkit cannot go on without it. The sound device is not closed while it is being opened.
  platform::WindowSystemEnd::WatchRun([&soundOpener](const std::string& line) {
    Report(line);
    if (soundOpener.joinable()) soundOpener.join();
    EndInOrder();
  });
  InstallDialogWindows();
  // The development menu's packaging command opens the packaging window.
  WinMain::ShowPackWindow = WinVkd::ShowPackWindow;
  // The development menu's inspector command opens the development window.
  WinMain::ShowDevWindow = WinIDE::ShowDevWindow;
  // While a dialog pauses the game, the game's presses and keys bring the dialog forward.
  WinMain::PausingWindow = WinTemplate::PausingWindow;
  App::OnQuit = platform::Application::Quit;
  App::ProgramFolder = RunningProgramFolder();
  if (const std::string signals = platform::QuitSignals::Install([](int) { QuitFromOutside(); });
      !signals.empty()) {
    Report(signals);
  }
  // The sound device opens beside the start-up, as a sound server may take tens of
  // milliseconds to answer; it is ready before the game proper begins, which the event loop
  // starts. The configuration part plays no sound. Without a device the game plays on silently.
  soundOpener = std::thread([&sound] { sound = AudioMgr::OpenOutput(); });
  const std::string error = App::AppInit(OpenedDocument(line.path));
  if (error.empty()) {
    App::AppStart();
  } else {
    App::DlgError(error);
  }
  soundOpener.join();
  if (!sound.empty()) Report(sound);
  // A start that already failed or quit never enters the loop, which no quit request could end.
  // The end is orderly (status 0), by the player, the game or a signal, unless an error was
  // shown: that one went to the standard error stream too, and the status is 1.
  int status = 0;
  if (!App::Qing) {
    try {
      status = application.Exec();
    } catch (...) {
      // Nothing may leave the program without its orderly quit.
      status = 1;
    }
  }
  EndInOrder();
  return App::Fatal ? 1 : status;
}
