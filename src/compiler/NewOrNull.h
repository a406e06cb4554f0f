#pragma once

#include <memory>
#include <new>

// Makes a long-lived part of the development mode. Start-up reports a part that cannot be
// made with a text of its own instead of ending with an exception, so the allocation must
// answer with nothing rather than throw.
template <typename T>
bool NewOrNull(std::unique_ptr<T>& slot) {
  slot.reset(new (std::nothrow) T());
  return slot != nullptr;
}
