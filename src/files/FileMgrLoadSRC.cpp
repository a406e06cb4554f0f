// Loading the compiled scenario src.vkd into the running machine, and the resource-name
// section's codec.
//
// src.vkd, every number little-endian:
//   0    32 bytes  header line "Vlkr" "SRCD" and the four version digits; in its last 12
//                  bytes the About picture's default extension (FileHeader::Note)
//   32   48 bytes  six pairs of 32-bit words, one per section; the first word of a pair is
//                  reserved (written 0, never read), the second the section's start offset
//   80   ...       the sections back to back, each up to the next one's start, the sixth to
//                  the end of the file:
//                  1 resource names, 2 anchors of the main bank, 3 global and 4 local variable
//                  names, 5 the line index scrambled by ScenarioMgr::EncodeIdx, 6 bytecode.
//
// A damaged file must neither run past a buffer nor leave the machine half loaded, so every
// section is checked whole before the first one is handed to its owner.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileHeader.h"
#include "files/FileMgr.h"
#include "lib/EncodingLib.h"
#include "lib/KernelLib.h"
#include "lib/StringLib.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr size_t kSrcHeaderSize = 32;
constexpr size_t kSectionCount = 6;
constexpr size_t kPairSize = 8;
// The sections follow the table at once.
constexpr size_t kFirstSection = kSrcHeaderSize + kSectionCount * kPairSize;
constexpr size_t kWordSize = 4;
constexpr size_t kSrcLengthSize = 2;
// Every instruction record starts with its 16-bit opcode.
constexpr size_t kOpcodeSize = 2;
// An anchor record's payload starts with its 32-bit instruction index.
constexpr size_t kAnchorIndexSize = 4;
constexpr uint64_t kLargestFile = 0xFFFFFFFF;

const std::string kSrcOpenFailed = "src.vkdの読み込み失敗";
const std::string kNotScenario = "異常なsrc.vkdです";
const std::string kDamaged = "src.vkdが解釈できません";
const std::string kNewer = "このsrc.vkdは新しいバージョンなので、途中で誤動作する可能性があります";
const std::string kTooOld = "このsrc.vkdは古すぎて読み込めません";

enum Section : size_t { kNames, kAnchors, kGlobals, kLocals, kIndex, kCode };
using Sections = std::array<std::string_view, kSectionCount>;

uint32_t LittleEndian(std::string_view bytes, size_t at, size_t width) {
  uint32_t v = 0;
  for (size_t i = 0; i < width; ++i) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
  return v;
}

void AppendSrcLittleEndian(std::string& out, uint32_t v, size_t width) {
  for (size_t i = 0; i < width; ++i) out += char(uint8_t(v >> (8 * i)));
}

// Reads a section front to back; a read that would run past its end fails and moves nothing.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  bool Int32(int32_t& v) {
    if (!Fits(kWordSize)) return false;
    v = int32_t(LittleEndian(bytes_, at_, kWordSize));
    at_ += kWordSize;
    return true;
  }
  // A 16-bit length and that many bytes, as stored (still scrambled).
  bool Record(std::string_view& bytes) {
    if (!Fits(kSrcLengthSize)) return false;
    const size_t length = LittleEndian(bytes_, at_, kSrcLengthSize);
    if (bytes_.size() - at_ - kSrcLengthSize < length) return false;
    bytes = bytes_.substr(at_ + kSrcLengthSize, length);
    at_ += kSrcLengthSize + length;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  bool Fits(size_t n) const { return bytes_.size() - at_ >= n; }

  std::string_view bytes_;
  size_t at_ = 0;
};

// Hands `count` records to `use`; false when the section ends inside one or `use` refuses one.
// Each record takes at least its length field, so a damaged count cannot loop for long.
template <typename Use>
bool ReadRecords(Cursor& in, int64_t count, Use use) {
  std::string_view record;
  for (int64_t i = 0; i < count; ++i) {
    if (!in.Record(record) || !use(record)) return false;
  }
  return true;
}

// The names of a resource-name section, unscrambled, as far as they are whole; true when the
// section is whole and holds nothing after its last name.
bool ReadNames(std::string_view section, std::vector<std::string>& names) {
  Cursor in(section);
  int32_t count = 0;
  if (!in.Int32(count) || count < 0) return false;
  const bool whole = ReadRecords(in, count, [&names](std::string_view name) {
    names.push_back(EncodingLib::EnStr(name));
    return true;
  });
  return whole && in.AtEnd();
}

// The anchor codec trusts its input, so the records are walked here first: as many as the
// count announces (count - 1 is stored), each long enough for its instruction index.
bool AnchorsWhole(std::string_view section) {
  Cursor in(section);
  int32_t last = 0;
  if (!in.Int32(last) || last < -1) return false;
  const bool whole = ReadRecords(in, int64_t(last) + 1, [](std::string_view payload) {
    return payload.size() >= kAnchorIndexSize;
  });
  return whole && in.AtEnd();
}

// The variable store's decoder skips what it cannot use (a damaged record, an illegal or a
// repeated name), which would renumber the variables after it and let the bytecode address
// the wrong ones. A block its own encoder gives back unchanged has none of these.
bool VarNamesWhole(std::string_view section) {
  Var probe;
  probe.VarsDecode(section);
  return probe.VarsEncode() == section;
}

// One word per instruction, each pointing at a whole record of the bytecode: the records lie
// in order, each at least its opcode long.
bool IndexFits(std::string_view index, size_t codeSize) {
  if (index.size() % kWordSize != 0) return false;
  size_t next = 0;
  for (size_t at = 0; at < index.size(); at += kWordSize) {
    const size_t offset = LittleEndian(index, at, kWordSize);
    if (offset < next || offset > codeSize || codeSize - offset < kOpcodeSize) return false;
    next = offset + kOpcodeSize;
  }
  return true;
}

std::string VersionLines(const std::string& first, int32_t version) {
  return first + "\nsrc.vkd: " + StringLib::StrInt(version) + "\nAvailable: " +
         StringLib::StrInt(App::Vers.SrcL) + " - " + StringLib::StrInt(App::Vers.SrcC);
}

// "" when the header allows loading. A newer format may use what this program cannot run,
// which the player is told before it goes on; an older one is refused.
std::string CheckSrcHeader(const FileHeader& header) {
  if (!header.IsVlkr || header.Type != "SRCD") return kNotScenario;
  const int32_t version = StringLib::ValInt(header.Vers);
  if (version > App::Vers.SrcC) App::DlgCaution(VersionLines(kNewer, version));
  if (version < App::Vers.SrcL) return VersionLines(kTooOld, version);
  return "";
}

// The six sections the table gives, or none unless they follow the table in order; the end
// of the file closes the order, so every start lies inside the file.
std::optional<Sections> SplitSections(std::string_view file) {
  if (file.size() < kFirstSection) return std::nullopt;
  std::array<uint64_t, kSectionCount + 1> start{};
  for (size_t k = 0; k < kSectionCount; ++k) {
    start[k] = LittleEndian(file, kSrcHeaderSize + k * kPairSize + kWordSize, kWordSize);
  }
  start[kSectionCount] = file.size();
  if (start[0] != kFirstSection || !std::is_sorted(start.begin(), start.end())) {
    return std::nullopt;
  }
  Sections sections;
  for (size_t k = 0; k < kSectionCount; ++k) {
    sections[k] = file.substr(size_t(start[k]), size_t(start[k + 1] - start[k]));
  }
  return sections;
}

// What the machine receives, decoded and checked, before anything of it is replaced.
struct Scenario {
  Sections sections;
  std::vector<std::string> names;
  std::string index;  // unscrambled
};

std::optional<Scenario> Interpret(std::string_view file) {
  const std::optional<Sections> sections = SplitSections(file);
  if (!sections) return std::nullopt;
  Scenario s{*sections, {}, ScenarioMgr::EncodeIdx((*sections)[kIndex])};
  const bool sound = ReadNames(s.sections[kNames], s.names) &&
                     AnchorsWhole(s.sections[kAnchors]) &&
                     VarNamesWhole(s.sections[kGlobals]) && VarNamesWhole(s.sections[kLocals]) &&
                     IndexFits(s.index, s.sections[kCode].size());
  if (!sound) return std::nullopt;
  return s;
}

void SetNames(ArcVkd& arc, std::vector<std::string> names) {
  arc.Path.assign(1, "");
  arc.List.clear();
  for (std::string& name : names) {
    const int32_t index = int32_t(arc.Path.size());
    arc.List[name] = index;
    arc.Path.push_back(std::move(name));
  }
}

// The bank's buffers are one byte longer than their sections; the count of whole words of
// the index, and so the instruction count, stays the same.
MemoryBlock OneByteLonger(std::string_view bytes) {
  MemoryBlock block = KernelLib::Alloc(int64_t(bytes.size()) + 1);
  block.SetString(0, bytes);
  return block;
}

}  // namespace

std::string FileMgr::LoadSRC() {
  VirtualMachine* vm = Globals::CPU;
  std::string file;
  // The header is checked before the rest is read, so that a foreign file of any size is
  // refused without being read whole.
  if (!vm || !rSrc || !rSrc.ReadAt(0, kSrcHeaderSize, file)) return kSrcOpenFailed;
  FileHeader header;
  header.SetLine(file);
  const std::string message = CheckSrcHeader(header);
  if (!message.empty()) return message;
  // The table's 32-bit offsets cannot describe a larger file.
  if (uint64_t(rSrc.Size()) > kLargestFile) return kDamaged;
  if (!rSrc.ReadAt(0, size_t(rSrc.Size()), file)) return kSrcOpenFailed;
  std::optional<Scenario> s = Interpret(file);
  if (!s) return kDamaged;
  SetNames(Arc, std::move(s->names));
  Arc.AboutExt = header.Note();
  ScenBank& main = vm->SNA.sMain();
  main.Anc = Src.AncDecode(s->sections[kAnchors]);
  vm->gV.VarsDecode(s->sections[kGlobals]);
  vm->cV.VarsDecode(s->sections[kLocals]);
  main.Idx = OneByteLonger(s->index);
  main.Dat = OneByteLonger(s->sections[kCode]);
  return "";
}

// Resource names are paths of the data folder, which the file system keeps far below the
// 16-bit length of a record.
std::string FileMgr::FilesEncode() const {
  std::string out;
  // Slot 0 is "no resource" and is not written.
  AppendSrcLittleEndian(out, uint32_t(Arc.Path.empty() ? 0 : Arc.Path.size() - 1), kWordSize);
  for (size_t i = 1; i < Arc.Path.size(); ++i) {
    AppendSrcLittleEndian(out, uint32_t(Arc.Path[i].size()), kSrcLengthSize);
    out += EncodingLib::EnStr(Arc.Path[i]);
  }
  return out;
}

void FileMgr::FilesDecode(std::string_view bytes) {
  std::vector<std::string> names;
  ReadNames(bytes, names);
  SetNames(Arc, std::move(names));
}
