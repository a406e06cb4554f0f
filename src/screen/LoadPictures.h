#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/Picture.h"
#include "screen/LayerFramePool.h"
#include "screen/LpIcon.h"
#include "screen/PictureEx.h"

// The pictures a save's sections name, made while the load checks the save and before it lets
// go of the scene: a picture the game no longer has refuses the save as damaged there, and
// the decoders take what was made rather than reading each file a second time. Each half is
// kept with the section it was made for, so that a check of the same bytes again (a file is
// checked when it is chosen and once more when it is restored) makes nothing again.
struct LoadPictures {
  struct Layers {
    std::optional<std::string> madeFor;
    // Each file's frame once, by the keys a layer finds it with; the frames on screen at the
    // check are among them, as the decoder would have found them there.
    LayerFramePool frames;
  };
  struct Messages {
    std::optional<std::string> madeFor;
    // The windows' frames with the recipes they were made from (none for a window without a
    // frame), the body window's face icon and the cursor's named sheet (null for the
    // built-in cursor).
    std::array<PictureEx, 2> frames;
    std::array<std::string, 2> recipes;
    LpIcon icon;
    platform::Picture sheet;
  };
  Layers layers;
  Messages messages;
};
