/*
 * Reads the system's facts through ReadFacts, once for the start-up check and again for a report
 * made without given facts. The check compares the media libraries' versions and splits the "sysv"
 * answer into the shared version fields, which the Target functions and fMacOS then test. The
 * report is put together from text sections, and an answer or text that the system does not give
 * leaves out its line rather than showing an empty one. The check has to run before the report for
 * the target line to name a Mac system.
 */
#include "app/GestaltLib.h"

#include <cstdio>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/SaveFolder.h"
#include "lib/StringLib.h"

namespace GestaltLib {

namespace {

constexpr std::string_view kGestaltLineEnd = "\n";

// The cast makes a negative value print as its 64-bit two's complement, at most 16 digits, which
// the buffer holds with its end mark.
std::string Hex(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

// value / divisor with two decimals.
std::string TwoDecimals(int64_t value, double divisor) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", double(value) / divisor);
  return text;
}

// Keeps a missing answer apart from an answer of 0, which still gets its line.
std::optional<int64_t> Answer(const platform::SystemFacts& facts, const std::string& selector) {
  const auto found = facts.answers.find(selector);
  if (found == facts.answers.end()) return std::nullopt;
  return found->second;
}

std::string Line(std::string_view text) { return std::string(text) + std::string(kGestaltLineEnd); }

std::string PathOf(const platform::FolderItem& item) { return item ? item.AbsolutePath() : ""; }

std::string OsLines(const platform::SystemFacts& facts) {
  std::string out = Line("#### OS Info ####");
  if (auto v = Answer(facts, "sysv")) out += Line("Mac OS: " + fVersShort(*v));
  if (auto v = Answer(facts, "sysu")) out += Line("System Update: " + fVersLong(*v));
  if (auto v = Answer(facts, "cbon")) out += Line("Carbon API: " + fVersShort(*v));
  if (auto v = Answer(facts, "qtim")) {
    // The upper 16 bits are read as a short version and the lower 16 are added in hexadecimal:
    // 0x07168000 gives "7.1.6.8000".
    out += Line("QuickTime: " + fVersShort(*v / 65536) + "." + Hex(*v % 65536));
  }
  if (auto v = Answer(facts, "qd  ")) out += Line("QuickDraw: " + fVersShort(*v));
  if (auto v = Answer(facts, "qdtx")) out += Line("QuickDrawText: " + fVersShort(*v));
  if (!facts.systemName.empty()) out += Line("System: " + facts.systemName);
  if (!facts.kernel.empty()) out += Line("Kernel: " + facts.kernel);
  for (const platform::SystemFacts::MediaLibrary& media : facts.media) {
    out += Line(media.name + ": " + media.runtimeText);
  }
  return out;
}

std::string HardwareLines(const platform::SystemFacts& facts) {
  std::string out = Line("") + Line("#### Hardware ####");
  if (auto v = Answer(facts, "mach")) out += Line("Machine ID: " + std::to_string(*v));
  if (auto v = Answer(facts, "cput")) out += Line("CPU ID: " + fCPUMac(*v) + " (" + Hex(*v) + ")");
  if (!facts.cpuModel.empty()) out += Line("CPU: " + facts.cpuModel);
  if (auto v = Answer(facts, "pclk")) out += Line("CPU Clock: " + TwoDecimals(*v, 1e6) + "MHz");
  if (auto v = Answer(facts, "bclk")) out += Line("I/O bus Clock: " + TwoDecimals(*v, 1e6) + "MHz");
  // Bytes to units of 1024 x 1024: 536870912 gives "512.00MB".
  if (auto v = Answer(facts, "ram ")) out += Line("Physical RAM: " + TwoDecimals(*v, 1048576) + "MB");
  if (auto v = Answer(facts, "kbd ")) out += Line("Keyboard: " + std::to_string(*v));
  return out;
}

// Each manager is tested first, so the report can also be made while they do not exist; their
// paths are then blank.
std::string FileLines() {
  std::string out = Line("") + Line("#### File ####");
  out += Line("Root:" + PathOf(App::Root));
  out += Line("arc.vkd:" + (Globals::DSK ? PathOf(Globals::DSK->rArc) : std::string()));
  const SaveFolder* saves = Globals::RAM ? Globals::RAM->SaveFold.get() : nullptr;
  out += Line("save: " + (saves ? PathOf(saves->Root()) : std::string()));
  out += Line("temp: " + PathOf(FileMgr::PlaceTmpTrialCopy()));
  return out;
}

}  // namespace

std::string InitGestaltLib() {
  // Set before the facts are read, so that an exception from ReadFacts leaves the media libraries
  // marked unusable.
  SysNoQT = true;
  const platform::SystemFacts facts = ReadFacts();
  bool mediaOk = true;
  for (const platform::SystemFacts::MediaLibrary& media : facts.media) {
    // One library older at run time than at build time is enough to fail the check; an empty list
    // passes.
    if (media.runtime < media.built) mediaOk = false;
  }
  SysNoQT = !mediaOk;
  if (auto v = Answer(facts, "sysv")) {
    // For 0x1049 the parts are 16, 4 and 9, and Sysv becomes 0x1049 again; bits above the lower 16
    // are dropped.
    SysMaj = int32_t((*v >> 8) & 0xFF);
    SysMin = int32_t((*v >> 4) & 0xF);
    SysBld = int32_t(*v & 0xF);
    Sysv = SysMaj * 256 + SysMin * 16 + SysBld;
    return "";
  }
  if (facts.systemKnown) return "";
  return "このコンピュータの情報取得に失敗しました。正しく動作しない可能性があります";
}

// Also true while Sysv is 0, the value without a "sysv" answer, so gVlkr tests for 0 before it
// asks fMacOS.
bool TargetOS9() { return Sysv < 0x1000; }
bool TargetOSX() { return Sysv >= 0x1000; }
// The last hexadecimal digit is the build, so each of these ranges takes in all 16 builds of one
// minor version.
bool TargetJaguar() { return Sysv >= 0x1020 && Sysv <= 0x102F; }
bool TargetPanther() { return Sysv >= 0x1030 && Sysv <= 0x103F; }
bool TargetTiger() { return Sysv >= 0x1040 && Sysv <= 0x104F; }
bool TargetWin2k() { return false; }
bool TargetWinXP() { return false; }

// Hexadecimal digits are printed as they stand because the version is coded in them: the byte 0x10
// must read "10", not "16".
std::string fVersShort(int64_t value) {
  const auto v = uint32_t(value);
  return Hex((v >> 8) & 0xFF) + "." + Hex((v >> 4) & 0xF) + "." + Hex(v & 0xF);
}

std::string fVersLong(int64_t value) {
  const auto v = uint32_t(value);
  return Hex(v >> 24) + "." + Hex((v >> 16) & 0xFF) + "." + Hex((v >> 8) & 0xFF) + "." +
         Hex(v & 0xFF);
}

// The names that begin with a space give "PowerPC G4" for 0x10C, while the numbers join directly,
// as in "PowerPC750" for 0x108.
std::string fCPUMac(int64_t code) {
  static const std::map<int64_t, std::string_view> models = {
      {0x101, "601"},  {0x103, "603"},   {0x104, "604"},    {0x106, "603e"},
      {0x107, "603ev"}, {0x108, "750"},  {0x109, "604e"},   {0x10A, "604ev"},
      {0x10C, " G4"},  {0x110, " G4-7450"},
  };
  const auto found = models.find(code);
  return found == models.end() ? "Unknown" : "PowerPC" + std::string(found->second);
}

std::string fMacOS() {
  if (TargetOS9()) return "8/9";
  if (TargetJaguar()) return "X 10.2";
  if (TargetPanther()) return "X 10.3";
  if (TargetTiger()) return "X 10.4";
  return "X 10.0/10.1";
}

std::string gVlkr() {
  const AppVers& v = App::Vers;
  const auto f = [](int32_t n) { return StringLib::FormatVers(n); };
  std::string out = Line("#### Velkor ####");
  out += Line("Version: " + f(v.Appl));
  out += Line("Save File : " + f(v.SavC));
  out += Line("Vlkr.ini : " + f(v.IniC));
  out += Line("src.vkd : " + f(v.SrcC) + " (Accept " + f(v.SrcL) + "-" + f(v.SrcC) + ")");
  out += Line("arc.vkd : " + f(v.ArcC) + " (Accept " + f(v.ArcL) + "-" + f(v.ArcC) + ")");
  // A system that answers no Mac system version is the Linux one this program runs on.
  out += Line("Operation Target: " + (Sysv != 0 ? "MacOS " + fMacOS() : std::string("Linux")));
  return out;
}

// The target line in the program part follows Sysv as the start-up check left it, not the "sysv"
// answer in `facts`.
std::string GestaltMacProf(const platform::SystemFacts& facts) {
  return gVlkr() + Line("") + OsLines(facts) + HardwareLines(facts) + FileLines();
}

std::string GestaltMacProf() { return GestaltMacProf(ReadFacts()); }

}  // namespace GestaltLib
