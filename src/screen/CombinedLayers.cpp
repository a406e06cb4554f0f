#include "screen/CombinedLayers.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/MemoryBlock.h"
#include "platform/TextPainter.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ObjLayer.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"

namespace {

constexpr size_t kDepthField = 1;   // the levels of flattening, the first byte
constexpr size_t kNumberField = 2;  // each layer's number, in front of its records
constexpr int32_t kLastLayer = 255;

// One kept layer: its number and its three records.
struct KeptLayer {
  int32_t number = 0;
  std::string_view position, style, record;
};

int32_t DepthOf(std::string_view kept) { return kept.empty() ? 0 : uint8_t(kept[0]); }

// The kept layers, each found by its records' own lengths; false when they do not read back.
bool ReadKept(std::string_view kept, std::vector<KeptLayer>& layers) {
  if (kept.size() < kDepthField) return false;
  for (size_t at = kDepthField; at < kept.size();) {
    if (kept.size() - at < kNumberField) return false;
    KeptLayer l;
    l.number = MemoryBlock::FromBytes(kept.substr(at, kNumberField)).UInt16Value(0);
    at += kNumberField;
    if (l.number > kLastLayer || !RecordFields::NextContainer(kept, at, l.position) ||
        !RecordFields::NextContainer(kept, at, l.style) ||
        !RecordFields::NextContainer(kept, at, l.record)) {
      return false;
    }
    layers.push_back(l);
  }
  return !layers.empty();
}

// The flattened frame that the background shows plainly: unmasked over the whole screen from
// its corner, opaque, without text. Drawing it gives exactly what drawing the layers it kept
// gives, so flattening it again keeps those layers in its place rather than one level deeper,
// and a game that flattens scene after scene stays within kDepthMax. Null for any other.
const PictureEx* PlainFlattened(const ObjLayer& layer) {
  const PictureEx* shown = layer.Img.Current();
  if (!layer.BGLay || !shown || !CombinedLayers::IsCombined(shown->fRaw) ||
      shown->fLayers.empty() || !shown->pAch.IsNull() || layer.pTrs || layer.Img.Opa != 0 ||
      layer.Pos.Left != 0 || layer.Pos.Top != 0 || !layer.tSeq.Char.empty()) {
    return nullptr;
  }
  const bool covers = shown->pRaw.Width() >= (Globals::SCR ? Globals::SCR->Width : 0) &&
                      shown->pRaw.Height() >= (Globals::SCR ? Globals::SCR->Height : 0);
  return covers ? shown : nullptr;
}

// The deepest flattening a layer's frames keep; -1 when one of them cannot be kept.
int32_t DeepestKept(const ObjLayer& layer) {
  int32_t deepest = 0;
  for (const PictureEx& frame : layer.Img.Pct) {
    if (!CombinedLayers::IsCombined(frame.fRaw)) continue;
    if (frame.fLayers.empty()) return -1;
    deepest = std::max(deepest, DepthOf(frame.fLayers));
  }
  return deepest;
}

}  // namespace

std::string CombinedLayers::Of(std::span<const ObjLayer> layers) {
  int32_t depth = 1;
  std::string entries;
  for (size_t n = 0; n < layers.size(); ++n) {
    const ObjLayer& layer = layers[n];
    if (!layer.IsDraw()) continue;
    if (const PictureEx* plain = PlainFlattened(layer)) {
      depth = std::max(depth, DepthOf(plain->fLayers));
      entries.append(std::string_view(plain->fLayers).substr(kDepthField));
      continue;
    }
    const int32_t inside = DeepestKept(layer);
    if (inside < 0) return "";
    depth = std::max(depth, inside + 1);
    MemoryBlock number(kNumberField);
    number.SetUInt16(0, uint16_t(n));
    entries.append(number.Bytes())
        .append(layer.SaveEncSp())
        .append(layer.CSS.SaveEnc())
        .append(layer.SaveEncode());
  }
  if (depth > kDepthMax) return "";
  MemoryBlock head(kDepthField);
  head.SetUInt8(0, uint8_t(depth));
  return std::string(head.Bytes()) + entries;
}

std::string CombinedLayers::AddFrame(ImageSequence& img, const platform::Picture& composed,
                                     std::string kept) {
  const std::string error = img.AddImg(composed, "", false);
  if (!error.empty()) return error;
  PictureEx& frame = img.Pct.back();
  frame.fRaw = std::string(kSource);
  frame.fLayers = std::move(kept);
  return "";
}

bool CombinedLayers::NotKept(const ObjLayer& layer) { return DeepestKept(layer) < 0; }

bool CombinedLayers::IsWhole(std::string_view kept, int32_t depthMax) {
  const int32_t depth = DepthOf(kept);
  std::vector<KeptLayer> layers;
  if (depth < 1 || depth > depthMax || !ReadKept(kept, layers)) return false;
  return std::all_of(layers.begin(), layers.end(), [depth](const KeptLayer& l) {
    return ObjLayer::SavedSpIsWhole(l.position) && CSStext::SavedIsWhole(l.style) &&
           ObjLayer::SavedRecordIsWhole(l.record, l.number == 0 ? depth - 1 : 0, l.number == 0);
  });
}

bool CombinedLayers::PicturesMade(std::string_view kept, LayerFramePool& pool) {
  std::vector<KeptLayer> layers;
  if (!ReadKept(kept, layers)) return false;
  return std::all_of(layers.begin(), layers.end(), [&pool](const KeptLayer& l) {
    return ObjLayer::SavedFramesMade(l.position, l.record, l.number == 0, pool);
  });
}

std::string CombinedLayers::Compose(std::string_view kept, const LayerFramePool& pool,
                                    platform::Picture& composed) {
  std::vector<KeptLayer> layers;
  if (!ReadKept(kept, layers) || !Globals::SCR) return std::string(RecordBlock::kDamaged);
  const int32_t w = Globals::SCR->Width;
  const int32_t h = Globals::SCR->Height;
  composed = BraskPlugWrapper::BPNew(w, h, PictureLib::GrayCol(0));
  if (composed.IsNull()) return "画像メモリ確保失敗(ScreenManager.CopyFromBG)";
  platform::TextPainter g{composed};
  ScreenMgr::UseLayerFont(g);
  // One layer at a time, each let go once drawn, so that a load holds no more than the
  // compositor does.
  for (const KeptLayer& l : layers) {
    ObjLayer layer;
    layer.BGLay = l.number == 0;
    const std::string error = layer.SaveDecodeRecords(l.position, l.style, l.record, pool);
    if (!error.empty()) return error;
    ScreenMgr::DrawLayerWithin(layer, composed, g, 0, 0, w, h);
  }
  return "";
}
