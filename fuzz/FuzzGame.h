#pragma once

// The game that every fuzz target plays into: the managers that start-up makes, wired into
// the globals in their fixed order, with the main window (screen, both message windows, the
// four audio players) made once for the whole process, because a platform window is the
// dearest part to make. Reset puts every other manager back as a fresh start has it, so an
// input never sees what the one before it left. Every system dialog is answered by cancel;
// error and caution texts are kept, not shown.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderItem.h"

class AudioMgr;
class ControlMgr;
class DevelopMgr;
class FileMgr;
class MemoryMgr;
class Random;
class ScreenMgr;
class VirtualMachine;
class WinMain;

namespace fuzz {

class FuzzGame {
 public:
  // The process's one game, made on first use. Needs the application object.
  static FuzzGame& Get();

  // Fresh managers (all but the window), wired into the globals; the application's state and
  // the kept texts cleared.
  void Reset();
  // Starts the packaged game of `root` as the player's start does: the file manager decides
  // the mode, src.vkd is loaded, the configuration part runs and Vlkr.ini is read. "" or the
  // text that ended the start.
  std::string StartPackaged(const std::filesystem::path& root);
  // Opens the development game of `root` (its data folder) for the compiler. "" or the text.
  std::string StartDevelopment(const std::filesystem::path& root);
  // Lets the machine go on after a yield, at most `turns` times, as the end of each display
  // would; stops early when the game quits.
  void Resume(int turns);
  // A folder of its own below the system's temporary folder, for the files an input becomes.
  static const std::filesystem::path& Scratch();
  // Writes `bytes` as the whole file `path`, making its folder; false on failure.
  static bool WriteFile(const std::filesystem::path& path, std::string_view bytes);
  // The whole file; "" when it cannot be read.
  static std::string ReadFile(const std::filesystem::path& path);

  VirtualMachine& Machine() { return *vm_; }
  MemoryMgr& Memory() { return *ram_; }
  FileMgr& Files() { return *files_; }
  DevelopMgr& Develop() { return *dev_; }
  ScreenMgr& Screen() { return *screen_; }
  AudioMgr& Audio() { return *audio_; }
  WinMain& Window() { return *window_; }
  // The error and caution texts since the last Reset.
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  FuzzGame();
  void AnswerEveryDialogByCancel();
  void Unwire();
  void Wire();

  std::unique_ptr<VirtualMachine> vm_;
  std::unique_ptr<MemoryMgr> ram_;
  std::unique_ptr<FileMgr> files_;
  std::unique_ptr<DevelopMgr> dev_;
  std::unique_ptr<ScreenMgr> screen_;
  std::unique_ptr<ControlMgr> controls_;
  std::unique_ptr<AudioMgr> audio_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<WinMain> window_;
  std::vector<std::string> messages_;
};

}  // namespace fuzz
