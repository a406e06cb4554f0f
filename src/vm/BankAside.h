#pragma once

#include "vm/ScenBank.h"

// A compile built in the machine's main bank while the code that ran there waits aside.
// The compile becomes the running code only when it is kept; a compile not kept is dropped
// at the end of the scope and the code that ran is put back as it was, so the instruction
// index still means what it meant and the next instruction is the one that would have run.
class BankAside {
 public:
  // Sets the code of `main` aside and leaves `main` empty for the compile.
  explicit BankAside(ScenBank& main);
  ~BankAside();
  BankAside(const BankAside&) = delete;
  BankAside& operator=(const BankAside&) = delete;

  // The code that ran, while it waits.
  const ScenBank& Running() const { return running_; }
  // The compile stays the running code; the code that ran is handed over.
  ScenBank Keep();

 private:
  ScenBank& main_;
  ScenBank running_;
  bool kept_ = false;
};
