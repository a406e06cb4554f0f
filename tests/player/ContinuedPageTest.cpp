// A page continued after its text left the screen (a hide transition took the window away, or
// a draw hid the text and kept the window) is the picture of the same page never hidden, and of
// a whole redraw of the screen: the characters shown before the hide are drawn once, however
// the rest reaches the screen (typed, shown at once, typed after the window's appear
// transition). The real main window and machine run the page under the test clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/PrText.h"
#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "support/DifferingPixels.h"
#include "support/LoopFixture.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {
namespace continuedpagetest {

using testsupport::LoopFixture;
using testsupport::DifferingPixels;

// What stands between the page's two lines.
enum class Between { Nothing, HideWindows, Draw };

class ContinuedPageTest : public LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    ASSERT_EQ(screen.Init(320, 60), "");  // room for the page on one line
    ObjTxtLayer& body = screen.LT[0];
    body.EzBGFile = "f:300,48";
    ASSERT_EQ(body.mNew(), "");
    body.Left = body.Top = 4;
    body.CSS.fSize = 24;  // drawn with anti-aliased edges, not a small size's bitmaps
    body.CSS.lHeight = 28;
    ram.MENU->SkpReadWait = false;  // the second run of a line types it as the first did
  }

  // A page of two lines, the first kept for the second as a line ending in "_" keeps it.
  static asmb::Program ContinuedPage(Between between) {
    asmb::Program p;
    p.Rec(Opcodes::kClearPages)
        .Rec(Opcodes::kBodyText, asmb::Inline(asmb::Text("森の奥。")))
        .Rec(Opcodes::kShowMessage)
        .Rec(Opcodes::kWaitClick, asmb::Num(0));
    if (between == Between::HideWindows) p.Rec(Opcodes::kHideMessageWindows);
    if (between == Between::Draw) p.Rec(Opcodes::kDraw, asmb::Num(0));
    p.Rec(Opcodes::kBodyText, asmb::Inline(asmb::Text("鳥が鳴いた。")))
        .Rec(Opcodes::kShowMessage)
        .Rec(Opcodes::kWaitClick, asmb::Num(0))
        .Rec(Opcodes::kHalt);
    return p;
  }

  // Ticks a millisecond at a time until the machine stands at a click wait; the statuses
  // passed on the way are noted.
  bool TickToClickWait(std::vector<int32_t>& passed) {
    for (int ms = 0; ms < 10000; ++ms) {
      if (loop.Status == PresentStatus::ClickWait) return true;
      passed.push_back(loop.Status);
      TickAfter(1);
    }
    return false;
  }

  static platform::Picture Shown() {
    const platform::Picture& p = Globals::MGW;
    return p.Copy(0, 0, p.Width(), p.Height());
  }
};

TEST_F(ContinuedPageTest, ThePageContinuedAfterItsTextWasHiddenDrawsEachCharacterOnce) {
  const struct {
    const char* name;
    Between between;
    int32_t speed;
    int32_t appear;  // the window's appear effect; 0: none
    PresentStatus::Code through;  // a status the second line passes; Idle: shown at once
  } cases[] = {
      {"never hidden", Between::Nothing, 10, 0, PresentStatus::Typing},
      {"typed after the window was hidden", Between::HideWindows, 10, 0, PresentStatus::Typing},
      {"shown at once after the window was hidden", Between::HideWindows, 0, 0,
       PresentStatus::Idle},
      {"typed after the window's appear transition", Between::HideWindows, 10, 5,
       PresentStatus::MessageAppearing},
      {"shown at once, the appear transition set", Between::HideWindows, 0, 5,
       PresentStatus::Idle},
      {"typed after a draw hid the text", Between::Draw, 10, 0, PresentStatus::Typing},
      {"shown at once after a draw hid the text", Between::Draw, 0, 0, PresentStatus::Idle},
  };
  platform::Picture neverHidden;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ram.TEXT->TextSpeed = c.speed;
    ram.TEXT->MesEfx = {c.appear, 10, 4, 10};
    screen.LT[0].Vis = false;
    Scenario(ContinuedPage(c.between));
    vm.Main();
    std::vector<int32_t> passed;
    ASSERT_TRUE(TickToClickWait(passed)) << "the first line shown";
    passed.clear();
    loop.UsrClickLeft();
    ASSERT_TRUE(TickToClickWait(passed)) << "the second line shown";
    ASSERT_EQ(TextRenderingLib::TSeqGetLen(&screen.LT[0].Seq), 9) << "one page of both lines";
    const auto passes = [&](int32_t status) {
      return std::find(passed.begin(), passed.end(), status) != passed.end();
    };
    EXPECT_EQ(passes(PresentStatus::MessageHiding), c.between == Between::HideWindows);
    EXPECT_EQ(passes(PresentStatus::Transition), c.between == Between::Draw);
    EXPECT_EQ(passes(PresentStatus::Typing), c.through != PresentStatus::Idle)
        << "the second line's way to the screen";
    const bool appears = c.through == PresentStatus::MessageAppearing;
    EXPECT_EQ(passes(PresentStatus::MessageAppearing), appears);

    const platform::Picture page = Shown();
    if (neverHidden.IsNull()) neverHidden = page;
    EXPECT_EQ(DifferingPixels(page, neverHidden), 0)
        << "pixels otherwise than the page never hidden";
    screen.RefTxt(Globals::MGW, true);
    EXPECT_EQ(DifferingPixels(page, Globals::MGW), 0) << "pixels otherwise than a whole redraw";
  }
}

}  // namespace continuedpagetest
}  // namespace
