#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/App.h"
#include "screen/ScreenMgr.h"

namespace {

// The smallest rectangle holding every changed layer's old and new place, as edges. Wide, so
// that no place a scenario gives overflows while the union grows.
struct ChangedArea {
  int64_t left;
  int64_t top;
  int64_t right = 0;
  int64_t bottom = 0;

  void Add(int64_t l, int64_t t, int64_t r, int64_t b) {
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  }
};

}  // namespace

bool ScreenMgr::tEvent() { return tEvent(App::Time()); }

double ScreenMgr::NextLayerStep() const {
  double next = std::numeric_limits<double>::infinity();
  for (const ObjLayer& layer : Lay) next = std::min(next, layer.NextStepDue());
  return next;
}

bool ScreenMgr::tEvent(double now) {
  const int64_t width = GWLays.Width();
  const int64_t height = GWLays.Height();
  ChangedArea area{width, height};
  bool anyChanged = false;
  for (int32_t n = int32_t(Lay.size()) - 1; n >= 0; --n) {
    ObjLayer& layer = Lay[size_t(n)];
    // A scroll that ends on this step still leaves its old place to be drawn again.
    const bool scrolling = layer.Ar.Ena;
    if (!layer.tEvent(now)) continue;
    anyChanged = true;
    const int64_t l = layer.Pos.Left;
    const int64_t t = layer.Pos.Top;
    const int64_t w = layer.Img.Width();
    const int64_t h = layer.Img.Height();
    if (scrolling) {
      const int64_t lastX = layer.Ar.LastX;
      const int64_t lastY = layer.Ar.LastY;
      area.Add(std::min(lastX, l), std::min(lastY, t), std::max(lastX, l) + w,
               std::max(lastY, t) + h);
      layer.Ar.LastX = layer.Pos.Left;
      layer.Ar.LastY = layer.Pos.Top;
    } else {
      area.Add(l, t, l + w, t + h);
    }
  }
  if (!anyChanged) return false;
  const int64_t right = std::min(area.right, width);
  const int64_t bottom = std::min(area.bottom, height);
  const int64_t left = std::max<int64_t>(area.left, 0);
  const int64_t top = std::max<int64_t>(area.top, 0);
  RefLay(int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top));
  return true;
}
