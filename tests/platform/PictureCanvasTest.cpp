/*
 * Checks when a PictureCanvas paints and what it then shows: nothing before the first painting,
 * afterwards a picture of the canvas's current size. The second test also destroys window and
 * canvas in either order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/DialogWindow.h"
#include "platform/PictureCanvas.h"

namespace {

using platform::Color;
using platform::Picture;

// Paints a red square at (1, 1) and counts its paintings.
class SquareCanvas : public platform::PictureCanvas {
 public:
  using PictureCanvas::PictureCanvas;
  int paintings = 0;
  int lastWidth = 0;

 protected:
  void Paint(Picture& g) override {
    ++paintings;
    lastWidth = g.Width();
    g.FillRect(1, 1, 2, 2, Color{255, 0, 0});
  }
};

TEST(PictureCanvas, ShowsWhatPaintLeftOnAClearPicture) {
  SquareCanvas canvas(5, 4);
  EXPECT_TRUE(canvas.Shown().IsNull());
  canvas.Refresh();
  ASSERT_EQ(canvas.Shown().Width(), 5);
  ASSERT_EQ(canvas.Shown().Height(), 4);
  EXPECT_EQ(canvas.Shown().Pixel(0, 0), 0u);  // transparent: the window shows through
  EXPECT_EQ(canvas.Shown().Pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(canvas.Shown().Pixel(2, 2), 0xFFFF0000u);
  // The square covers 1 and 2 both ways, so this is the first pixel past its corner.
  EXPECT_EQ(canvas.Shown().Pixel(3, 3), 0u);
  EXPECT_EQ(canvas.paintings, 1);
}

TEST(PictureCanvas, PaintsAgainAtItsNewSizeAndOutlivesItsWindow) {
  auto canvas = std::make_unique<SquareCanvas>(5, 4);
  {
    platform::DialogWindow window(platform::DialogWindow::Kind::Document);
    window.AddCanvas({10, 10, 30, 20}, *canvas);
    // Adding the canvas gave it the box's size and painted it, with no Refresh here.
    EXPECT_EQ(canvas->Width(), 30);
    EXPECT_EQ(canvas->lastWidth, 30);
    EXPECT_EQ(canvas->Shown().Height(), 20);
  }
  canvas->Refresh();
  EXPECT_EQ(canvas->Shown().Width(), 30);
  platform::DialogWindow window(platform::DialogWindow::Kind::Document);
  const int tabs = window.AddTabPanel({0, 0, 100, 100}, {"a", "b"});
  {
    // Destroyed before its window, so the tab change below has to work without it.
    SquareCanvas gone(4, 4);
    window.AddCanvas({0, 30, 4, 4}, gone, 1);
  }
  window.SetValue(tabs, 1);
  EXPECT_EQ(window.Value(tabs), 1);
}

}  // namespace
