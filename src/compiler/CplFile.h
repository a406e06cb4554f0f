#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "compiler/CompileLine.h"

class CompileEvents;
class Compiler;
class ScenBank;
class TextFile;

// One scenario file compiled into the main bank, one statement per step so that the compile
// job can give the window a turn between them. A statement's error never stops the file:
// every line is compiled and the entries of all failing statements come back together.
class CplFile {
 public:
  // The logical lines between two progress events.
  static constexpr int64_t kLinesPerProgress = 50;

  CplFile(Compiler& cpl, ScenBank& mainBank, const TextFile& file, CompileEvents& events);

  // Starts the file: forgets choices defined but not shown by the previous file and writes
  // the file-start anchor. "" or the anchor's error, after which nothing of the file is
  // compiled.
  std::string Begin();
  // Compiles the next ";"-separated statement; false once every line has been compiled.
  bool Step();
  // Ends the file's progress and gives the error entries of its lines ("" for none).
  std::string End();
  // Begin, every Step and End straight through.
  std::string Run();

 private:
  bool Done() const;
  std::string NextStatement();
  void EndOfLine();

  Compiler& cpl_;
  CompileLine line_;
  const TextFile& file_;
  CompileEvents& events_;
  size_t index_ = 0;   // the logical line in hand
  int64_t field_ = 1;  // its statement in hand, from 1
  int64_t fields_ = 0; // its number of statements, 0 until counted
  std::string errors_;
};
