#include "LayersMutation.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"
#include "lib/StringLib.h"
#include "screen/LayerMotion.h"
#include "screen/LpAnimation.h"
#include "screen/LpScroll.h"

namespace fuzz {

namespace {

// Each layer's records, in save order (ObjLayer::SaveEncSp, CSStext::SaveEnc,
// ObjLayer::SaveEncode).
constexpr size_t kRecordsOfALayer = 3;
constexpr size_t kLayerRecord = 2;
// A layer record's own length and the offsets of its frame list, its text and the text's end
// (ObjLayer::SaveEncode); each offset is a 16-bit field.
constexpr size_t kLengthField = 0;
constexpr size_t kFramesField = 10;
constexpr size_t kTextField = 12;
constexpr size_t kEndField = 14;
constexpr size_t kHeadAtLeast = kEndField + 2;
// Where the animation's and the scroll's state lie in the head, behind the box's shape in the
// reserved section, and where the animation's record lies (ObjLayer::SaveEncode); the
// character that parts the frame list's sources.
constexpr size_t kMotionAt = 45;
constexpr size_t kAnimAt = 78;
constexpr char kFrameSeparator = '\x1e';
// The menu buttons' visibility: their count, then a byte for each (ControlMgr::SaveEncode).
constexpr size_t kButtonsField = 0;
constexpr size_t kButtonsHead = 2;
// A character record of the text begins with its own 16-bit length (TextSequence::SaveEncode).
constexpr size_t kCharLengthField = 0;
constexpr size_t kCharHead = 2;

// `mutate` on `bytes` with up to `room` bytes more, never shorter than they were: a reader of a
// fixed record takes a longer one, and zero bytes for those that the mutation erased.
std::string Lengthened(std::string bytes, size_t room, Mutator mutate) {
  const size_t before = bytes.size();
  bytes = Mutated(std::move(bytes), room, mutate);
  if (bytes.size() < before) bytes.resize(before, '\0');
  return bytes;
}

struct LayerParts {
  std::string head, frames, text, tail;
};

bool SplitLayerRecord(std::string_view plain, LayerParts& parts) {
  const MemoryBlock m = MemoryBlock::FromBytes(plain);
  const size_t frames = m.UInt16Value(kFramesField);
  const size_t text = m.UInt16Value(kTextField);
  const size_t end = m.UInt16Value(kEndField);
  if (plain.size() < kHeadAtLeast || frames < kHeadAtLeast || frames > text || text > end ||
      end > plain.size()) {
    return false;
  }
  parts = {std::string(plain.substr(0, frames)), std::string(plain.substr(frames, text - frames)),
           std::string(plain.substr(text, end - text)), std::string(plain.substr(end))};
  return true;
}

std::string JoinLayerRecord(const LayerParts& parts) {
  MemoryBlock m = MemoryBlock::FromBytes(parts.head + parts.frames + parts.text + parts.tail);
  const size_t text = parts.head.size() + parts.frames.size();
  const size_t end = text + parts.text.size();
  m.SetUInt16(kLengthField, uint16_t(end));
  m.SetUInt16(kFramesField, uint16_t(parts.head.size()));
  m.SetUInt16(kTextField, uint16_t(text));
  m.SetUInt16(kEndField, uint16_t(end));
  return m.TakeBytes();
}

// Where each character record of a text begins, as far as their lengths hold.
std::vector<size_t> CharRecords(std::string_view text) {
  const MemoryBlock m = MemoryBlock::FromBytes(text);
  std::vector<size_t> starts;
  for (size_t at = 0; m.Has(at, kCharHead);) {
    const size_t length = m.UInt16Value(at + kCharLengthField);
    if (length < kCharHead || !m.Has(at, length)) break;
    starts.push_back(at);
    at += length;
  }
  return starts;
}

// One character record of the text, its length field following what it became.
std::string MutateText(const std::string& text, size_t room, unsigned choice, Mutator mutate) {
  const std::vector<size_t> starts = CharRecords(text);
  if (starts.empty()) return Lengthened(text, room, mutate);
  const size_t at = starts[choice % starts.size()];
  const size_t length = MemoryBlock::FromBytes(text).UInt16Value(at + kCharLengthField);
  MemoryBlock record =
      MemoryBlock::FromBytes(Lengthened(text.substr(at, length), room, mutate));
  record.SetUInt16(kCharLengthField, uint16_t(record.Size()));
  return text.substr(0, at) + std::string(record.Bytes()) + text.substr(at + length);
}

// The layer's frames, as many as its list holds pairs of sources (ImageSequence::SaveEncFiles).
int32_t FramesListed(std::string_view frames) {
  return int32_t(StringLib::SplitFields(EncodingLib::EnStr(frames), kFrameSeparator).size() / 2);
}

// The moving parts' state in a mutated record brought within what a save holds for the
// layer's frames and its animation's last frame, so that the record still loads: a state that
// no game writes refuses the whole save.
void KeepMotionWhole(LayerParts& parts) {
  if (parts.head.size() < kAnimAt + LpAnimation::kRecordSize) return;
  LpAnimation anim;
  anim.StDecode(std::string_view(parts.head).substr(kAnimAt, LpAnimation::kRecordSize));
  const LayerMotion::Reach reach{FramesListed(parts.frames), anim.iMx};
  LayerMotion m;
  const auto reachOf = [&reach] { return reach; };
  if (LayerMotion::Decode(parts.head.substr(kMotionAt, LayerMotion::kSize), reachOf, m)) return;
  m.kept = 1;
  m.animNext = std::clamp(m.animNext, 0, anim.iMx);
  m.animLast = std::clamp(m.animLast, -1, LpAnimation::kLastFrameRange.high);
  if (m.shown != m.animLast) m.shown = std::clamp(m.shown, -1, reach.frames - 1);
  m.animSteps = std::clamp(m.animSteps, -1, 1);
  m.animSince = std::min(m.animSince, LayerMotion::kElapsedKept);
  m.scrollSteps = std::clamp(m.scrollSteps, 0, LpScroll::kCountHeld);
  m.scrollSince = std::min(m.scrollSince, LayerMotion::kElapsedKept);
  parts.head.replace(kMotionAt, LayerMotion::kSize, m.Encode());
}

std::string MutateLayerRecord(std::string_view plain, size_t room, unsigned choice,
                              Mutator mutate) {
  LayerParts parts;
  if (!SplitLayerRecord(plain, parts)) return Mutated(std::string(plain), room, mutate);
  // The text only when there is one: most layers have none, and made-up records would rarely
  // hold together.
  const unsigned kinds = parts.text.empty() ? 2 : 3;
  switch (choice % kinds) {
    case 0:
      parts.head = Lengthened(std::move(parts.head), room, mutate);
      break;
    case 1:
      parts.frames = Mutated(std::move(parts.frames), room, mutate);
      break;
    default:
      parts.text = MutateText(parts.text, room, choice / kinds, mutate);
      break;
  }
  KeepMotionWhole(parts);
  return JoinLayerRecord(parts);
}

// The visibility record, its count of buttons no more than it holds.
std::string MutateVisibility(std::string_view plain, size_t room, Mutator mutate) {
  MemoryBlock record = MemoryBlock::FromBytes(Lengthened(std::string(plain), room, mutate));
  if (record.Size() >= kButtonsHead) {
    const size_t held = record.Size() - kButtonsHead;
    if (record.UInt16Value(kButtonsField) > held) record.SetUInt16(kButtonsField, uint16_t(held));
  }
  return record.TakeBytes();
}

}  // namespace

std::string MutateLayersPayload(std::string_view plain, size_t index, size_t count, size_t room,
                                unsigned choice, Mutator mutate) {
  if (index + 1 == count) return MutateVisibility(plain, room, mutate);
  if (index % kRecordsOfALayer == kLayerRecord) {
    return MutateLayerRecord(plain, room, choice, mutate);
  }
  return Lengthened(std::string(plain), room, mutate);
}

}  // namespace fuzz
