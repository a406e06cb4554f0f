#include "compiler/PackageFiles.h"

#include <algorithm>
#include <limits>

#include "app/App.h"
#include "app/Globals.h"
#include "compiler/CompileEvents.h"
#include "compiler/VKDPrefs.h"
#include "files/FileHeader.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "lib/FileLib.h"
#include "platform/ReplacingFile.h"
#include "screen/PictureLib.h"
#include "vm/ScenarioMgr.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kSectionCount = 6;
constexpr size_t kFirstSection = kHeaderSize + kSectionCount * 8;
// The part of an archive entry that the game key scrambles.
constexpr size_t kHeadSize = 16;
// The reader takes the offset table's position as a signed 32-bit word.
constexpr size_t kLargestTableAt = size_t(std::numeric_limits<int32_t>::max());

constexpr std::string_view kSrcName = "src.vkd";
constexpr std::string_view kArcName = "arc.vkd";
constexpr std::string_view kBakName = "src.bak";

const std::string kSrcNoRoot = "src.vkdにアクセスできません";
const std::string kSrcNotMade = "src.vkdが作成できません";
const std::string kArcNoRoot = "arc.vkdにアクセスできません";
const std::string kArcNotMade = "arc.vkdが作成できません";
const std::string kArcNotWritten = "arc.vkdの書き込みに失敗しました";
const std::string kArcTooLarge = "arc.vkdが大きすぎます";
const std::string kNoGameKey = "ゲームキーがないためarc.vkdが作成できません";
const std::string kBakUnreadable = "src.bakの読み込み失敗";
const std::string kBakForeign = "異常なsrc.vkdです";

void AppendWord(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char(uint8_t(v >> (8 * i)));
}

uint32_t WordAt(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
  return v;
}

// A colour fill is drawn by the layers and has no bytes (exact, case-sensitive).
bool IsColourFill(std::string_view name) { return name.starts_with("f:"); }

// The three parts a package is made from; none of them may be missing.
bool GameRuns() {
  return Globals::DSK != nullptr && Globals::CPU != nullptr && Globals::RAM != nullptr &&
         Globals::RAM->GLBL != nullptr;
}

std::string Header(std::string_view type, int32_t version) {
  return Globals::RAM->GLBL->FileHeader(type, version);
}

// The resource-name section of a src.vkd, from the start of section 1 to that of section 2;
// false when the file is too short for its table or the two starts lie out of order or past
// its end.
bool NamesSection(std::string_view file, std::string_view& names) {
  if (file.size() < kFirstSection) return false;
  const size_t from = WordAt(file, kHeaderSize + 4), to = WordAt(file, kHeaderSize + 12);
  if (from > to || to > file.size()) return false;
  names = file.substr(from, to - from);
  return true;
}

// Writes the file under a temporary name beside it and renames it into place, so that the
// old file, or none, stays whenever the new one cannot be written whole.
std::string Put(const platform::FolderItem& item, std::string_view bytes,
                const std::string& notMade) {
  if (!item.WriteAll(bytes)) return notMade;
  FileLib::SetMacType(item, "BINA");
  return "";
}

}  // namespace

PackageFiles::PackageFiles(const VKDPrefs& prefs) : prefs_(prefs) {}

// A scenario-only rebuild keeps the numbers that the existing arc.vkd gives its resources:
// the names of the kept copy of its src.vkd come first, in their order.
std::string PackageFiles::RestoreResourceList() {
  const platform::FolderItem bak = App::RootItem(kBakName);
  if (!bak || !bak.Exists() || Globals::DSK == nullptr) return "";
  std::string file;
  if (!bak.ReadAt(0, size_t(bak.Size()), file)) return kBakUnreadable;
  std::string_view names;
  if (!file.starts_with("VlkrSRCD") || !NamesSection(file, names)) return kBakForeign;
  Globals::DSK->FilesDecode(names);
  return "";
}

std::string PackageFiles::SaveSRCD(CompileEvents& events) {
  events.SetFiles(-1, "src.vkdの暗号化");
  if (!GameRuns()) return kSrcNotMade;
  const std::string file = SrcBytes();
  // Without a game root the package has nowhere to go; saying nothing would let the author
  // believe it was written.
  const platform::FolderItem item = App::RootItem(kSrcName);
  if (!item) return kSrcNoRoot;
  events.SetFiles(-1, "src.vkdに書き込み");
  return Put(item, file, kSrcNotMade);
}

std::string PackageFiles::SrcBytes() {
  const FileMgr& files = *Globals::DSK;
  VirtualMachine& vm = *Globals::CPU;
  const ScenBank& main = vm.SNA.sMain();
  const std::vector<std::string> sections = {
      files.FilesEncode(),      files.Src.AncEncode(main.Anc),
      vm.gV.VarsEncode(),       vm.cV.VarsEncode(),
      ScenarioMgr::EncodeIdx(main.Idx.Bytes()), std::string(main.Dat.Bytes()),
  };
  return SrcFile(FileHeader::WithNote(Header("SRCD", App::Vers.SrcC), files.Arc.AboutExt),
                 sections);
}

std::string PackageFiles::SrcFile(std::string_view header,
                                  const std::vector<std::string>& sections) {
  std::string file(header);
  size_t start = kFirstSection;
  for (const std::string& section : sections) {
    AppendWord(file, 0);  // reserved
    AppendWord(file, uint32_t(start));
    start += section.size();
  }
  for (const std::string& section : sections) file += section;
  return file;
}

// The archive is streamed into its temporary file entry by entry, so that the largest
// resource, not the whole archive, bounds the memory a packaging needs.
std::string PackageFiles::SaveARCD(CompileEvents& events) {
  const platform::FolderItem item = App::RootItem(kArcName);
  if (!item) return kArcNoRoot;
  if (!GameRuns()) return kArcNotMade;
  platform::ReplacingFile out(item);
  if (!out.Append(Header("ARCD", App::Vers.ArcC))) return kArcNotMade;
  const ArcVkd& arc = Globals::DSK->Arc;
  const int32_t count = int32_t(arc.Path.size()) - 1;
  events.SetFilesMax(count);
  size_t at = kHeaderSize;
  // One buffer for every resource, so that copying allocates nothing per entry.
  std::string bytes;
  // A colour fill repeats the offset before it, or n when nothing with bytes precedes it.
  std::vector<uint32_t> addr(size_t(count) + 1, uint32_t(count));
  for (int32_t i = 1; i <= count; ++i) {
    addr[size_t(i)] = addr[size_t(i) - 1];
    if (IsColourFill(arc.Name(i))) continue;
    addr[size_t(i)] = uint32_t(at);
    const std::string error = AppendEntry(out, at, bytes, i, events);
    if (!error.empty()) return error;
    if (at > kLargestTableAt) return kArcTooLarge;
  }
  std::string tail;
  for (int32_t i = count; i >= 1; --i) AppendWord(tail, addr[size_t(i)]);
  AppendWord(tail, uint32_t(count));
  AppendWord(tail, uint32_t(at));
  tail += '\0';
  if (!out.Append(tail) || !out.Commit()) return kArcNotWritten;
  FileLib::SetMacType(item, "BINA");
  return "";
}

std::string PackageFiles::AppendEntry(platform::ReplacingFile& out, size_t& at, std::string& bytes,
                                      int32_t index, CompileEvents& events) const {
  FileMgr& files = *Globals::DSK;
  const std::string& name = files.Arc.Name(index);
  events.SetFiles(index, "コピー :" + name);
  const platform::FolderItem source = files.GetDatItem(name);
  if (!source) return "ファイルエラー(" + FileLib::GetLastErrorMsg() + "): " + name;
  const int64_t size = source.Size();
  if (size < 0 || !source.ReadAt(0, size_t(size), bytes)) return name + "が開けません";
  Lighten(bytes, index, events);
  // XORID pads a short resource with zero bytes to its 16-byte head.
  const std::string head = files.XORID(std::string_view(bytes).substr(0, kHeadSize));
  if (head.empty()) return kNoGameKey;
  const std::string_view rest = std::string_view(bytes).substr(std::min(bytes.size(), kHeadSize));
  if (!out.Append(head) || !out.Append(rest)) return kArcNotWritten;
  at += head.size() + rest.size();
  return "";
}

void PackageFiles::Lighten(std::string& bytes, int32_t index, CompileEvents& events) const {
  const bool jpeg = bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8;
  if (!prefs_.JpegOmit || !jpeg) return;
  std::string clean = PictureLib::JpgClean(bytes);
  // A JPEG that cannot be walked is kept as it is.
  if (clean.empty()) return;
  events.SetFiles(index, "軽量化 :" + Globals::DSK->Arc.Name(index));
  bytes = std::move(clean);
}
