/*
 * Compiles choice statements and compares the records they write with sequences put together by
 * hand. A choice list writes its captions, the choice and one case per line in a single unit. A
 * line or button definition writes just its own caption or picture and leaves its action in ButBuf
 * and ButTbl, where a later draw statement finds it and turns it into a case. The tests therefore
 * depend on the order of their statements: definitions gather until a draw or a choice list
 * empties the buffers, and the id of a new one follows from those still waiting.
 */
#include "compiler/SelBut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "compiler/CommandStatement.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace selbuttest {

using asmb::RawInt;
using driver::Concat;
using driver::OpcodeOf;
using driver::Rec;

class SelButTest : public driver::DriverFixture {
 protected:
  // Empties the unit first, so that Unit() afterwards holds the records of this statement alone.
  // ButBuf and ButTbl are left as they are, which lets a test define several choices and then draw
  // them. Gives the error text, empty on success.
  std::string Command(std::string_view statement) {
    Gen().xNilGenerated();
    return CommandStatement(*dev.Cpl).Compile(statement);
  }
  std::vector<std::string> Caption(int32_t id, std::string_view text) {
    return {Rec(0x3882), Rec(0x3900, RawInt(id)), Rec(0x3980, MessageOperand(text))};
  }
  // A case has no end mark of its own: its action runs to the next 0x38FF or to the 0x4101 that
  // closes the choice.
  std::vector<std::string> Case(int32_t id, const std::vector<std::string>& action) {
    return Concat({Rec(0x38FF, RawInt(id))}, action);
  }
  // A resource item operand: the resource list's number of the name.
  std::string Item(std::string_view name) { return RawInt(files.Arc.Index(name)); }
};

TEST_F(SelButTest, AChoiceListWritesItsLinesTheChoiceAndOneCasePerLine) {
  ASSERT_EQ(Command("select = Yes : %a = 1, No"), "");
  const std::vector<std::string> unit = Unit();
  const std::vector<std::string> want =
      Concat(Concat(Concat(Caption(0, "Yes"), Caption(1, "No")), {Rec(0x3880)}),
             Concat(Concat(Case(0, Assignment("%a = 1")), Case(1, {Rec(0x1002)})), {Rec(0x4101)}));
  EXPECT_EQ(unit, want);
  // The list has placed its actions itself; one left here would turn up as a case of the next
  // draw.
  EXPECT_TRUE(Gen().ButBuf.empty());
  EXPECT_TRUE(Gen().ButTbl.empty());
}

TEST_F(SelButTest, CaptionsAreTrimmedAndActionsKeepEverythingAfterTheFirstColon) {
  ASSERT_EQ(Command("select =  はい  :  *jmp = a.txt@x , いいえ:%b=2"), "");
  // With two lines, records 0 to 5 are the captions, 6 is the choice, 7 and 8 are the first case
  // and its jump, 9 opens the second case, and its action runs from 10 to just before the closing
  // record.
  const std::vector<std::string> unit = Unit();
  ASSERT_GE(unit.size(), 7u);
  EXPECT_EQ(unit[2], Rec(0x3980, MessageOperand("はい")));
  EXPECT_EQ(unit[5], Rec(0x3980, MessageOperand("いいえ")));
  // The first case holds the jump to "a.txt@x", the second the assignment.
  EXPECT_EQ(OpcodeOf(unit[8]), 0x3000);
  EXPECT_EQ(std::vector<std::string>(unit.begin() + 10, unit.end() - 1), Assignment("%b=2"));
}

TEST_F(SelButTest, AJumpListMakesEachActionAJumpAndAChoiceWithoutColonJumpsNowhere) {
  ASSERT_EQ(Command("ezsel = Go : next.txt, Stay"), "");
  const std::vector<std::string> unit = Unit();
  // Six caption records, the choice, two cases of two records each and the closing record make 12.
  ASSERT_EQ(unit.size(), 12u);
  const std::string jump = unit[8];
  ASSERT_EQ(Command("jmp = next.txt"), "");
  EXPECT_EQ(jump, Unit().front());
  EXPECT_EQ(unit[10], Rec(0x1002));
}

// A ruby in a caption holds a ":" of its own: the caption goes on to the first ":" outside its
// words, so the caption keeps its ruby and the action is the jump written after it.
TEST_F(SelButTest, ACaptionKeepsTheColonOfItsRubyAndTheActionAfterIt) {
  // The two jumps are compiled on their own first and go to different anchors, so actions given to
  // the wrong line would not match.
  ASSERT_EQ(Command("jmp = a.txt@b"), "");
  const std::vector<std::string> jumpB = Unit();
  ASSERT_EQ(Command("jmp = a.txt@c"), "");
  const std::vector<std::string> jumpC = Unit();
  struct Listed {
    std::string statement;
    std::string caption;
  };
  const Listed lists[] = {
      {"select = [漢:かん]字の選択 : *jmp = a.txt@b, 次 : *jmp = a.txt@c", "[漢:かん]字の選択"},
      {"select = &r=漢:かん&字 : *jmp = a.txt@b, 次:*jmp = a.txt@c", "&r=漢:かん&字"},
      {"ezsel = [漢:かん]字 : a.txt@b, 次 : a.txt@c", "[漢:かん]字"},
      // Marks that never close are text: the first ":" still parts caption and action.
      {"select = [注意 : *jmp = a.txt@b, 次 : *jmp = a.txt@c", "[注意"},
      {"select = &r=注意 : *jmp = a.txt@b, 次 : *jmp = a.txt@c", "&r=注意"},
  };
  for (const Listed& k : lists) {
    ASSERT_EQ(Command(k.statement), "") << k.statement;
    const std::vector<std::string> want =
        Concat(Concat(Concat(Caption(0, k.caption), Caption(1, "次")), {Rec(0x3880)}),
               Concat(Concat(Case(0, jumpB), Case(1, jumpC)), {Rec(0x4101)}));
    EXPECT_EQ(Unit(), want) << k.statement;
  }
  for (const std::string caption : {"[漢:かん]字", "&r=漢:かん&字"}) {
    // Without the clearing, the second caption would be numbered 1 and its action would lie behind
    // the first one's.
    Gen().ButBuf.clear();
    Gen().ButTbl.clear();
    const std::string statement = "selectline.set = " + caption + " : *jmp = a.txt@b : ignored";
    ASSERT_EQ(Command(statement), "") << statement;
    EXPECT_EQ(Unit(), Caption(0, caption)) << statement;
    ASSERT_EQ(Gen().ButBuf.size(), 1u);
    EXPECT_EQ(driver::RecordsOf(Gen().ButBuf[0], Gen().ButTbl[0]), jumpB) << statement;
  }
}

TEST_F(SelButTest, AFailingActionEndsTheListBeforeAnyOfItsRecords) {
  EmptyBank();
  EXPECT_EQ(Statement("*select = a : %x = 1, b : %y = 2, c : %z = (1"), "数式の括弧の数が合いません");
  // The first two actions are sound, yet nothing of the statement reaches the bank.
  EXPECT_FALSE(MainBank().Dat);
  // The unit holds no choice record, only what the failing action wrote before it failed.
  for (uint16_t op : driver::OpcodesOf(Unit())) {
    // The high bytes 0x38 and 0x39 cover the caption records, the choice and the case marks.
    EXPECT_TRUE(op >> 8 != 0x38 && op >> 8 != 0x39) << op;
  }
}

TEST_F(SelButTest, DefinitionsNumberTheirLinesUntilTheDrawPlacesThem) {
  for (int32_t id = 0; id < 3; ++id) {
    const std::string statement = "selectline.set = line " + std::to_string(id) + " : %v = " +
                                  std::to_string(id);
    ASSERT_EQ(Command(statement), "") << statement;
    EXPECT_EQ(Unit(), Caption(id, "line " + std::to_string(id))) << statement;
  }
  ASSERT_EQ(Command("sell.draw"), "");
  const std::vector<uint16_t> ops = driver::OpcodesOf(Unit());
  // The choice, three cases of four records (the mark and an assignment's three) and the closing
  // record: 1 + 3 * 4 + 1 = 14.
  EXPECT_EQ(ops, (std::vector<uint16_t>{0x3880, 0x38FF, 0x1010, 0x1011, 0x4000, 0x38FF, 0x1010,
                                        0x1011, 0x4000, 0x38FF, 0x1010, 0x1011, 0x4000, 0x4101}));
  // The next definition starts again at id 0.
  ASSERT_EQ(Command("selectline = again : x"), "");
  EXPECT_EQ(Unit()[1], Rec(0x3900, RawInt(0)));
}

TEST_F(SelButTest, AChoiceListDiscardsDefinitionsNotYetShown) {
  ASSERT_EQ(Command("selectline.set = old : %old = 1"), "");
  ASSERT_EQ(Command("select = new"), "");
  // Had the old definition stayed, its assignment would stand here as a second case.
  EXPECT_EQ(driver::OpcodesOf(Unit()),
            (std::vector<uint16_t>{0x3882, 0x3900, 0x3980, 0x3880, 0x38FF, 0x1002, 0x4101}));
}

TEST_F(SelButTest, ALineDefinitionKeepsOnlyTheTextUpToASecondColonAsAction) {
  ASSERT_EQ(Command("selectline.set = cap : %a = 1 : ignored"), "");
  ASSERT_EQ(Gen().ButBuf.size(), 1u);
  const std::vector<std::string> action = driver::RecordsOf(Gen().ButBuf[0], Gen().ButTbl[0]);
  EXPECT_EQ(action, Assignment("%a = 1"));
}

// The format statement takes effect while compiling and writes nothing, but the choice still needs
// an action under its id, so 0x1002 fills the place.
TEST_F(SelButTest, AnActionThatWritesNoRecordIsOneNoOperation) {
  Gen().IsSettingTxt = true;  // where format statements are allowed
  ASSERT_EQ(Command("selectline.set = cap : *format.image = png"), "");
  Gen().IsSettingTxt = false;
  ASSERT_EQ(Gen().ButBuf.size(), 1u);
  EXPECT_EQ(driver::RecordsOf(Gen().ButBuf[0], Gen().ButTbl[0]),
            std::vector<std::string>{Rec(0x1002)});
  EXPECT_EQ(dev.Ext->Img, ".png");
}

TEST_F(SelButTest, AButtonDefinitionNamesItsPictureWithTheDefaultExtension) {
  dev.Ext->Img = ".png";
  ASSERT_EQ(Command("selectbutton.set = sys/yes: %a = 1"), "");
  // The default extension is added to a name written plainly: sys/yes becomes sys/yes.png.
  EXPECT_EQ(Unit(), (std::vector<std::string>{Rec(0x3802, Item("sys/yes.png")),
                                              Rec(0x3900, RawInt(0)), Rec(0x3801)}));
  // A blank before the ":" belongs to the picture's name; a leading ":" takes it as written.
  ASSERT_EQ(Command("selectbutton.set = :b.bmp :%a = 2"), "");
  EXPECT_EQ(Unit()[0], Rec(0x3802, Item("b.bmp ")));
  EXPECT_EQ(Unit()[1], Rec(0x3900, RawInt(1)));
  EXPECT_EQ(Gen().ButBuf.size(), 2u);
}

TEST_F(SelButTest, APositionedButtonPlacesItselfAfterItIsBuilt) {
  ASSERT_EQ(Command("ldselb = 100, +20,  pic  : %a = 1"), "");
  const std::vector<std::string> unit = Unit();
  ASSERT_EQ(unit.size(), 7u);
  // No default extension is set in this test, so the name stays pic, without the blanks around it.
  EXPECT_EQ(unit[0], Rec(0x3802, Item("pic")));
  EXPECT_EQ(unit[2], Rec(0x3801));
  // Absolute x, then y moved forward by 20.
  EXPECT_EQ(unit[3], Rec(0x1010, RawInt(0)));
  EXPECT_EQ(OpcodeOf(unit[4]), 0x3918);
  EXPECT_EQ(unit[5], Rec(0x1010, RawInt(1)));
  EXPECT_EQ(OpcodeOf(unit[6]), 0x3919);
  // The expected y record is made by EntryPos from the same text, in an emptied unit where it
  // comes second.
  Gen().xNilGenerated();
  ASSERT_EQ(Gen().EntryPos(0x3919, "+20", true), "");
  EXPECT_EQ(unit[6], Unit()[1]);
}

// The missing colon means something else here than in a list, where such an entry is all caption
// and its action is 0x1002.
TEST_F(SelButTest, AButtonDefinitionWithoutColonUsesItsWholeTextAsActionAndPicture) {
  ASSERT_EQ(Command("selectbutton.set = %a = 1"), "");
  EXPECT_EQ(Unit()[0], Rec(0x3802, Item("%a = 1")));
  EXPECT_EQ(driver::RecordsOf(Gen().ButBuf[0], Gen().ButTbl[0]), Assignment("%a = 1"));
}

TEST_F(SelButTest, TheButtonsDrawPlacesTheButtonActionsAfterTheChoiceRecord) {
  ASSERT_EQ(Command("selectbutton.set = a : %a = 1"), "");
  ASSERT_EQ(Command("selectbutton.set = b : Hello"), "");
  ASSERT_EQ(Command("b.draw = 3, 20"), "");
  const std::vector<std::string> unit = Unit();
  ASSERT_EQ(OpcodeOf(unit[0]), 0x9001);
  const std::vector<uint16_t> ops = driver::OpcodesOf(unit);
  // Buttons have their own choice record, 0x3800 instead of 0x3880. The opcodes and the records
  // share their indexes, so the place found in one serves for the other; what the draw writes
  // before the choice is not compared.
  const auto choice = std::find(ops.begin(), ops.end(), 0x3800);
  ASSERT_NE(choice, ops.end());
  const size_t at = size_t(choice - ops.begin()) + 1;
  const std::vector<std::string> cases(unit.begin() + long(at), unit.end());
  EXPECT_EQ(cases, Concat(Concat(Case(0, Assignment("%a = 1")), Case(1, Message("Hello"))),
                          {Rec(0x4101)}));
}

TEST_F(SelButTest, IpClassButBuffersOneActionPerCallAndLeavesTheUnitEmpty) {
  SelBut selection(*dev.Cpl);
  Gen().xNilGenerated();
  ASSERT_EQ(selection.IpClassBut("  "), "");
  ASSERT_EQ(selection.IpClassBut(" %a = 1 "), "");
  // The & opens a command here just as * does.
  ASSERT_EQ(selection.IpClassBut("&jmp = next.txt"), "");
  EXPECT_TRUE(Gen().xNotGenerated());
  ASSERT_EQ(Gen().ButBuf.size(), 3u);
  EXPECT_EQ(driver::RecordsOf(Gen().ButBuf[0], Gen().ButTbl[0]),
            std::vector<std::string>{Rec(0x1002)});
  EXPECT_EQ(driver::RecordsOf(Gen().ButBuf[1], Gen().ButTbl[1]), Assignment("%a = 1"));
  EXPECT_EQ(OpcodeOf(driver::RecordsOf(Gen().ButBuf[2], Gen().ButTbl[2]).front()), 0x3000);
  EXPECT_EQ(selection.IpClassBut("%a = (1"), "数式の括弧の数が合いません");
  // The failing action adds no entry, so the number of waiting actions is still that of the good
  // ones.
  EXPECT_EQ(Gen().ButBuf.size(), 3u);
}

}  // namespace selbuttest
}  // namespace
