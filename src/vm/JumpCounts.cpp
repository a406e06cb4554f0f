#include "vm/JumpCounts.h"

int32_t JumpCounts::Count(std::string_view target, int32_t jumps) {
  auto found = seen_.find(target);
  if (found == seen_.end()) found = seen_.emplace(std::string(target), Seen{}).first;
  Seen& seen = found->second;
  if (seen.round != round_) seen = {round_, 0};
  // Past any bound a caller sets, so that it cannot wrap.
  seen.count = seen.count > INT32_MAX - jumps ? INT32_MAX : seen.count + jumps;
  return seen.count;
}
