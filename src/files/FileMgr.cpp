#include "files/FileMgr.h"

#include <algorithm>

#include "app/App.h"
#include "app/Globals.h"
#include "app/IntlErrorFile.h"
#include "lib/FileLib.h"
#include "lib/KernelLib.h"
#include "lib/StringLib.h"
#include "lib/TextEncodingLib.h"

namespace {

constexpr size_t kHeadSize = 16;

// A colour fill is drawn by the layers and has no bytes of its own (exact, case-sensitive).
bool IsColourFill(std::string_view name) { return name.starts_with("f:"); }

}  // namespace

FileMgr::FileMgr() : XORBlock(KernelLib::Alloc(int64_t(kHeadSize))) {}

FileMgr::~FileMgr() = default;

bool FileMgr::Packaged() { return Globals::DSK && Globals::DSK->IsVKD; }

// A root holding src.vkd runs packaged whatever else it holds, and then needs arc.vkd; the
// data folder is only looked at when there is no src.vkd.
std::string FileMgr::Init(const platform::FolderItem& root) {
  if (!root) return "原因不明のエラー(FileSystem.New)";
  std::string result;
  rSrc = root.Child("src.vkd");
  if (rSrc.Exists()) result = InitPackaged(root);
  if (!rArc) result = InitDevelopment(root);
  if (IsVKD) {
    rTmp = NewTempFold();
    if (!rTmp) return "クラス初期化失敗(tmp.vkd)";
  }
  return result;
}

std::unique_ptr<TempFold> FileMgr::NewTempFold() {
  const platform::FolderItem temp = FileLib::GetTmpFolder();
  if (!temp) return nullptr;
  auto keeper = std::make_unique<TempFold>(temp);
  keeper->FallBackTo(FileLib::OtherTmpFolders(temp));
  return keeper;
}

platform::FolderItem FileMgr::PlaceTmpTrialCopy() {
  if (Globals::DSK && Globals::DSK->rTmp) return Globals::DSK->rTmp->PlaceTrialCopy();
  // A trial keeper: its private folder goes with it.
  const std::unique_ptr<TempFold> trial = NewTempFold();
  return trial ? trial->PlaceTrialCopy() : platform::FolderItem();
}

std::string FileMgr::InitPackaged(const platform::FolderItem& root) {
  FileLib::SetMacType(rSrc, "BINA");
  rArc = root.Child("arc.vkd");
  if (!rArc) return IntlErrorFile::ErrFileNil("arc.vkd");
  if (!rArc.Exists()) return IntlErrorFile::ErrFileNotFound("arc.vkd");
  IsVKD = true;
  FileLib::SetMacType(rArc, "BINA");
  return LoadARC();
}

std::string FileMgr::InitDevelopment(const platform::FolderItem& root) {
  rArc = root.Child("data");
  rSrc = root.Child("data");
  if (!rArc) return IntlErrorFile::ErrFileNil("data");
  if (rArc.IsFolder()) return "";
  // The root lacks both: the scenario of a packaged game and the folder of a game in making.
  return IntlErrorFile::ErrFileNotFound("data/src.vkd");
}

platform::Picture FileMgr::OpenPct(std::string_view name) {
  FileLib::LastErrorCode = 0;
  if (!IsVKD) {
    const platform::FolderItem item = GetDatItem(name);
    return item ? OpenPctDebug(item) : platform::Picture();
  }
  if (IsColourFill(name)) return {};
  // Decoded straight from the entry's bytes: a picture lives in memory and needs no file.
  FileLib::LastErrorCode = -1;
  if (!rArc || !rTmp) return {};
  const std::string bytes = ExtractEntry(name);
  if (bytes.empty()) return {};
  FileLib::LastErrorCode = 0;
  return platform::Picture::Load(bytes, FileLib::ExtInfo(name));
}

std::string FileMgr::ResourceIdentity(std::string_view name) const {
  if (IsColourFill(name)) return "";
  if (!IsVKD) return GetDatItem(name).Identity();
  std::string plain;
  for (const std::string_view part : StringLib::SplitFields(StringLib::TrimBlanks(name), '/')) {
    if (part == ".") continue;
    if (!plain.empty()) plain += '/';
    plain += part;
  }
  return Arc.Index(name) == 0 ? "" : "vkd:" + plain;
}

std::shared_ptr<AudioFile> FileMgr::OpenSnd(std::string_view name) {
  std::shared_ptr<AudioFile> audio = OpenAudio(name);
  if (audio) audio->IDv1 = TextEncodingLib::TecSetUTF8(FileLib::GetIDv1(audio->File));
  return audio;
}

std::shared_ptr<AudioFile> FileMgr::OpenMov(std::string_view name) { return OpenAudio(name); }

// A sound or movie reads its file while it plays, so a temporary copy is listed (and so kept
// until released) before anyone tries to open it.
std::shared_ptr<AudioFile> FileMgr::OpenAudio(std::string_view name) {
  FileLib::LastErrorCode = 0;
  auto audio = std::make_shared<AudioFile>();
  audio->path = std::string(name);
  if (IsVKD) {
    if (IsColourFill(name)) {
      FileLib::LastErrorCode = 11;
      return nullptr;
    }
    audio->File = GetARCItem(name);
    if (!audio->File) return nullptr;
    audio->InUse = rTmp->Apd(audio->File);
  } else {
    audio->File = GetDatItem(name);
  }
  if (!audio->File || audio->File.IsFolder()) return nullptr;
  return audio;
}

std::string FileMgr::LoadARC() { return Arc.Load(rArc); }

// The codes tell the stage that failed: -1 no archive or no key, the temporary folder's own
// codes, 11 unknown name, 10 entry out of range, 12 unreadable, 14 not writable.
platform::FolderItem FileMgr::GetARCItem(std::string_view name) {
  FileLib::LastErrorCode = -1;
  if (!rArc || !rTmp) return {};
  const std::string ext = FileLib::ExtInfo(name);
  platform::FolderItem item = rTmp->NewItem(ext);
  if (!item) return {};
  const std::string bytes = ExtractEntry(name);
  if (bytes.empty()) {
    item.Delete();
    return {};
  }
  FileLib::LastErrorCode = 14;
  // A temporary folder that is full, or no longer takes files, gives way to the next one,
  // which takes the same bytes.
  if (!rTmp->Put(item, bytes, ext)) return {};
  FileLib::LastErrorCode = 0;
  return item;
}

// The entry's plain bytes, or "" with the code of the failure.
std::string FileMgr::ExtractEntry(std::string_view name) {
  FileLib::LastErrorCode = 11;
  const int32_t index = Arc.Index(name);
  if (index == 0) return "";
  // src.vkd may name more resources than the archive holds.
  FileLib::LastErrorCode = -1;
  if (size_t(index) >= Arc.Addr.size()) return "";
  FileLib::LastErrorCode = 10;
  if (!Arc.EntryFits(index)) return "";
  FileLib::LastErrorCode = 12;
  std::string entry;
  const size_t at = size_t(index);
  if (!rArc.ReadAt(uint64_t(Arc.Addr[at]), size_t(Arc.Leng[at]), entry) || entry.empty()) {
    return "";
  }
  FileLib::LastErrorCode = -1;
  if (!Unscramble(entry)) return "";
  return entry;
}

// Unscrambles the head in place, so that an entry of any size is read and held once. An
// entry shorter than its 16-byte head (only a damaged or changed archive has one) is padded
// with zero bytes, as the writer pads a short file, and comes out 16 bytes long.
bool FileMgr::Unscramble(std::string& entry) {
  const std::string head = XORID(std::string_view(entry).substr(0, kHeadSize));
  if (head.empty()) return false;
  if (entry.size() < kHeadSize) entry.resize(kHeadSize);
  entry.replace(0, kHeadSize, head);
  return true;
}

// The key is applied in reverse byte order. Filler is always zero so that nothing of an
// earlier call's bytes can reach the archive.
std::string FileMgr::XORID(std::string_view bytes) {
  if (App::GameID.Size() != kHeadSize) return "";
  for (size_t i = 0; i < kHeadSize; ++i) {
    const uint8_t plain = i < bytes.size() ? uint8_t(bytes[i]) : 0;
    XORBlock.SetUInt8(i, uint8_t(plain ^ App::GameID.UInt8Value(kHeadSize - 1 - i)));
  }
  return std::string(XORBlock.Bytes());
}

std::string FileMgr::Profile() const {
  return "【File Manager】\n□キャッシュ\n　└画像: " + pCache.Posix + "\n";
}

platform::FolderItem FileMgr::GetDatItem(std::string_view path) const {
  FileLib::LastErrorCode = 0;
  return FileLib::GetItemFromPosix(path, rArc);
}

platform::Picture FileMgr::OpenPctDebug(const platform::FolderItem& item) const {
  return platform::Picture::Open(item);
}

void FileMgr::DelTmp() {
  if (IsVKD && rTmp) rTmp->Del();
}

void FileMgr::DestructWin32() {
  if (rTmp) rTmp->DelAll();
}

// In a packaged game rArc is the archive file, below which no name resolves.
std::optional<TextFile> FileMgr::OpenTxt(std::string_view name) const {
  return TextFile::OpenTxt(name, rArc);
}
