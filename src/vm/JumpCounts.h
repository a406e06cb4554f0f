#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// How many times each jump target has been jumped to since the scenario last reached a wait
// (for the player or for time, a frame shown), whether it yielded there or skipping passed
// over it. A loop that never waits runs through its targets again and again, however many
// anchors it passes, so some target's count climbs without end; a loop that waits starts every
// target afresh at each wait. A wait costs nothing however many targets were counted: it only
// opens a new round, and a target's count from an earlier round reads as none.
class JumpCounts {
 public:
  // Counts `jumps` jumps to `target` (compared byte for byte) and gives its count in this
  // round.
  int32_t Count(std::string_view target, int32_t jumps = 1);
  // Called at every wait.
  void NewRound() { ++round_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Seen {
    uint64_t round = 0;
    int32_t count = 0;
  };

  // One entry for each target the scenario has jumped to: bounded by its anchors, as a jump
  // to a target that names none fails.
  std::unordered_map<std::string, Seen, Hash, std::equal_to<>> seen_;
  uint64_t round_ = 1;
};
