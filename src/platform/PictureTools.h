#pragma once

#include <string>
#include <string_view>

#include "platform/Picture.h"

// What the picture class leaves to its users: writing a picture out as a file's bytes.
namespace platform::PictureTools {

// The picture's pixels encoded as `format`, "PNG" (lossless, transparency kept) or "JPEG"; its
// mask is not written. "" for a null picture or when the encoder fails.
std::string Encode(const Picture& picture, std::string_view format);

}  // namespace platform::PictureTools
