// The main window's section of a save.

#include "player/WinMain.h"

#include <cstddef>
#include <vector>

#include "app/Globals.h"
#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"
#include "lib/StringLib.h"
#include "lib/TextEncodingLib.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr size_t kWindowSectionHead = 2;
constexpr size_t kWindowFixed = 8;  // the payload's numbers; the texts follow
constexpr char kWindowTextSeparator = '\x03';

template <class Video, class Switch>
void WindowNumberFields(Video& video, Switch& clickJump, RecordFields& r) {
  r.Boolean(0, clickJump);
  r.Int16(4, video.VRpan);
  r.Int16(6, video.VRTilt);
}

// A text without the separator: one inside the title would move the target into it.
std::string WindowTextField(std::string text) {
  std::erase(text, kWindowTextSeparator);
  return text;
}

// The unwrapped payload; empty when the section is cut short or its container fails.
MemoryBlock WindowSectionPayload(std::string_view section) {
  const MemoryBlock head = MemoryBlock::FromBytes(section.substr(0, kWindowSectionHead + 4));
  if (head.Size() < kWindowSectionHead + 4) return {};
  const size_t length = head.UInt32Value(kWindowSectionHead);
  if (length > section.size() - kWindowSectionHead) return {};
  MemoryBlock payload = EncodingLib::EnLoad(section.substr(kWindowSectionHead, length));
  if (payload.Size() < kWindowFixed) return {};
  return payload;
}

}  // namespace

std::string WinMain::SaveEncode(std::string& section) const {
  const ScenarioMgr* sna = Globals::CPU ? &Globals::CPU->SNA : nullptr;
  const std::string texts = WindowTextField(Title) + kWindowTextSeparator +
                            WindowTextField(sna ? sna->ClkJmpTo : std::string());
  RecordFields r = RecordFields::Writer(kWindowFixed + texts.size());
  const bool clickJump = sna && sna->ClkJmpEnabled;
  WindowNumberFields(Video1, clickJump, r);
  MemoryBlock payload = MemoryBlock::FromBytes(r.Take());
  payload.SetString(kWindowFixed, texts);
  const std::string container = EncodingLib::EnSave(payload);
  MemoryBlock out(kWindowSectionHead + container.size());
  out.SetUInt16(0, uint16_t(out.Size()));
  out.SetString(kWindowSectionHead, container);
  section = out.TakeBytes();
  return "";
}

bool WinMain::SavedIsWhole(std::string_view section) {
  return section.size() == kWindowSectionHead || bool(WindowSectionPayload(section));
}

std::string WinMain::SaveDecode(std::string_view section) {
  if (section.size() == kWindowSectionHead) return "";
  const MemoryBlock payload = WindowSectionPayload(section);
  if (!payload) return std::string(RecordBlock::kDamaged);
  const std::string texts = TextEncodingLib::TecSetUTF8(payload.Bytes().substr(kWindowFixed));
  const std::vector<std::string_view> fields = StringLib::SplitFields(texts, kWindowTextSeparator);
  RecordFields r = RecordFields::Reader(payload.Bytes(), kWindowFixed);
  bool clickJump = false;
  WindowNumberFields(Video1, clickJump, r);
  if (Globals::CPU) {
    Globals::CPU->SNA.ClkJmpEnabled = clickJump;
    Globals::CPU->SNA.ClkJmpTo = fields.size() > 1 ? std::string(fields[1]) : std::string();
  }
  SetTitle(std::string(fields[0]));
  return "";
}
