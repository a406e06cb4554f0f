/*
 * Turns a bank's anchors into a table of file spans, writes that table as bytes and reads it back.
 * Of fills Spans from a live bank, Encode and Decode share the offsets below and so must change
 * together, and ScenRead::Fit uses Find to compare two shapes file by file.
 */
#include "vm/ReadShape.h"

#include <algorithm>

#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"
#include "vm/ScenBank.h"

namespace {

constexpr size_t kCountWidth = 2;
constexpr size_t kNameWidth = 2;
// After a span's name, at these offsets: its first instruction, its number of instructions
// (4 bytes each) and its digest (2).
constexpr size_t kFirstAt = 0;
constexpr size_t kCountAt = 4;
constexpr size_t kDigestAt = 8;
constexpr size_t kNumbersWidth = 10;

}  // namespace

ReadShape ReadShape::Of(const ScenBank& bank) {
  // One pass over the anchors: the "file@" keys, ordered by their first instruction. A file's
  // span ends at the next file's first instruction (one opening later), as FileSpan has it.
  std::vector<std::pair<int32_t, std::string>> opens;
  for (const auto& [key, line] : bank.Anc) {
    if (key.ends_with('@')) opens.emplace_back(line, key.substr(0, key.size() - 1));
  }
  std::sort(opens.begin(), opens.end());
  // If the first file opens at 12, a span with an empty name covers 0 to 12; a bank without file
  // anchors becomes one such span.
  if (opens.empty() || opens.front().first > 0) opens.insert(opens.begin(), {0, ""});
  ReadShape shape;
  for (size_t k = 0; k < opens.size(); ++k) {
    const int32_t first = std::clamp(opens[k].first, 0, bank.Count());
    int32_t end = bank.Count();
    // An equal opening is passed over, not taken as the end: with openings 40, 40 and 90, the
    // first two files both span 40 to 90.
    for (size_t n = k + 1; n < opens.size(); ++n) {
      if (opens[n].first > first) {
        end = std::min(end, opens[n].first);
        break;
      }
    }
    shape.Spans.push_back({opens[k].second, first, end - first, bank.OpDigest(first, end)});
  }
  return shape;
}

std::string ReadShape::Encode() const {
  size_t size = kCountWidth;
  for (const Span& s : Spans) size += kNameWidth + s.file.size() + kNumbersWidth;
  MemoryBlock m(size);
  m.SetUInt16(0, uint16_t(Spans.size()));
  size_t at = kCountWidth;
  for (const Span& s : Spans) {
    m.SetUInt16(at, uint16_t(s.file.size()));
    // The size reserved above counts the plain path, so EnStr has to keep the byte length.
    m.SetString(at + kNameWidth, EncodingLib::EnStr(s.file));
    at += kNameWidth + s.file.size();
    m.SetInt32(at + kFirstAt, s.first);
    m.SetInt32(at + kCountAt, s.count);
    m.SetUInt16(at + kDigestAt, s.digest);
    at += kNumbersWidth;
  }
  return m.TakeBytes();
}

bool ReadShape::Decode(std::string_view bytes) {
  Spans.clear();
  const MemoryBlock m = MemoryBlock::FromBytes(bytes);
  const size_t spans = m.UInt16Value(0);
  size_t at = kCountWidth;
  for (size_t k = 0; k < spans; ++k) {
    const size_t name = m.UInt16Value(at);
    if (!m.Has(at, kNameWidth + name + kNumbersWidth)) break;
    Span s;
    s.file = EncodingLib::EnStr(m.StringValue(at + kNameWidth, name));
    at += kNameWidth + name;
    s.first = m.Int32Value(at + kFirstAt);
    s.count = m.Int32Value(at + kCountAt);
    s.digest = m.UInt16Value(at + kDigestAt);
    at += kNumbersWidth;
    Spans.push_back(std::move(s));
  }
  // A break above leaves Spans short of the stored number, and surplus bytes leave `at` short of
  // the end; both fail. A stored number of 0 with nothing after it passes as an empty shape.
  if (m.Has(0, kCountWidth) && Spans.size() == spans && at == m.Size()) return true;
  Spans.clear();
  return false;
}

const ReadShape::Span* ReadShape::Find(std::string_view file) const {
  for (const Span& s : Spans) {
    if (s.file == file) return &s;
  }
  return nullptr;
}
