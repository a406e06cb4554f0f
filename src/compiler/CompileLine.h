#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Compiler;
class ScenBank;

// One statement of a scenario line: told apart by its first character, compiled into a fresh
// unit of the job's generator and, when it compiled without error, appended to the main bank.
// Only ever appending keeps every instruction and anchor index of the job valid.
class CompileLine {
 public:
  CompileLine(Compiler& cpl, ScenBank& mainBank) : cpl_(cpl), main_(mainBank) {}

  // Compiles one trimmed statement; "" or its error text, in which case nothing of it enters
  // the main bank (what its compiler did before failing, such as variables made, stays).
  std::string Statement(std::string_view statement);
  // Appends the generator's current unit to the main bank, noting Line for each of its
  // instructions; an empty unit adds nothing.
  void AppendToMain();

  // The source line of the statement in hand (the tag line counting as 1).
  int32_t Line = 0;

 private:
  std::string Dispatch(std::string_view statement);

  Compiler& cpl_;
  ScenBank& main_;
};
