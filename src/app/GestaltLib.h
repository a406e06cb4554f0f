#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SystemFacts.h"

// What the computer tells about itself: the start-up check of the system and the media
// libraries, and the plain-text system report that F12 shows. The answers come from the
// platform by four-character selectors, as the report's lines are keyed.
namespace GestaltLib {

// Set once by InitGestaltLib.
inline bool SysNoQT = true;  // the media libraries cannot be used
inline int32_t Sysv = 0;     // SysMaj x 256 + SysMin x 16 + SysBld
inline int32_t SysMaj = 0;
inline int32_t SysMin = 0;
inline int32_t SysBld = 0;

// Where the facts come from; tests put their own here.
inline std::function<platform::SystemFacts()> ReadFacts = platform::ReadSystemFacts;

// The start-up check: "" or the caution that the system could not be read. The media
// libraries found at run time being older than those the program was built with leaves
// SysNoQT set, and start-up then refuses.
std::string InitGestaltLib();
bool TargetOS9();
bool TargetOSX();
bool TargetJaguar();
bool TargetPanther();
bool TargetTiger();
bool TargetWin2k();
bool TargetWinXP();

// Version texts of a 32-bit answer taken as four bytes, most significant first, each part in
// hexadecimal: the third byte, the fourth's high and low halves ("10.4.9"); all four bytes.
std::string fVersShort(int64_t value);
std::string fVersLong(int64_t value);
// The processor's name for a processor-type answer; "Unknown" for an unknown code.
std::string fCPUMac(int64_t code);
// The system's name by Sysv.
std::string fMacOS();
// The program part of the report, seven lines.
std::string gVlkr();
// The whole report from these facts (by default, freshly read ones).
std::string GestaltMacProf(const platform::SystemFacts& facts);
std::string GestaltMacProf();

}  // namespace GestaltLib
