// The save instructions: saving into and loading from named slots, the load preview and its
// system values, and the save settings.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "player/PresentStatus.h"
#include "support/HeaderLine.h"
#include "support/SaveSupport.h"
#include "support/SavingGame.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"
#include "vm/Opcodes.h"

namespace {

using namespace Opcodes;
using asmb::Expr;
using asmb::Int;
using asmb::System;
using asmb::Text;
using platform::FolderItem;
using testsupport::SaveImage;

class VirtualMachineSaveTest : public testsupport::SavingGame {
 protected:
  void SetUp() override {
    SavingGame::SetUp();
    files.IsVKD = true;
  }

  std::string Header() const { return testsupport::HeaderLine("Lsav0280", *ram.GLBL); }
  FolderItem Slot(const std::string& name) const {
    return FolderItem(dir.Path() / "save" / (name + ".sav"));
  }
  // The system value's reading: integers through register A, texts through register S.
  std::string Value(uint16_t code, bool text) {
    asmb::Program p;
    p.Rec(text ? kEvalS : kEvalA, Expr(System(code))).Rec(kHalt);
    Run(p);
    return text ? vm.xS : std::to_string(vm.xA);
  }
  void Preview(const std::string& slot) {
    asmb::Program p;
    p.Rec(kLoadBuffer, Expr(Text(slot))).Rec(kHalt);
    Run(p);
  }
};

TEST_F(VirtualMachineSaveTest, TheSettingsTakeTheirValues) {
  asmb::Program p;
  p.Rec(kSaveComment, Expr(Text("第二章")))
      .Rec(kSaveCommentLength, Expr(Int(12)))
      .Rec(kSaveCommentAuto, Expr(Int(1)))
      .Rec(kLoadBufferDateFormat, Expr(Text("Y/m/d")))
      .Rec(kLoadBufferKanjiDate, Expr(Int(1)))
      .Rec(kThumbWithMessage, Expr(Int(1)))
      .Rec(kThumbWidth, Expr(Int(80)))
      .Rec(kThumbHeight, Expr(Int(-1)))
      .Rec(kHalt);
  Run(p);
  EXPECT_TRUE(errors.empty());
  const PrSaveSetting& set = *ram.SaveSet;
  EXPECT_EQ(ram.SAVE->ComSave, "第二章");
  EXPECT_EQ(set.TxtAutoLen, 12);
  EXPECT_TRUE(set.TxtAuto);
  EXPECT_EQ(set.DateFormat, "Y/m/d");
  EXPECT_TRUE(set.DateIsCJK);
  EXPECT_TRUE(set.ThumbMes);
  EXPECT_EQ(set.ThumbW, 80);
  EXPECT_EQ(set.ThumbH, -1) << "stored as decoded";
}

TEST_F(VirtualMachineSaveTest, ASlotSavedIsLoadedBack) {
  asmb::Program save;
  save.Anchor("main.txt@").Rec(kAnchor, Expr(Text("main.txt@")));  // 0: the resume point
  SetX(save, x, 4);                                                   // 1-3
  save.Rec(kSaveComment, Expr(Text("森へ"))).Rec(kSaveLocal, Expr(Text("slot1"))).Rec(kHalt);
  Run(save);
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_TRUE(Slot("slot1").Exists()) << "the save folder is made for it";
  EXPECT_EQ(ram.SAVE->sFile.Path(), Slot("slot1").Path());

  vm.cV.vInt[size_t(x)] = 9;
  ram.SAVE->ComSave = "";
  asmb::Program load;
  load.Rec(kNop).Rec(kLoadLocal, Expr(Text("slot1")));
  SetX(load, x, 1);
  load.Rec(kHalt);
  Run(load);
  EXPECT_EQ(vm.tLine, 1) << "stopped at the load instruction";
  EXPECT_EQ(vm.cV.vInt[size_t(x)], 9);
  EXPECT_EQ(window.Status, PresentStatus::LeaveForLoad);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"EraseUpperLayers", "mDrawStart 702 8 0x0"}));
  // The end of the load transition restores the game.
  EXPECT_EQ(ram.SAVE->LoadBufToMem(true), "");
  EXPECT_EQ(vm.tLine, 0);
  EXPECT_EQ(vm.cV.vInt[size_t(x)], 4);
  EXPECT_EQ(ram.SAVE->ComSave, "森へ");
}

// The game's own load screen loads through the scenario: a slot saved with another shape of
// the scenario up to its point is refused with a caution before anything is left, and the
// screen's scenario goes on.
TEST_F(VirtualMachineSaveTest, ASlotOfAnotherShapeOfTheScenarioIsRefusedAndTheScreenGoesOn) {
  // The machine's own section, which holds the point, its file and digest.
  ram.SAVE->Sections[SaveSection::kMachine] = SaveSection::Defaults()[SaveSection::kMachine];
  asmb::Program save;
  save.Anchor("main.txt@").Rec(kNop).Rec(kAnchor, Expr(Text("main.txt@")));  // 1: the point
  save.Rec(kSaveLocal, Expr(Text("slot1"))).Rec(kHalt);
  Run(save);
  ASSERT_TRUE(errors.empty()) << errors[0];
  asmb::Program screen;
  screen.Anchor("main.txt@").Rec(kLoadLocal, Expr(Text("slot1")));
  SetX(screen, x, 5);
  screen.Rec(kHalt);
  Run(screen);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(vm.cV.vInt[size_t(x)], 5) << "the screen goes on";
  EXPECT_NE(window.Status, PresentStatus::LeaveForLoad);
  EXPECT_EQ(cautions, std::vector<std::string>{
                          "ファイル slot1.sav はシナリオが変わったため、ロードできません"});
}

TEST_F(VirtualMachineSaveTest, OnAScreenTheBodyCapturedOnEntryIsSaved) {
  ram.SAVE->ComSave = "入る前";
  ASSERT_EQ(ram.SAVE->SaveMemToBuf(), "");
  const std::string captured = ram.SAVE->BufSave;
  ram.SAVE->BufTemp = captured;
  ram.SAVE->ComSave = "画面の中";
  asmb::Program p;
  p.Rec(kSaveLocal, Expr(Text("slot2"))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(testsupport::ReadFile(Slot("slot2").Path()), Header() + captured);
}

TEST_F(VirtualMachineSaveTest, ASlotThatCannotBeUsedIsACautionAndTheScenarioGoesOn) {
  dir.Write("save/locked.sav", "keep");
  chmod((dir.Path() / "save" / "locked.sav").c_str(), 0444);
  asmb::Program p;
  p.Rec(kLoadLocal, Expr(Text("none")))
      .Rec(kLoadLocal, Expr(Text("../up")))
      .Rec(kSaveLocal, Expr(Text("locked")))
      .Rec(kSaveLocal, Expr(Text("a/b")));
  SetX(p, x, 3);
  p.Rec(kHalt);
  Run(p);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(vm.cV.vInt[size_t(x)], 3);
  EXPECT_EQ(cautions, (std::vector<std::string>{
                          "ファイル none.sav はセーブファイルではないため、ロードできません",
                          "ファイル  はファイルにアクセスできないため、ロードできません",
                          "書込不可", "アクセスできません"}));
  EXPECT_FALSE(FolderItem(dir.Path() / "up.sav").Exists());
}

TEST_F(VirtualMachineSaveTest, ThePreviewAnswersTheLoadBufferValues) {
  SaveImage image = testsupport::CommentedImage();
  dir.Write("save/s.sav", Header() + image.Bytes());
  Preview("s");
  ASSERT_TRUE(errors.empty());
  EXPECT_EQ(Value(0x1190, false), "1");
  EXPECT_EQ(Value(0x1191, false), "0");
  EXPECT_EQ(Value(0x1890, true), "森の奥");
  EXPECT_EQ(Value(0x1891, true), "2006年11月03日　14時05分09秒");
  EXPECT_EQ(Value(0x1892, true), "2006年11月03日");
  EXPECT_EQ(Value(0x1893, true), "14時05分09秒");
  EXPECT_EQ(Value(0x1190, true), "1") << "an integer value read as text gives its digits";
  ram.SaveSet->DateIsCJK = true;
  ram.SaveSet->DateFormat = "Y年";
  EXPECT_EQ(Value(0x1891, true), "二〇〇六年");
  EXPECT_EQ(Value(0x1893, true), "一四時〇五分〇九秒");

  ram.SAVE->sFile = Slot("s");
  Preview("s");
  EXPECT_EQ(Value(0x1191, false), "1");

  Preview("missing");
  EXPECT_EQ(Value(0x1190, false), "0");
  EXPECT_EQ(Value(0x1191, false), "0");
  EXPECT_EQ(Value(0x1890, true), "");
  EXPECT_EQ(Value(0x1891, true), "");
  EXPECT_TRUE(cautions.empty());
}

TEST_F(VirtualMachineSaveTest, APreviewOfAFileThatIsNoSaveGoesOnCleared) {
  SaveImage image;
  dir.Write("save/good.sav", Header() + image.Bytes());
  dir.Write("save/bad.sav", "short");
  Preview("good");
  Preview("bad");
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Value(0x1190, false), "0");
  EXPECT_EQ(cautions, std::vector<std::string>{
                          "ファイル bad.sav はセーブファイルではないため、ロードできません"});
}

TEST_F(VirtualMachineSaveTest, AThumbnailWithoutLengthEndsTheRun) {
  SaveImage image;
  image.thumbLength = 0;
  dir.Write("save/t.sav", Header() + image.Bytes());
  Preview("t");
  EXPECT_EQ(errors, std::vector<std::string>{"サムネイルの読み込みに失敗しました"});
}

}  // namespace
