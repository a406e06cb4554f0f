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
  if (!known_ || !(before == target_)) return;
  target_ = target.Key();
  Join(x, y, w, h);
}

void ComposedScreen::Join(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (w < 1 || h < 1) return;
  const int64_t right = int64_t(x) + w;
  const int64_t bottom = int64_t(y) + h;
  if (right_ <= left_ || bottom_ <= top_) {
    left_ = x;
    top_ = y;
    right_ = right;
    bottom_ = bottom;
    return;
  }
  left_ = std::min<int64_t>(left_, x);
  top_ = std::min<int64_t>(top_, y);
  right_ = std::max(right_, right);
  bottom_ = std::max(bottom_, bottom);
}

RECT ComposedScreen::AreaToDraw(const platform::Picture& target, const platform::Picture& layers,
                                const Look& look) const {
  RECT area;
  const int64_t width = layers.Width();
  const int64_t height = layers.Height();
  area.Set(0, 0, int32_t(width), int32_t(height));
  if (!known_ || changedAll_ || !(target.Key() == target_) || !(layers.Key() == layers_) ||
      !(look == look_)) {
    return area;
  }
  const int64_t left = std::max<int64_t>(left_, 0);
  const int64_t top = std::max<int64_t>(top_, 0);
  const int64_t right = std::min(right_, width);
  const int64_t bottom = std::min(bottom_, height);
  if (right <= left || bottom <= top) {
    area.Set(0, 0, 0, 0);
  } else {
    area.Set(int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top));
  }
  return area;
}

void ComposedScreen::Composed(const platform::Picture& target, const platform::Picture& layers,
                              Look look) {
  known_ = true;
  target_ = target.Key();
  layers_ = layers.Key();
  look_ = std::move(look);
  changedAll_ = false;
  left_ = top_ = right_ = bottom_ = 0;
}

void ComposedScreen::Forget() {
  known_ = false;
  changedAll_ = true;
  look_ = {};
  Ink.clear();
}
