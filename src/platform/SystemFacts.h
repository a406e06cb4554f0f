#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// What the running system tells about itself, for the system check and the system report.
struct SystemFacts {
  // A media library the program plays through: its version at build time and the one found
  // at run time, each as major x 65536 + minor x 256 + patch.
  struct MediaLibrary {
    std::string name;
    int32_t built = 0;
    int32_t runtime = 0;
    std::string runtimeText;
  };

  bool systemKnown = false;  // the kernel answered
  std::string systemName;    // the distribution's name, "" when unknown
  std::string kernel;        // "Linux 6.1.0-..."
  std::string cpuModel;      // "" when unknown
  // Numeric answers by four-character selector: "pclk" the processor clock in hertz, "ram "
  // the physical memory in bytes; a selector without an answer is missing.
  std::map<std::string, int64_t> answers;
  std::vector<MediaLibrary> media;
};

// Reads uname, /etc/os-release, /proc/cpuinfo, /proc/meminfo and the media libraries'
// versions.
SystemFacts ReadSystemFacts();

}  // namespace platform
