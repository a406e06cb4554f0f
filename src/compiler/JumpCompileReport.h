#pragma once

#include <string>

#include "compiler/CompileEvents.h"

// How a development run learns that a jump's compile failed while it has no compile window:
// the error goes to the error window, whose closing ends the run, as the compile window's
// button does.
class JumpCompileReport : public CompileEvents {
 public:
  void Error(const std::string& text) override;
};
