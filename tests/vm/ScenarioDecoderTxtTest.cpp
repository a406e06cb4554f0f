// Inline message text: the tokens of a message become characters of a laid-out text, with
// the size, colour and ruby commands applied on the way.
#include <gtest/gtest.h>

#include "screen/CSStext.h"
#include "screen/TextRenderingLib.h"
#include "screen/TextSequence.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "vm/ScenarioDecoder.h"

namespace {

using asmb::Text;

class ScenarioDecoderTxtTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    TextRenderingLib::CSSInitialize(style);
    seq = TextRenderingLib::TSeqNew(style, "IPAGothic");
  }

  // Appends a message whose inner token stream is `inner`.
  void Message(const std::string& inner) {
    asmb::Program p;
    p.Rec(0xA100, asmb::Inline(inner));
    p.Into(vm.SNA.sMain());
    vm.tLine = 0;
    vm.Dec.Txt(vm.SNA.sMain(), &seq, style);
  }

  std::string Chars() const {
    std::string text;
    for (const StyledChar& c : seq.Char) text += c.Text;
    return text;
  }

  CSStext style;
  TextSequence seq;
};

TEST_F(ScenarioDecoderTxtTest, SizeCommandsApplyToWhatFollows) {
  Message(Text("&s=40") + Text("ab") + Text("&t") + Text("c"));
  ASSERT_EQ(seq.Char.size(), 3u);
  EXPECT_EQ(seq.Char[0].TextSize, 40);
  EXPECT_EQ(seq.Char[1].TextSize, 40);
  EXPECT_EQ(seq.Char[2].TextSize, style.fSize);
  Message(Text("d"));  // the running size carries over to the next message
  EXPECT_EQ(seq.Char[3].TextSize, style.fSize);
}

// A size is taken within 1 to 65,535, the sizes a save keeps for the running text, so that a
// page loaded from a save is drawn at the size it was played at.
TEST_F(ScenarioDecoderTxtTest, ASizeIsTakenWithinWhatASaveKeeps) {
  const struct {
    const char* size;
    int32_t taken;
  } cases[] = {{"1", 1},         {"32767", 32767}, {"40000", 40000}, {"65535", 65535},
               {"0", 1},         {"-5", 1},        {"65536", 65535}, {"2147483647", 65535}};
  for (const auto& c : cases) {
    seq = TextRenderingLib::TSeqNew(style, "IPAGothic");
    Message(Text(std::string("&s=") + c.size) + Text("a"));
    ASSERT_EQ(seq.Char.size(), 1u) << c.size;
    EXPECT_EQ(seq.Char[0].TextSize, c.taken) << c.size;
    EXPECT_EQ(seq.TmpSize, c.taken) << c.size;
  }
}

TEST_F(ScenarioDecoderTxtTest, ColourCommands) {
  Message(Text("&c=255") + Text("x") + Text("&d") + Text("y") + Text("&c=red") + Text("z"));
  ASSERT_EQ(seq.Char.size(), 3u);
  EXPECT_EQ(seq.Char[0].tColor, (platform::Color{0, 0, 255}));
  EXPECT_EQ(seq.Char[1].tColor, style.fColor);
  EXPECT_EQ(seq.Char[2].tColor, platform::Color{});  // not a number: black
}

TEST_F(ScenarioDecoderTxtTest, TextIsMadeFullWidthExceptTheLineBreakSlash) {
  const int32_t n = vm.cV.vIndex("%n", true);
  vm.cV.vInt[size_t(n)] = 42;
  Message(Text("a/b") + asmb::LocalInt(n));
  EXPECT_EQ(Chars(), "ａ\rｂ４２");
}

TEST_F(ScenarioDecoderTxtTest, RubyAndPlayerNames) {
  ram.PLYR->LstName.Origin = "姓";
  ram.PLYR->LstName.Value = "山田";
  Message(Text("&r=漢字:かんじ") + Text("姓です") + Text("&r=姓:せい"));
  EXPECT_EQ(Chars(), "漢字山田です姓");  // the ruby's base is not replaced
  EXPECT_EQ(seq.Char[0].RbStr, "かんじ");
  EXPECT_EQ(seq.Char[0].RbLen, 2);
  EXPECT_EQ(seq.Char[6].RbStr, "せい");
}

TEST_F(ScenarioDecoderTxtTest, AVariableHoldingACommandActsAsOne) {
  const int32_t v = vm.cV.vIndex("$look", true);
  vm.cV.vStr[size_t(v)] = "&s=30";
  Message(asmb::LocalText(v) + Text("x"));
  ASSERT_EQ(seq.Char.size(), 1u);
  EXPECT_EQ(seq.Char[0].TextSize, 30);
}

TEST_F(ScenarioDecoderTxtTest, EmptyOrForeignOperandsAppendNothing) {
  Message("");
  asmb::Program p;
  p.Rec(0xA100, asmb::Expr(asmb::Int(5))).Into(vm.SNA.sMain());
  vm.Dec.Txt(vm.SNA.sMain(), &seq, style);
  vm.Dec.Txt(vm.SNA.sMain(), nullptr, style);
  EXPECT_TRUE(seq.Char.empty());
}

}  // namespace
