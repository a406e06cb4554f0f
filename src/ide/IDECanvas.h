#pragma once

#include "platform/Picture.h"
#include "platform/PictureCanvas.h"

// A preview of the layers tab: one picture at (2, 2) inside a black one-pixel frame along the
// canvas's edge.
class IDECanvas : public platform::PictureCanvas {
 public:
  IDECanvas(int width, int height) : PictureCanvas(width, height) {}

  // The picture shown, in its own size; null shows the frame alone.
  platform::Picture GWorld;

 protected:
  void Paint(platform::Picture& g) override;
};
