#pragma once

#include <cstdint>

// The states a selection or on-screen menu button is drawn in, each with its cell of the
// button's sheet (the sheet's rows from the top) and its look of the label. The values are
// fixed: a choice's text-line opacities are kept per state in this order.
namespace ButtonState {

enum Code : int32_t {
  Repaint = -1,  // written as the state last drawn, so that the next draw paints whatever state
  Normal = 0,
  Hover = 1,     // hovered by the pointer or highlighted by a key
  Pressed = 2,
  Disabled = 3,  // a disabled button always shows this state, an enabled one never does
};

// The number of drawn states, Normal to Disabled.
constexpr int32_t kCount = 4;

}  // namespace ButtonState
