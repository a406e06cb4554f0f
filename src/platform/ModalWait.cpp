#include "platform/ModalWait.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The waits under way, the outermost first. Only the GUI thread runs event loops.
std::vector<ModalWait*>& Waits() {
  static std::vector<ModalWait*> waits;
  return waits;
}

bool gRefused = false;

}  // namespace

ModalWait::ModalWait(std::function<void()> end) : end_(std::move(end)) { Waits().push_back(this); }

ModalWait::~ModalWait() { std::erase(Waits(), this); }

bool ModalWait::Refused() { return gRefused; }

void ModalWait::Allow() { gRefused = false; }

void ModalWait::EndAll() {
  gRefused = true;
  // A copy: ending a wait may let its owner go before this loop is over.
  const std::vector<ModalWait*> waits = Waits();
  std::for_each(waits.rbegin(), waits.rend(), [](ModalWait* wait) {
    if (std::ranges::find(Waits(), wait) != Waits().end() && wait->end_) wait->end_();
  });
}

}  // namespace platform
