/*
 * Works out how little of the screen a composition must redraw, by comparing the pictures' content
 * keys with remembered ones. LayersChanging must run before LayersChanged, which replaces the
 * remembered layer key and would hide a foreign drawing. Changed rectangles gather through Join,
 * AreasToDraw cuts them to the screen, and Composed clears them.
 */
#include "screen/ComposedScreen.h"

#include <algorithm>
#include <utility>

void ComposedScreen::LayersChanging(const platform::Picture& layers) {
  if (!(layers.Key() == layers_)) changedAll_ = true;
}

void ComposedScreen::LayersChanged(const platform::Picture& layers, int32_t x, int32_t y,
                                   int32_t w, int32_t h) {
  layers_ = layers.Key();
  Join(x, y, w, h);
}

void ComposedScreen::DrawnOver(const platform::Picture& target,
                               platform::Picture::ContentKey before, int32_t x, int32_t y,
                               int32_t w, int32_t h) {
  // On a mismatch the old key stays, so AreasToDraw sees a differing target and returns the whole
  // screen.
  if (!known_ || !(before == target_)) return;
  target_ = target.Key();
  Join(x, y, w, h);
}

void ComposedScreen::Join(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (w < 1 || h < 1) return;
  changed_.push_back({x, y, int64_t(x) + w, int64_t(y) + h});
  // A fifth box folds all five into one: spans 0..10 and 90..100 become 0..100, gap included.
  if (changed_.size() <= kKeptBoxes) return;
  Box all = changed_.front();
  for (const Box& b : changed_) {
    all.left = std::min(all.left, b.left);
    all.top = std::min(all.top, b.top);
    all.right = std::max(all.right, b.right);
    all.bottom = std::max(all.bottom, b.bottom);
  }
  changed_.assign(1, all);
}

std::vector<RECT> ComposedScreen::AreasToDraw(const platform::Picture& target,
                                              const platform::Picture& layers,
                                              const Look& look) const {
  const int64_t width = layers.Width();
  const int64_t height = layers.Height();
  std::vector<RECT> areas(1);
  areas[0].Set(0, 0, int32_t(width), int32_t(height));
  if (!known_ || changedAll_ || !(target.Key() == target_) || !(layers.Key() == layers_) ||
      !(look == look_)) {
    return areas;
  }
  areas.clear();
  for (const Box& b : changed_) {
    // A box from x = -5 with w = 20 has edges -5..15 and is cut to 0..15; one wholly outside is
    // dropped.
    const int64_t left = std::max<int64_t>(b.left, 0);
    const int64_t top = std::max<int64_t>(b.top, 0);
    const int64_t right = std::min(b.right, width);
    const int64_t bottom = std::min(b.bottom, height);
    if (right <= left || bottom <= top) continue;
    areas.emplace_back().Set(int32_t(left), int32_t(top), int32_t(right - left),
                             int32_t(bottom - top));
  }
  return areas;
}

void ComposedScreen::Composed(const platform::Picture& target, const platform::Picture& layers,
                              Look look) {
  known_ = true;
  target_ = target.Key();
  layers_ = layers.Key();
  look_ = std::move(look);
  // LayersChanged leaves this flag set, so a foreign drawing forces full redraws until a
  // composition completes.
  changedAll_ = false;
  changed_.clear();
}

void ComposedScreen::Forget() {
  known_ = false;
  changedAll_ = true;
  changed_.clear();
  look_ = {};
  Ink.clear();
}
