#pragma once

#include "platform/Picture.h"

namespace platform {

class PictureCanvasWidget;

// A control that shows what its Paint draws. Paint gets a picture of the canvas's size, clear
// (every pixel transparent, so the window shows through); what it leaves there is shown until
// the next Refresh. The canvas paints again when its size changes.
class PictureCanvas {
 public:
  PictureCanvas(int width, int height);
  virtual ~PictureCanvas();
  PictureCanvas(const PictureCanvas&) = delete;
  PictureCanvas& operator=(const PictureCanvas&) = delete;

  int Width() const;
  int Height() const;
  // Paints now and shows the result.
  void Refresh();
  // What the last Refresh painted; null before the first.
  const Picture& Shown() const { return shown_; }

 protected:
  // Draws the canvas into g; by default nothing.
  virtual void Paint(Picture& g);

 private:
  friend class PictureCanvasWidget;
  friend class DialogWindow;

  void WidgetGone();

  PictureCanvasWidget* widget_;
  Picture shown_;
  int width_;
  int height_;
};

}  // namespace platform
