#pragma once

namespace platform {

// Microseconds on a steady clock since an arbitrary start; every step clock compares
// against it, so it never jumps with the wall clock.
double MicroSeconds();

}  // namespace platform
