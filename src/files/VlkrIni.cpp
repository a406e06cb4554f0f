#include "files/VlkrIni.h"

#include "app/App.h"
#include "app/Globals.h"
#include "app/IntlErrorFile.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "lib/EncodingLib.h"
#include "lib/FileLib.h"
#include "lib/KernelLib.h"
#include "player/AudioMgr.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr std::string_view kFileName = "Vlkr.ini";
constexpr std::string_view kTail = "EOF!";
constexpr size_t kHead = 32;
constexpr size_t kLengths = 16;
constexpr size_t kPrefFixed = 28;

bool Packaged() { return Globals::DSK && Globals::DSK->IsVKD; }

// The read flags' scramble follows the game's id and title.
std::string_view GameId() { return Globals::RAM->GLBL->Pwd; }
std::string_view GameTitle() { return Globals::RAM->GLBL->Title; }

// The three parts of a file body that passed its checks; false for a damaged body.
bool SplitBody(const MemoryBlock& body, std::string& pref, std::string& read, std::string& gVar) {
  const uint64_t p = body.UInt16Value(0), r = body.UInt32Value(2), g = body.UInt32Value(6);
  if (kLengths + p + r + g + kTail.size() > body.Size()) return false;
  pref = body.StringValue(kLengths, size_t(p));
  read = body.StringValue(kLengths + size_t(p), size_t(r));
  gVar = body.StringValue(kLengths + size_t(p + r), size_t(g));
  // A preference block shorter than its fixed part or its font name is damaged.
  const MemoryBlock prefs = MemoryBlock::FromBytes(pref);
  return pref.size() >= kPrefFixed && kPrefFixed + prefs.UInt16Value(26) <= pref.size();
}

}  // namespace

void VlkrIni::EncPref() {
  MemoryMgr* ram = Globals::RAM;
  AudioMgr* aud = Globals::AUD;
  if (!ram || !aud) return;
  const std::string font = EncodingLib::EnStr(ram->TEXT->GetFont());
  MemoryBlock m = KernelLib::Alloc(int64_t(kPrefFixed + font.size()));
  const uint8_t bytes[] = {
      uint8_t(ram->TEXT->FontBold), uint8_t(ram->TEXT->TextSpeed),
      uint8_t(ram->MENU->SkpReadWait), uint8_t(ram->MENU->SkpAutoWait),
      uint8_t(ram->MENU->SkpAutoAsLen), uint8_t(ram->MENU->SkpResetAuto),
      uint8_t(ram->MENU->SkpResetNext), 0,
      uint8_t(ram->SCRN->DrawEffRate), uint8_t(ram->SCRN->BackMask),
      uint8_t(ram->SCRN->SelBlink), uint8_t(ram->PREF->TimerMode),
      uint8_t(ram->PREF->CMMWait), uint8_t(ram->PREF->PanelValue)};
  for (size_t i = 0; i < sizeof bytes; ++i) m.SetUInt8(i, bytes[i]);
  for (size_t t = 0; t < aud->Tr.size(); ++t) {
    m.SetUInt8(16 + 2 * t, uint8_t(aud->Tr[t].cFader));
    m.SetBoolean(17 + 2 * t, aud->Tr[t].cMute);
  }
  m.SetBoolean(24, ram->PREF->VoiceStop);
  m.SetUInt16(26, uint16_t(font.size()));
  m.SetString(kPrefFixed, font);
  Pref = m.TakeBytes();
}

void VlkrIni::DecPref() {
  MemoryMgr* ram = Globals::RAM;
  AudioMgr* aud = Globals::AUD;
  if (!ram || !aud || Pref.size() < kPrefFixed) return;
  const MemoryBlock m = MemoryBlock::FromBytes(Pref);
  ram->TEXT->FontBold = m.BooleanValue(0);
  ram->TEXT->TextSpeed = m.UInt8Value(1);
  ram->MENU->SkpReadWait = m.BooleanValue(2);
  ram->MENU->SkpAutoWait = m.UInt8Value(3);
  ram->MENU->SkpAutoAsLen = m.BooleanValue(4);
  ram->MENU->SkpResetAuto = m.BooleanValue(5);
  ram->MENU->SkpResetNext = m.BooleanValue(6);
  ram->SCRN->DrawEffRate = m.UInt8Value(8);
  ram->SCRN->BackMask = m.BooleanValue(9);
  ram->SCRN->SelBlink = m.UInt8Value(10);
  ram->PREF->TimerMode = m.BooleanValue(11);
  ram->PREF->CMMWait = m.UInt8Value(12);
  ram->PREF->PanelValue = m.UInt8Value(13);
  for (size_t t = 0; t < aud->Tr.size(); ++t) {
    aud->Tr[t].cFader = m.UInt8Value(16 + 2 * t);
    aud->Tr[t].cMute = m.BooleanValue(17 + 2 * t);
  }
  ram->PREF->VoiceStop = m.BooleanValue(24);
  const size_t f = m.UInt16Value(26);
  ram->TEXT->FontSetFromUTF8(f == 0 ? "" : EncodingLib::EnStr(m.StringValue(kPrefFixed, f)));
}

void VlkrIni::Save() {
  VirtualMachine* vm = Globals::CPU;
  const platform::FolderItem file = App::RootItem(kFileName);
  // Never before the file was read in this run: a start-up error or a global assignment in
  // the settings must not replace the player's preferences, flags and variables.
  if (!loaded_ || !file || !Globals::DSK || !Globals::RAM || !vm) return;
  Head = Globals::RAM->GLBL->FileHeader("Gsav", App::Vers.IniC);
  if (Pref.empty()) EncPref();
  if (Pref.empty()) return;
  if (Packaged() && !vm->Read.Data) vm->Read.CreateBlock(vm->SNA.sMain());
  if (vm->Read.Data) Read = vm->Read.GetXor(GameId(), GameTitle());
  if (gVar.empty() && !vm->gV.SaveEncode(gVar).empty()) return;
  if (gVar.empty()) return;
  MemoryBlock lengths = KernelLib::Alloc(kLengths);
  lengths.SetUInt16(0, uint16_t(Pref.size()));
  lengths.SetUInt32(2, uint32_t(Read.size()));
  lengths.SetUInt32(6, uint32_t(gVar.size()));
  const std::string data = Head + std::string(lengths.Bytes()) + Pref + Read + gVar + std::string(kTail);
  if (FileLib::FWrite(file, "application/x-Velkor", data).empty()) FileLib::SetMacType(file, "pref");
}

void VlkrIni::Load() {
  loaded_ = true;
  VirtualMachine* vm = Globals::CPU;
  if (!vm || !Globals::RAM) return;
  // A packaged game records what the player reads from the first line on, also when there
  // is no usable file yet.
  if (Packaged() && !vm->Read.Data) vm->Read.CreateBlock(vm->SNA.sMain());
  const platform::FolderItem file = App::RootItem(kFileName);
  if (!file.Exists() || file.Size() <= int64_t(kHead)) return;
  std::string bytes;
  if (!file.ReadAt(0, size_t(file.Size()), bytes) || bytes.size() <= kHead) return;
  const PrGameGlobal& game = *Globals::RAM->GLBL;
  const std::string_view header = std::string_view(bytes).substr(0, kHead);
  if (!IntlErrorFile::ErrSaveHead(header, "Gsav", App::Vers.IniC, game.SaveHead[0], game.SaveHead[1]).empty()) return;
  if (!std::string_view(bytes).ends_with(kTail)) return;
  std::string pref, read, gv;
  if (!SplitBody(MemoryBlock::FromBytes(std::string_view(bytes).substr(kHead)), pref, read, gv)) return;
  Pref = std::move(pref);
  Read = std::move(read);
  gVar = std::move(gv);
  if (!Read.empty()) {
    vm->Read.SetBlock(Read, GameId(), GameTitle());
  } else if (Packaged()) {
    vm->Read.CreateBlock(vm->SNA.sMain());
  } else {
    vm->Read.Data = {};
  }
  DecPref();
  vm->gV.SaveDecode(gVar);
}
