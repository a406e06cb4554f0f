// An image layer's records in a save: the position record and the layer record, and the
// layer's description for the development window.

#include "screen/ObjLayer.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "app/App.h"
#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"
#include "lib/KernelLib.h"
#include "lib/StringLib.h"
#include "screen/CombinedLayers.h"
#include "screen/LayerMotion.h"
#include "screen/PictureLib.h"

namespace {

constexpr size_t kLayerSpSize = 16;
// The layer record's fixed part: the offsets of its sections at 4 to 14, then the sections.
constexpr size_t kLayerReservedAt = 39;
constexpr size_t kLayerAnimAt = 78;
constexpr size_t kLayerScrollAt = 94;
constexpr size_t kLayerFramesAt = 110;
constexpr size_t kLayerSlot = 16;
// Where the offsets of the frame list, the text record and the text record's end are kept.
constexpr size_t kLayerFramesField = 10;
constexpr size_t kLayerTextField = 12;
constexpr size_t kLayerEndField = 14;  // animation and scroll records each sit in a 16-byte slot
constexpr char kLayerFrameSeparator = '\x1e';
constexpr RecordFields::Range kLayerPlaceRange = RecordFields::kInt16Range;

template <class Layer> void LayerSpFields(Layer& l, RecordFields& r) {
  r.Boolean(0, l.pVis);
  r.Int16(2, l.Pos.Align);
  r.Int16(4, l.Pos.vAlign);
  r.Number(6, kLayerPlaceRange, l.Pos.Left);
  r.Number(8, kLayerPlaceRange, l.Pos.Top);
  int32_t scale = int32_t(l.Scale * 1000);  // the fraction cut off
  r.UInt16(10, scale);
  if constexpr (!std::is_const_v<Layer>) {
    if (r.Reading()) l.Scale = scale / 1000.0;
  }
  r.Boolean(12, l.pTrs);
  r.UInt8(13, l.Img.Opa);
}

// The sections of an unwrapped layer record, by the offsets stored at 10, 12 and 14.
struct LayerSections {
  MemoryBlock payload;
  size_t frames = 0;  // start of the frame list
  size_t text = 0;    // start of the text record
  size_t end = 0;     // end of the text record
};

// False when the container fails or an offset lies outside the payload or out of order.
bool ReadLayerSections(std::string_view record, LayerSections& s) {
  s.payload = RecordFields::Payload(record, kLayerFramesAt);
  if (!s.payload) return false;
  s.frames = s.payload.UInt16Value(kLayerFramesField);
  s.text = s.payload.UInt16Value(kLayerTextField);
  s.end = s.payload.UInt16Value(kLayerEndField);
  return kLayerFramesAt <= s.frames && s.frames <= s.text && s.text <= s.end &&
         s.end <= s.payload.Size();
}

std::string LayerText(const LayerSections& s) {
  return s.payload.StringValue(s.text, s.end - s.text);
}

// The frame list of a record's sections: its source entries, each followed by its mask's.
struct LayerFrameList {
  explicit LayerFrameList(const LayerSections& s)
      : list(EncodingLib::EnStr(s.payload.StringValue(s.frames, s.text - s.frames))),
        fields(StringLib::SplitFields(list, kLayerFrameSeparator)) {}
  size_t Count() const { return fields.size() / 2; }
  std::string_view Entry(size_t frame) const { return fields[2 * frame]; }
  // Whether a frame comes from a picture file rather than a colour or flattened layers.
  bool FileFrame(size_t frame) const {
    return !Entry(frame).starts_with("f:") && !CombinedLayers::IsCombined(Entry(frame));
  }
  bool NamesFiles() const {
    for (size_t frame = 0; frame < Count(); ++frame) {
      if (FileFrame(frame)) return true;
    }
    return false;
  }

  std::string list;
  std::vector<std::string_view> fields;
};

// The name of a frame source "n:name", "m:name" or "f:RRGGBB": the text after the first ":"
// up to a further one.
std::string_view LayerSourceName(std::string_view entry) {
  const std::string_view rest = entry.substr(entry.find(':') + 1);
  return rest.substr(0, rest.find(':'));
}

// The file of a picture frame's entry, prefixed by its mask mode or, in older saves, not.
std::string_view LayerFileName(std::string_view entry) {
  const bool prefixed = entry.starts_with("m:") || entry.starts_with("n:");
  return prefixed ? LayerSourceName(entry) : entry;
}

// A box keeps no picture file, and its entry in the frame list names only its colour. Its
// shape goes into the record's reserved section, so that a load can make the box again on the
// emptied layer before the entry fills it. A zero width there (all saves without a box, and
// saves written before the shape was kept) leaves the entry to refill an existing frame only.
struct LayerBoxShape {
  int32_t width = 0;
  int32_t height = 0;
  bool masked = false;
  int32_t grey = 0;  // the level of its uniform mask, fixed when the box was made
};
constexpr size_t kLayerBoxSize = 6;
constexpr RecordFields::Range kLayerBoxSideRange = RecordFields::kUInt16Range;

template <class Box> void LayerBoxFields(Box& b, RecordFields& r) {
  r.Number(0, kLayerBoxSideRange, b.width);
  r.Number(2, kLayerBoxSideRange, b.height);
  r.Boolean(4, b.masked);
  r.UInt8(5, b.grey);
}

// The background always has its screen-size frame to refill, so only other layers keep one.
LayerBoxShape LayerBoxOf(const ObjLayer& layer) {
  if (layer.BGLay || layer.Img.Pct.empty()) return {};
  const PictureEx& frame = layer.Img.Pct[0];
  const int32_t w = frame.pRaw.Width();
  const int32_t h = frame.pRaw.Height();
  if (!frame.fRaw.starts_with("f:") || !ObjLayer::BoxSidesKept(w, h)) return {};
  const bool masked = !frame.pAch.IsNull();
  return {w, h, masked, masked ? int32_t(frame.pAch.Pixel(0, 0) & 0xFF) : 0};
}

LayerBoxShape SavedLayerBox(const LayerSections& s) {
  LayerBoxShape box;
  RecordFields::Decode(box, s.payload.StringValue(kLayerReservedAt, kLayerBoxSize),
                       kLayerBoxSize, LayerBoxFields<LayerBoxShape>);
  return box;
}

// The moving parts' state follows the box's shape in the reserved section.
constexpr size_t kLayerMotionAt = kLayerReservedAt + kLayerBoxSize;
static_assert(kLayerMotionAt + LayerMotion::kSize <= kLayerAnimAt);

// It is read against the layer's own frames and its animation's last frame, as the record
// keeps them, on the background or another layer: a motion that these cannot reach is damage.
bool SavedLayerMotion(const LayerSections& s, const LayerFrameList& frames, bool background,
                      LayerMotion& motion) {
  const auto reachOf = [&s, &frames, background] {
    LpAnimation anim;
    anim.StDecode(s.payload.Bytes().substr(kLayerAnimAt, LpAnimation::kRecordSize));
    return LayerMotion::Reach{int32_t(frames.Count()), anim.iMx, background};
  };
  return LayerMotion::Decode(s.payload.Bytes().substr(kLayerMotionAt, LayerMotion::kSize),
                             reachOf, motion);
}

// The program never makes a box past the bound, so a shape past it is damage, refused before
// a load lets go of the scene rather than found when the box cannot be made.
bool SavedLayerBoxFits(const LayerSections& s) {
  const LayerBoxShape box = SavedLayerBox(s);
  return ObjLayer::BoxFits(box.width, box.height);
}

// The layers each flattened frame of the list was composed of, kept behind the text record
// in the order of the frames: one save container each. Records written before they were kept
// have no flattened frame. False when one is missing or does not unwrap, or for more than one:
// flattening clears the layer it fills, so no game's layer holds two.
bool ReadKeptLayers(const LayerSections& s, const LayerFrameList& frames,
                    std::vector<std::string>& kept) {
  const std::string_view rest = s.payload.Bytes().substr(s.end);
  size_t at = 0;
  for (size_t pair = 0; pair < frames.Count(); ++pair) {
    if (!CombinedLayers::IsCombined(frames.Entry(pair))) continue;
    if (!kept.empty()) return false;
    std::string_view container;
    if (!RecordFields::NextContainer(rest, at, container)) return false;
    const MemoryBlock payload = RecordFields::Payload(container, 1);
    if (!payload) return false;
    kept.emplace_back(payload.Bytes());
  }
  return true;
}

// The sections, the text record, the box shape, the motion and the kept layers of a stored
// layer record of the background or another layer, all checked; its flattened frames at most
// `depthMax` levels deep.
bool ReadWholeLayerRecord(std::string_view record, bool background, LayerSections& s,
                          TextSequence& text, LayerMotion& motion, std::vector<std::string>& kept,
                          int32_t depthMax = CombinedLayers::kDepthMax) {
  if (!ReadLayerSections(record, s) || !text.SaveDecode(LayerText(s)).empty() ||
      !SavedLayerBoxFits(s)) {
    return false;
  }
  const LayerFrameList frames(s);
  if (!SavedLayerMotion(s, frames, background, motion) || !ReadKeptLayers(s, frames, kept)) {
    return false;
  }
  return std::all_of(kept.begin(), kept.end(), [depthMax](const std::string& layers) {
    return CombinedLayers::IsWhole(layers, depthMax);
  });
}

// Makes the saved box as the emptied layer's only frame; an existing frame is refilled as it is.
void RemakeLayerBox(ImageSequence& img, const LayerBoxShape& box) {
  if (box.width <= 0 || img.iMax() >= 0) return;
  img.AddRect(box.width, box.height, box.masked, box.grey);
}

platform::Color LayerSourceColour(std::string_view digits) {
  uint32_t v = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
  return KernelLib::ItoC(int32_t(v));
}

}  // namespace

std::string ObjLayer::SaveEncSp() const {
  return EncodingLib::EnSave(MemoryBlock::FromBytes(
      RecordFields::Encode(*this, kLayerSpSize, LayerSpFields<const ObjLayer>)));
}

std::string ObjLayer::SaveEncode() const {
  const std::string frames = EncodingLib::EnStr(Img.SaveEncFiles());
  const std::string text = tSeq.SaveEncode();
  const size_t textAt = kLayerFramesAt + frames.size();
  const size_t end = textAt + text.size();
  std::string kept;
  for (const PictureEx& frame : Img.Pct) {
    if (CombinedLayers::IsCombined(frame.fRaw)) {
      kept += EncodingLib::EnSave(MemoryBlock::FromBytes(frame.fLayers));
    }
  }
  MemoryBlock m(end + kept.size());
  m.SetUInt16(0, uint16_t(m.Size()));
  m.SetUInt16(4, uint16_t(kLayerReservedAt));
  m.SetUInt16(6, uint16_t(kLayerAnimAt));
  m.SetUInt16(8, uint16_t(kLayerScrollAt));
  m.SetUInt16(kLayerFramesField, uint16_t(kLayerFramesAt));
  m.SetUInt16(kLayerTextField, uint16_t(textAt));
  m.SetUInt16(kLayerEndField, uint16_t(end));
  m.SetString(kLayerReservedAt, RecordFields::Encode(LayerBoxOf(*this), kLayerBoxSize,
                                                     LayerBoxFields<const LayerBoxShape>));
  m.SetString(kLayerMotionAt, LayerMotion::Of(*this, App::Time()).Encode());
  m.SetString(kLayerAnimAt, An.StEncode());
  m.SetString(kLayerScrollAt, Ar.StEncode());
  m.SetString(kLayerFramesAt, frames);
  m.SetString(textAt, text);
  m.SetString(end, kept);
  return EncodingLib::EnSave(m);
}

bool ObjLayer::SavedSpIsWhole(std::string_view record) {
  return bool(RecordFields::Payload(record, kLayerSpSize));
}

int64_t ObjLayer::SavedBoxPixels(std::string_view record) {
  LayerSections s;
  if (!ReadLayerSections(record, s)) return 0;
  const LayerBoxShape box = SavedLayerBox(s);
  return int64_t(box.width) * box.height;
}

bool ObjLayer::BoxSidesKept(int64_t w, int64_t h) {
  return w <= kLayerBoxSideRange.high && h <= kLayerBoxSideRange.high;
}

int32_t ObjLayer::KeptPlace(int64_t v) { return kLayerPlaceRange.Clamp(v); }

int64_t ObjLayer::BoxPixelsKept() const {
  const LayerBoxShape box = LayerBoxOf(*this);
  return int64_t(box.width) * box.height;
}

bool ObjLayer::SavedRecordIsWhole(std::string_view record) {
  return SavedRecordIsWhole(record, CombinedLayers::kDepthMax, true);
}

bool ObjLayer::SavedRecordIsWhole(std::string_view record, int32_t depthMax, bool background) {
  LayerSections s;
  TextSequence probe;
  LayerMotion motion;
  std::vector<std::string> kept;
  return ReadWholeLayerRecord(record, background, s, probe, motion, kept, depthMax);
}

std::string ObjLayer::SaveDecodeRecords(std::string_view position, std::string_view style,
                                        std::string_view record, const LayerFramePool& pool) {
  mClear();
  std::string error = SaveDecSp(position);
  if (error.empty()) error = CSS.SaveDec(style);
  if (error.empty()) error = SaveDecode(record, pool);
  return error;
}

std::string ObjLayer::SaveDecSp(std::string_view record) {
  const MemoryBlock payload = RecordFields::Payload(record, kLayerSpSize);
  if (!payload) return std::string(RecordBlock::kDamaged);
  RecordFields::Decode(*this, payload.Bytes(), kLayerSpSize, LayerSpFields<ObjLayer>);
  return "";
}

void ObjLayer::mLoadMade(int32_t mode, std::string_view name, const PictureEx& frame) {
  PictureEx shared = frame;
  shared.fRaw = FileSource(name);
  if (!shared.fAch.empty()) shared.fAch = shared.fRaw;
  if (mode == 0) mLoadStart();
  Img.AddMade(std::move(shared));
  Img.Idx = 0;
}

std::string ObjLayer::mLoadCombined(int32_t mode, std::string_view kept,
                                    const LayerFramePool& pool) {
  platform::Picture composed;
  const std::string error = CombinedLayers::Compose(kept, pool, composed);
  if (!error.empty()) return error;
  if (mode == 0) mLoadStart();
  const std::string added = CombinedLayers::AddFrame(Img, composed, std::string(kept));
  Img.Idx = 0;
  return added;
}

std::string ObjLayer::SaveDecode(std::string_view record) {
  return SaveDecode(record, LayerFramePool());
}

std::string ObjLayer::SaveDecode(std::string_view record, const LayerFramePool& pool) {
  LayerSections s;
  TextSequence text;
  LayerMotion motion;
  std::vector<std::string> kept;
  if (!ReadWholeLayerRecord(record, BGLay, s, text, motion, kept)) {
    return std::string(RecordBlock::kDamaged);
  }
  // Emptying the layer for its first frame resets the scale that the position record
  // restored; the saved value is put back once the frames stand.
  const double scale = Scale;
  const LayerBoxShape box = SavedLayerBox(s);
  const LayerFrameList frames(s);
  size_t nextKept = 0;
  for (size_t pair = 0; pair < frames.Count(); ++pair) {
    const std::string_view entry = frames.Entry(pair);
    if (CombinedLayers::IsCombined(entry)) {
      const std::string error = mLoadCombined(int32_t(pair), kept[nextKept++], pool);
      if (!error.empty()) return error;
      continue;
    }
    if (entry.starts_with("f:")) {
      if (pair == 0) RemakeLayerBox(Img, box);
      mFill(LayerSourceColour(LayerSourceName(entry)));
      continue;
    }
    const std::string_view name = LayerFileName(entry);
    if (const PictureEx* made = pool.Find(*this, name)) {
      mLoadMade(int32_t(pair), name, *made);
      continue;
    }
    const std::string error = mLoad(int32_t(pair), name);
    if (!error.empty()) return error;
  }
  if (s.end > s.text) {
    mCLS();
    tSeq.Char = std::move(text.Char);
  }
  An.StDecode(s.payload.StringValue(kLayerAnimAt, kLayerSlot));
  Ar.StDecode(s.payload.StringValue(kLayerScrollAt, kLayerSlot));
  motion.ApplyTo(*this, App::Time());
  Scale = scale;
  return "";
}

bool ObjLayer::SavedFramesMade(std::string_view position, std::string_view record,
                               bool background, LayerFramePool& pool) {
  LayerSections s;
  if (!ReadLayerSections(record, s)) return false;
  const LayerFrameList frames(s);
  std::vector<std::string> kept;
  if (!ReadKeptLayers(s, frames, kept)) return false;
  for (const std::string& layers : kept) {
    if (!CombinedLayers::PicturesMade(layers, pool)) return false;
  }
  // Most layers of a save show no picture file: for them there is nothing to make, and no
  // layer is set up to make it in.
  if (!frames.NamesFiles()) return SavedSpIsWhole(position);
  // Each file is loaded into a layer of its own, of the role SaveDecode would load it into,
  // so that nothing on screen changes.
  ObjLayer probe;
  probe.BGLay = background;
  if (!probe.SaveDecSp(position).empty()) return false;
  for (size_t pair = 0; pair < frames.Count(); ++pair) {
    if (!frames.FileFrame(pair)) continue;
    const std::string_view name = LayerFileName(frames.Entry(pair));
    if (pool.Find(probe, name)) continue;
    probe.Img.Clear();
    if (!probe.mLoad(1, name).empty()) return false;
    pool.Keep(std::span(&probe, 1));
  }
  return true;
}

std::string ObjLayer::Profile() const {
  return Pos.Profile() + "\n" + "Transp = " + KernelLib::BtoS(pTrs) + "\n" +
         "Visible = " + KernelLib::BtoS(pVis) + "\n" + "Opacity = " + std::to_string(Img.Opa) +
         "\n";
}
