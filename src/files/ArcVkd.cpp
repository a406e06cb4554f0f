#include "files/ArcVkd.h"

#include <limits>

#include "app/App.h"
#include "files/FileHeader.h"
#include "lib/MemoryBlock.h"
#include "lib/StringLib.h"

namespace {

constexpr int64_t kHeaderSize = 32;
// n, T and the closing zero byte.
constexpr int64_t kTailSize = 9;

const std::string kOpenFailed = "arc.vkdの読み込み失敗";
const std::string kNotArchive = "異常なarc.vkdです";
const std::string kWrongVersion = "このバージョンのarc.vkdは読み込めません";
const std::string kReadError = "arc.vkdの読み込み中にエラーが発生しました";

// The header's message: "" when it is an archive of this format version.
std::string CheckHeader(std::string_view head) {
  FileHeader header;
  header.SetLine(head);
  if (!header.IsVlkr || header.Type != "ARCD") return kNotArchive;
  const int32_t version = StringLib::ValInt(header.Vers);
  if (version == App::Vers.ArcC) return "";
  return kWrongVersion + "\n" + StringLib::StrInt(version) + "/" + StringLib::StrInt(App::Vers.ArcC);
}

}  // namespace

int32_t ArcVkd::Apd(std::string_view name) {
  if (name.empty()) return 0;
  const int32_t known = Index(name);
  if (known != 0) return known;
  if (Path.size() > size_t(std::numeric_limits<int32_t>::max())) return 0;
  const int32_t index = int32_t(Path.size());
  Path.emplace_back(name);
  List.emplace(std::string(name), index);
  return index;
}

int32_t ArcVkd::Index(std::string_view name) const {
  const auto found = List.find(std::string(name));
  return found == List.end() ? 0 : found->second;
}

const std::string& ArcVkd::Name(int64_t index) const {
  static const std::string none;
  return index >= 0 && uint64_t(index) < Path.size() ? Path[size_t(index)] : none;
}

std::string ArcVkd::Load(const platform::FolderItem& file) {
  Addr.assign(1, 0);
  Leng.assign(1, 0);
  TableAt = 0;
  std::string head;
  if (!file || !file.ReadAt(0, size_t(kHeaderSize), head)) return kOpenFailed;
  if (int64_t(head.size()) < kHeaderSize) return kReadError;
  const std::string message = CheckHeader(head);
  if (!message.empty()) return message;
  const std::string tableMessage = LoadTable(file);
  if (!tableMessage.empty()) {
    Addr.assign(1, 0);
    Leng.assign(1, 0);
    TableAt = 0;
  }
  return tableMessage;
}

bool ArcVkd::EntryFits(int32_t index) const {
  if (index < 1 || size_t(index) >= Addr.size()) return false;
  const int64_t addr = Addr[size_t(index)], leng = Leng[size_t(index)];
  return addr >= kHeaderSize && leng >= 1 && addr + leng <= TableAt;
}

// Every number of the tail is checked against the file's size before the table is read, so
// a damaged archive can never make the reader allocate or read beyond the file.
std::string ArcVkd::LoadTable(const platform::FolderItem& file) {
  const int64_t size = file.Size();
  if (size < kHeaderSize + kTailSize) return kReadError;
  std::string tailBytes;
  if (!file.ReadAt(uint64_t(size - kTailSize), size_t(kTailSize), tailBytes)) return kReadError;
  const MemoryBlock tail = MemoryBlock::FromBytes(tailBytes);
  if (!tail.Has(0, size_t(kTailSize))) return kReadError;
  const int64_t count = tail.Int32Value(0), tableAt = tail.Int32Value(4);
  if (count < 0 || tableAt < kHeaderSize || tail.UInt8Value(8) != 0) return kReadError;
  if (tableAt + 4 * count + kTailSize != size) return kReadError;
  std::string table;
  if (!file.ReadAt(uint64_t(tableAt), size_t(4 * count), table)) return kReadError;
  TableAt = tableAt;
  if (int64_t(table.size()) != 4 * count || !FillOffsets(table, count)) return kReadError;
  FillLengths();
  return "";
}

// An offset either lies among the entries or is n, the mark of a colour fill that no entry
// with bytes precedes; anything else points outside the entries.
bool ArcVkd::FillOffsets(std::string_view table, int64_t count) {
  const MemoryBlock block = MemoryBlock::FromBytes(table);
  Addr.assign(size_t(count) + 1, 0);
  for (int64_t i = count; i >= 1; --i) {
    const int64_t addr = block.Int32Value(size_t(4 * (count - i)));
    if (addr != count && (addr < kHeaderSize || addr >= TableAt)) return false;
    Addr[size_t(i)] = addr;
  }
  return true;
}

// Neighbouring offsets give the lengths. An entry followed by colour fills shares its offset
// with them and would come out 0 long, so a zero difference takes the length found above it.
void ArcVkd::FillLengths() {
  const size_t count = Addr.size() - 1;
  Leng.assign(count + 1, 0);
  for (size_t i = count; i >= 1; --i) {
    if (i == count) {
      Leng[i] = TableAt - Addr[i];
      continue;
    }
    const int64_t difference = Addr[i + 1] - Addr[i];
    Leng[i] = difference == 0 ? Leng[i + 1] : difference;
  }
}
