#include "screen/LayerFramePool.h"

#include "screen/ObjLayer.h"

namespace {

// A loaded frame's source is "m:" (masked) or "n:" and the file's name; its pixels depend on
// that, on the background layer's padding to the screen, and on the opacity folded into it.
std::string FramePoolKey(std::string_view source, bool background, int32_t opacity) {
  return std::string(source) + '\x1f' + (background ? '1' : '0') + '\x1f' + std::to_string(opacity);
}

}  // namespace

void LayerFramePool::Keep(std::span<const ObjLayer> layers) {
  for (const ObjLayer& layer : layers) {
    for (const PictureEx& frame : layer.Img.Pct) {
      if (frame.IsFileFrame()) {
        frames_.try_emplace(FramePoolKey(frame.fRaw, layer.BGLay, layer.Img.Opa), frame);
      }
    }
  }
}

const PictureEx* LayerFramePool::Find(const ObjLayer& layer, std::string_view name) const {
  if (name.empty() || frames_.empty()) return nullptr;
  const auto found =
      frames_.find(FramePoolKey(layer.FileSource(name), layer.BGLay, layer.Img.Opa));
  return found == frames_.end() ? nullptr : &found->second;
}
