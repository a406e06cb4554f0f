// The reading side of the save engine: save files into the load buffer, the load buffer into
// the play state, and save files into the load preview.

#include "files/SaveLocal.h"

#include <array>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/SaveFolder.h"
#include "files/SaveForm.h"
#include "files/TextFile.h"
#include "lib/EncodingLib.h"
#include "player/AudioMgr.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr size_t kHeadLine = 32;
constexpr size_t kLoadDateBlock = SaveLocal::kDateBlock;
constexpr size_t kLoadThumbHead = SaveLocal::kThumbHead;

// The largest file the writer makes: the header, the date and comment, the sections and the
// current file, each a block with a 16-bit length, and a thumbnail no larger than the screen.
constexpr int64_t kLargestWritten = int64_t(kHeadLine) +
                                    (2 + SaveSection::kCount) * int64_t(UINT16_MAX) +
                                    int64_t(kLoadThumbHead) + ScreenMgr::kMaxPixels * 4;
static_assert(2 * kLargestWritten <= SaveLocal::kMaxFile);

std::string HeaderReason(std::string_view head) {
  if (!Globals::RAM) return "セーブデータではない";
  return Globals::RAM->GLBL->HeaderError(head, "Lsav", App::Vers.SavC);
}

// The reason a file cannot be loaded, "" when its bytes were read; in the checks' order.
std::string ReadSaveFile(const platform::FolderItem& file, std::string& bytes) {
  if (!file) return "ファイルにアクセスできない";
  // A file far larger than any save is not one either, and is not read.
  if (file.Size() <= int64_t(kHeadLine) || file.Size() > SaveLocal::kMaxFile) {
    return "セーブファイルではない";
  }
  if (!file.ReadAt(0, size_t(file.Size()), bytes) || bytes.size() <= kHeadLine) {
    return "セーブファイルが開けない";
  }
  return HeaderReason(std::string_view(bytes).substr(0, kHeadLine));
}

// The block of `length` bytes at `pos` with a length field of its own, when it lies wholly
// inside the body and is at least as long as its head.
bool BlockAt(const MemoryBlock& body, size_t pos, size_t length, size_t head) {
  return length >= head && body.Has(pos, length);
}

// The sections of a body, each found by its length, and the position of the current-file
// block behind them; false when one does not lie inside the body.
bool SplitBody(const MemoryBlock& body, size_t& pos,
               std::array<std::string_view, SaveSection::kCount>& sections) {
  const size_t l1 = body.UInt16Value(0);
  if (!BlockAt(body, 0, l1, kLoadDateBlock)) return false;
  const size_t thumb = body.UInt32Value(l1);
  if (!BlockAt(body, l1, thumb, kLoadThumbHead)) return false;
  pos = l1 + thumb;
  for (std::string_view& section : sections) {
    const size_t length = body.UInt16Value(pos);
    if (!BlockAt(body, pos, length, 2)) return false;
    section = body.Bytes().substr(pos, length);
    pos += length;
  }
  return true;
}

// Whether every owner would take its section. An owner that takes any section (no IsWhole)
// has nothing to make for it either.
bool OwnersTake(const SaveSection::Table& owners,
                const std::array<std::string_view, SaveSection::kCount>& sections) {
  for (size_t k = 0; k < owners.size(); ++k) {
    if (owners[k].IsWhole && !owners[k].IsWhole(sections[k])) return false;
  }
  return true;
}

// The scenario file named by the current-file block at `pos`; false when the block is not
// whole.
bool SavedFile(const MemoryBlock& body, size_t pos, std::string& file) {
  const size_t length = body.UInt16Value(pos);
  if (!BlockAt(body, pos, length, 2)) return false;
  file = EncodingLib::EnStr(body.StringValue(pos + 2, length - 2));
  return true;
}

// The pictures and sounds the check of a refused save made are not kept for a load that
// will not come.
void DropMadeForLoad() {
  if (Globals::SCR) Globals::SCR->DropReady();
  if (Globals::AUD) Globals::AUD->DropReady();
}

platform::Date DateOf(const MemoryBlock& body) {
  return platform::Date::At(body.UInt16Value(2), body.UInt8Value(4), body.UInt8Value(5),
                            body.UInt8Value(6), body.UInt8Value(7), body.UInt8Value(8));
}

std::string CommentOf(const MemoryBlock& body, size_t l1) {
  return EncodingLib::EnStr(body.StringValue(kLoadDateBlock, l1 - kLoadDateBlock));
}

}  // namespace

bool SaveLocal::LoadFileToBuf(const platform::FolderItem& file) { return ReadLoad(file, false); }

bool SaveLocal::LoadFileWhole(const platform::FolderItem& file) { return ReadLoad(file, true); }

bool SaveLocal::ReadLoad(const platform::FolderItem& file, bool whole) {
  std::string bytes;
  std::string reason = ReadSaveFile(file, bytes);
  if (reason.empty()) {
    BufLoad = MemoryBlock::FromBytes(std::string_view(bytes).substr(kHeadLine));
    if (!whole) return true;
    // A new load: the saved file is compiled afresh for it.
    freshFile_.clear();
    size_t pos = 0;
    std::array<std::string_view, SaveSection::kCount> sections;
    SavePlace place;
    bool placed = false;
    reason = SplitLoad(pos, sections)
                 ? PlaceResume(pos, sections[SaveSection::kMachine], place, placed, false)
                 : std::string(kBrokenReason);
    if (reason.empty() && !OwnersTake(Sections, sections)) reason = kBrokenReason;
    if (reason.empty()) return true;
  }
  BufLoad = {};
  DropMadeForLoad();
  App::DlgCaution("ファイル " + file.Name() + " は" + reason + "ため、ロードできません");
  return false;
}

bool SaveLocal::SplitLoad(size_t& pos,
                          std::array<std::string_view, SaveSection::kCount>& sections) const {
  if (!SplitBody(BufLoad, pos, sections)) return false;
  // A packaged game runs one bank and reads the current-file block only to place a
  // development save, which finds it missing then.
  return FileMgr::Packaged() || BlockAt(BufLoad, pos, BufLoad.UInt16Value(pos), 2);
}

std::string SaveLocal::PlaceResume(size_t file, std::string_view machine, SavePlace& place,
                                   bool& placed, bool restore) {
  place = {};
  placed = false;
  if (!SavedFile(BufLoad, file, place.file)) place.file.clear();
  SavedPoint saved;
  if (!Globals::CPU || !VirtualMachine::SavedResume(machine, saved)) return "";
  placed = true;
  place.line = saved.line;
  if (saved.form > SaveForm::kFromFile) return std::string(kBrokenReason);
  if (place.file == TextFile::kSettingName) return PlaceAtStart(place, restore);
  const bool packaged = FileMgr::Packaged();
  switch (saved.form) {
    case SaveForm::kFromFile:
    case SaveForm::kFromFileOpcodes:
    case SaveForm::kDevelopment:
      return PlaceInFile(saved, place, restore);
    case SaveForm::kPackaged:
      return packaged ? PlaceInBank(saved, place) : std::string(kPackagedReason);
    case SaveForm::kUnmarked:
      // Which form wrote it is unknown: it is placed as the running form counts.
      return packaged ? PlaceInBank(saved, place) : PlaceInFile(saved, place, restore);
  }
  return std::string(kBrokenReason);
}

std::string SaveLocal::LoadBufToMem(bool jump) {
  const MemoryBlock& body = BufLoad;
  size_t pos = 0;
  std::array<std::string_view, SaveSection::kCount> sections;
  SavePlace place;
  bool placed = false;
  // Every section is checked before any is restored: a damaged save, or one whose resume
  // point has no place in the running scenario, leaves the game as it was, its comment
  // included. The point is placed first: the owners' checks make the pictures and open the
  // sounds the save names, work that a save refused for its place does not need.
  if (!SplitLoad(pos, sections) ||
      !PlaceResume(pos, sections[SaveSection::kMachine], place, placed, !jump).empty() ||
      !OwnersTake(Sections, sections)) {
    DropMadeForLoad();
    return std::string(kDamaged);
  }
  ComSave = CommentOf(body, body.UInt16Value(0));
  for (size_t k = 0; k < Sections.size(); ++k) {
    const std::string error = Sections[k].Decode ? Sections[k].Decode(sections[k]) : "";
    if (!error.empty()) return error;
  }
  ReadPreviewAgain();
  VirtualMachine* vm = Globals::CPU;
  const bool packaged = FileMgr::Packaged();
  // A development run enters the saved file again, as compiled to place the point; the
  // packaged bank holds every file.
  std::string error;
  if (!packaged && jump && vm) {
    if (freshFile_ == place.file && fresh_.Dat) {
      vm->EnterCompiled(place.file, fresh_);
    } else {
      error = vm->Jump(place.file);
    }
    freshFile_.clear();
  }
  // A load enters the bank that holds its point; a cancelled screen's restore gives the held
  // play its bank back afterwards (GiveBankBack).
  if (jump) left_.Clear();
  // The machine's section has put the point as its writer counted it; it goes on where the
  // point was placed, and a save made before the next save point names the same place.
  const int32_t resume = placed ? place.first + place.line : sPtr;
  sPtr = resume;
  resumedAt_ = resume;
  place_ = place;
  placeAt_ = placed ? resume : -1;
  if (vm) vm->tLine = resume;
  // The page played again from the point begins in the body's running values recorded there.
  if (ScreenMgr* screen = Globals::SCR) TextPen::Put(screen->LT[0].Seq, sPen, screen->LT[0].CSS);
  if (!packaged && Globals::RAM) Globals::RAM->MENU->SkpAccept = true;
  return error;
}

std::string SaveLocal::LoadBuffer(std::string_view name) {
  LBufName = std::string(name);
  if (!Globals::RAM) return "";
  return LoadFileToPre(Globals::RAM->SaveFold->Item(name));
}

// The preview as the restored play had it: the save it held read again as it is now (a
// thumbnail it cannot read is left out, as play leaves it), or empty as at a start. The body
// being loaded stays the one last read.
void SaveLocal::ReadPreviewAgain() {
  if (!LBufName) {
    LBuf.Clear();
    return;
  }
  MemoryBlock loaded = std::move(BufLoad);
  (void)LoadBuffer(*LBufName);
  BufLoad = std::move(loaded);
}

std::string SaveLocal::LoadFileToPre(const platform::FolderItem& file) {
  LBuf.Clear();
  if (!file.Exists() || !LoadFileToBuf(file)) return "";
  const MemoryBlock& body = BufLoad;
  LBuf.Status = true;
  LBuf.IsCur = sFile && sFile.AbsolutePath() == file.AbsolutePath();
  const size_t l1 = body.UInt16Value(0);
  if (!BlockAt(body, 0, l1, kLoadDateBlock)) return "";
  LBuf.Com = CommentOf(body, l1);
  LBuf.Dte = DateOf(body);
  const size_t thumb = body.UInt32Value(l1);
  if (body.Has(l1, 4) && thumb == 0) return "サムネイルの読み込みに失敗しました";
  if (!BlockAt(body, l1, thumb, kLoadThumbHead)) return "";
  const MemoryBlock pixels =
      MemoryBlock::FromBytes(body.Bytes().substr(l1 + kLoadThumbHead, thumb - kLoadThumbHead));
  LBuf.Pct = PictureLib::MtoP(pixels, body.UInt16Value(l1 + 4), body.UInt16Value(l1 + 6));
  return "";
}

std::string SaveLocal::Cancelled() {
  // Outside a custom screen nothing was captured, so there is nothing to restore.
  if (BufTemp.empty()) return "";
  BufLoad = MemoryBlock::FromBytes(BufTemp);
  BufTemp.clear();
  freshFile_.clear();
  VirtualMachine* vm = Globals::CPU;
  const bool stashed = vm && vm->SNA.sTemp().Dat && !vm->SNA.sTemp().AncBlock.empty();
  std::string error;
  if (FileMgr::Packaged() || !stashed) {
    error = LoadBufToMem(true);
  } else {
    error = LoadBufToMem(false);
    if (error.empty()) GiveBankBack(*vm);
  }
  // The play given back is saved exactly as far as it was when the screen took it.
  if (error.empty()) Changed = HeldChanged;
  return error;
}
