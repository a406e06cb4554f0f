#include "screen/PictureLib.h"

#include <utility>

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "lib/FileLib.h"
#include "lib/KernelLib.h"
#include "lib/StringLib.h"
#include "screen/BraskPlugWrapper.h"

using platform::Picture;

namespace PictureLib {

namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kRgb = 0x00FFFFFF;
constexpr platform::Color kBlack{0, 0, 0};

// Where the pixel (x, y) lies in a pixel block: column by column, top to bottom.
size_t ColumnOffset(int x, int y, int height) { return (size_t(x) * size_t(height) + y) * 4; }

// The scale that fits width x height into w x h without enlarging, the least of w / width,
// h / height and 1, as a fraction (numerator, denominator) so that the sides truncate
// exactly: in doubles 49 x (1 / 49) falls just short of 1.
std::pair<int64_t, int64_t> FitScale(int64_t w, int64_t h, int64_t width, int64_t height) {
  std::pair<int64_t, int64_t> s{1, 1};
  if (w * s.second < s.first * width) s = {w, width};
  if (h * s.second < s.first * height) s = {h, height};
  return s;
}

// What the JPEG walk does with the word where it stands.
enum class JpegStep { Marker, KeepSegment, DropSegment, Tail, NotJpeg };

JpegStep StepOf(uint16_t m) {
  if (m == 0xFFD8 || m == 0xFFD9) return JpegStep::Marker;
  if ((m >= 0xFFE1 && m <= 0xFFEF) || m == 0xFFFE || m == 0xFFFF) return JpegStep::DropSegment;
  if (m == 0xFFDA) return JpegStep::Tail;
  if (m < 0xFF00) return JpegStep::NotJpeg;
  return JpegStep::KeepSegment;
}

// Where the step at i ends; 0 when its length word or its bytes run past the data.
size_t StepEnd(const MemoryBlock& data, size_t i, JpegStep step) {
  if (step == JpegStep::Marker) return i + 2;
  if (!data.Has(i + 2, 2)) return 0;
  const size_t end = i + 2 + data.UInt16Value(i + 2);
  return end <= data.Size() ? end : 0;
}

// An Adobe segment (APP14) says how the colour components are stored: without it a CMYK or
// YCCK picture decodes in other colours, so it stays however light the file is to be.
// The segment from i to end begins with its marker word and its length word.
bool AdobeSegment(std::string_view bytes, size_t i, size_t end) {
  constexpr std::string_view kName = "Adobe";
  return end - i >= 4 + kName.size() && uint8_t(bytes[i + 1]) == 0xEE &&
         bytes.substr(i + 4, kName.size()) == kName;
}

}  // namespace

Picture PictResize(const Picture& pic, int32_t w, int32_t h) {
  if (pic.IsNull() || w < 1 || h < 1) return {};
  const auto [num, den] = FitScale(w, h, pic.Width(), pic.Height());
  const int width = int(pic.Width() * num / den), height = int(pic.Height() * num / den);
  Picture out = Picture::Create(width, height, kBlack);
  if (!out.IsNull()) out.Draw(pic.Reduced(width, height), 0, 0, width, height, 0, 0);
  return out;
}

// Row by row from the pixels, each row once.
MemoryBlock PToM(const Picture& pic) {
  const int width = pic.Width(), height = pic.Height();
  MemoryBlock block = KernelLib::Alloc(int64_t(width) * height * 4);
  if (!block) return {};
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(pic.Bits() + size_t(y) * size_t(pic.BytesPerLine()));
    for (int x = 0; x < width; ++x) {
      block.SetColor(ColumnOffset(x, y, height), KernelLib::ItoC(int32_t(row[x] & kRgb)));
    }
  }
  return block;
}

Picture MtoP(const MemoryBlock& block, int32_t w, int32_t h) {
  if (w < 1 || h < 1 || uint64_t(w) * uint64_t(h) > block.Size() / 4) return {};
  Picture out = Picture::Create(w, h, kBlack);
  for (int x = 0; x < out.Width(); ++x) {
    for (int y = 0; y < out.Height(); ++y) {
      const auto rgb = uint32_t(KernelLib::CtoI(block.ColorValue(ColumnOffset(x, y, h))));
      out.SetPixel(x, y, kOpaque | rgb);
    }
  }
  return out;
}

std::string JpgClean(std::string_view data) {
  MemoryBlock block = MemoryBlock::FromBytes(data);
  block.LittleEndian = false;
  const std::string_view bytes = block.Bytes();
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    if (!block.Has(i, 2)) return {};
    const JpegStep step = StepOf(block.UInt16Value(i));
    if (step == JpegStep::NotJpeg) return {};
    if (step == JpegStep::Tail) {
      out += bytes.substr(i);
      break;
    }
    const size_t end = StepEnd(block, i, step);
    if (end == 0) return {};
    if (step != JpegStep::DropSegment || AdobeSegment(bytes, i, end))
      out += bytes.substr(i, end - i);
    i = end;
  }
  return out.size() > 16 ? out : std::string();
}

// An opaque picture drawn over white is itself: the copy then shares its pixels, and costs
// only its mask.
Picture PictOpacity(int32_t opacity, const Picture& raw, const Picture& mask) {
  if (raw.IsNull()) return {};
  Picture out = raw.IsOpaque() ? raw : BraskPlugWrapper::BPConv(raw);
  if (!out.IsNull()) out.SetMask(mask, KernelLib::LimInt(opacity, 0, 255));
  return out;
}

platform::Color GrayCol(int32_t n) {
  const auto v = uint8_t(KernelLib::LimInt(n, 0, 255));
  return {v, v, v};
}

Picture OpenPct(std::string_view name) {
  if (Globals::DSK) return Globals::DSK->OpenPct(name);
  FileLib::LastErrorCode = 1;
  return {};
}

std::string ResourceIdentity(std::string_view name) {
  return Globals::DSK ? Globals::DSK->ResourceIdentity(name) : "";
}

std::string ErrOpenPct(std::string_view name) {
  return "画像 " + std::string(name) + " が開けません(" + std::to_string(FileLib::LastErrorCode) +
         ")";
}

}  // namespace PictureLib
