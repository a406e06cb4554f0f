#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/CplFile.h"
#include "compiler/VkdCue.h"
#include "files/TextFile.h"
#include "vm/ScenBank.h"

class CompileEvents;
class CplCmd;
class DevelopMgr;
class PackageWriter;

// A compile job of the development mode: scenario text files compiled one after the other
// into the running machine's main bank, which the job empties first and then only appends
// to. It runs on the GUI thread, writing the live machine without locks, so it is a job of
// small steps: each Step does one unit of work (the preparation, one folder entry, one file's
// opening, one statement (the file's last one with the end of the file), the package, the
// final event) and returns, so that the compile window's event loop can redraw between them.
// RunToEnd runs it straight through. A job runs once; its events go to the listener it was
// made with.
//
// Run modes: one file (the one a development jump needs) into the running machine, or a
// packaging run over setting.txt and every scenario file of the data folder, after which the
// package writer, when one is given, writes src.vkd (and in a full packaging arc.vkd).
class ThreadCompile {
 public:
  static constexpr int32_t kOneFile = 0;
  static constexpr int32_t kScenarioPackage = 1;
  static constexpr int32_t kFullPackage = 2;

  // The files to compile, relative to the data folder with "/" separators; a one-file run
  // gets its file from the caller, a packaging run finds them itself.
  std::vector<std::string> Files;
  int32_t RunMode = kOneFile;
  // The text file being compiled, as the file manager read it.
  std::optional<TextFile> Tfile;
  // Writes the package files after a packaging run; without one nothing is written.
  PackageWriter* Package = nullptr;

  ThreadCompile(DevelopMgr& dev, CompileEvents& events);
  ThreadCompile(const ThreadCompile&) = delete;
  ThreadCompile& operator=(const ThreadCompile&) = delete;

  // Gives the job a new code generator wired to the running machine, the file manager's
  // resource list and the manager's extensions; "" or the error text, after which the job
  // must not be started.
  std::string Init();
  // Does the next unit of work; false once the final event has been raised.
  bool Step();
  void RunToEnd();
  // The run's error text, "" while none; after the run, whether it ended with Error.
  const std::string& ErrorText() const { return err_; }
  bool Failed() const { return !err_.empty(); }

  // A new empty bank for the file at `path`, which keys its anchors.
  static ScenBank NewScenario(std::string_view path);
  // The text of a file that the file manager could not open, by its error code; each names
  // the file.
  static std::string OpenError(std::string_view path, int32_t code);

 private:
  enum class Phase { kStart, kScan, kOpen, kLines, kPackage, kFinish, kDone };

  bool Packaging() const { return RunMode == kScenarioPackage || RunMode == kFullPackage; }
  CplCmd& Gen();
  void Start();
  std::string ResetMainBank();
  void Scan();
  void Open();
  void OpenFile(const std::string& path);
  void Lines();
  void WritePackage();
  void Finish();
  void Next(Phase phase);
  // What follows the last file: the package, when there is one to write, or the end.
  Phase AfterFiles() const;

  DevelopMgr& dev_;
  CompileEvents& events_;
  ScenBank* main_ = nullptr;
  Phase phase_ = Phase::kStart;
  std::string err_;
  size_t file_ = 0;
  VkdCue cue_;
  std::optional<CplFile> cpl_;
  // A one-file run compiles the target of a jump: where the jump was asked for, which a file
  // that cannot be opened names ("" when the machine cannot tell).
  std::string jumpPlace_;
};
