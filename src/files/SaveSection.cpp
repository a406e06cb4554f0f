/*
 * Builds the table through which a saved game's state sections are encoded, checked and restored.
 * Each entry wraps an owner's own methods in closures that look up the global instance when
 * called, not when the table is built. While the owner is absent, encoding yields an empty section
 * and decoding accepts the bytes without using them, both reporting success through an empty error
 * text.
 */
#include "files/SaveSection.h"

#include <utility>

#include "app/Globals.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

namespace {

// The section of the single instance that `owner` points to: empty while there is none.
template <class Owner>
SaveSection OwnedSection(Owner* const& owner, std::string (Owner::*encode)(std::string&) const,
                         std::string (Owner::*decode)(std::string_view),
                         std::function<bool(std::string_view)> isWhole) {
  // The capture refers to the global pointer itself, so an instance created or replaced after the
  // table was built is the one used.
  return {[&owner, encode](std::string& section) {
            if (!owner) {
              section = SaveSection::Empty();
              return std::string();
            }
            return (owner->*encode)(section);
          },
          [&owner, decode](std::string_view section) {
            return owner ? (owner->*decode)(section) : std::string();
          },
          std::move(isWhole)};
}

// A screen section is checked by making the pictures it names, which the compositor holds
// for its decoder; without a compositor, by its records alone.
SaveSection::IsWholeFn ScreenReady(bool (ScreenMgr::*ready)(std::string_view),
                                   bool (*whole)(std::string_view)) {
  return [ready, whole](std::string_view section) {
    return Globals::SCR ? (Globals::SCR->*ready)(section) : whole(section);
  };
}

// The variables are a member of the machine, not an object with a global pointer of its own, so
// OwnedSection cannot bind their methods.
SaveSection LocalVariables() {
  return {[](std::string& section) {
            if (!Globals::CPU) {
              section = SaveSection::Empty();
              return std::string();
            }
            return Globals::CPU->cV.SaveEncode(section);
          },
          [](std::string_view section) {
            return Globals::CPU ? Globals::CPU->cV.SaveDecode(section) : std::string();
          },
          Var::SavedIsWhole};
}

}  // namespace

// The explicit count of 2 keeps the zero high byte, at which a plain C string would end.
std::string SaveSection::Empty() { return std::string("\x02\x00", 2); }

SaveSection::Table SaveSection::Defaults() {
  Table table;
  table[kMachine] = OwnedSection(Globals::CPU, &VirtualMachine::SaveEncode,
                                 &VirtualMachine::SaveDecode, VirtualMachine::SavedIsWhole);
  table[kWindow] = OwnedSection(Globals::WND, &WinMain::SaveEncode, &WinMain::SaveDecode,
                                WinMain::SavedIsWhole);
  table[kAudio] = Audio();
  // Layers and messages share one ScreenMgr but use separate method pairs.
  table[kLayers] =
      OwnedSection(Globals::SCR, &ScreenMgr::SaveEncode, &ScreenMgr::SaveDecode,
                   ScreenReady(&ScreenMgr::ReadyLayers, ScreenMgr::SavedLayersAreWhole));
  table[kMessages] =
      OwnedSection(Globals::SCR, &ScreenMgr::SaveEncodeMes, &ScreenMgr::SaveDecodeMes,
                   ScreenReady(&ScreenMgr::ReadyMessages, ScreenMgr::SavedMessagesAreWhole));
  table[kLocalVars] = LocalVariables();
  return table;
}
