// The numbers a scenario gives the shake, the flashes, the message window's effects and the
// name's place, written at the edges of what a save keeps and past them: in the development
// run and in the packaged game alike, the start file's lines leave each within its bounds,
// and the machine's save of that play loads back the same numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TwoFormStart.h"
#include "files/MemoryMgr.h"
#include "lib/StringLib.h"
#include "vm/VirtualMachine.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace scenarionumberstest {

// The numbers as the play holds them: shake, flashes, the four effect numbers and times, the
// name mode.
using Numbers = std::array<int32_t, 7>;

Numbers Held(const MemoryMgr& settings) {
  const std::array<int32_t, 4>& effects = settings.TEXT->MesEfx;
  return {settings.SCRN->SFXShake, settings.SCRN->SFXFlash, effects[0], effects[1],
          effects[2],              effects[3],              settings.TEXT->HeadMode};
}

// What the lines below give for `v`: the greatest shake is 4096, the most flashes 64, the
// message window's numbers 65535, and nothing is negative.
Numbers Bounded(int64_t v) {
  const auto within = [v](int64_t high) { return int32_t(std::clamp<int64_t>(v, 0, high)); };
  const int32_t word = within(65535);
  return {within(4096), within(64), word, word, word, word, word};
}

std::string Lines(int64_t v) {
  const std::string n = StringLib::StrInt(int32_t(v));
  return "VlkrUTF8\n*shake.size = " + n + "\n*flash.size = " + n + "\n*mes.showeffect = " + n +
         ", " + n + "\n*mes.hideeffect = " + n + ", " + n + "\n*mes.autonamemode = " + n +
         "\n一行目。\n";
}

class ScenarioNumbersTest : public driver::TwoFormStart,
                            public testing::WithParamInterface<int64_t> {
 protected:
  // The numbers at the first page, and those a load of the machine's save made there gives.
  Look PlayedAndLoaded(Numbers& played, Numbers& loaded) {
    return [&played, &loaded](VirtualMachine& machine, MemoryMgr& settings) {
      played = Held(settings);
      std::string section;
      ASSERT_EQ(machine.SaveEncode(section), "");
      *settings.SCRN = PrScreen();
      *settings.TEXT = PrText();
      ASSERT_EQ(machine.SaveDecode(section), "");
      loaded = Held(settings);
    };
  }
};

TEST_P(ScenarioNumbersTest, EachFormPlaysAndLoadsTheNumbersWithinTheirBounds) {
  const int64_t v = GetParam();
  Write("setting.txt", std::string(kGameSetting) +
                           "*define.startscenario = start\n*menu.titlescenario = start\n");
  Write("start.txt", Lines(v));
  Numbers played{}, loaded{};
  EXPECT_EQ(StartDevelopment(PlayedAndLoaded(played, loaded)), std::vector<std::string>{});
  EXPECT_EQ(played, Bounded(v)) << "development";
  EXPECT_EQ(loaded, played) << "development";
  played = loaded = Numbers{};
  EXPECT_EQ(StartPackaged(PlayedAndLoaded(played, loaded)), std::vector<std::string>{});
  EXPECT_EQ(played, Bounded(v)) << "packaged";
  EXPECT_EQ(loaded, played) << "packaged";
}

INSTANTIATE_TEST_SUITE_P(EdgesAndPast, ScenarioNumbersTest,
                         testing::Values(int64_t{INT32_MIN}, -3, -1, 0, 1, 64, 65, 4096, 4097,
                                         65535, 65536, 65537, int64_t{INT32_MAX}));

}  // namespace scenarionumberstest
}  // namespace
