#pragma once

// The game that every fuzz target plays into: the managers that start-up makes, wired into
// the globals in their fixed order, with the main window (screen, both message windows, the
// four audio players) made once for the whole process, because a platform window is the
// dearest part to make. Reset puts every other manager back as a fresh start has it, so an
// input never sees what the one before it left. Every system dialog is answered by cancel;
// error and caution texts are kept, not shown.
//
// Everything an input makes the game do happens on the calling thread and on a clock of the
// game's own: the shared mixer's worker is stopped (its decoding and mixing are done by
// StepSounds), a movie's worker decodes only as far as each call lets it, before the call
// returns, and the time stands still but for the frames a target plays, so that the same
// input always runs the same code, and the fuzzer credits that code to the input that ran it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FolderItem.h"

class AudioMgr;
class CompileEvents;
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
  // the kept texts cleared; the window started again, its step timer without a run, its
  // painter without the fonts of earlier text, its title and the panorama's view a new
  // window's.
  void Reset();
  // How many games Reset has made. A target that keeps a scene from one input to the next
  // tells by it whether another game started since: the address of a manager would not do,
  // since the new game's managers may well be given the very memory of the old one's.
  uint64_t Games() const { return games_; }
  // Starts the packaged game of `root` as the player's start does: the file manager decides
  // the mode, src.vkd is loaded, the configuration part runs and Vlkr.ini is read. "" or the
  // text that ended the start.
  std::string StartPackaged(const std::filesystem::path& root);
  // Opens the development game of `root` (its data folder) for the compiler. "" or the text.
  std::string StartDevelopment(const std::filesystem::path& root);
  // Starts the development game of `root` as the player's start does: setting.txt is compiled
  // and its configuration part runs, then Vlkr.ini is read. "" or the text that ended it.
  std::string StartInMaking(const std::filesystem::path& root);
  // Lets the machine go on after a yield, at most `turns` times, as the end of each display
  // would; stops early when the game quits. Before each resume the display that yielded
  // plays at most `frames` steps of its timer run on the game's clock (PlayFrames), and what
  // is left of it is cut short.
  void Resume(int turns, int frames = 0);
  // Steps of the step timer's run, each after the clock moved on by the run's rate (at least
  // a millisecond), with the sounds moved on by as much; at most `frames`, ending early when
  // no run goes on or the game quits.
  void PlayFrames(int frames);
  // One step of the window's timer: the clock moved on by the run's rate (at least a
  // millisecond, and a millisecond when no run goes on), the timer's tick, and the sounds
  // moved on by as much.
  void Tick();
  // The mixer's work for `microSeconds` of sound, on this thread: decoding, mixing (into
  // nothing) and the end events; at most one device buffer.
  static void StepSounds(double microSeconds);
  // What an input leaves behind that the next one must not inherit: the sounds moved on once
  // and then put back to their start, the temporary copies that no sound plays from any more
  // deleted, the painter's fonts and the kept texts forgotten, the calls and window events
  // queued for the event loop handed out (Application::DeliverQueued).
  void EndInput();
  // The same for an input that cannot have moved the sounds (a reader that plays none): they
  // are left as they stand, since moving them on and back would cost far more than the reader.
  void EndSilentInput();
  // The temporary copies of the game's sounds deleted with their private folder, the players
  // stopped first; the fuzz programs do it as they exit (their application object, unlike a
  // test program's, is still there then).
  void LetGoOfFiles();
  // The window's painter lets go of the fonts of earlier text: how far it looks for a font
  // depends on what was drawn before.
  void ForgetFonts();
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
  // The error and caution texts since the last Reset or EndInput.
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  FuzzGame();
  void AnswerEveryDialogByCancel();
  // The configuration part, entered, runs; then Vlkr.ini is read and the game proper begins.
  std::string RunSetting();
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
  // What the compiles of a development game's jumps report, kept for the whole process.
  std::unique_ptr<CompileEvents> compileEvents_;
  std::vector<std::string> messages_;
  uint64_t games_ = 0;
};

}  // namespace fuzz
