/*
 * Collects facts about the machine from uname, a few "key: value" text files and Qt. Each source
 * may fail on its own: its fact then stays empty or absent, and the rest are still read.
 */
#include "platform/SystemFacts.h"

#include <sys/utsname.h>

#include <QtGlobal>
#include <QVersionNumber>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// The value after "key" and a separator (":" or "=") on the first line that starts with it.
std::string SystemFactValue(const std::string& path, const std::string& key) {
  // A file that cannot be opened yields no lines, so the result is "" as for a missing key.
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind(key, 0) != 0) continue;
    // The search starts behind the key, which skips the tabs that pad it: "cpu MHz\t\t: 2400.000"
    // gives "2400.000".
    const size_t sep = line.find_first_of(":=", key.size());
    if (sep == std::string::npos) continue;
    std::string value = line.substr(sep + 1);
    const size_t first = value.find_first_not_of(" \t\"");
    const size_t last = value.find_last_not_of(" \t\"");
    return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
  }
  return std::string();
}

int32_t PackedQtVersion(const char* text) {
  const QVersionNumber v = QVersionNumber::fromString(QString::fromLatin1(text));
  // For example, "6.5.3" becomes 6 x 65536 + 5 x 256 + 3 = 394499.
  return v.majorVersion() * 65536 + v.minorVersion() * 256 + v.microVersion();
}

}  // namespace

SystemFacts ReadSystemFacts() {
  SystemFacts facts;
  utsname name{};
  if (uname(&name) == 0) {
    facts.systemKnown = true;
    facts.kernel = std::string(name.sysname) + " " + name.release;
  }
  facts.systemName = SystemFactValue("/etc/os-release", "PRETTY_NAME");
  facts.cpuModel = SystemFactValue("/proc/cpuinfo", "model name");
  const std::string mhz = SystemFactValue("/proc/cpuinfo", "cpu MHz");
  if (!mhz.empty()) facts.answers["pclk"] = int64_t(std::strtod(mhz.c_str(), nullptr) * 1e6);
  const std::string memory = SystemFactValue("/proc/meminfo", "MemTotal");
  // strtoll stops at the unit, so "16384 kB" gives 16384 x 1024 = 16777216 bytes.
  if (!memory.empty()) facts.answers["ram "] = std::strtoll(memory.c_str(), nullptr, 10) * 1024;  // kB
  facts.media.push_back(
      {"Qt", PackedQtVersion(QT_VERSION_STR), PackedQtVersion(qVersion()), qVersion()});
  return facts;
}

}  // namespace platform
