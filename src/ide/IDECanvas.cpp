/*
 * Draws the frame first and the picture over it unscaled, so callers must size it to stay inside.
 */
#include "ide/IDECanvas.h"

void IDECanvas::Paint(platform::Picture& g) {
  const platform::Color black{0, 0, 0};
  const int w = g.Width(), h = g.Height();
  g.FillRect(0, 0, w, 1, black);
  g.FillRect(0, h - 1, w, 1, black);
  g.FillRect(0, 0, 1, h, black);
  g.FillRect(w - 1, 0, 1, h, black);
  if (!GWorld.IsNull()) g.Draw(GWorld, 2, 2, GWorld.Width(), GWorld.Height(), 0, 0);
}
