// Clock sweeps (effects 201 to 207): each frame fills the triangles swept since the quarter
// began onto the mask and draws the end picture through it. The hands reach an ellipse twice
// the screen's size, so their ends always lie outside the screen.

#include <array>
#include <cmath>

#include "player/VKEffectSequence.h"

namespace {

constexpr double kClockPi = 3.1415926536;
constexpr double kClockQuarter = 1.5707963268;
constexpr double kClockThreeQuarters = 4.7123889804;

// Which quarter of the turn an angle lies in, each boundary belonging to the quarter before.
int ClockQuarterOf(double angle) {
  if (!(angle > kClockQuarter)) return 0;
  if (!(angle > kClockPi)) return 1;
  if (!(angle > kClockThreeQuarters)) return 2;
  return 3;
}

}  // namespace

void VKEffectSequence::d2(int32_t n, platform::Picture& target) {
  if (tMax <= 0) return;
  const double theta = (double(n) / tMax) * 2 * kClockPi;
  const int32_t mw = MW, mh = MH;
  // A hand's point at (cX + dx, cY + dy), each coordinate truncated toward zero.
  auto hand = [this](double dx, double dy) {
    return std::array<int32_t, 2>{int32_t(cX + dx), int32_t(cY + dy)};
  };
  auto triangle = [this](std::array<int32_t, 2> anchor, std::array<int32_t, 2> tip) {
    pts.insert(pts.end(), {cX, cY, anchor[0], anchor[1], tip[0], tip[1]});
  };
  pts.assign(1, 0);
  const double s = std::sin(theta), c = std::cos(theta);
  const int q = ClockQuarterOf(theta);
  switch (Efx) {
    case 201: {
      const std::array<int32_t, 2> a[] = {{mw / 2, 0}, {mw, mh / 2}, {mw / 2, mh}, {0, mh / 2}};
      triangle(a[q], hand(mw * s, -mh * c));
      break;
    }
    case 202: {
      const std::array<int32_t, 2> a[] = {{mw, cY}, {cX, mh}, {0, cY}, {cX, 0}};
      triangle(a[q], hand(mw * c, mh * s));
      break;
    }
    case 203: {
      const std::array<int32_t, 2> a[] = {{cX, mh}, {0, cY}, {cX, 0}, {mw, cY}};
      triangle(a[q], hand(-mw * s, mh * c));
      break;
    }
    case 204: {
      const std::array<int32_t, 2> a[] = {{0, cY}, {cX, 0}, {mw, cY}, {cX, mh}};
      triangle(a[q], hand(-mw * c, -mh * s));
      break;
    }
    case 205:
    case 206: {
      const double phi = theta / 2;
      const bool first = !(phi > kClockQuarter);
      const double ps = std::sin(phi), pc = std::cos(phi);
      if (Efx == 205) {
        triangle(first ? std::array<int32_t, 2>{mw / 2, 0} : std::array<int32_t, 2>{mw, mh / 2},
                 hand(mw * ps, -mh * pc));
        triangle(first ? std::array<int32_t, 2>{mw / 2, mh} : std::array<int32_t, 2>{0, mh / 2},
                 hand(-mw * ps, mh * pc));
      } else {
        triangle(first ? std::array<int32_t, 2>{mw, cY} : std::array<int32_t, 2>{cX, mh},
                 hand(mw * pc, mh * ps));
        triangle(first ? std::array<int32_t, 2>{0, cY} : std::array<int32_t, 2>{cX, 0},
                 hand(-mw * pc, -mh * ps));
      }
      break;
    }
    case 207: {
      const double psi = theta / 4;
      const double ps = std::sin(psi), pc = std::cos(psi);
      triangle({mw / 2, 0}, hand(mw * ps, -mh * pc));
      triangle({mw, cY}, hand(mw * pc, mh * ps));
      triangle({cX, mh}, hand(-mw * ps, mh * pc));
      triangle({0, cY}, hand(-mw * pc, -mh * ps));
      break;
    }
    default: return;
  }
  PolyDraw(target);
}
