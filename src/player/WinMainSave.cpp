// The main window's section of a save.

#include "player/WinMain.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "app/Globals.h"
#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"
#include "lib/StringLib.h"
#include "lib/TextEncodingLib.h"
#include "screen/ScreenMgr.h"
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

// The screen's size, kept behind the payload's container in one of its own: saves written
// before it was kept end after the payload, and load at the configuration's size.
struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;
};
constexpr size_t kScreenSizeFixed = 8;

template <class Size> void ScreenSizeFields(Size& s, RecordFields& r) {
  r.Int32(0, s.width);
  r.Int32(4, s.height);
}

// The container of the screen's size; none for a window not yet given one, as in a save
// written before the size was kept.
std::string ScreenSizeContainer(int32_t width, int32_t height) {
  if (!ScreenMgr::SizeFits(width, height)) return "";
  const ScreenSize size{width, height};
  return EncodingLib::EnSave(MemoryBlock::FromBytes(
      RecordFields::Encode(size, kScreenSizeFixed, ScreenSizeFields<const ScreenSize>)));
}

// The section's containers, the payload's and the screen size's (empty in an earlier save);
// false when a length runs past the section or anything else follows them.
bool WindowContainers(std::string_view section, std::string_view& payload,
                      std::string_view& size) {
  size_t at = kWindowSectionHead;
  if (!RecordFields::NextContainer(section, at, payload)) return false;
  if (at == section.size()) return true;
  return RecordFields::NextContainer(section, at, size) && at == section.size();
}

// The unwrapped payload and the saved screen size, if any; an empty payload when the section
// is damaged: its containers cut short or not unwrapping, or a size that no configuration
// could give, which the size instruction would refuse.
MemoryBlock WindowSection(std::string_view section, std::optional<ScreenSize>& size) {
  std::string_view payloadContainer, sizeContainer;
  if (!WindowContainers(section, payloadContainer, sizeContainer)) return {};
  MemoryBlock payload = RecordFields::Payload(payloadContainer, kWindowFixed);
  if (!payload || sizeContainer.empty()) return payload;
  const MemoryBlock sizePayload = RecordFields::Payload(sizeContainer, kScreenSizeFixed);
  if (!sizePayload) return {};
  ScreenSize s;
  RecordFields::Decode(s, sizePayload.Bytes(), kScreenSizeFixed, ScreenSizeFields<ScreenSize>);
  if (!ScreenMgr::SizeFits(s.width, s.height)) return {};
  size = s;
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
  const std::string container = EncodingLib::EnSave(payload) + ScreenSizeContainer(Width, Height);
  MemoryBlock out(kWindowSectionHead + container.size());
  out.SetUInt16(0, uint16_t(out.Size()));
  out.SetString(kWindowSectionHead, container);
  section = out.TakeBytes();
  return "";
}

bool WinMain::SavedIsWhole(std::string_view section) {
  std::optional<ScreenSize> size;
  return section.size() == kWindowSectionHead || bool(WindowSection(section, size));
}

std::string WinMain::SaveDecode(std::string_view section) {
  if (section.size() == kWindowSectionHead) return "";
  std::optional<ScreenSize> size;
  const MemoryBlock payload = WindowSection(section, size);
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
  const ScreenSize screen = size.value_or(ScreenSize{SettingWidth, SettingHeight});
  // Before the configuration gave a size there is none to give back.
  if (screen.width <= 0 || (screen.width == Width && screen.height == Height)) return "";
  return Globals::InitWindow(screen.width, screen.height);
}
