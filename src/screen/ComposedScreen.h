#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/RECT.h"
#include "platform/Picture.h"
#include "screen/StyledChar.h"

// What the compositor last drew into a target picture over the layer picture, and where the
// layer picture changed since. A composition into a picture that still holds the last one
// untouched, with the message windows looking the same, needs to redraw only where the layers
// changed: everywhere else the target already holds what a full composition would draw.
class ComposedScreen {
 public:
  // One message window as the composition draws it.
  struct WindowLook {
    bool Vis = false;
    bool VisTxt = false;
    bool Nil = true;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Dir = 0;
    int32_t TxtPtr = 0;
    platform::Picture::ContentKey Frame;
    std::vector<StyledChar> Chars;
    friend bool operator==(const WindowLook&, const WindowLook&) = default;
  };
  // Everything the composition draws over the layers, as far as it decides the pixels.
  struct Look {
    bool WithText = false;
    std::string Font;
    bool Bold = false;
    WindowLook Body;
    WindowLook Name;
    platform::Picture::ContentKey Icon;
    int32_t IconLeft = 0;
    int32_t IconTop = 0;
    bool IconTrsp = false;
    friend bool operator==(const Look&, const Look&) = default;
  };

  // Before the layers are composed into `layers`: if anybody else drew into it since the last
  // composition of layers, all of it counts as changed.
  void LayersChanging(const platform::Picture& layers);
  // After the layers were composed into `layers` within the rectangle.
  void LayersChanged(const platform::Picture& layers, int32_t x, int32_t y, int32_t w,
                     int32_t h);
  // The parts of the screen (the size of `layers`) that a composition with `look` must draw
  // into `target`: the whole screen, unless the target holds the last composition untouched
  // and the look is the same; then the areas that changed since, cut to the screen: a few
  // rectangles, possibly overlapping, possibly none.
  std::vector<RECT> AreasToDraw(const platform::Picture& target, const platform::Picture& layers,
                                const Look& look) const;
  // Somebody drew into the target within the rectangle; `before` is the target's key before
  // that drawing. When the target then held the last composition, the next one may still
  // take only the changed area, the rectangle joined to it.
  void DrawnOver(const platform::Picture& target, platform::Picture::ContentKey before,
                 int32_t x, int32_t y, int32_t w, int32_t h);
  // After a composition of everything into the target: remembers it, no change pending.
  void Composed(const platform::Picture& target, const platform::Picture& layers, Look look);
  // The next composition draws everything.
  void Forget();

  // Where each character that the last whole composition drew put its pixels on the screen, in
  // the order they were drawn (empty when nowhere). The same look draws the same characters
  // in the same places, so that a part of the screen needs only those that reach into it.
  std::vector<RECT> Ink;

 private:
  bool known_ = false;
  platform::Picture::ContentKey target_;
  platform::Picture::ContentKey layers_;
  Look look_;
  bool changedAll_ = true;
  // The areas changed since the last composition, as edges. Wide, so that no rectangle a
  // caller gives overflows.
  struct Box {
    int64_t left, top, right, bottom;
  };
  // A change far from the others is kept apart (a layer at the top, the cursor at the
  // bottom); beyond this many they become one box holding them all.
  static constexpr size_t kKeptBoxes = 4;
  std::vector<Box> changed_;
  // Adds the rectangle to the changed areas.
  void Join(int32_t x, int32_t y, int32_t w, int32_t h);
};
