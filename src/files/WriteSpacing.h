#pragma once

#include <chrono>

// When a write that only keeps a file current is due (a packaged game's read flags, offered at
// every line the player had not read before). After a short write the next is due at once, so
// a small file follows every such line; after a long one (a Vlkr.ini of millions of global
// variables takes most of a second to put on disk) the next waits until nine times as long
// has passed since, so that these writes take at most a tenth of the play.
class WriteSpacing {
 public:
  using Clock = std::chrono::steady_clock;
  // The longest write that leaves the next due at once.
  static constexpr Clock::duration kShort = std::chrono::milliseconds(100);
  // The play's time per write's time, at the most, when writes are long.
  static constexpr int kShare = 10;

  // A write began and ended at these times (written or failed: it took that long all the same).
  void Wrote(Clock::time_point began, Clock::time_point ended);
  bool Due(Clock::time_point now) const;

 private:
  Clock::duration took_{};
  Clock::time_point ended_{};
};
