/*
 * Ties each target's name to its entry point, for lookup by name.
 */
#include "FuzzTargets.h"

#include <array>

namespace fuzz {

std::span<const Target> Targets() {
  // Static because the returned span only points into it.
  static constexpr std::array<Target, 5> kTargets = {{
      {"pack", FuzzPack},
      {"save", FuzzSave},
      {"ini", FuzzIni},
      {"scenario", FuzzScenario},
      {"run", FuzzRun},
  }};
  return kTargets;
}

}  // namespace fuzz
