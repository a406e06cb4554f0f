#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/StringLib.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr std::string_view kLineEnd = "\n";

// The integer with its thousands grouped by commas: 1234567 gives "1,234,567".
std::string Grouped(int64_t v) {
  const std::string digits = std::to_string(v < 0 ? 0 - uint64_t(v) : uint64_t(v));
  std::string out = v < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Eight upper-case hexadecimal digits of the 32-bit pattern, leading zeros included.
std::string Hex8(int64_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", unsigned(uint32_t(v)));
  return text;
}

// The byte count in units of 1024 with two decimals, the last one rounded half up.
std::string KiloBytes(size_t bytes) {
  const uint64_t hundredths = (uint64_t(bytes) * 100 + 512) / 1024;
  return StringLib::FormatVers(int32_t(std::min<uint64_t>(hundredths, INT32_MAX)));
}

// The anchor name of a position's key: between its first and second "@"; "" without one.
std::string AnchorOf(const std::string& key) {
  const size_t at = key.find('@');
  if (at == std::string::npos) return "";
  const size_t next = key.find('@', at + 1);
  return key.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
}

}  // namespace

std::string VirtualMachine::Profile() const {
  const MemoryMgr* ram = Globals::RAM;
  const ScenBank& bank = *SNA.Item[1];
  const int32_t past = TimerElapsed();
  const int32_t rndMax = ram ? ram->VMAC->RndMax : 0;
  const int32_t sPtr = ram ? ram->SAVE->sPtr : 0;
  const std::pair<std::string_view, std::string> lines[] = {
      {"【Virtual Machine】", ""},
      {"□Microseconds", ""},
      {"　├Real: ", Grouped(ySec)},
      {"　└Past: ", Grouped(past)},
      {"□Random", ""},
      {"　└Range(&Rnd = int;): ", StringLib::StrInt(rndMax)},
      {"□Scenario Manager", ""},
      {"　□Active Scenario", ""},
      {"　　├File : ", SNA.CurPtr.File()},
      {"　　︱└Incl. ", StringLib::StrInt(int64_t(bank.Anc.size())) + " Ancor(s)"},
      {"　　└Ancor: ", AnchorOf(SNA.CurPtr.Anc)},
      {"　□File Info.", ""},
      {"　　├Ptr   : ", Hex8(bank.GetDatPtr(tLine)) + " (" + Hex8(tLine) + ")"},
      {"　　├sPtr  : ", Hex8(sPtr)},
      {"　　└Length: ", Hex8(int64_t(bank.Dat.Size())) + " (" + KiloBytes(bank.Dat.Size()) +
                            "Kバイト)"},
      {"　□ClickJmp", ""},
      {"　　└File: ", SNA.ClkJmpTo + (SNA.ClkJmpEnabled ? " (Active)" : "")},
  };
  std::string text;
  for (const auto& [label, value] : lines) {
    text += label;
    text += value;
    text += kLineEnd;
  }
  return text;
}
