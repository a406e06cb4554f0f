#include "files/SaveLocal.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/EncodingLib.h"
#include "lib/FileLib.h"
#include "lib/StringLib.h"
#include "lib/Utf8.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr size_t kDateBlock = SaveLocal::kDateBlock;
constexpr size_t kThumbHead = SaveLocal::kThumbHead;
constexpr size_t kMaxBlock = 65535;  // every block but the thumbnail has a 16-bit length

// The names that the refusal of an oversized block gives, in save order.
constexpr std::string_view kSectionNames[SaveSection::kCount] = {
    "VM", "Window", "Audio", "Layer", "Message", "Variant"};

std::string TooLarge(std::string_view block) {
  return "セーブデータが大きすぎてセーブできません(SaveLocal:" + std::string(block) + ")";
}

// The byte length of the first `limit` characters of the text; npos when the text has no more
// than `limit` characters. A stray byte counts as one character.
size_t CutPoint(std::string_view text, int32_t limit) {
  size_t at = 0;
  for (int32_t n = 0; at < text.size(); ++n) {
    if (n >= limit) return at;
    at += std::min(Utf8::CharLength(uint8_t(text[at])), text.size() - at);
  }
  return std::string_view::npos;
}

// A block with a 16-bit length field that holds the block's own length.
std::string LengthBlock(size_t head, std::string_view payload) {
  MemoryBlock m(head + payload.size());
  m.SetUInt16(0, uint16_t(m.Size()));
  m.SetString(head, payload);
  return m.TakeBytes();
}

std::string DateAndComment(const std::string& comment) {
  std::string block = LengthBlock(kDateBlock, EncodingLib::EnStr(comment));
  MemoryBlock m = MemoryBlock::FromBytes(block);
  const platform::Date now = platform::Date::Now();
  m.SetUInt16(2, uint16_t(now.Year));
  const int fields[] = {now.Month, now.Day, now.Hour, now.Minute, now.Second};
  for (size_t i = 0; i < std::size(fields); ++i) m.SetUInt8(4 + i, uint8_t(fields[i]));
  return m.TakeBytes();
}

// Appends the thumbnail block; a picture that cannot be had (no screen yet, a size below 1)
// gives an empty thumbnail of 0 x 0 pixels, which the readers skip by its length like any other.
void AppendThumbnail(std::string& body) {
  platform::Picture small;
  if (Globals::RAM) {
    const PrSaveSetting& set = *Globals::RAM->SaveSet;
    const platform::Picture* source = &Globals::MGW;
    if (!set.ThumbMes && Globals::SCR) source = &Globals::SCR->GWLays;
    small = PictureLib::PictResize(*source, set.ThumbW, set.ThumbH);
  }
  const MemoryBlock pixels = PictureLib::PToM(small);
  MemoryBlock head(kThumbHead);
  head.SetUInt32(0, uint32_t(kThumbHead + pixels.Size()));
  head.SetUInt16(4, uint16_t(small.IsNull() ? 0 : small.Width()));
  head.SetUInt16(6, uint16_t(small.IsNull() ? 0 : small.Height()));
  // The sections that follow are small beside the pixels: room for them too, so that the body
  // is not moved again as they are appended.
  constexpr size_t kRoomForSections = 64 * 1024;
  body.reserve(body.size() + head.Size() + pixels.Size() + kRoomForSections);
  body.append(head.Bytes()).append(pixels.Bytes());
}

bool FitsItsLength(std::string_view section) {
  return section.size() >= 2 && section.size() <= kMaxBlock &&
         MemoryBlock::FromBytes(section.substr(0, 2)).UInt16Value(0) == section.size();
}

}  // namespace

SaveLocal::SaveLocal() : Sections(SaveSection::Defaults()) {}

std::string SaveLocal::SaveMemToBuf() {
  BufSave.clear();
  std::string body = DateAndComment(ComSave);
  if (body.size() > kMaxBlock) return TooLarge("Comment");
  AppendThumbnail(body);
  for (size_t k = 0; k < Sections.size(); ++k) {
    std::string section;
    const std::string error = Sections[k].Encode ? Sections[k].Encode(section) : "";
    if (!error.empty()) return error;
    if (!FitsItsLength(section)) return TooLarge(kSectionNames[k]);
    body += section;
  }
  // The file that holds the resume point, which the point is counted from.
  SavePlace place;
  std::string file;
  if (ResumePlace(place)) {
    file = place.file;
  } else if (Globals::CPU) {
    file = Globals::CPU->SNA.CurPtr.File();
  }
  if (2 + file.size() > kMaxBlock) return TooLarge("File");
  body += LengthBlock(2, EncodingLib::EnStr(file));
  BufSave = std::move(body);
  return "";
}

bool SaveLocal::SaveBufToFile(const platform::FolderItem& file) {
  // Without a body there is nothing to save: a header alone would replace a good save.
  if (BufSave.empty()) return false;
  const std::string header =
      Globals::RAM ? Globals::RAM->GLBL->FileHeader("Lsav", App::Vers.SavC) : std::string(32, '\0');
  std::string reason;
  const std::string error =
      FileLib::FWrite(file, "application/x-Velkor", header + BufSave, &reason);
  if (!error.empty()) {
    // A save that names no file has none to name on the standard error stream.
    if (file) {
      App::CautionUnwritten(error, App::FileAndReason(file, reason));
    } else {
      App::DlgCaution(error);
    }
    return false;
  }
  FileLib::SetMacType(file, "BINA");
  sFile = file;
  Changed = false;
  if (Globals::RAM) Globals::RAM->MENU->SkpAccept = true;
  return true;
}

bool SaveLocal::NextSavePtr(int32_t line) {
  // A restored play offers the point it resumes at once more: that is no progress.
  const bool resumed = line == resumedAt_;
  resumedAt_ = -1;
  if (sPtrFlag) return resumed;
  sPtrFlag = true;
  SetResume(line);
  if (!resumed) Changed = true;
  return resumed;
}

void SaveLocal::SetResume(int32_t line) {
  sPtr = line;
  sPen = Globals::SCR ? std::optional(TextPen::Of(Globals::SCR->LT[0].Seq)) : std::nullopt;
  placeAt_ = -1;
  if (Globals::CPU && SavePlace::Of(Globals::CPU->SNA.sMain(), line, place_)) placeAt_ = line;
  // The running bank holds the new point; a screen's own points leave the held play's alone.
  if (BufTemp.empty()) left_.Clear();
}

void SaveLocal::LeavingBank(ScenBank bank) {
  // Kept already, or wanted by the play a screen holds: that compile stays.
  if (left_.Dat || !BufTemp.empty()) return;
  if (placeAt_ >= 0 && placeAt_ == sPtr) left_ = std::move(bank);
}

bool SaveLocal::ResumePlace(SavePlace& place) const {
  if (placeAt_ >= 0 && placeAt_ == sPtr) {
    place = place_;
    return true;
  }
  return Globals::CPU && SavePlace::Of(Globals::CPU->SNA.sMain(), sPtr, place);
}

void SaveLocal::SetComSave(std::string_view text) {
  if (!Globals::RAM || !Globals::RAM->SaveSet || !Globals::RAM->SaveSet->TxtAuto) return;
  const size_t cut = CutPoint(text, Globals::RAM->SaveSet->TxtAutoLen);
  ComSave = cut == std::string_view::npos ? std::string(text)
                                          : std::string(text.substr(0, cut)) + "…";
}

std::string SaveLocal::GetSaveDate(std::string_view format) const {
  if (!LBuf.Dte) return "";
  const std::string text = StringLib::FormatDate(*LBuf.Dte, format);
  if (!Globals::RAM || !Globals::RAM->SaveSet->DateIsCJK) return text;
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const std::string_view c = Utf8::CharAt(text, at);
    out += StringLib::StrCJKNumber(c);
    at += c.size();
  }
  return out;
}

std::string SaveLocal::GetSaveFilePath() const { return sFile ? sFile.AbsolutePath() : "(N/A)"; }

void SaveLocal::Hold() {
  BufTemp = BufSave;
  HeldChanged = Changed;
}

bool SaveLocal::SaveHeldToFile(const platform::FolderItem& file) {
  if (BufTemp.empty()) return false;
  BufSave = BufTemp;
  if (!SaveBufToFile(file)) return false;
  HeldChanged = false;
  return true;
}
