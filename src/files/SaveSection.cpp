#include "files/SaveSection.h"

#include "app/Globals.h"
#include "vm/VirtualMachine.h"

namespace {

// The seam of an owner that is not connected yet.
SaveSection Unconnected() {
  return {[](std::string& section) {
            section = SaveSection::Empty();
            return std::string();
          },
          [](std::string_view) { return std::string(); }};
}

SaveSection Machine() {
  return {[](std::string& section) {
            if (!Globals::CPU) {
              section = SaveSection::Empty();
              return std::string();
            }
            return Globals::CPU->SaveEncode(section);
          },
          [](std::string_view section) {
            return Globals::CPU ? Globals::CPU->SaveDecode(section) : std::string();
          }};
}

SaveSection LocalVariables() {
  return {[](std::string& section) {
            if (!Globals::CPU) {
              section = SaveSection::Empty();
              return std::string();
            }
            return Globals::CPU->cV.SaveEncode(section);
          },
          [](std::string_view section) {
            if (Globals::CPU) Globals::CPU->cV.SaveDecode(section);
            return std::string();
          }};
}

}  // namespace

std::string SaveSection::Empty() { return std::string("\x02\x00", 2); }

SaveSection::Table SaveSection::Defaults() {
  Table table;
  for (SaveSection& section : table) section = Unconnected();
  table[kMachine] = Machine();
  table[kLocalVars] = LocalVariables();
  table[kAudio] = Audio();
  return table;
}
