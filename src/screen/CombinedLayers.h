#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Picture.h"
#include "screen/ImageSequence.h"
#include "screen/LayerFramePool.h"

class ObjLayer;

// The picture that flattening the layers (*layercombine) makes is no file's, so a save could
// not make it again from its frame list. The frame therefore keeps what it was composed of:
// for each layer that was drawn, in order, its number and its three save records (position,
// style, layer), as the layer section keeps them. Its frame list entry is "c:", and the layer
// record keeps those layers behind its text, so that a load composes the picture again from
// the files they name, and a file gone since is refused before the load leaves the scene.
//
// Flattening again a background that shows its flattened frame plainly keeps that frame's
// layers in its place, in the order they were drawn. A layer that holds such a frame in any
// other way (moved, faded, one frame among others, or another layer) keeps its own layers
// inside: that flattening lies one level deeper, up to kDepthMax levels. Every level costs a
// picture of the screen while a load composes it, so a deeper one is not kept, and the save
// of its scene is refused where it is made (NotKept).
class CombinedLayers {
 public:
  // The frame list entry of a flattened frame.
  static constexpr std::string_view kSource = "c:";
  static constexpr int32_t kDepthMax = 4;
  // The refusal of a save whose scene holds a flattening nested deeper than kDepthMax.
  static constexpr std::string_view kTooDeep =
      "レイヤーのまとめ（*layercombine）が重なりすぎてセーブできません";

  // The layers as they are drawn now, kept for the frame that flattens them; "" when a
  // flattening among them cannot be kept, or the new one would lie deeper than kDepthMax.
  static std::string Of(std::span<const ObjLayer> layers);
  // The composed picture as the layers' new last, shown frame: an unmasked frame with the
  // source kSource, keeping `kept`. "" or the error text of a frame that cannot be made.
  static std::string AddFrame(ImageSequence& img, const platform::Picture& composed,
                              std::string kept);
  // Whether a frame is a flattened one.
  static bool IsCombined(std::string_view source) { return source == kSource; }
  // Whether a layer holds a flattened frame that a save cannot keep.
  static bool NotKept(const ObjLayer& layer);

  // Whether the kept layers read back: their records whole, their numbers within the layers,
  // at most `depthMax` levels deep, a flattened frame only on a background layer (as
  // flattening makes one) and at most one a layer. Nothing changes.
  static bool IsWhole(std::string_view kept, int32_t depthMax);
  // Makes every picture the kept layers name into the pool, as ObjLayer::SavedFramesMade does
  // for the layers of a save; false when one cannot be opened or made.
  static bool PicturesMade(std::string_view kept, LayerFramePool& pool);
  // The picture composed again from the kept layers, each rebuilt from its records with the
  // pool's frames and drawn over the screen as the compositor draws them. "" or the error.
  static std::string Compose(std::string_view kept, const LayerFramePool& pool,
                             platform::Picture& composed);
};
