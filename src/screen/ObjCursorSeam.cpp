// The cursor's drawing in its least form, until the compositor's own arrives.

#include "screen/ObjCursor.h"

namespace {

// The composite pAll is used when the frame has one, otherwise the plain pRaw.
const platform::Picture& CursorSeamFrame(const PictureEx& frame) {
  return frame.pAll.IsNull() ? frame.pRaw : frame.pAll;
}

}  // namespace

void ObjCursor::SetBG(const platform::Picture& picture) {
  if (Frames.empty()) return;
  const platform::Picture& first = CursorSeamFrame(Frames.front());
  // Draw puts this patch back at Left, Top, so it must be taken before the cursor is drawn into
  // the picture and again whenever the cursor moves.
  OffBG = picture.Copy(Left, Top, first.Width(), first.Height());
}

void ObjCursor::Draw(int32_t frame, platform::Picture& g1, platform::GameWindow* g2, int32_t x,
                     int32_t y) {
  if (Frames.empty()) return;
  // Restoring the background first removes the frame drawn before, which would otherwise show
  // through the new one's transparent parts.
  if (!OffBG.IsNull()) g1.Put(OffBG, Left, Top, OffBG.Width(), OffBG.Height(), 0, 0);
  const platform::Picture& first = CursorSeamFrame(Frames.front());
  // An index outside the list, such as -1, draws no frame and leaves Count alone, so the restored
  // background erases the cursor.
  if (frame >= 0 && frame < int32_t(Frames.size())) {
    const platform::Picture& shown = CursorSeamFrame(Frames[size_t(frame)]);
    g1.Draw(shown, Left, Top, shown.Width(), shown.Height(), 0, 0);
    Count = frame;
  }
  if (g2) g2->Put(g1, Left, Top, first.Width(), first.Height(), Left + x, Top + y);
}
