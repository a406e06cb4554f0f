// The smallest complete game, from its data folder to the running machine: setting.txt (in
// Shift_JIS) and the start scenario compile in development mode through the front end and
// the generator into the main bank, and the machine shows its two messages as the window asks.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DriverFixture.h"
#include "platform/PictureTools.h"
#include "screen/ObjTxtLayer.h"
#include "screen/TextRenderingLib.h"
#include "support/PictureFiles.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace endtoendtest {

using Lines = std::vector<std::string>;

class EndToEndTest : public driver::DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    ASSERT_EQ(driver::CopyFixtureGame("minimal", dir.Path()), "");
    ASSERT_EQ(files.Init(platform::FolderItem(dir.Path())), "");
    ASSERT_FALSE(files.IsVKD);
    dev.InstallJumpCompiler(vm, events);
  }

  int32_t Int(std::string_view token) { return vm.cV.vInt.at(size_t(vm.cV.vIndex(token, false))); }
  std::string Str(std::string_view token) {
    return vm.cV.vStr.at(size_t(vm.cV.vIndex(token, false)));
  }

  // Resumes the machine until it shows its next message; false when it ends or fails first.
  bool NextMessage() {
    const size_t shown = window.calls.size();
    for (int turn = 0; turn < 8 && errors.empty(); ++turn) {
      vm.Main();
      if (window.calls.size() > shown && window.calls.back() == "mMesText") return true;
    }
    return false;
  }

  // The name window as a whole redraw of the screen shows the message just laid out.
  platform::Picture DrawnName() {
    ObjTxtLayer& body = screen.LT[0];
    ObjTxtLayer& name = screen.LT[1];
    screen.MesCalcPos();
    body.Vis = body.VisTxt = name.Vis = name.VisTxt = true;
    body.TxtPtr = TextRenderingLib::TSeqGetLen(&body.Seq);
    screen.RefTxt(Globals::MGW, true);
    return Globals::MGW.Copy(name.Left, name.Top, name.Width(), name.Height());
  }

  static int RedPixels(const platform::Picture& p) {
    int n = 0;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        const uint32_t c = p.Pixel(x, y);
        n += (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) < 80 && (c & 0xFF) < 80;
      }
    }
    return n;
  }

  static bool SamePicture(const platform::Picture& a, const platform::Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) {
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
      }
    }
    return true;
  }

  // The start file holds the lines after the speakers' styles, with a framed name window or
  // without; true when it compiled and the game began.
  bool Started(bool framedName, const std::string& lines) {
    const platform::Picture sheet = testsupport::SplitSheet(200, 60, {40, 40, 90}, 0);
    dir.Write("data/meshead.png", platform::PictureTools::Encode(sheet, "PNG"));
    const std::string frame = framedName ? "*mesheadfile = meshead.png\n" : "";
    dir.Write("data/start.txt",
              "VlkrUTF8\n" + frame +
                  "*meshead.color = #FFFF80\n*meshead.font-size = 18\n*meshead.pos = 20, 40\n"
                  "*mesbody.color = #FFFFFF\n*mesbody.font-size = 22\n*mesbody.pos = 20, 300\n" +
                  lines);
    window.calls.clear();
    return vm.Jump("setting.txt").empty();
  }

  // A character's colour and size.
  struct Look {
    platform::Color colour;
    int size;
  };
  static constexpr platform::Color kYellow{255, 255, 128}, kWhite{255, 255, 255}, kRed{255, 0, 0};
  const Look white22{kWhite, 22}, red30{kRed, 30};

  testsupport::TempDir dir;
};

TEST_F(EndToEndTest, SettingTxtInShiftJisCompilesIntoTheMainBankWithItsValues) {
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  EXPECT_EQ(events.lines.back(), "Completed");
  EXPECT_EQ(vm.tLine, 0);
  EXPECT_EQ(driver::OpcodesOf(Bank()),
            (std::vector<uint16_t>{0x300F, 0x1010, 0x1011, 0x2F10, 0xC000, 0xC001, 0xC002, 0xC010,
                                   0xC011, 0xC012, 0xC013, 0x1003, 0x1142, 0x1000}));
  EXPECT_EQ(ram.GLBL->Title, "最小のゲーム");
  EXPECT_EQ(ram.GLBL->Author, "Velkor 開発チーム");
  EXPECT_EQ(ram.GLBL->Pwd, "minimal-01");
  EXPECT_EQ(ram.GLBL->Vers, (std::array<int32_t, 4>{1, 2, 0, 0}));
  EXPECT_EQ(ram.FILE->Start, "start.txt");
  EXPECT_EQ(ram.FILE->Title, "title.txt");
}

TEST_F(EndToEndTest, TheMachineRunsTheSettingsThroughTheStartJumpToTheFirstMessage) {
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  // What compiling stored is forgotten: the run must set it again from the bytecode.
  *ram.GLBL = PrGameGlobal();
  ram.FILE->Start.clear();
  ram.FILE->Title.clear();
  ASSERT_EQ(vm.tLine, 0);
  vm.Main();
  ASSERT_TRUE(App::GameID);  // made by the identity records
  EXPECT_EQ(ram.GLBL->VersStr(), "1.2.0.0");
  EXPECT_EQ(ram.FILE->Title, "title.txt");
  EXPECT_EQ(window.Width, 640);
  EXPECT_EQ(window.Height, 480);
  ASSERT_EQ(errors, Lines{});
  EXPECT_EQ(window.titles.back(), "最小のゲーム");
  // The start jump compiled start.txt in place of the settings and stopped at its top.
  EXPECT_EQ(events.With("Completed"), (Lines{"Completed", "Completed"}));
  EXPECT_EQ(vm.tLine, 0);
  EXPECT_EQ(MainBank().Anc.at("start.txt@"), 0);
  EXPECT_EQ(MainBank().Anc.at("start.txt@main"), 28);
  const std::vector<uint16_t> start = {
      0x300F,                          // start.txt@
      0x1010, 0x1011, 0x4000,          // %count = 2
      0x1010, 0x1011, 0x4000,          // %count = %count + 3
      0x1010, 0x1011, 0x4010,          // $name = 太郎
      0x1010, 0x1011, 0x4100, 0x1010, 0x1011, 0x4000, 0x4101,  // ?%count = 5 : %bonus = 10
      0x1010, 0x1011, 0x4100, 0x1010, 0x1011, 0x4000, 0x4101,  // ?%count > 9 : %wrong = 1
      0x3000,                          // *jmp = @main
      0x1010, 0x1011, 0x4000,          // %skipped = 1
      0x300F,                          // @main
      0x1010, 0x1011, 0x4000,          // %after = %bonus * 2 + %count, joined from two lines
  };
  const std::vector<uint16_t> ops = driver::OpcodesOf(Bank());
  ASSERT_GT(ops.size(), start.size());
  EXPECT_EQ(std::vector<uint16_t>(ops.begin(), ops.begin() + long(start.size())), start);
  EXPECT_EQ(ops[start.size()], 0xA188) << "the first message begins with its save point";

  vm.Main();
  ASSERT_EQ(errors, Lines{});
  // The first message is laid out and shown; the machine waits for the window behind it.
  EXPECT_EQ(window.calls, Lines{"mMesText"});
  EXPECT_EQ(ops.at(size_t(vm.tLine - 1)), 0xA189) << "it stopped right after the show";
  EXPECT_EQ(ram.SAVE->sPtr, int32_t(start.size())) << "the save point is the message's first record";
  EXPECT_EQ(screen.LT[0].Seq.Char.size(), std::u32string(U"こんにちは、太郎さん。").size());
  // Each resume runs to the next thing the window must wait for: the voice, then the click.
  window.calls.clear();
  for (int resume = 0; resume < 3; ++resume) vm.Main();
  ASSERT_EQ(errors, Lines{});
  EXPECT_EQ(window.calls, (Lines{"mWait 2 3", "mClick 1", "mMesText"}));
  EXPECT_EQ(screen.LT[0].Seq.Char.size(), std::u32string(U"二つ目のメッセージ。").size())
      << "the click cleared the page for the second message";
  EXPECT_EQ(Int("%count"), 5);
  EXPECT_EQ(Str("$name"), "太郎");
  EXPECT_EQ(Int("%bonus"), 10);
  EXPECT_EQ(Int("%wrong"), 0);    // its condition was false
  EXPECT_EQ(Int("%skipped"), 0);  // jumped over
  EXPECT_EQ(Int("%after"), 25);
}

// A name in a framed name window begins in that window's own colour and size and hands the
// colour and size its words set on to the body.
TEST_F(EndToEndTest, TheBodyGoesOnInTheColourAndSizeInWhichAFramedNameEnded) {
  const platform::Picture sheet = testsupport::SplitSheet(120, 40, {40, 40, 90}, 0);
  dir.Write("data/meshead.png", platform::PictureTools::Encode(sheet, "PNG"));
  dir.Write("data/start.txt",
            "VlkrUTF8\n*mesheadfile = meshead.png\n*meshead.color = #FFFF80\n"
            "*meshead.font-size = 18\n*mesbody.color = #FFFFFF\n*mesbody.font-size = 22\n"
            "【ミ&c=red&&s=30&ナ】本文\n");
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  // The settings, then the start file up to its message (its name window rebuilt on the way).
  for (int turn = 0; turn < 3 && (window.calls.empty() || window.calls.back() != "mMesText");
       ++turn) vm.Main();
  ASSERT_EQ(errors, Lines{});
  ASSERT_EQ(window.calls.back(), "mMesText");
  const ObjTxtLayer& name = screen.LT[1];
  const ObjTxtLayer& body = screen.LT[0];
  ASSERT_FALSE(name.IsNil()) << "the name window has its frame";
  ASSERT_EQ(name.Seq.Char.size(), 2u);
  EXPECT_EQ(name.Seq.Char[0].tColor, (platform::Color{255, 255, 128}));
  EXPECT_EQ(name.Seq.Char[0].TextSize, 18);
  const platform::Color red = name.Seq.Char[1].tColor;
  EXPECT_EQ(red.Red, 255);
  EXPECT_EQ(red.Blue, 0);
  EXPECT_EQ(name.Seq.Char[1].TextSize, 30);
  ASSERT_EQ(body.Seq.Char.size(), 2u);
  for (const StyledChar& c : body.Seq.Char) {
    EXPECT_EQ(c.tColor, red);
    EXPECT_EQ(c.TextSize, 30);
  }
}

// Speakers one after another, as the scenario writes them and the screen shows them. In a framed
// name window every name is drawn in the window's own colour and size, as the game's first name
// is, whatever the names before it set; the body goes on in a colour or size a name's words set,
// page after page, until its own words set them again. A frameless name begins in the body's
// running values, as the body's first words.
TEST_F(EndToEndTest, EverySpeakerOfAFramedNameWindowIsDrawnInItsOwnColourAndSize) {
  const std::string speakers =
      "【ユイ】はじめ。\n"
      "【&c=red&&s=30&ミナ】本文です。\n"
      "【ユイ】次の本文。\n"
      "【&c=red&&s=30&ミナ】本文です。_&c&&s&地の文\n"
      "【ユイ】次の本文。\n";
  const Look yellow18{kYellow, 18};
  struct Shown {
    Look name;  // its first character
    Look body;  // its last character
  };
  // One line each, the fourth shown twice: before and after its click wait.
  const std::vector<Shown> framed = {{yellow18, white22}, {red30, red30}, {yellow18, red30},
                                     {red30, red30},      {red30, white22}, {yellow18, white22}};
  const std::vector<Shown> frameless = {{white22, white22}, {red30, red30}, {red30, red30},
                                        {red30, red30},     {red30, white22}, {white22, white22}};
  // Frameless first: a frame, once built, stays for the next game the fixture plays.
  for (const bool withFrame : {false, true}) {
    SCOPED_TRACE(withFrame ? "framed" : "frameless");
    ASSERT_TRUE(Started(withFrame, speakers));
    const ObjTxtLayer& name = screen.LT[1];
    const ObjTxtLayer& body = screen.LT[0];
    platform::Picture firstName;
    const std::vector<Shown>& expected = withFrame ? framed : frameless;
    for (size_t n = 0; n < expected.size(); ++n) {
      SCOPED_TRACE("message " + std::to_string(n + 1));
      ASSERT_TRUE(NextMessage());
      ASSERT_EQ(name.IsNil(), !withFrame);
      ASSERT_FALSE(name.Seq.Char.empty());
      EXPECT_EQ(name.Seq.Char[0].tColor, expected[n].name.colour);
      EXPECT_EQ(name.Seq.Char[0].TextSize, expected[n].name.size);
      ASSERT_FALSE(body.Seq.Char.empty());
      EXPECT_EQ(body.Seq.Char.back().tColor, expected[n].body.colour);
      EXPECT_EQ(body.Seq.Char.back().TextSize, expected[n].body.size);
      if (!withFrame) continue;
      // On screen: every yellow name is the first one's picture, and only ミナ has red in it.
      const platform::Picture drawn = DrawnName();
      if (n == 0) firstName = drawn;
      const bool red = expected[n].name.size == 30;
      EXPECT_EQ(RedPixels(drawn) > 20, red) << RedPixels(drawn);
      if (!red) { EXPECT_TRUE(SamePicture(drawn, firstName)); }
    }
  }
}

// A page continued by "_": the line after the name goes on in the colour and size in which the
// name ended, and the further lines in the body's own, as its words left them: a reset or a
// colour of the body holds to the end of the page. Framed names and frameless alike.
TEST_F(EndToEndTest, AContinuedPagesFurtherLinesGoOnInTheBodysOwnColourAndSize) {
  const std::string page =
      "【&c=red&&s=30&ミナ】あか&c&&s&しろ。_\n"
      "つづき。\n"
      "【&c=red&&s=30&ミナ】あか。_\n"
      "_&c=blue&あお。_\n"
      "つづき。\n";
  const Look blue30{{0, 0, 255}, 30};
  const struct {
    std::string text;  // the body's page as shown
    Look last;         // its last character
  } shown[] = {{"あかしろ。", white22}, {"あかしろ。つづき。", white22}, {"あか。", red30},
               {"あか。あお。", blue30}, {"あか。あお。つづき。", blue30}};
  for (const bool withFrame : {false, true}) {
    SCOPED_TRACE(withFrame ? "framed" : "frameless");
    ASSERT_TRUE(Started(withFrame, page));
    const ObjTxtLayer& body = screen.LT[0];
    for (const auto& s : shown) {
      SCOPED_TRACE(s.text);
      ASSERT_TRUE(NextMessage());
      EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&body.Seq), s.text);
      ASSERT_FALSE(body.Seq.Char.empty());
      EXPECT_EQ(body.Seq.Char.back().tColor, s.last.colour);
      EXPECT_EQ(body.Seq.Char.back().TextSize, s.last.size);
    }
  }
}

// "/start.txt" and "//start.txt" are start.txt, as its anchor keys (which drop every leading
// "/") and the packaged game have it: the development form compiles that file and finds the
// anchor.
TEST_F(EndToEndTest, AJumpToAFileWrittenWithALeadingSlashEntersThatFile) {
  const std::vector<std::pair<std::string, int32_t>> targets = {
      {"/start.txt", 0}, {"/start.txt@main", 28}, {"//start.txt", 0}, {"//start.txt@main", 28}};
  for (const auto& [target, line] : targets) {
    vm.tLine = -1;
    EXPECT_EQ(vm.Jump(target), "") << target;
    EXPECT_EQ(events.lines.back(), "Completed") << target;
    EXPECT_EQ(vm.tLine, line) << target;
    EXPECT_EQ(MainBank().Anc.count("start.txt@main"), 1u) << target;
  }
}

TEST_F(EndToEndTest, APackagingRunCompilesEveryScenarioOfTheGame) {
  job->RunMode = ThreadCompile::kFullPackage;
  job->RunToEnd();
  EXPECT_EQ(job->ErrorText(), "");
  EXPECT_EQ(job->Files, (Lines{"setting.txt", "start.txt", "title.txt"}));
  EXPECT_EQ(events.lines.back(), "CompletedAll");
  EXPECT_EQ(MainBank().Anc.count("title.txt@top"), 1u);
}

}  // namespace endtoendtest
}  // namespace
