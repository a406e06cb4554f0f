#include "files/VlkrIni.h"

#include <chrono>
#include <span>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/IniMerge.h"
#include "files/MemoryMgr.h"
#include "lib/EncodingLib.h"
#include "lib/FileLib.h"
#include "lib/KernelLib.h"
#include "platform/FolderLock.h"
#include "player/AudioMgr.h"
#include "vm/ReadShape.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr std::string_view kFileName = "Vlkr.ini";
constexpr std::string_view kTail = "EOF!";
constexpr size_t kHead = 32;
constexpr size_t kLengths = 16;
constexpr size_t kShapeLength = 10;  // in the length block
// How long a write waits for another copy's write to end: far longer than any takes, short
// enough that a copy stopped while it wrote (a debugger, a suspend) holds nobody up for long.
constexpr std::chrono::milliseconds kTurnPatience{2000};

// The read flags' scramble follows the game's id and title as the configuration gave them.
std::string_view GameId() { return Globals::RAM->GLBL->FlagId(); }
std::string_view GameTitle() { return Globals::RAM->GLBL->FlagTitle(); }

// The parts of a file body that passed its checks; false for a damaged body. The read flags'
// shape follows the global variables, its length in the length block's first otherwise unused
// bytes: a reader that knows only the first three parts passes over it, and a file written
// before the shape was kept has none.
bool SplitBody(std::string_view body, std::string& pref, std::string& read, std::string& gVar,
               std::string& shape) {
  // Only the length block is copied to be read: the body may be tens of megabytes.
  if (body.size() < kLengths) return false;
  const MemoryBlock lengths = MemoryBlock::FromBytes(body.substr(0, kLengths));
  const uint64_t p = lengths.UInt16Value(0), r = lengths.UInt32Value(2),
                 g = lengths.UInt32Value(6), s = lengths.UInt32Value(kShapeLength);
  if (kLengths + p + r + g + s + kTail.size() > body.size()) return false;
  pref = body.substr(kLengths, size_t(p));
  read = body.substr(kLengths + size_t(p), size_t(r));
  gVar = body.substr(kLengths + size_t(p + r), size_t(g));
  shape = body.substr(kLengths + size_t(p + r + g), size_t(s));
  // A preference block shorter than its fixed part or its font name is damaged.
  const MemoryBlock prefs = MemoryBlock::FromBytes(pref);
  constexpr size_t fixed = VlkrIni::kPrefFixed;
  return pref.size() >= fixed && fixed + prefs.UInt16Value(VlkrIni::kPrefFontLength) <= pref.size();
}

size_t TotalSize(std::span<const std::string_view> pieces) {
  size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  return size;
}

std::string Joined(std::span<const std::string_view> pieces) {
  std::string whole;
  whole.reserve(TotalSize(pieces));
  for (const std::string_view piece : pieces) whole += piece;
  return whole;
}

// Whether the pieces one after another are the bytes of `whole`.
bool SameBytes(std::span<const std::string_view> pieces, std::string_view whole) {
  if (TotalSize(pieces) != whole.size()) return false;
  size_t at = 0;
  for (const std::string_view piece : pieces) {
    if (whole.substr(at, piece.size()) != piece) return false;
    at += piece.size();
  }
  return true;
}

}  // namespace

namespace {

// One byte of the packed preferences: a truth (1 or 0) or the low eight bits of an integer.
// One table serves packing and unpacking, so the two can never disagree.
struct PrefByte {
  size_t offset;
  bool* truth;
  int32_t* number;
};

// The settings' bytes; the tracks' volumes and mutes lie after them (TrackAt).
std::vector<PrefByte> PrefBytes(MemoryMgr& ram) {
  return {
      {0, &ram.TEXT->FontBold, nullptr},      {1, nullptr, &ram.TEXT->TextSpeed},
      {2, &ram.MENU->SkpReadWait, nullptr},   {3, nullptr, &ram.MENU->SkpAutoWait},
      {4, &ram.MENU->SkpAutoAsLen, nullptr},  {5, &ram.MENU->SkpResetAuto, nullptr},
      {6, &ram.MENU->SkpResetNext, nullptr},  {8, nullptr, &ram.SCRN->DrawEffRate},
      {9, &ram.SCRN->BackMask, nullptr},      {10, nullptr, &ram.SCRN->SelBlink},
      {11, &ram.PREF->TimerMode, nullptr},    {12, nullptr, &ram.PREF->CMMWait},
      {13, nullptr, &ram.PREF->PanelValue},   {24, &ram.PREF->VoiceStop, nullptr},
  };
}

// Where track t's volume and mute lie.
struct TrackBytes {
  size_t volume, mute;
};
TrackBytes TrackAt(size_t t) { return {16 + 2 * t, 17 + 2 * t}; }

}  // namespace

void VlkrIni::EncPref() {
  std::string pref = PackedPref();
  if (pref.empty()) return;
  changes_.NotePrefs(prefHeld_ ? shown_ : wasPref_, pref);
  Pref = std::move(pref);
}

std::string VlkrIni::PackedPref() {
  MemoryMgr* ram = Globals::RAM;
  AudioMgr* aud = Globals::AUD;
  if (!ram || !aud) return "";
  const std::string font = EncodingLib::EnStr(ram->TEXT->GetFont());
  MemoryBlock m = KernelLib::Alloc(int64_t(kPrefFixed + font.size()));
  for (const PrefByte& b : PrefBytes(*ram)) {
    m.SetUInt8(b.offset, b.truth ? uint8_t(*b.truth) : uint8_t(*b.number));
  }
  for (size_t t = 0; t < aud->Tr.size(); ++t) {
    m.SetUInt8(TrackAt(t).volume, uint8_t(aud->Tr[t].cFader));
    m.SetUInt8(TrackAt(t).mute, uint8_t(aud->Tr[t].cMute));
  }
  m.SetUInt16(kPrefFontLength, uint16_t(font.size()));
  m.SetString(kPrefFixed, font);
  return m.TakeBytes();
}

void VlkrIni::DecPref() { ApplyPref(Pref); }

void VlkrIni::HoldPref(bool held) {
  if (held == prefHeld_) return;
  if (held) {
    // What changed in force before the window opened is this copy's, as a write takes it.
    EncPref();
    shown_ = PackedPref();
    prefHeld_ = true;
    return;
  }
  EncPref();
  prefHeld_ = false;
  // Another copy's change made while the window was open acts from now on.
  Refresh();
  PutInForce();
}

void VlkrIni::PutInForce() {
  const std::string ours = PackedPref();
  if (wasPref_.empty() || ours.empty()) return;
  const std::string merged = IniMerge::Prefs(ours, wasPref_, changes_);
  if (merged != ours) ApplyPref(merged);
}

void VlkrIni::ApplyPref(std::string_view pref) {
  MemoryMgr* ram = Globals::RAM;
  AudioMgr* aud = Globals::AUD;
  if (!ram || !aud || pref.size() < kPrefFixed) return;
  const MemoryBlock m = MemoryBlock::FromBytes(pref);
  for (const PrefByte& b : PrefBytes(*ram)) {
    if (b.truth) *b.truth = m.BooleanValue(b.offset);
    if (b.number) *b.number = m.UInt8Value(b.offset);
  }
  // What the tracks play follows at once, as it follows Preferences.
  for (size_t t = 0; t < aud->Tr.size(); ++t) {
    aud->PlayersChoice(int32_t(t), m.UInt8Value(TrackAt(t).volume),
                       m.BooleanValue(TrackAt(t).mute));
  }
  const size_t f = m.UInt16Value(kPrefFontLength);
  ram->TEXT->FontSetFromUTF8(f == 0 ? "" : EncodingLib::EnStr(m.StringValue(kPrefFixed, f)));
}

bool VlkrIni::Contents(std::string& pref, std::string& gv, Pieces& out) {
  VirtualMachine& vm = *Globals::CPU;
  Head = Globals::RAM->GLBL->FileHeader("Gsav", App::Vers.IniC);
  if (pref.empty()) pref = PackedPref();
  if (pref.empty()) return false;
  if (FileMgr::Packaged() && !vm.Read.Data) vm.Read.CreateBlock(vm.SNA.sMain());
  if (vm.Read.Data) Read = vm.Read.GetXor(GameId(), GameTitle());
  if (gv.empty() && !vm.gV.SaveEncode(gv).empty()) return false;
  if (gv.empty()) return false;
  MemoryBlock lengths = KernelLib::Alloc(kLengths);
  lengths.SetUInt16(0, uint16_t(pref.size()));
  lengths.SetUInt32(2, uint32_t(Read.size()));
  lengths.SetUInt32(6, uint32_t(gv.size()));
  lengths.SetUInt32(kShapeLength, uint32_t(Shape.size()));
  out.lengths = lengths.TakeBytes();
  out.views = {Head, out.lengths, pref, Read, gv, Shape, kTail};
  return true;
}

bool VlkrIni::Holds(const platform::FolderItem& file, const Pieces& data) const {
  if (!fresh_.empty() && SameBytes(data.views, fresh_)) return true;
  if (!file.Exists() || file.Size() != int64_t(TotalSize(data.views))) return false;
  uint64_t at = 0;
  std::string bytes;
  for (const std::string_view piece : data.views) {
    if (!file.ReadAt(at, piece.size(), bytes) || bytes != piece) return false;
    at += piece.size();
  }
  return true;
}

std::string VlkrIni::Save() {
  const platform::FolderItem file = App::RootItem(kFileName);
  // Never before the file was read in this run: a start-up error or a global assignment in
  // the settings must not replace the player's preferences, flags and variables.
  if (!loaded_ || !file || !Globals::DSK || !Globals::RAM || !Globals::CPU) return "";
  // Another copy of the game does not replace the file between this one's read of it and
  // its write: the copies take turns.
  const platform::FolderLock turn(App::Root, kTurnPatience);
  // The preferences in force are the player's one copy: what changed in them since the last
  // read or write is this copy's, but for what the open preferences window is only trying.
  if (!prefHeld_) EncPref();
  TakeOthers(*Globals::CPU);
  // The file's preferences but for those the player set: not the ones the open preferences
  // window is only trying.
  Pref = IniMerge::Prefs(PackedPref(), wasPref_, changes_);
  Pieces data;
  if (!Contents(Pref, gVar, data)) return "";
  // A read-only file is kept as the player or the system made it, although its folder would
  // let it be replaced.
  const WriteSpacing::Clock::time_point began = WriteSpacing::Clock::now();
  const std::string error =
      file.Locked() ? std::string(FileLib::kReadOnly) : file.WritePieces(data.views);
  spacing_.Wrote(began, WriteSpacing::Clock::now());
  readOffered_ = true;
  // A file that could not be written but already holds all of it loses nothing: a game in a
  // read-only folder quits without a caution while nothing changed.
  unwritten_ = !error.empty() && !Holds(file, data);
  known_ = error.empty();
  if (unwritten_) return App::FileAndReason(file, error);
  // The file holds all this copy changed.
  wasPref_ = Pref;
  changes_.Clear();
  if (!error.empty()) return "";
  FileLib::SetMacType(file, "pref");
  // Memory now holds what the file holds: reads need not parse it until it changes.
  stamp_ = pin_.Hold(file);
  return "";
}

void VlkrIni::TakeOthers(VirtualMachine& vm) {
  if (Unchanged()) return;
  Pin();
  std::string pref, read, gv, shape;
  if (!ReadBlocks(pref, read, gv, shape)) return;
  Take(vm, std::move(pref), std::move(read), gv, std::move(shape), false);
}

void VlkrIni::Take(VirtualMachine& vm, std::string pref, std::string read, std::string_view gv,
                   std::string shape, bool first) {
  // The lines either copy read are read; the first read finds none read yet that count.
  if (first) {
    TakeRead(vm, std::move(read), std::move(shape));
  } else {
    const ScenRead mine = vm.Read;
    TakeRead(vm, std::move(read), std::move(shape));
    vm.Read.Merge(mine);
  }
  // The preference file reports nothing: a damaged block still gives the values before the
  // damage, which the next write keeps.
  IniMerge::Globals(vm.gV, gv, changes_);
  gVar.clear();  // packed afresh from the variables at the next write
  wasPref_ = std::move(pref);
  // Preferences the open window tries stay as they are until it closes.
  if (!prefHeld_) PutInForce();
}

void VlkrIni::SaveRead(bool grew) {
  readOffered_ = readOffered_ && !grew;
  if (!readOffered_ && spacing_.Due(WriteSpacing::Clock::now())) Save();
}

void VlkrIni::Load() {
  // Preferences the player set before the file was first read (while the setting still ran)
  // are newer than the file's and stay; the setting's assignments of globals yield to it.
  const bool first = !loaded_;
  const bool chosen = first && changes_.AnyPref();
  if (first) changes_.ForgetGlobals();
  loaded_ = true;
  if (unwritten_) return;
  VirtualMachine* vm = Globals::CPU;
  if (!vm || !Globals::RAM) return;
  // A packaged game records what the player reads from the first line on, also when there
  // is no usable file yet.
  const bool packaged = FileMgr::Packaged();
  if (packaged && !vm->Read.Data) vm->Read.CreateBlock(vm->SNA.sMain());
  // A packaged scenario stays the same for the whole run: its shape is taken once.
  if (packaged && Shape.empty()) {
    scenario_ = ReadShape::Of(vm->SNA.sMain());
    Shape = scenario_.Encode();
  }
  if (Unchanged()) return;
  Pin();
  std::string pref, read, gv, shape;
  if (!ReadBlocks(pref, read, gv, shape)) {
    // Without a usable file at the start, what the run holds then is what any run starts
    // from: a file that cannot be made loses nothing while that stays so.
    std::string packed = Pref, values = gVar;
    Pieces pieces;
    if (first && !chosen && Contents(packed, values, pieces)) fresh_ = Joined(pieces.views);
    // What any run starts from: a copy that writes the file first keeps another's changes
    // made since but for its own.
    if (first) wasPref_ = PackedPref();
    return;
  }
  Pref = pref;
  Take(*vm, std::move(pref), std::move(read), gv, std::move(shape), first);
}

void VlkrIni::TakeRead(VirtualMachine& vm, std::string read, std::string shape) {
  const bool packaged = FileMgr::Packaged();
  Read = std::move(read);
  if (!Read.empty()) {
    vm.Read.SetBlock(Read, GameId(), GameTitle());
    if (packaged) FitRead(vm, shape);
  } else if (packaged) {
    vm.Read.CreateBlock(vm.SNA.sMain());
  } else {
    vm.Read.Data = {};
  }
  if (!packaged) Shape = std::move(shape);
}

void VlkrIni::FitRead(VirtualMachine& vm, std::string_view storedShape) {
  const ScenBank& main = vm.SNA.sMain();
  // Shape holds this scenario's since the start of the load: the same shape keeps every flag.
  if (storedShape == Shape && vm.Read.SizeFits(main)) return;
  ReadShape was;
  if (storedShape.empty()) {
    // Flags kept before their shape was: only their size can be checked.
    if (!vm.Read.SizeFits(main)) vm.Read.CreateBlock(main);
  } else if (was.Decode(storedShape)) {
    vm.Read.Fit(was, scenario_, main);
  } else {
    vm.Read.CreateBlock(main);
  }
}

bool VlkrIni::Unchanged() const {
  return known_ && App::RootItem(kFileName).StampNow() == stamp_;
}

void VlkrIni::Pin() {
  // Stamped before it is read: a file replaced meanwhile has another stamp, and is read again.
  const platform::FolderItem file = App::RootItem(kFileName);
  known_ = bool(file);
  stamp_ = pin_.Hold(file);
}

bool VlkrIni::ReadBlocks(std::string& pref, std::string& read, std::string& gv,
                         std::string& shape) {
  const platform::FolderItem file = App::RootItem(kFileName);
  if (!file.Exists() || file.Size() <= int64_t(kHead) || file.Size() > kMaxFile) return false;
  ++parses_;
  std::string bytes;
  if (!file.ReadAt(0, size_t(file.Size()), bytes) || bytes.size() <= kHead) return false;
  const std::string_view header = std::string_view(bytes).substr(0, kHead);
  if (!Globals::RAM->GLBL->HeaderError(header, "Gsav", App::Vers.IniC).empty()) return false;
  if (!std::string_view(bytes).ends_with(kTail)) return false;
  return SplitBody(std::string_view(bytes).substr(kHead), pref, read, gv, shape);
}

void VlkrIni::Refresh() {
  if (loaded_) return Load();
  if (!Globals::RAM || !App::RootItem(kFileName)) return;
  std::string pref, read, gv, shape;
  if (!ReadBlocks(pref, read, gv, shape)) return;
  const std::string ours = PackedPref();
  if (!ours.empty()) ApplyPref(IniMerge::Prefs(ours, pref, changes_));
}
