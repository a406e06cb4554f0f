#include "screen/OffScreenLib.h"

#include "lib/KernelLib.h"
#include "lib/StringLib.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/PictureLib.h"

using platform::Color;
using platform::Picture;

namespace OffScreenLib {

namespace {

constexpr char kSeparator = '\x1e';
constexpr Color kWhite{255, 255, 255};

std::string FillSource(Color colour) { return "f:" + KernelLib::CtoS(colour); }

int64_t Area(const Picture& p) { return int64_t(p.Width()) * p.Height(); }

// The value of the hexadecimal digits at the start of the text: a damaged save gives a colour
// rather than an error, so reading stops at the first other character and keeps the low 32
// bits.
uint32_t LeadingHex(std::string_view text) {
  uint32_t value = 0;
  for (char c : text) {
    const char lower = char(c | 0x20);
    if (c >= '0' && c <= '9') {
      value = value * 16 + uint32_t(c - '0');
    } else if (lower >= 'a' && lower <= 'f') {
      value = value * 16 + uint32_t(lower - 'a' + 10);
    } else {
      break;
    }
  }
  return value;
}

PictureEx::Source ReadField(std::string_view field, int frame) {
  const std::string_view prefix = field.substr(0, 2);
  const std::string_view value = field.substr(prefix.size());
  if (prefix == "f:") {
    return {PictureEx::Source::Kind::Fill, 0, KernelLib::ItoC(int32_t(LeadingHex(value))), ""};
  }
  if (prefix == "m:" || prefix == "n:") {
    return {
        PictureEx::Source::Kind::Load, frame, {}, std::string(value.substr(0, value.find(':')))};
  }
  return {PictureEx::Source::Kind::Load, frame, {}, std::string(field)};
}

}  // namespace

std::optional<PictureEx> EPLoad(const Picture& pic, std::string_view name, bool withMask) {
  PictureEx frame;
  const int h = pic.Height();
  if (!withMask) {
    frame.pRaw = BraskPlugWrapper::BPCut(pic, 0, 0, pic.Width(), h, kWhite);
    if (frame.pRaw.IsNull()) return std::nullopt;
    frame.fRaw = "n:" + std::string(name);
    return frame;
  }
  const int half = pic.Width() / 2;
  frame.pRaw = BraskPlugWrapper::BPCut(pic, 0, 0, half, h, kWhite);
  if (frame.pRaw.IsNull()) return std::nullopt;
  frame.fRaw = "m:" + std::string(name);
  frame.pAch = BraskPlugWrapper::BPCut(pic, half, 0, half, h, kWhite);
  if (frame.pAch.IsNull()) return std::nullopt;
  frame.fAch = frame.fRaw;
  return frame;
}

std::optional<PictureEx> EPRect(int w, int h, bool withMask, int grey) {
  PictureEx frame;
  frame.pRaw = BraskPlugWrapper::BPNew(w, h, {0, 0, 0});
  if (frame.pRaw.IsNull()) return std::nullopt;
  frame.fRaw = FillSource({0, 0, 0});
  if (withMask) {
    frame.pAch = BraskPlugWrapper::BPNew(w, h, PictureLib::GrayCol(grey));
    if (frame.pAch.IsNull()) return std::nullopt;
  }
  return frame;
}

bool EPFill(PictureEx& frame, Color colour) {
  frame.pRaw.Refill(colour);
  if (frame.pRaw.IsNull()) return false;
  frame.fRaw = FillSource(colour);
  EPRefresh(frame);
  return true;
}

// The opacity is not folded in here but when the frame is drawn: one composite then serves
// every opacity, and a picture shown at forty opacities costs what it costs at one.
void EPRefresh(PictureEx& frame) {
  frame.pAll = {};  // let go of the old composite before the new one is made
  if (frame.pAch.IsNull()) return;
  frame.pAll = PictureLib::PictOpacity(0, frame.pRaw, frame.pAch);
}

// A composite that shares its picture's pixels costs only its mask, a byte a pixel.
int64_t GetImgSeqMem(std::span<const PictureEx> frames) {
  int64_t bytes = 0;
  for (const PictureEx& f : frames) {
    bytes += (Area(f.pRaw) + Area(f.pAch)) * 4;
    if (f.pAll.IsNull()) continue;
    if (f.pAll.Bits() != f.pRaw.Bits()) bytes += Area(f.pAll) * 4;
    if (f.pAll.HasMask()) bytes += Area(f.pAll);
  }
  return bytes;
}

std::string EPListForm(std::span<const PictureEx> frames) {
  std::string list;
  for (const PictureEx& f : frames) list += f.fRaw + kSeparator + f.fAch + kSeparator;
  if (!list.empty()) list.pop_back();
  return list;
}

std::vector<PictureEx::Source> EPReadList(std::string_view list) {
  const std::vector<std::string_view> fields = StringLib::SplitFields(list, kSeparator);
  std::vector<PictureEx::Source> sources;
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    sources.push_back(ReadField(fields[i], int(i / 2)));
  }
  return sources;
}

}  // namespace OffScreenLib
