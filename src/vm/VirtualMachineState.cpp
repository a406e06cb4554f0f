#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Globals.h"
#include "files/LoadBufferRecord.h"
#include "files/MemoryMgr.h"
#include "files/PrText.h"
#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "files/SaveForm.h"
#include "files/VlkrIni.h"
#include "lib/EncodingLib.h"
#include "lib/KernelLib.h"
#include "lib/StringLib.h"
#include "screen/ScreenMgr.h"
#include "screen/TextPen.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr size_t kTotalWidth = 2;    // the section's 16-bit total length
constexpr size_t kMaxSection = 0xFFFF;
constexpr size_t kLengthWidth = 4;   // every container opens with its 32-bit length
constexpr size_t kFixed = 24;        // the state payload's fixed fields before its texts
constexpr size_t kResumeAt = 0;      // the resume point, 32 bits
constexpr size_t kFormAt = 21;       // how the resume point counts, in a byte left zero before
constexpr size_t kDigestAt = 22;     // the digest of the saved file up to the point, 16 bits
constexpr char kSeparator = '\x03';  // between the payload's texts
// The state container, then the text, default-style, player-name and screen blocks, then the
// message body's running values at the resume point (TextPen), then the machine's numbers
// whole, then the speakers' colours, then which save the load preview holds. Saves written
// before the running values were kept end after the screen block, saves written before the
// whole numbers were kept end after the running values, saves written before the speakers'
// colours were kept end after the whole numbers (the running game's colours then stay), and
// saves written before the preview's save was kept end after the colours (the preview is
// then empty after the load, as at a start).
constexpr size_t kContainers = 9;
constexpr size_t kPenPart = 5;
constexpr size_t kWholePart = 6;
constexpr size_t kColoursPart = 7;
constexpr size_t kPreviewPart = 8;
constexpr size_t kWholeFixed = 8;

// One fixed field of the state payload after the resume point: a truth (1 or 0) or the low
// 8 or 16 bits of an integer, read back unsigned. One table serves saving and restoring, so
// the two can never disagree.
struct FixedField {
  size_t offset;
  size_t width;
  bool* truth;
  int32_t* number;
};

std::array<FixedField, 15> FixedFields(MemoryMgr& ram) {
  return {{
      {4, 2, nullptr, &ram.VMAC->RndMax},
      {6, 1, &ram.PREF->VoiceStop, nullptr},
      {7, 1, nullptr, &ram.PREF->PanelValue},
      {8, 1, nullptr, &ram.MENU->SkpAutoWait},
      {9, 1, &ram.MENU->SkpAutoAsLen, nullptr},
      {10, 1, &ram.MENU->SkpResetAuto, nullptr},
      {11, 1, &ram.MENU->SkpResetNext, nullptr},
      {12, 1, &ram.MENU->LoadEnabled, nullptr},
      {13, 1, &ram.MENU->SaveEnabled, nullptr},
      {14, 1, &ram.MENU->TitleEnabled, nullptr},
      {15, 1, &ram.MENU->BackDisabled, nullptr},
      {16, 2, nullptr, &ram.SaveSet->TxtAutoLen},
      {18, 1, &ram.SaveSet->TxtAuto, nullptr},
      {19, 1, &ram.SaveSet->ThumbMes, nullptr},
      {20, 1, &ram.SaveSet->DateIsCJK, nullptr},
  }};
}

// The numbers of the fixed fields that play keeps wider than their 16 bits, whole (signed,
// 32 bits): a random range or comment length past 65,535 comes back as the scenario set it.
// The fixed fields still hold their low bits, which is all an earlier release reads.
void WholeFields(MemoryMgr& ram, RecordFields& r) {
  r.Int32(0, ram.VMAC->RndMax);
  r.Int32(4, ram.SaveSet->TxtAutoLen);
}

std::string WholeEnc(MemoryMgr& ram) {
  RecordFields r = RecordFields::Writer(kWholeFixed);
  WholeFields(ram, r);
  return EncodingLib::EnSave(r.Block());
}

// "" or the damaged-save text, the numbers then as they were.
std::string WholeDec(MemoryMgr& ram, std::string_view container) {
  const MemoryBlock payload = RecordFields::Payload(container, kWholeFixed);
  if (!payload) return std::string(RecordBlock::kDamaged);
  RecordFields r = RecordFields::Reader(payload.Bytes(), kWholeFixed);
  WholeFields(ram, r);
  return "";
}

// The rest of the fixed fields: how the resume point counts (SaveForm) and the digest of the
// saved file up to the point. The save engine reads them to place the point, without records.
std::array<FixedField, 2> MarkFields(int32_t& form, int32_t& digest) {
  return {{{kFormAt, 1, nullptr, &form}, {kDigestAt, 2, nullptr, &digest}}};
}

// The payload's texts in their order; `position` is the anchor key of the current position.
template <typename Text>
std::array<Text*, 6> Texts(MemoryMgr& ram, Text& position) {
  return {&ram.VMAC->Inputed, &position,          &ram.GLBL->Title,
          &ram.GLBL->Author,  &ram.GLBL->Rights, &ram.SaveSet->DateFormat};
}

void PutFixed(MemoryBlock& payload, const FixedField& f) {
  if (f.truth) {
    payload.SetBoolean(f.offset, *f.truth);
  } else if (f.width == 1) {
    payload.SetUInt8(f.offset, uint8_t(*f.number));
  } else {
    payload.SetUInt16(f.offset, uint16_t(*f.number));
  }
}

void GetFixed(const MemoryBlock& payload, const FixedField& f) {
  if (f.truth) {
    *f.truth = KernelLib::ItoB(payload.UInt8Value(f.offset));
  } else if (f.width == 1) {
    *f.number = payload.UInt8Value(f.offset);
  } else {
    *f.number = payload.UInt16Value(f.offset);
  }
}

// The texts joined by the separator. A separator inside a text would split it into two
// fields and shift every later text by one when read back, so it is left out.
std::string JoinTexts(const std::array<const std::string*, 6>& texts) {
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += kSeparator;
    std::string field = *texts[i];
    std::erase(field, kSeparator);
    joined += field;
  }
  return joined;
}

// Cuts the state container, the four record blocks and the running values out of a section
// by the lengths they open with; false when any length runs past the section's end, so that a
// damaged length is refused before anything is restored. A section that ends right after the
// fourth block or the running values was written before the containers after them were kept:
// their parts stay empty.
bool CutContainers(std::string_view section, std::array<std::string_view, kContainers>& parts) {
  const MemoryBlock bytes = MemoryBlock::FromBytes(section);
  size_t at = kTotalWidth;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string_view& part = parts[i];
    if (i >= kPenPart && at == section.size()) break;
    if (!bytes.Has(at, kLengthWidth)) return false;
    const size_t length = bytes.UInt32Value(at);
    if (length < kLengthWidth || !bytes.Has(at, length)) return false;
    part = section.substr(at, length);
    at += length;
  }
  return true;
}

// The section's containers and its unwrapped state payload; false when a length runs past the
// section or the payload fails its sum. A payload without all its fixed fields is as damaged
// as one that fails its sum.
bool StatePayload(std::string_view section, std::array<std::string_view, kContainers>& parts,
                  MemoryBlock& payload) {
  if (!CutContainers(section, parts)) return false;
  payload = EncodingLib::EnLoad(parts[0]);
  return payload.Size() >= kFixed;
}

// The registry's records and the compositor's default style are what a section saves.
constexpr std::string_view kNoRecords = "クラス初期化失敗(VM:SaveState)";

}  // namespace

std::string VirtualMachine::SaveEncode(std::string& section) const {
  section.clear();
  MemoryMgr* ram = Globals::RAM;
  const ScreenMgr* scr = Globals::SCR;
  if (!ram || !scr) return std::string(kNoRecords);
  // The point counts from the first instruction of the file that holds it. Between a jump into
  // another file and that file's first anchor the position still names the file left, and
  // after it, before the next save point, the point still lies in the file left: the
  // position saved is then the start of the file that holds the point.
  SavePlace place;
  const bool placed = ram->SAVE->ResumePlace(place);
  const std::string position =
      !placed || SNA.CurPtr.File() == place.file ? SNA.CurPtr.Anc : place.file + "@";
  const std::string joined = JoinTexts(Texts(*ram, position));
  MemoryBlock payload = KernelLib::Alloc(int64_t(kFixed + joined.size()));
  payload.SetInt32(kResumeAt, placed ? place.line : ram->SAVE->sPtr);
  int32_t form = int32_t(placed ? SaveForm::kFromFile : RunningSaveForm());
  int32_t digest = placed ? place.digest : 0;
  for (const FixedField& f : FixedFields(*ram)) PutFixed(payload, f);
  for (const FixedField& f : MarkFields(form, digest)) PutFixed(payload, f);
  payload.SetString(kFixed, joined);
  const TextPen pen = ram->SAVE->sPen.value_or(TextPen::Of(scr->LT[0].CSS));
  const std::string body = EncodingLib::EnSave(payload) + ram->TEXT->SaveEnc() +
                           scr->CSS.SaveEnc() + ram->PLYR->SaveEnc() + ram->SCRN->SaveEnc() +
                           pen.SaveEnc() + WholeEnc(*ram) + ram->TEXT->LineColEnc() +
                           LoadBufferRecord::Encode(ram->SAVE->LBufName);
  // The save engine cuts the sections of a saved game by their 16-bit totals: a longer
  // section would wrap its total and corrupt every section after it.
  if (kTotalWidth + body.size() > kMaxSection) {
    return "セーブデータが大きすぎてセーブできません(VM:SaveEncode)";
  }
  MemoryBlock out = KernelLib::Alloc(int64_t(kTotalWidth + body.size()));
  out.SetUInt16(0, uint16_t(out.Size()));
  out.SetString(kTotalWidth, body);
  section = out.TakeBytes();
  return "";
}

bool VirtualMachine::SavedIsWhole(std::string_view section) {
  std::array<std::string_view, kContainers> parts;
  MemoryBlock payload;
  if (!StatePayload(section, parts, payload)) return false;
  const auto records = std::span(parts).subspan(1, kPenPart - 1);
  const bool pen = parts[kPenPart].empty() || TextPen::SavedIsWhole(parts[kPenPart]);
  const bool whole =
      parts[kWholePart].empty() || bool(RecordFields::Payload(parts[kWholePart], kWholeFixed));
  const bool colours = parts[kColoursPart].empty() || PrText::LineColIsWhole(parts[kColoursPart]);
  std::optional<std::string> previewName;
  const bool preview =
      parts[kPreviewPart].empty() || LoadBufferRecord::Decode(parts[kPreviewPart], previewName);
  const bool blocks = std::all_of(records.begin(), records.end(), [](std::string_view block) {
    return RecordBlock::Unwrap(block).Ok();
  });
  return pen && whole && colours && preview && blocks;
}

bool VirtualMachine::SavedResume(std::string_view section, SavedPoint& point) {
  std::array<std::string_view, kContainers> parts;
  MemoryBlock payload;
  if (!StatePayload(section, parts, payload)) return false;
  point.line = payload.Int32Value(kResumeAt);
  int32_t form = 0;
  int32_t digest = 0;
  for (const FixedField& f : MarkFields(form, digest)) GetFixed(payload, f);
  point.form = SaveForm(form);
  point.digest = uint16_t(digest);
  return true;
}

std::string VirtualMachine::SaveDecode(std::string_view section) {
  // One copy of the preferences: the player's last choice holds at a load, also when the load
  // fails halfway. A scenario writes none of them, so nothing of the play is lost.
  const std::string players = VlkrIni::PackedPref();
  const std::string error = DecodeState(section);
  VlkrIni::ApplyPref(players);
  return error;
}

std::string VirtualMachine::DecodeState(std::string_view section) {
  MemoryMgr* ram = Globals::RAM;
  ScreenMgr* scr = Globals::SCR;
  if (!ram || !scr) return std::string(kNoRecords);
  std::array<std::string_view, kContainers> parts;
  MemoryBlock payload;
  if (!StatePayload(section, parts, payload)) return std::string(RecordBlock::kDamaged);

  const std::vector<std::string_view> fields =
      StringLib::SplitFields(payload.Bytes().substr(kFixed), kSeparator);
  const std::array<std::string*, 6> texts = Texts(*ram, SNA.CurPtr.Anc);
  for (size_t i = 0; i < texts.size(); ++i) {
    *texts[i] = i < fields.size() ? std::string(fields[i]) : std::string();
  }
  ram->SAVE->sPtr = payload.Int32Value(kResumeAt);
  tLine = ram->SAVE->sPtr;
  // The save engine has read the mark and digest already, to place the resume point.
  for (const FixedField& f : FixedFields(*ram)) GetFixed(payload, f);

  // No rollback: a failing block leaves the earlier ones restored and the later ones as
  // they were.
  std::string error = ram->TEXT->SaveDec(parts[1]);
  if (error.empty()) error = scr->CSS.SaveDec(parts[2]);
  if (error.empty()) error = ram->PLYR->SaveDec(parts[3]);
  if (error.empty()) error = ram->SCRN->SaveDec(parts[4]);
  if (!error.empty()) return error;
  // The load puts the pen on the body once the message windows are restored.
  std::optional<TextPen> pen;
  if (!parts[kPenPart].empty()) {
    pen.emplace();
    error = pen->SaveDec(parts[kPenPart]);
    if (!error.empty()) return error;
  }
  ram->SAVE->sPen = pen;
  if (!parts[kWholePart].empty()) error = WholeDec(*ram, parts[kWholePart]);
  if (error.empty() && !parts[kColoursPart].empty()) {
    error = ram->TEXT->LineColDec(parts[kColoursPart]);
  }
  if (!error.empty()) return error;
  std::optional<std::string> preview;
  if (!parts[kPreviewPart].empty() && !LoadBufferRecord::Decode(parts[kPreviewPart], preview)) {
    return std::string(RecordBlock::kDamaged);
  }
  ram->SAVE->LBufName = std::move(preview);
  return "";
}
