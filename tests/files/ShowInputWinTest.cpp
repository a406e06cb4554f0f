/*
 * Drives ShowInputWin through a scripted dialog and checks the answer left in Inputed, and that
 * the main window's running flag is off during the wait and on again afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Globals.h"
#include "files/PrVMSetting.h"
#include "support/ModalDriver.h"
#include "support/TimerWindow.h"

namespace {

using platform::DialogWindow;

class ShowInputWin : public testing::Test {
 protected:
  void SetUp() override { Globals::WND = &main; }
  // The global must not keep pointing at main, which is destroyed with the fixture.
  void TearDown() override { Globals::WND = nullptr; }

  testsupport::TimerWindow main;
};

TEST_F(ShowInputWin, KeepsTheTrimmedAnswerCutToMaxLenCharacters) {
  struct Case {
    // Counts characters, not UTF-8 bytes: with 2, the four-byte 𠮷 and 野 both stay. Zero or a
    // negative value means no cut.
    int32_t maxLen;
    std::string defaultText;
    std::optional<std::string> typed;  // none: the default is accepted as it stands
    std::string stored;
  };
  const Case cases[] = {
      {4, "", "あいうえお", "あいうえ"},
      {4, "  あいうえお  ", std::nullopt, "あいうえ"},  // trimmed before the cut
      {2, "\t𠮷野家\n", std::nullopt, "𠮷野"},
      {4, "名無し", "   ", ""},
      {0, "", std::nullopt, ""},
      {0, "　 長い名前でも切らない 　", std::nullopt, "長い名前でも切らない"},
      {-1, " abcdefgh ", std::nullopt, "abcdefgh"},
      {8, "名 前", std::nullopt, "名 前"},  // only the ends are trimmed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxLen) + " [" + c.defaultText + "]");
    // Starts true, so only the reading taken inside the dialog can make it false.
    bool runningDuringWait = true;
    testsupport::ModalDriver driver({[&](DialogWindow& w) {
      runningDuringWait = main.running;
      EXPECT_EQ(w.StaticText(), "名前は？");
      if (c.typed) w.TypeText(*c.typed);
      w.PressButton(0);
    }});
    PrVMSetting settings;
    // A stale answer shows that an empty result really overwrites it.
    settings.Inputed = "前の答え";
    settings.ShowInputWin("名前は？", c.maxLen, c.defaultText);
    EXPECT_EQ(driver.Shown(), 1u);
    EXPECT_EQ(settings.Inputed, c.stored);
    EXPECT_FALSE(runningDuringWait);
    EXPECT_TRUE(main.running);
  }
}

}  // namespace
