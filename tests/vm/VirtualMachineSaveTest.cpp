// The save instructions: saving into and loading from named slots, the load preview and its
// system values, and the save settings.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>


#include "player/PresentStatus.h"
#include "screen/TextPen.h"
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

// The random range and the message comment's length come back from a save as the scenario set
// them, past the 16 bits the machine's fixed fields hold too: after the game's own slot is
// loaded, and after a save file the player loads, draws reach above 65,535 again.
TEST_F(VirtualMachineSaveTest, TheRandomRangeAndCommentLengthComeBackWhole) {
  ram.SAVE->Sections[SaveSection::kMachine] = SaveSection::Defaults()[SaveSection::kMachine];
  asmb::Program game;
  game.Anchor("main.txt@").Rec(kAnchor, Expr(Text("main.txt@")));  // 0: the resume point
  game.Rec(kRandomRange, Expr(Int(100000))).Rec(kSaveCommentLength, Expr(Int(70000)));
  asmb::Program withSlot = game;
  withSlot.Rec(kSaveLocal, Expr(Text("slot1"))).Rec(kHalt);
  const FolderItem file(dir.Path() / "player.sav");
  const struct {
    const char* how;
    std::function<void()> save;
    asmb::Program load;
  } ways[] = {
      {"*savelocal and *loadlocal", [&] { Run(withSlot); },
       asmb::Program().Anchor("main.txt@").Rec(kAnchor, Expr(Text("main.txt@")))
           .Rec(kLoadLocal, Expr(Text("slot1")))},
      {"a file the player loads",
       [&] {
         Run(asmb::Program(game).Rec(kHalt));
         ASSERT_EQ(ram.SAVE->SaveMemToBuf(), "");
         ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
         ASSERT_TRUE(ram.MENU->mLoadEntry(file));
       },
       {}},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    way.save();
    ASSERT_TRUE(errors.empty()) << errors[0];
    ram.VMAC->RndMax = 5;
    ram.SaveSet->TxtAutoLen = 3;
    if (way.load.Count() > 0) Run(asmb::Program(way.load).Rec(kHalt));
    ASSERT_EQ(window.Status, PresentStatus::LeaveForLoad);
    ASSERT_EQ(ram.SAVE->LoadBufToMem(true), "");
    EXPECT_EQ(ram.VMAC->RndMax, 100000);
    EXPECT_EQ(ram.SaveSet->TxtAutoLen, 70000);
    constexpr uint16_t kRandomValue = 0x4800;  // &rnd
    int32_t highest = 0;
    for (int draw = 0; draw < 60; ++draw) {
      highest = std::max(highest, std::stoi(Value(kRandomValue, false)));
    }
    EXPECT_GT(highest, 65535) << "60 draws";
    EXPECT_LE(highest, 100000);
    window.Status = PresentStatus::Idle;
  }
  EXPECT_TRUE(cautions.empty());
}

// A slot whose machine section holds a pen of size 0 (its page would be drawn without a pixel),
// or a trailing container without all its fields, is refused as damaged before the game's own
// load screen is left: the screen's scenario goes on with its own random range and pen.
TEST_F(VirtualMachineSaveTest, ASlotWithAPenOrNumbersOutsideWhatPlayKeepsIsRefused) {
  ram.SAVE->Sections[SaveSection::kMachine] = SaveSection::Defaults()[SaveSection::kMachine];
  asmb::Program save;
  save.Anchor("main.txt@").Rec(kAnchor, Expr(Text("main.txt@")))
      .Rec(kRandomRange, Expr(Int(100000)))
      .Rec(kSaveLocal, Expr(Text("slot1"))).Rec(kHalt);
  Run(save);
  ASSERT_TRUE(errors.empty()) << errors[0];
  const std::string saved = testsupport::ReadFile(Slot("slot1").Path());
  const std::string red = "\x00\x00\xFF\x00";  // the colour's bytes B, G, R, 0
  const struct {
    const char* what;
    size_t container;     // of the machine's section, from 0 (the state container)
    std::string payload;  // its forged payload
  } cases[] = {
      {"pen size 0", 5, red + std::string(2, '\0')},
      {"pen without its size", 5, red + "\x05"},
      {"whole numbers cut short", 6, std::string(7, '\x01')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string container = EncodingLib::EnSave(MemoryBlock::FromBytes(c.payload));
    const std::string forged =
        testsupport::WithMachineContainer(saved, Header().size(), c.container, container);
    ASSERT_NE(forged, saved);
    dir.Write("save/slot1.sav", forged);
    cautions.clear();
    ram.VMAC->RndMax = 9;
    ram.SAVE->sPen = TextPen{{0, 255, 0}, 12};
    asmb::Program screen;
    screen.Anchor("main.txt@").Rec(kAnchor, Expr(Text("main.txt@")))
        .Rec(kLoadLocal, Expr(Text("slot1")));
    SetX(screen, x, 5);
    screen.Rec(kHalt);
    vm.cV.vInt[size_t(x)] = 0;
    Run(screen);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(X(), 5) << "the screen goes on";
    EXPECT_NE(window.Status, PresentStatus::LeaveForLoad);
    EXPECT_EQ(cautions, std::vector<std::string>{
                            "ファイル slot1.sav は壊れているため、ロードできません"});
    EXPECT_EQ(ram.VMAC->RndMax, 9);
    EXPECT_EQ(ram.SAVE->sPen, (TextPen{{0, 255, 0}, 12}));
  }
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
