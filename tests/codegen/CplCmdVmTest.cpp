/*
 * Compiles script lines of the wait, jmp, player, save and loadbuffer groups and compares the
 * records with units stated through the assembler. The member behind the command word selects the
 * opcode and the way the attribute is read, so one group can mix numbers, texts and truth values.
 * Variables get their slots on first use, and the cases of a test share the stores, so a repeated
 * name keeps its slot. The last test also runs compiled jumps in the machine to see where they
 * land.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CodegenFixture.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdvmtest {

using std::string_literals::operator""s;
using namespace asmb;
using namespace testsupport;

class CplCmdVmTest : public CodegenFixture {
 protected:
  // Jump targets get this extension; the constructor sets it anew for each test, so a test may
  // change it.
  CplCmdVmTest() { cg.ext.Txt = ".txt"; }
};

// ---- wait ----

TEST_F(CplCmdVmTest, WaitMembers) {
  // The three sound waits share opcode 0x2112 and differ in the operand: 0 for bgm, 1 for se, 2
  // for snd. Their attribute is not parsed, whereas timer, scroll and animation evaluate theirs.
  // Numbers above 127 take the two-byte form: 300 is 0x12C, stored as 81 2C 01.
  ExpectUnits({
      {"wait=50", Unit({{0x2100, Expr(Int(50))}})},
      {"wait", Unit({{0x2100, Expr(Int(0))}})},  // no attribute: the empty expression, 0
      {"wait=", Unit({{0x2100, Expr(Int(0))}})},
      {"wait=%t*2", Unit({{0x2100, Expr(LocalInt(0) + Int(2) + Op('*'))}})},
      {"wait=300", Unit({{0x2100, Expr("\x81\x2C\x01"s)}})},
      {"wait.click", Unit({{0x2001, Expr(Int(0))}})},
      {"click", Unit({{0x2001, Expr(Int(0))}})},        // the alias word
      {"wait.click=1", Unit({{0x2001, Expr(Int(0))}})},  // its attribute is ignored
      {"wait.bgm", Unit({{0x2112, Expr(Int(0))}})},
      {"wait.bgm=2", Unit({{0x2112, Expr(Int(0))}})},   // waits for music, not track 2
      {"wait.se", Unit({{0x2112, Expr(Int(1))}})},
      {"wait.snd=abc", Unit({{0x2112, Expr(Int(2))}})},  // ignored, so never an error
      {"wait.scroll=3", Unit({{0x2113, Expr(Int(3))}})},
      {"wait.animation=4", Unit({{0x2114, Expr(Int(4))}})},
      {"wait.anim=%t", Unit({{0x2114, Expr(LocalInt(0))}})},
      {"wait.timer=1500", Unit({{0x2115, Expr("\x81\xDC\x05"s)}})},
      {"Wait.Timer=1", Unit({{0x2115, Expr(Int(1))}})},
  });
  EXPECT_EQ(cg.local.IntKeys(), (std::vector<std::string>{"t"}));
}

TEST_F(CplCmdVmTest, WaitErrors) {
  // An unknown member is reported with the whole line, a bad term with the term alone. Member
  // names must match in full: wait.clicks is not taken for wait.click.
  ExpectErrors({
      {"wait=abc", kNotInteger + "abc"},
      {"wait=(1", kParens},
      {"wait.timer=x", kNotInteger + "x"},
      {"wait.scroll=2)", kParens},
      {"wait.foo=1", kBadMember + "wait.foo=1"},
      {"wait.clicks", kBadMember + "wait.clicks"},
  });
}

// ---- jmp ----

TEST_F(CplCmdVmTest, JumpTargetsAreOneTextLiteralWithTheScenarioExtension) {
  // The comma ends the target, and a second @ ends the part that is used. What remains is one text
  // literal and not an expression: otherwise a+b@c would be split at the plus and $dest would be
  // read as a variable.
  ExpectUnits({
      {"jmp=chapter2@top", Unit({{0x3000, Expr(Text("chapter2.txt@top"))}})},
      {"go=chapter2", Unit({{0x3000, Expr(Text("chapter2.txt"))}})},
      {"jmp=@top", Unit({{0x3000, Expr(Text("@top"))}})},
      {"jmp=a@b@c", Unit({{0x3000, Expr(Text("a.txt@b"))}})},
      {"jmp=a@b@c;d", Unit({{0x3000, Expr(Text("a.txt@b"))}})},  // the dropped part is not read
      {"jmp=a@", Unit({{0x3000, Expr(Text("a.txt@"))}})},
      {"jmp=dir/s@x", Unit({{0x3000, Expr(Text("dir/s.txt@x"))}})},
      {"jmp=/dir/s@x", Unit({{0x3000, Expr(Text("/dir/s.txt@x"))}})},
      {"jmp=:dir/s.scn@x", Unit({{0x3000, Expr(Text("dir/s.scn@x"))}})},  // no extension
      {"jmp=:s.scn", Unit({{0x3000, Expr(Text("s.scn"))}})},
      // Expression characters and sigils stay part of the key.
      {"jmp=a+b@c", Unit({{0x3000, Expr(Text("a+b.txt@c"))}})},
      {"jmp=ch(1)@(x)", Unit({{0x3000, Expr(Text("ch(1).txt@(x)"))}})},
      {"jmp=(a", Unit({{0x3000, Expr(Text("(a.txt"))}})},
      {"jmp=$dest@x", Unit({{0x3000, Expr(Text("$dest.txt@x"))}})},
      {"jmp=%n", Unit({{0x3000, Expr(Text("%n.txt"))}})},
      {"jmp=@a b", Unit({{0x3000, Expr(Text("@a b"))}})},
      {"jmp=第二章@始まり", Unit({{0x3000, Expr(Text("第二章.txt@始まり"))}})},
      {"JMP=Ch@Top", Unit({{0x3000, Expr(Text("Ch.txt@Top"))}})},  // the target keeps its case
      {"jmp=x,y", Unit({{0x3000, Expr(Text("x.txt"))}})},          // the first attribute only
  });
  // Nothing was read as a variable.
  EXPECT_TRUE(cg.local.StrKeys().empty());
  EXPECT_TRUE(cg.local.IntKeys().empty());
}

// The extension is looked up when a line is compiled, so each change shows in the next unit. An
// empty extension and a null Ext both leave the name bare.
TEST_F(CplCmdVmTest, JumpTargetTakesTheExtensionAsSet) {
  cg.ext.Txt = "";
  ExpectUnits({{"jmp=chapter2@top", Unit({{0x3000, Expr(Text("chapter2@top"))}})}});
  cg.ext.Txt = ".scn";
  ExpectUnits({{"jmp=chapter2@top", Unit({{0x3000, Expr(Text("chapter2.scn@top"))}})}});
  cg.gen.Ext = nullptr;  // no extensions known yet
  ExpectUnits({{"jmp=chapter2", Unit({{0x3000, Expr(Text("chapter2"))}})}});
}

// The 300 characters with .txt and @a make 306, which is 0x132, written low byte first behind the
// wide lead byte 89.
TEST_F(CplCmdVmTest, LongTargetsUseTheWideTextLiteral) {
  const std::string file(300, 'f');
  ExpectUnits({{"jmp=" + file + "@a",
                  Unit({{0x3000, Expr("\x89\x32\x01"s + file + ".txt@a")}})}});
}

// An empty first attribute selects opcode 0x2011 with operand 0, where a plain jmp gives an error.
// Only the first attribute decides: in ,x@y the target behind the comma does not count.
TEST_F(CplCmdVmTest, ClickJump) {
  ExpectUnits({
      {"jmp.click=chapter2@top", Unit({{0x2010, Expr(Text("chapter2.txt@top"))}})},
      {"clickjmp=@top", Unit({{0x2010, Expr(Text("@top"))}})},
      {"clickgo=end", Unit({{0x2010, Expr(Text("end.txt"))}})},
      {"go.click=:e@a+b", Unit({{0x2010, Expr(Text("e@a+b"))}})},
      // Without a target the click jump is switched off.
      {"jmp.click", Unit({{0x2011, Expr(Int(0))}})},
      {"jmp.click=", Unit({{0x2011, Expr(Int(0))}})},
      {"jmp.click=,x@y", Unit({{0x2011, Expr(Int(0))}})},
      {"clickjmp", Unit({{0x2011, Expr(Int(0))}})},
  });
}

// The file part and the anchor part are both checked, so a@b? fails although its file name is
// valid.
TEST_F(CplCmdVmTest, JumpErrors) {
  ExpectErrors({
      {"jmp", kEmptyAnchor},
      {"jmp=", kEmptyAnchor},
      {"jmp=,a", kEmptyAnchor},
      {"jmp=a:b@c", kBadFileName},
      {"jmp=:a:b", kBadFileName},
      {"jmp=a;b", kBadFileName},
      {"jmp=a*b@c", kBadFileName},
      {"jmp=a@b?", kBadFileName},
      {"jmp=@a|b", kBadFileName},
      {"jmp=a\\b", kBadFileName},
      {"jmp=\"a\"", kBadFileName},
      {"jmp=<a>", kBadFileName},
      {"jmp.click=a:b", kBadFileName},
      {"jmp.clicks=a", kBadMember + "jmp.clicks=a"},
      {"go.to=a", kBadMember + "go.to=a"},
  });
}

// ---- player ----

TEST_F(CplCmdVmTest, PlayerNames) {
  // The attribute is taken whole and then read as a text expression: commas stay, but + still
  // joins and $ still names a variable. So $given+! becomes slot 0, the text ! and the operator.
  ExpectUnits({
      {"player.namereplace=on", Unit({{0x4C00, Expr(Int(1))}})},
      {"player.namereplace=0", Unit({{0x4C00, Expr(Int(0))}})},
      {"player.defaultlastname=山田", Unit({{0x4C01, Expr(Text("山田"))}})},
      {"player.defaultfirstname=太郎", Unit({{0x4C02, Expr(Text("太郎"))}})},
      {"player.lastname=鈴木", Unit({{0x4C03, Expr(Text("鈴木"))}})},
      {"player.firstname=花子", Unit({{0x4C04, Expr(Text("花子"))}})},
      // The whole attribute text: a comma belongs to the name.
      {"player.lastname=Smith, Jr.", Unit({{0x4C03, Expr(Text("Smith, Jr."))}})},
      {"player.firstname=$given+!", Unit({{0x4C04, Expr(LocalText(0) + Text("!") + Op('+'))}})},
      {"player.firstname", Unit({{0x4C04, Expr(Text(""))}})},
      // The alias words.
      {"defaultlastname=山田", Unit({{0x4C01, Expr(Text("山田"))}})},
      {"defaultfirstname=太郎", Unit({{0x4C02, Expr(Text("太郎"))}})},
      {"playerlastname=A", Unit({{0x4C03, Expr(Text("A"))}})},
      {"playerfirstname=B", Unit({{0x4C04, Expr(Text("B"))}})},
  });
}

TEST_F(CplCmdVmTest, PlayerErrors) {
  ExpectErrors({
      {"player=x", kBadMember + "player=x"},  // no member-less form
      {"player", kBadMember + "player"},
      {"player.name=x", kBadMember + "player.name=x"},
      {"player.namereplace=maybe", kNotInteger + "maybe"},
      {"player.lastname=(a", kParens},
      {"player.firstname=$a-b", "$a-b には変数名に使えない文字が含まれてます"},
  });
}

// ---- save ----

TEST_F(CplCmdVmTest, SaveMembers) {
  // The size member writes two records into one unit, first the width as 0x18A1 and then the
  // height as 0x18A2. A missing height is compiled as 0. 160 needs the two-byte form, 120 does
  // not.
  ExpectUnits({
      {"save=Chapter 1", Unit({{0x1888, Expr(Text("Chapter 1"))}})},
      {"savetext=Chapter 1", Unit({{0x1888, Expr(Text("Chapter 1"))}})},
      {"savethumb=x", Unit({{0x1888, Expr(Text("x"))}})},
      {"save=a, b", Unit({{0x1888, Expr(Text("a"))}})},  // the first attribute only
      {"save", Unit({{0x1888, Expr(Text(""))}})},
      {"save.auto=true", Unit({{0x188F, Expr(Int(1))}})},
      {"save.length=20", Unit({{0x188E, Expr(Int(20))}})},
      {"save.withmes=off", Unit({{0x18A0, Expr(Int(0))}})},
      {"savethumb.size=160,120", Unit({{0x18A1, Expr("\x81\xA0\x00"s)}, {0x18A2, Expr(Int(120))}})},
      {"save.size=160", Unit({{0x18A1, Expr("\x81\xA0\x00"s)}, {0x18A2, Expr(Int(0))}})},
      {"save.size=%w,%w/2", Unit({{0x18A1, Expr(LocalInt(0))},
                                  {0x18A2, Expr(LocalInt(0) + Int(2) + Op('/'))}})},
  });
}

TEST_F(CplCmdVmTest, SaveErrors) {
  // Width and height are compiled one after the other. A bad width ends the line at once, while a
  // bad height is found only after the width was appended, so that record is still in the unit
  // when the error returns.
  ExpectErrors({
      {"save.size=abc,2", kNotInteger + "abc"},
      // The width stands in the unit that the compile job then discards.
      {"save.size=2,abc", kNotInteger + "abc", Unit({{0x18A1, Expr(Int(2))}})},
      {"save.size=2,(3", kParens, Unit({{0x18A1, Expr(Int(2))}})},
      {"save=(a", kParens},
      {"save.auto=maybe", kNotInteger + "maybe"},
      {"save.length=)", kParens},
      {"save.thumb=1", kBadMember + "save.thumb=1"},
      {"savetext.x", kBadMember + "savetext.x"},
  });
}

// ---- loadbuffer ----

TEST_F(CplCmdVmTest, LoadBufferMembers) {
  // Member names are matched without regard to case, also two levels deep, while the attribute
  // keeps its own. The slashes in Y/m/d stay text and are not read as division.
  ExpectUnits({
      {"loadbuffer=save1", Unit({{0x1890, Expr(Text("save1"))}})},
      {"loadbuffer=save+$n", Unit({{0x1890, Expr(Text("save") + LocalText(0) + Op('+'))}})},
      {"loadbuffer=s1,s2", Unit({{0x1890, Expr(Text("s1"))}})},
      {"loadbuffer.date.format=Y/m/d", Unit({{0x1891, Expr(Text("Y/m/d"))}})},
      {"LoadBuffer.Date.Format=Y年", Unit({{0x1891, Expr(Text("Y年"))}})},
      {"loadbuffer.date.jpnumber=yes", Unit({{0x1892, Expr(Int(1))}})},
      {"loadbuffer.date.jpnumber", Unit({{0x1892, Expr(Int(0))}})},
  });
}

TEST_F(CplCmdVmTest, LoadBufferErrors) {
  // The word date has no form of its own, and format is only known behind it.
  ExpectErrors({
      {"loadbuffer.date=x", kBadMember + "loadbuffer.date=x"},
      {"loadbuffer.format=x", kBadMember + "loadbuffer.format=x"},
      {"loadbuffer=(x", kParens},
      {"loadbuffer.date.jpnumber=kanji", kNotInteger + "kanji"},
  });
}

// ---- a compiled jump run by the machine ----

class CplCmdVmJumpRunTest : public CodegenTest<GameFixture> {
 protected:
  // Overriding SetUp replaces the one of the fixture, so that one has to be called here.
  void SetUp() override {
    GameFixture::SetUp();
    files.IsVKD = true;  // packaged: the machine looks the key up in its main bank
    cg.ext.Txt = ".txt";
  }
};

// Each program holds two anchors, the right key and a decoy. A target that was read wrongly then
// lands on an existing place and shows up as a wrong record number.
TEST_F(CplCmdVmJumpRunTest, TheCompiledJumpLandsOnItsAnchor) {
  struct Run {
    std::string line;
    std::string key;    // the anchor the jump must reach
    std::string decoy;  // where the target would lead if it were read as an expression
  };
  // A jump without @ reaches the key with an empty anchor, chapter2.txt@. The target @here has no
  // file part and takes main.txt from the current position.
  const Run runs[] = {
      {"jmp=chapter2@top", "chapter2.txt@top", "chapter2@top"},
      {"go=chapter2", "chapter2.txt@", "chapter2@"},
      {"jmp=a+b@c", "a+b.txt@c", "ab.txt@c"},
      {"jmp=ch(1)@x(2)", "ch(1).txt@x(2)", "ch1.txt@x2"},
      {"jmp=$dest@x", "$dest.txt@x", "$dest@x"},
      {"jmp=:story.scn@end", "story.scn@end", ":story.scn.txt@end"},
      {"jmp=@here", "main.txt@here", "main.txt@start"},
  };
  for (const Run& r : runs) {
    ASSERT_EQ(cg.Run(r.line), "") << r.line;
    const std::string record = cg.Records();
    // The two opcode bytes must exist before they are indexed below, and substr(2) would throw on
    // a shorter record.
    ASSERT_GE(record.size(), 2u);
    asmb::Program p;
    // The opcode is put together low byte first. char may be signed, and the casts keep a byte of
    // 80 or more from being sign-extended.
    p.Rec(uint16_t(uint8_t(record[0]) | uint8_t(record[1]) << 8), record.substr(2))
        .Rec(0x1F00)
        .Anchor(r.decoy).Rec(0x1F00)
        .Anchor(r.key).Rec(0x1F00);
    p.Into(vm.SNA.sMain());
    // The jump before has moved the machine, so position and line are set again for each run.
    vm.SNA.CurPtr.Anc = "main.txt@start";
    vm.tLine = 0;
    vm.mCore();
    EXPECT_EQ(vm.yErr, "") << r.line;
    // Records count from 0: the jump is 0, the one behind it 1, the decoy 2 and the key 3. Only
    // the last number proves that the jump found its key.
    EXPECT_EQ(vm.tLine, 3) << r.line;
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace cplcmdvmtest
}  // namespace
