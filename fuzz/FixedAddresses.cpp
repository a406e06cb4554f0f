#include "FixedAddresses.h"

#include <sys/personality.h>
#include <unistd.h>

namespace fuzz {

namespace {

// The argument that asks for the process's personality without changing it.
constexpr unsigned long kAskPersonality = 0xffffffff;

}  // namespace

void StartWithFixedAddresses(const char* program, char* const* argv) {
  const int current = personality(kAskPersonality);
  if (current == -1 || (current & ADDR_NO_RANDOMIZE)) return;
  if (personality((unsigned long)current | ADDR_NO_RANDOMIZE) == -1) return;
  execv(program, argv);
  // Reached only when the start failed.
  (void)personality((unsigned long)current);
}

}  // namespace fuzz
