// A line choice from the scenario text to the chosen branch: the compiler writes the items,
// the choice and its cases, the machine builds the lines in the body window, yields, and runs
// only the chosen item's action once the main window has left its ID for the cases.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace choiceruntest {

class ChoiceRunTest : public driver::GameFolderFixture {
 protected:
  void SetUp() override {
    GameFolderFixture::SetUp();
    dev.InstallJumpCompiler(vm, events);
    ASSERT_EQ(screen.Init(640, 480), "");
    // The body window's frame, which the lines are placed in.
    ObjTxtLayer& body = screen.LT[0];
    TextRenderingLib::CSSInitialize(body.CSS);
    body.Frame.pRaw = platform::Picture::Create(600, 160, platform::Color{});
    body.Left = 20;
    body.Top = 300;
  }

  int32_t Int(std::string_view name) { return vm.cV.vInt.at(size_t(vm.cV.vIndex(name, false))); }
};

TEST_F(ChoiceRunTest, TheChosenLinesActionRunsAndTheGameGoesOnAfterTheChoice) {
  Write("choice.txt",
        "VlkrUTF8\n"
        "*selectopacity = 1, 2, 3, 4\n"
        "*selectline.set = 北へ : %a = 1\n"
        "*selectline.set = 南へ : %a = 2\n"
        "*sell.enabled = 0\n"
        "*sell.font-size = 30\n"
        "*selectline.set = 西へ : %a = 3\n"
        "*sell.draw\n"
        "%after = %a * 10\n");
  for (int32_t chosen : {0, 2}) {
    NewRun();
    vm.cV.vInt.assign(vm.cV.vInt.size(), 0);
    ASSERT_EQ(vm.Jump("choice.txt"), "");
    vm.Main();
    ASSERT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(window.Status, PresentStatus::Choice);
    ASSERT_EQ(controls.SelB.size(), 3u);
    EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&controls.SelB[0].tSeq), "北へ");
    EXPECT_TRUE(controls.SelB[0].Ena);
    EXPECT_FALSE(controls.SelB[1].Ena);
    EXPECT_EQ(controls.SelB[1].tCSS.fSize, 30);
    EXPECT_EQ(controls.SelB[2].ID, 2);
    EXPECT_EQ(ram.SCRN->SelOpacity, (std::array<int32_t, 4>{1, 2, 3, 4}));

    controls.SelBIndex = controls.SelB[size_t(chosen)].ID;
    controls.SelbDeleteAll();
    vm.Main();
    EXPECT_EQ(Int("%a"), chosen + 1);
    EXPECT_EQ(Int("%after"), (chosen + 1) * 10);
    // The scenario has nothing after its last line.
    EXPECT_EQ(errors, std::vector<std::string>{"テキストファイルの終端に達しました(VM:Main)"});
  }
}

}  // namespace choiceruntest
}  // namespace
