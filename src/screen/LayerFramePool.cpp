#include "screen/LayerFramePool.h"

#include "screen/ObjLayer.h"
#include "screen/PictureLib.h"

namespace {

// A loaded frame's pixels depend on its source ("m:" masked or "n:" and the file's name) and on
// the background layer's padding to the screen; the opacity is folded in as it is drawn. A
// frame is found by the name it was loaded by, which needs no look at the files and still
// finds a picture whose file has gone since, or by the file another name reached (the
// separator of a save's frame list never occurs in a name).
std::string FramePoolKey(std::string_view source, bool background) {
  return std::string(source) + '\x1f' + (background ? '1' : '0');
}

std::string FileKey(std::string_view source, std::string_view file) {
  return std::string(source.substr(0, 2)) + '\x1e' + std::string(file);
}

}  // namespace

void LayerFramePool::Keep(std::span<const ObjLayer> layers) {
  for (const ObjLayer& layer : layers) {
    for (const PictureEx& frame : layer.Img.Pct) {
      if (!frame.IsFileFrame()) continue;
      frames_.try_emplace(FramePoolKey(frame.fRaw, layer.BGLay), frame);
      if (!frame.fFile.empty()) {
        frames_.try_emplace(FramePoolKey(FileKey(frame.fRaw, frame.fFile), layer.BGLay), frame);
      }
    }
  }
}

const PictureEx* LayerFramePool::Find(const ObjLayer& layer, std::string_view name) const {
  if (name.empty() || frames_.empty()) return nullptr;
  const std::string source = layer.FileSource(name);
  auto found = frames_.find(FramePoolKey(source, layer.BGLay));
  if (found != frames_.end()) return &found->second;
  const std::string file = PictureLib::ResourceIdentity(name);
  if (file.empty()) return nullptr;
  found = frames_.find(FramePoolKey(FileKey(source, file), layer.BGLay));
  return found == frames_.end() ? nullptr : &found->second;
}
