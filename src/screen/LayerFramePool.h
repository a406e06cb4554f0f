#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "screen/PictureEx.h"

class ObjLayer;

// The frames that layers loaded from picture files, kept while a save is loaded: a layer that
// loads the same file, by whatever name, with the same mask mode and background role gets the
// very frame it would build, whatever its opacity, without reading, cutting and converting the
// picture again. Pictures share their pixels, so keeping a frame costs no copy.
class LayerFramePool {
 public:
  // Keeps every frame of the layers that was loaded from a named file.
  void Keep(std::span<const ObjLayer> layers);
  // The frame that loading the named file into the layer, as the layer stands, would make;
  // null when none is kept.
  const PictureEx* Find(const ObjLayer& layer, std::string_view name) const;

 private:
  std::map<std::string, PictureEx, std::less<>> frames_;
};
