// A choice none of whose items holds: every line or button written under a condition that
// is false where the game stands. The game goes on past the choice to the next page, in the
// development run and in the packaged game alike, for a line choice and a button choice,
// instead of waiting for a choice it cannot offer.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TwoFormStart.h"
#include "files/MemoryMgr.h"
#include "player/PresentStatus.h"
#include "support/ButtonSheet.h"
#include "vm/VirtualMachine.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace emptychoicetest {

// Each choice counts once it is passed; the first stop is the page after both.
constexpr std::string_view kStart =
    "VlkrUTF8\n"
    "%f = 0\n"
    "?%f == 1 : *selectline = 行く : *jmp = @g\n"
    "?%f == 2 : *selectline = 帰る : *jmp = @g\n"
    "*sell.draw\n"
    "%lines = %lines + 1\n"
    "@g\n"
    "?%f == 1 : *selectbutton.set = button: *jmp = @h\n"
    "*b.draw = 1, 30\n"
    "%buttons = %buttons + 1\n"
    "@h\n"
    "%arrived = 1\n"
    "着いた。\n";

// Where the game stands once it has reached the page after the choices, each display before it
// (the message windows leaving before the buttons) ended as the main window would end it; or
// where it waits at a choice.
struct Stop {
  int32_t lines = -1;
  int32_t buttons = -1;
  int32_t status = -1;
};

class EmptyChoiceTest : public driver::TwoFormStart {
 protected:
  void SetUp() override {
    TwoFormStart::SetUp();
    Write("setting.txt", std::string(kGameSetting) +
                             "*define.startscenario = start\n*menu.titlescenario = start\n");
    Write("start.txt", kStart);
    // The sheet a button would be made of (the game names its pictures with their extension,
    // here none); packaging takes every picture the scenario names.
    Write("button", testsupport::ButtonSheetPng(100, 40));
  }

  Look Into(Stop& stop) {
    return [this, &stop](VirtualMachine& machine, MemoryMgr&) {
      for (int display = 0; display < 4 && Int(machine, "%arrived") != 1 &&
                            !AtAChoice(window.Status);
           ++display) {
        window.Status = PresentStatus::Idle;
        machine.Main();
      }
      stop.lines = Int(machine, "%lines");
      stop.buttons = Int(machine, "%buttons");
      stop.status = window.Status;
    };
  }

  static bool AtAChoice(int32_t status) {
    return status == PresentStatus::Choice || status == PresentStatus::ChoiceAppearing;
  }

  static int32_t Int(VirtualMachine& machine, std::string_view name) {
    const int32_t at = machine.cV.vIndex(name, false);
    return at < 0 || size_t(at) >= machine.cV.vInt.size() ? -1 : machine.cV.vInt[size_t(at)];
  }

  void ExpectPassed(const Stop& stop, std::string_view form) {
    EXPECT_EQ(stop.lines, 1) << form << ": the line choice was passed once";
    EXPECT_EQ(stop.buttons, 1) << form << ": the button choice was passed once";
    EXPECT_FALSE(AtAChoice(stop.status)) << form;
  }
};

TEST_F(EmptyChoiceTest, BothFormsGoOnPastChoicesWithoutItems) {
  Stop developed;
  EXPECT_EQ(StartDevelopment(Into(developed)), std::vector<std::string>{});
  ExpectPassed(developed, "development");
  Stop packaged;
  EXPECT_EQ(StartPackaged(Into(packaged)), std::vector<std::string>{});
  ExpectPassed(packaged, "packaged");
}

}  // namespace emptychoicetest
}  // namespace
