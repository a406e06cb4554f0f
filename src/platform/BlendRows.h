#pragma once

#include <cstdint>

namespace platform {

// The wide forms of the premultiplied "over" that Picture::Draw runs per row, for as many
// pixels as the processor's vector registers take at a time. Each gives exactly what the
// one-pixel form gives: every channel becomes round(s * c / 255) + round(d * (255 - a) / 255),
// where c is the pixel's coverage and a the alpha that the first term gives. Each returns how
// many leading pixels it blended (a multiple of its width, 0 on a processor without vectors);
// the caller blends the rest one by one.

// Pixel i's coverage is 255 - mask[i], times keep / 255 rounded: keep is 255 - the opacity,
// 255 for none, and the result is 255 minus the level with the opacity folded in.
int OverRowMaskedWide(const uint32_t* source, const uint8_t* mask, uint32_t keep,
                      uint32_t* target, int n);
// One coverage for every pixel.
int OverRowUniformWide(const uint32_t* source, uint32_t coverage, uint32_t* target, int n);

// Uses no vector form wider than `pixels` (8, 4 or 0) from now on, never a wider one than the
// processor has, so that every form can be checked; returns the width in use before, to give
// back later.
int LimitBlendWidth(int pixels);

}  // namespace platform
