// The message body's running colour and size as the screen shows them, with the real main
// window and machine under the test clock. A colour and size carried from one page to the next
// come back when that page is played again, after the back log and after a load of a save made
// on it; on a page continued by "_", the body's own colour or reset holds to the end of the
// page rather than giving way to the name's values at each further line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "files/PrText.h"
#include "platform/FileDialog.h"
#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "support/DifferingPixels.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {
namespace carriedstyletest {

using testsupport::DifferingPixels;
using Words = std::vector<std::string>;  // inline words: text, "&c=N" colour, "&s=N" size,
                                         // "&d" and "&t" the resets of colour and size

const Words kRed30 = {"&c=16711680", "&s=30"};
const Words kBlue = {"&c=255"};
const Words kReset = {"&d", "&t"};

Words operator+(Words a, const Words& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Inline(const Words& words) {
  std::string tokens;
  for (const std::string& w : words) tokens += asmb::Text(w);
  return asmb::Inline(tokens);
}

// One message line as the compiler writes it: its save point, its name (or none), its body,
// the show and a click wait, and the clear page unless it ends in "_". The click waits
// without the cursor, so that pictures taken at it compare whole.
struct Line {
  Words name;  // empty: the line has no speaker
  Words body;
  bool continued = false;
};

// The page before the scenario's first line ended with its clear page.
asmb::Program Compiled(const std::vector<Line>& lines) {
  asmb::Program p;
  p.Anchor("scene.txt@").Rec(Opcodes::kClearPages);
  for (const Line& line : lines) {
    p.Rec(Opcodes::kSavePoint);
    if (line.name.empty()) {
      p.Rec(Opcodes::kNoName);
    } else {
      p.Rec(Opcodes::kNameText, Inline(line.name));
    }
    p.Rec(Opcodes::kBodyText, Inline(line.body))
        .Rec(Opcodes::kBodyTextStay, asmb::Num(1))
        .Rec(Opcodes::kShowMessage)
        .Rec(Opcodes::kWaitClick, asmb::Num(0));
    if (!line.continued) p.Rec(Opcodes::kClearPages);
  }
  p.Rec(Opcodes::kHalt);
  return p;
}

class CarriedStyleTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    vm.SettingEnded = true;  // in play: no save or load while the configuration runs
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
    files.IsVKD = true;  // the packaged game: a load places its point in the running bank
    ram.MENU->LoadEnabled = true;
    ASSERT_EQ(screen.Init(360, 170), "");
    ObjTxtLayer& body = screen.LT[0];
    body.EzBGFile = "f:340,100";
    ASSERT_EQ(body.mNew(), "");
    body.Left = 10;
    body.Top = 60;
    body.CSS.fSize = 22;
    body.CSS.lHeight = 36;
    body.CSS.pTop = body.CSS.pLeft = 12;  // room above the first line for its size of 30
    body.CSS.fColor = {255, 255, 255};
    ObjTxtLayer& name = screen.LT[1];
    name.CSS = body.CSS;
    name.CSS.fSize = 18;
    name.CSS.fColor = {255, 255, 128};
    name.Left = 10;
    name.Top = 10;
    ram.TEXT->HeadMode = 1;  // a frameless name on a line of its own above the body
    ram.MENU->SkpReadWait = false;  // a page played again is typed as it was the first time
  }
  void TearDown() override {
    platform::FileDialog::WhenShown = nullptr;
    LoopFixture::TearDown();
  }

  void FrameTheName(bool framed) {
    ObjTxtLayer& name = screen.LT[1];
    name.EzBGFile = framed ? "f:120,36" : "";
    ASSERT_EQ(name.mNew(), "");
  }
  // A new game: the windows' texts begin in their own colours and sizes.
  void Play(const std::vector<Line>& lines) {
    for (ObjTxtLayer& window : screen.LT) {
      window.Seq = TextRenderingLib::TSeqNew(window.CSS, ram.TEXT->GetFont());
    }
    Scenario(Compiled(lines));
    vm.Main();
  }
  // Clicks the page on the screen away, to the scenario's end.
  void Finish() {
    loop.UsrClickLeft();
    RunFor(100);
    ASSERT_EQ(loop.Status, PresentStatus::Idle);
  }
  bool TickToClickWait() {
    for (int ms = 0; ms < 20000; ++ms) {
      if (loop.Status == PresentStatus::ClickWait) return true;
      TickAfter(1);
    }
    return false;
  }
  // Clicks through `count` lines; the last of them stands on the screen at its click.
  bool ClickThrough(int count) {
    for (int n = 0; n < count; ++n) {
      if (n > 0) loop.UsrClickLeft();
      if (!TickToClickWait()) return false;
    }
    return true;
  }
  static platform::Picture Shown() {
    const platform::Picture& p = Globals::MGW;
    return p.Copy(0, 0, p.Width(), p.Height());
  }
  // Pixels within a small distance of the colour: the strokes of text drawn in it.
  static int PixelsOf(const platform::Picture& p, platform::Color c) {
    int n = 0;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        const uint32_t v = p.Pixel(x, y);
        n += std::abs(int(v >> 16 & 0xFF) - c.Red) < 40 &&
             std::abs(int(v >> 8 & 0xFF) - c.Green) < 40 && std::abs(int(v & 0xFF) - c.Blue) < 40;
      }
    }
    return n;
  }
  // Saves the game standing at its click, then loads it through the open dialog and lets the
  // load run to the page played again.
  bool SavedAndLoaded() {
    const platform::FolderItem file(dir.Path() / "page.sav");
    if (!ram.SAVE->SaveMemToBuf().empty() || !ram.SAVE->SaveBufToFile(file)) return false;
    platform::FileDialog::WhenShown = [file](const platform::FileDialog::Request&) {
      return file;
    };
    return ram.MENU->DoMenu(PrMenuItem::kCmdLoad) && TickToClickWait();
  }

  testsupport::TempDir dir;
};

// The second page goes on in what the first set: red at 30 from the name's words, or the
// body's own blue. Played again from its first line, it begins in those values as it did.
TEST_F(CarriedStyleTest, APageCarryingTheLastPagesStyleComesBackAsPlayed) {
  const struct {
    const char* label;
    Line first;
    platform::Color carried;
  } cases[] = {
      {"the name's red at 30", {{kRed30 + Words{"ミナ"}}, {"本文です。"}}, {255, 0, 0}},
      {"the body's blue", {{"ミナ"}, Words{"本文"} + kBlue + Words{"です。"}}, {0, 0, 255}},
  };
  for (const auto& c : cases) {
    for (const bool framed : {true, false}) {
      SCOPED_TRACE(std::string(c.label) + (framed ? ", framed name" : ", frameless name"));
      FrameTheName(framed);
      Play({c.first, {{"ユイ"}, {"次の本文。"}}});
      ASSERT_TRUE(ClickThrough(2));
      const platform::Picture played = Shown();
      ASSERT_GT(PixelsOf(played, c.carried), 40) << "the second page shows the carried colour";

      // Up opens the back log on this page, Down shows it again, Down closes the back log.
      for (const int32_t key : {SuperWindow::kKeyPageUp, SuperWindow::kKeyPageDown,
                                SuperWindow::kKeyPageDown}) {
        loop.UsrCurKey(key);
      }
      ASSERT_TRUE(TickToClickWait()) << "the page played again after the back log";
      EXPECT_EQ(DifferingPixels(Shown(), played), 0) << "pixels otherwise after the back log";

      ASSERT_TRUE(SavedAndLoaded());
      EXPECT_EQ(DifferingPixels(Shown(), played), 0) << "pixels otherwise after the load";
      EXPECT_TRUE(errors.empty());
      EXPECT_TRUE(cautions.empty());
      Finish();
    }
  }
}

// A page continued over several lines draws as the same words written on one line: the name's
// colour and size start the line after the name, and the body's own reset or colour holds for
// the page's further lines.
TEST_F(CarriedStyleTest, AContinuedPagesFurtherLinesKeepTheBodysOwnValues) {
  const Words mina = kRed30 + Words{"ミナ"};
  const struct {
    const char* label;
    std::vector<Words> lines;  // the body of each line, the first after the name
  } cases[] = {
      {"reset", {Words{"あか"} + kReset + Words{"しろ。"}, {"つづき。"}}},
      {"blue", {{"あか。"}, kBlue + Words{"あお。"}, {"つづき。"}}},
  };
  for (const auto& c : cases) {
    for (const bool framed : {true, false}) {
      SCOPED_TRACE(std::string(c.label) + (framed ? ", framed name" : ", frameless name"));
      FrameTheName(framed);
      Words joined;
      std::vector<Line> continued;
      for (const Words& body : c.lines) {
        joined = joined + body;
        continued.push_back({continued.empty() ? mina : Words{}, body, true});
      }
      Play({{mina, joined}});
      ASSERT_TRUE(ClickThrough(1));
      const platform::Picture oneLine = Shown();
      const std::string text = TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq);
      Finish();
      Play(continued);
      ASSERT_TRUE(ClickThrough(int(continued.size())));
      ASSERT_EQ(TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq), text) << "one page";
      EXPECT_EQ(DifferingPixels(Shown(), oneLine), 0) << "pixels otherwise than on one line";
      EXPECT_TRUE(errors.empty());
      Finish();
    }
  }
}

}  // namespace carriedstyletest
}  // namespace
