#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GameWindow.h"
#include "platform/Picture.h"
#include "screen/PictureEx.h"

// The click-wait cursor: its frames and where it stands.
class ObjCursor {
 public:
  std::string FileName;  // picture of the frames; "" the built-in cursor
  int32_t Maximum = 0;   // number of frames
  int32_t Interval = 0;  // time per frame in units of 10 ms
  int32_t Place = 0;     // 1 a fixed corner of the body window; else after the last character
  // Each frame's image (pRaw), grey mask (pAch) and the image carrying the mask (pAll).
  std::vector<PictureEx> Frames;
  int32_t Left = 0;      // screen place of the top left corner
  int32_t Top = 0;
  int32_t Count = 0;     // the frame drawn last
  platform::Picture OffBG;   // the screen under the cursor, frame-sized
  platform::Picture OffTmp;  // where background and frame are composed, frame-sized

  // Cuts the frames again at the body font size: the built-in sheet for an empty FileName
  // (Interval and Maximum then 8), else the named sheet cut into Maximum frames stacked from
  // the top, each row's left half the image and its right half the mask. "" or the error
  // text; after an error the cursor has no frames.
  std::string Construct(int32_t size);
  bool IsNil() const { return Frames.empty(); }
  // Saves the picture under the cursor's place. (ObjCursorSeam.cpp)
  void SetBG(const platform::Picture& picture);
  // Frame `frame` over the saved background onto g1 (-1: the background alone, erasing the
  // cursor), and that block into the window g2 at (x, y) more, when there is one.
  void Draw(int32_t frame, platform::Picture& g1, platform::GameWindow* g2, int32_t x, int32_t y);

 private:
  std::string CreatePcts(const platform::Picture& sheet);
  void NilImages();
};
