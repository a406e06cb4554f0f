#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Picture.h"

// The standard wipes by their SMPTE pattern numbers, drawn by our own code: a sequence of a
// given number of frames from one picture to another, frame 0 the first picture and the last
// frame the second. Each pixel has its place in the order in which the pattern uncovers the
// screen, from 0 to 65535; frame n shows the second picture where that place comes before
// n x 65536 / (frames - 1).
//
// Drawn: edge wipes 1, 2; corner boxes 3 to 6; four boxes 7 (from the corners) and 8 (from the
// quarters' centres); barn doors 21, 22; edge boxes 23 to 26; diagonals 41, 42; diagonal barn
// doors 45, 46; irises 101 (rectangle), 102 (diamond), 119 (circle), 120 and 121 (ellipses);
// clock wipes 201 to 207; matrix snakes 301 (by rows) and 302 (by columns).
class WipeSequence {
 public:
  // Whether the pattern number is one we draw.
  static bool Knows(int32_t pattern);
  // A sequence of `frames` frames from `image1` to `image2` (both copied, so the caller may go
  // on drawing into them). "" or the reason there is none: "QTE Nil" for a pattern we do not
  // draw, "SeqQT Nil" for pictures of no or different sizes or fewer than 2 frames.
  std::string Make(int32_t pattern, const platform::Picture& image1,
                   const platform::Picture& image2, int32_t frames);

  int32_t Frame = 0;  // the current frame, which Image draws
  int32_t Frames() const { return frames_; }
  // The picture of the current frame (held within 0 .. Frames() - 1); a null picture when
  // the sequence was not made.
  const platform::Picture& Image();

 private:
  platform::Picture from_;
  platform::Picture to_;
  platform::Picture image_;
  // The pixel indexes (row by row) by the frame that first shows them, and for each frame n
  // how many are shown by frame n - 1: a frame changes only the pixels between the frame it
  // shows and the frame shown before.
  std::vector<uint32_t> byFrame_;
  std::vector<uint32_t> frameStart_;
  uint32_t shown_ = 0;  // the first shown_ pixels of byFrame_ show the second picture
  int32_t frames_ = 0;
};
