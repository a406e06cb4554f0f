/*
 * Swaps a bank's code out for a compile and restores it unless kept.
 */
#include "vm/BankAside.h"

#include <utility>

BankAside::BankAside(ScenBank& main) : main_(main) { std::swap(main_, running_); }

BankAside::~BankAside() {
  if (!kept_) main_ = std::move(running_);
}

ScenBank BankAside::Keep() {
  kept_ = true;
  return std::move(running_);
}
