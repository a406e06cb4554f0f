/*
 * Checks what single script lines for the game, window, define, format and menu groups compile to.
 * A test passes one line to Run, compares the returned error text ("" on success), and then
 * compares the records left in the unit with a hand-built Unit of opcode and payload pairs. Some
 * lines also write to shared state while they compile: the game globals, the file names, the
 * extension table and the generator's flags, so tests read those too. A line that fails before
 * writing leaves the unit equal to kStale, while one that fails midway leaves the records it had
 * already written. Tables that share one cg carry extensions, stored names and registered pictures
 * from case to case, and tests that need a clean start build their own Codegen.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "support/CodegenFixture.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdsystemtest {

using namespace asmb;
using namespace testsupport;

// Full error texts, compared for equality with what Run returns, so a change in the wording of
// either message breaks the tests that use it.
const std::string kFormatOutside = "*Format.命令はsetting.txt以外のファイルで使えません";
const std::string kDefineOutside = "*Define.命令はsetting.txt以外のファイルで使えません";
// Returned when the command word of menu.button.set is missing or unknown.
const std::string kBadCommand = "右辺の値が不正です";

// The operand of the 20-millisecond wait that precedes the window title and the dialogs.
const std::string kWait = Expr(Int(2));

// Every line is compiled after a record of an earlier line (kStale) was left in the unit; it
// is a line of setting.txt unless the test says otherwise.
class CplCmdSystemTest : public CodegenTest<GameFixture> {
 protected:
  void SetUp() override {
    CodegenTest::SetUp();
    // Set after the base set-up so that this value is the one in force. Without it the format and
    // define lines are refused. A Codegen built inside a test does not pass through here and has
    // to set the flag itself.
    cg.gen.IsSettingTxt = true;
  }
  // Looks the object up through ram on each call, so it stays right after a test replaces
  // ram.GLBL. A reference kept across such a replacement would dangle.
  PrGameGlobal& Game() { return *ram.GLBL; }
  PrFiles& Files() { return *ram.FILE; }
};

// ---- game ----

TEST_F(CplCmdSystemTest, GameIdentityIsCompiledAndStoredAsWritten) {
  struct Case {
    std::string line;
    uint16_t op;
    std::string payload;
    // A pointer to member lets one loop check a different global for each line.
    std::string PrGameGlobal::*field;  // nullptr: nothing is stored
    std::string stored;
  };
  const Case cases[] = {
      {"game.title = My Game, Part 2", 0xC000, Text("My Game, Part 2"), &PrGameGlobal::Title,
       "My Game, Part 2"},
      {"gametitle = 夢の国", 0xC000, Text("夢の国"), &PrGameGlobal::Title, "夢の国"},
      // The registry gets the text as written; the record evaluates the expression.
      {"game.title = Part + $n", 0xC000, Text("Part") + asmb::LocalText(0) + asmb::Op('+'),
       &PrGameGlobal::Title, "Part + $n"},
      {"game.author = Velkor Team", 0xC001, Text("Velkor Team"), &PrGameGlobal::Author,
       "Velkor Team"},
      {"gameauthor = A, B", 0xC001, Text("A, B"), &PrGameGlobal::Author, "A, B"},
      {"GAME.ID = Key42", 0xC002, Text("Key42"), &PrGameGlobal::Pwd, "Key42"},
      {"game.copyright = Copyright 2024 Someone", 0xC003, Text("Copyright 2024 Someone"),
       nullptr, ""},
      {"game.url = https://example.com/a", 0xC005, Text("https://example.com/a"), nullptr, ""},
  };
  for (const Case& c : cases) {
    // A new object for each case, so that a title stored by an earlier line cannot satisfy a later
    // check.
    ram.GLBL = std::make_unique<PrGameGlobal>();
    EXPECT_EQ(Run(c.line), "") << c.line;
    // The title keeps its comma and what follows, unlike window.title, and GAME.ID matches despite
    // its capitals. An expression is compiled in postfix order: "Part + $n" becomes the text,
    // local text variable 0, then the '+' operator.
    EXPECT_TRUE(UnitIs(cg, Unit({{c.op, Expr(c.payload)}}))) << c.line;
    if (c.field != nullptr) {
      EXPECT_EQ(Game().*c.field, c.stored) << c.line;
    }
    // Rights and web page are set by the records at run time only.
    EXPECT_EQ(Game().Rights, "") << c.line;
    EXPECT_EQ(Game().URL, "") << c.line;
  }
}

// The global is written before the expression is compiled. An unclosed parenthesis therefore
// returns kParens and adds no record, yet the raw text "(Broken" is already stored.
TEST_F(CplCmdSystemTest, GameTextIsStoredEvenWhenItsRecordFails) {
  const std::pair<std::string, std::string PrGameGlobal::*> cases[] = {
      {"game.title = (Broken", &PrGameGlobal::Title},
      {"game.author = (Broken", &PrGameGlobal::Author},
      {"game.id = (Broken", &PrGameGlobal::Pwd},
  };
  for (const auto& [line, field] : cases) {
    EXPECT_EQ(Run(line), kParens) << line;
    EXPECT_TRUE(UnitIs(cg, kStale)) << line;
    EXPECT_EQ(Game().*field, "(Broken") << line;
  }
}

// Each part is reduced to its remainder by 256 with the sign of the dividend: 300 gives 44, -300
// gives -44, 1000 gives 1000 - 768 = 232, and 256 gives 0. Reading stops at the first character
// that is no digit, so "5b" is 5 and "x" is 0. Missing parts are 0 and a fifth part is dropped.
TEST_F(CplCmdSystemTest, VersionPartsAreKeptInAByteWithTheirSign) {
  struct Case {
    std::string attr;
    std::array<int32_t, 4> parts;
  };
  const Case cases[] = {
      {"1.2", {1, 2, 0, 0}},
      {"256.0.0.0", {0, 0, 0, 0}},
      {"1.2.3.4.5", {1, 2, 3, 4}},
      {"300.-1.-300.7", {44, -1, -44, 7}},
      {"1.0.2", {1, 0, 2, 0}},
      {"2.5b.x.9.9", {2, 5, 0, 9}},
      {"10", {10, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"511.257.1000.128", {255, 1, 232, 128}},
  };
  for (const Case& c : cases) {
    // Nines are put in first, so a part that the line leaves out must really be overwritten with 0
    // and not just left alone.
    Game().Vers = {9, 9, 9, 9};
    const std::string line = "game.version = " + c.attr;
    EXPECT_EQ(Run(line), "") << line;
    EXPECT_EQ(Game().Vers, c.parts) << line;
    EXPECT_TRUE(UnitIs(cg, Unit({{0xC010, RawInt(c.parts[0])},
                                 {0xC011, RawInt(c.parts[1])},
                                 {0xC012, RawInt(c.parts[2])},
                                 {0xC013, RawInt(c.parts[3])}})))
        << line;
  }
}

TEST_F(CplCmdSystemTest, VersionRecordBytesByHand) {
  ASSERT_EQ(Run("game.version = 1.200.-1.0"), "");
  // Opcodes are stored low byte first, so 0xC010 appears as 10 C0. The tag after it goes with the
  // size of the number: 80 with one byte (1 and 0), 81 with two (200 is C8 00), 83 with four (-1
  // is FF FF FF FF). The explicit length 20 is needed because the literal contains zero bytes, at
  // which a plain conversion to std::string would stop.
  const std::string want = std::string("\x10\xC0\x80\x01"
                                       "\x11\xC0\x81\xC8\x00"
                                       "\x12\xC0\x83\xFF\xFF\xFF\xFF"
                                       "\x13\xC0\x80\x00",
                                       20);
  EXPECT_EQ(cg.Records(), want);
  // One four-byte, low-byte-first start position per record. The records take 4, 5, 7 and 4 bytes,
  // so they start at 0, 4, 9 and 16.
  EXPECT_EQ(cg.Offsets(), std::string("\x00\x00\x00\x00\x04\x00\x00\x00"
                                      "\x09\x00\x00\x00\x10\x00\x00\x00",
                                      16));
}

// The picture is registered as every picture is, and the record carries the name as written,
// as packages of every release have it; the About window finds the registered file.
TEST_F(CplCmdSystemTest, AboutPictureIsRegisteredButNamedAsWritten) {
  struct Case {
    std::string line;
    std::string registered;  // "" when nothing is registered
    std::string name;        // what the record carries
  };
  const Case cases[] = {
      {"game.aboutimg = about", "about.png", "about"},
      {"gameaboutimage = :about.jpg", "about.jpg", ":about.jpg"},
      {"game.aboutimg = img/about, 3", "img/about.png", "img/about"},
      // The extension is added to any name without ":", as for every picture.
      {"game.aboutimg = about.png", "about.png.png", "about.png"},
      // One literal: a file name is no expression.
      {"game.aboutimg = :about (1)+2.png", "about (1)+2.png", ":about (1)+2.png"},
      {"game.aboutimg", "", ""},
  };
  for (const Case& c : cases) {
    // A fresh Codegen makes the picture of this case the first one registered, which is why
    // Name(1) can be compared directly.
    Codegen fresh;
    fresh.ext.Img = ".png";
    EXPECT_EQ(fresh.Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(fresh, Unit({{0xC004, Expr(Text(c.name))}}))) << c.line;
    EXPECT_EQ(fresh.arc.Name(1), c.registered) << c.line;
    // The name as written must not be registered as well. For "about" only "about.png" may be in
    // the archive list, and looking up the bare name gives 0, the number that stands for no
    // picture.
    EXPECT_EQ(fresh.arc.Index(c.name), 0) << c.line;
  }
}

// A colon is accepted at the start of a name but not inside it, and '|' and '?' are refused too.
// The name is checked before anything is registered or written, so both the archive list and the
// unit stay as they were.
TEST_F(CplCmdSystemTest, AboutPictureWithARefusedNameWritesNothing) {
  cg.ext.Img = ".png";
  for (const char* line : {"game.aboutimg = a:b", "game.aboutimg = a|b", "game.aboutimg = a?b"}) {
    EXPECT_EQ(Run(line), kBadFileName) << line;
    EXPECT_TRUE(UnitIs(cg, kStale)) << line;
  }
  EXPECT_EQ(cg.arc.Name(1), "");
}

// ---- window ----

TEST_F(CplCmdSystemTest, WindowTitleWaitsFirstAndEndsAtAComma) {
  struct Case {
    std::string line;
    std::string title;
  };
  const Case cases[] = {
      {"window.title = Velkor Demo", "Velkor Demo"},
      {"caption = A, B", "A"},
      {"window.title = 第一章", "第一章"},
      {"window.title", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), "") << c.line;
    // The wait has to be the first record. "A, B" yields the title "A", and a missing attribute
    // still writes a title record, with an empty text.
    EXPECT_TRUE(UnitIs(cg, Unit({{0x2100, kWait}, {0x2F00, Expr(Text(c.title))}}))) << c.line;
  }
  // Setting a title must not raise the flag that marks the window size as given.
  EXPECT_FALSE(cg.gen.SettingWindowSize);
}

TEST_F(CplCmdSystemTest, WindowTitleErrorComesFromTheTitleRecord) {
  EXPECT_EQ(Run("window.title = (x"), kParens);
  // The wait was written; the compile job drops the whole unit of a failing line.
  EXPECT_TRUE(UnitIs(cg, Unit({{0x2100, kWait}})));
}

// Both sizes go out as raw integers, not expressions, followed by an opcode without operand. The
// number is read from the start of the text: "640.7" gives 640, "1280px" gives 1280, "abc" gives
// 0, and a missing height is 0. No range is applied, so -5 and 70000 pass through unchanged.
TEST_F(CplCmdSystemTest, WindowSizeLoadsTheRegistersThenMakesTheWindow) {
  struct Case {
    std::string line;
    int32_t width;
    int32_t height;
  };
  const Case cases[] = {
      {"window.size = 640, 480", 640, 480},
      {"windowsize = 640.7, 480", 640, 480},
      {"window.size = 800", 800, 0},
      {"window.size = abc, 600", 0, 600},
      {"window.size = 1280px, 720.9", 1280, 720},
      {"window.size = -5, 70000", -5, 70000},
  };
  for (const Case& c : cases) {
    // The flag checked below stays set once raised, so each case needs a generator on which it has
    // not been raised yet.
    Codegen fresh;
    EXPECT_EQ(fresh.Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(fresh, Unit({{0x1010, RawInt(c.width)},
                                    {0x1011, RawInt(c.height)},
                                    {0x2F10, ""}})))
        << c.line;
    EXPECT_TRUE(fresh.gen.SettingWindowSize) << c.line;
  }
}

TEST_F(CplCmdSystemTest, WindowSizeBytesByHand) {
  ASSERT_EQ(Run("window.size = 640, 480"), "");
  // 640 is 0x0280 and 480 is 0x01E0, each written low byte first after the two-byte tag 81. The
  // last record is its opcode alone, which makes 5 + 5 + 2 = 12 bytes.
  EXPECT_EQ(cg.Records(), std::string("\x10\x10\x81\x80\x02"
                                      "\x11\x10\x81\xE0\x01"
                                      "\x10\x2F",
                                      12));
}

// ---- define ----

TEST_F(CplCmdSystemTest, StartScenarioStoresTheAttributeAndJumpsToTheCompletedTarget) {
  struct Case {
    std::string line;
    std::string ext;
    std::string stored;
    std::string target;
  };
  const Case cases[] = {
      {"define.startscenario = main", ".txt", "main.txt", "main.txt"},
      {"startscenario = main@top", ".txt", "main.txt@top", "main.txt@top"},
      {"define.startscenario = @begin", ".txt", "@begin", "@begin"},
      {"define.startscenario = main", "", "main", "main"},
      {"define.startscenario = dir/s@a@b", ".vs", "dir/s.vs@a", "dir/s.vs@a"},
      {"define.startscenario = main, extra", ".txt", "main.txt", "main.txt"},
      {"define.startscenario = :main.vs@top", ".txt", "main.vs@top", "main.vs@top"},
  };
  for (const Case& c : cases) {
    cg.ext.Txt = c.ext;
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_EQ(Files().Start, c.stored) << c.line;
    EXPECT_TRUE(UnitIs(cg, Unit({{0x1003, Expr(Text(c.target))}}))) << c.line;
  }
  // The start and title scenarios are separate fields, and naming the start must leave the title
  // alone.
  EXPECT_EQ(Files().Title, "");
}

// The completed name is stored first and checked second. An empty attribute is stored as the bare
// extension ".txt" although the jump fails with kEmptyAnchor. A ':' inside the name does not
// suppress the extension as a leading one does: "a:b@c" is stored as "a:b.txt@c".
TEST_F(CplCmdSystemTest, StartScenarioIsStoredEvenWhenItsRecordFails) {
  cg.ext.Txt = ".txt";
  struct Case {
    std::string line;
    std::string error;
    std::string stored;
  };
  const Case cases[] = {
      {"define.startscenario", kEmptyAnchor, ".txt"},
      {"define.startscenario = a;b", kBadFileName, "a;b.txt"},
      {"define.startscenario = a:b@c", kBadFileName, "a:b.txt@c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), c.error) << c.line;
    EXPECT_EQ(Files().Start, c.stored) << c.line;
    EXPECT_TRUE(UnitIs(cg, kStale)) << c.line;
  }
}

// An anchor key is one text literal: operator characters in a file name are part of it.
TEST_F(CplCmdSystemTest, JumpTargetsAreOneTextLiteral) {
  cg.ext.Txt = ".txt";
  EXPECT_EQ(Run("define.startscenario = a+b@(x)"), "");
  EXPECT_TRUE(UnitIs(cg, Unit({{0x1003, Expr(Text("a+b.txt@(x)"))}})));
  EXPECT_EQ(Run("menu.titlescenario = t+1"), "");
  EXPECT_TRUE(UnitIs(cg, Unit({{0x1142, Expr(Text("t+1.txt"))}})));
}

// ---- format ----

TEST_F(CplCmdSystemTest, FormatSetsOneExtensionAndWritesNoRecord) {
  struct Case {
    std::string line;
    std::string FileExtention::*field;
    std::string value;
  };
  const Case cases[] = {
      {"format.image = png", &FileExtention::Img, ".png"},
      {"imageformat = .png", &FileExtention::Img, "..png"},
      {"format.image =", &FileExtention::Img, "."},
      {"format.image", &FileExtention::Img, "."},
      {"format.scenario = txt", &FileExtention::Txt, ".txt"},
      {"scenarioformat = vs", &FileExtention::Txt, ".vs"},
      {"format.bgm = ogg, mp3", &FileExtention::BGM, ".ogg"},
      {"musicformat = MP3", &FileExtention::BGM, ".MP3"},
      {"format.snd = wav", &FileExtention::SND, ".wav"},
      {"soundformat = aiff", &FileExtention::SND, ".aiff"},
      {"format.v = ogg", &FileExtention::Vic, ".ogg"},
      {"voiceformat = m4a", &FileExtention::Vic, ".m4a"},
  };
  for (const Case& c : cases) {
    Codegen fresh;
    fresh.gen.IsSettingTxt = true;
    EXPECT_EQ(fresh.Run(c.line), "") << c.line;
    EXPECT_EQ(fresh.ext.*c.field, c.value) << c.line;
    EXPECT_TRUE(UnitIs(fresh, kStale)) << c.line;
    // The other four stay empty.
    const std::string all = fresh.ext.BGM + fresh.ext.Img + fresh.ext.SND + fresh.ext.Txt +
                            fresh.ext.Vic;
    EXPECT_EQ(all, c.value) << c.line;
  }
}

// The file check comes before the member lookup, so "format.nothing" and a bare "format" get this
// message here too, whereas in setting.txt a bare "format" is reported as an unknown member.
TEST_F(CplCmdSystemTest, FormatOnlyInSettingTxt) {
  cg.gen.IsSettingTxt = false;
  cg.ext.Img = ".jpg";
  for (const char* line : {"format.image = png", "format.scenario = txt", "musicformat = ogg",
                           "format.nothing = 1", "format = png"}) {
    EXPECT_EQ(Run(line), kFormatOutside) << line;
    EXPECT_TRUE(UnitIs(cg, kStale)) << line;
  }
  EXPECT_EQ(cg.ext.Img, ".jpg");
  EXPECT_EQ(cg.ext.BGM + cg.ext.SND + cg.ext.Txt + cg.ext.Vic, "");
}

// In a scenario the start scenario is refused as the extensions are. The title screen and the
// identity compile their records, which act when they run, and store nothing while the file
// compiles: the start and the title screen that setting.txt named stay whatever a jump
// compiles on its way.
TEST_F(CplCmdSystemTest, AScenarioLineStoresNoDeclaration) {
  cg.gen.IsSettingTxt = false;
  cg.ext.Txt = ".txt";
  Files().Start = "start.txt";
  Files().Title = "title.txt";
  Game().Title = "T";
  Game().Author = "A";
  Game().Pwd = "I";
  // The refusal comes before the attribute or the member is looked at: a missing target returns
  // kDefineOutside, not kEmptyAnchor, and an unknown member gets the same message.
  for (const char* line : {"define.startscenario = start@top", "startscenario = start",
                           "define.startscenario", "define.nothing = 1"}) {
    EXPECT_EQ(Run(line), kDefineOutside) << line;
    EXPECT_TRUE(UnitIs(cg, kStale)) << line;
  }
  ExpectUnits({
      {"menu.titlescenario = title@top", Unit({{0x1142, Expr(Text("title.txt@top"))}})},
      {"game.title = Other", Unit({{0xC000, Expr(Text("Other"))}})},
      {"game.author = Other", Unit({{0xC001, Expr(Text("Other"))}})},
      {"game.id = Other", Unit({{0xC002, Expr(Text("Other"))}})},
  });
  EXPECT_EQ(Files().Start, "start.txt");
  EXPECT_EQ(Files().Title, "title.txt");
  // The three one-letter values are joined so that one comparison shows that none of them changed.
  EXPECT_EQ(Game().Title + Game().Author + Game().Pwd, "TAI");
}

// The order of the lines matters. The extension is added while a line compiles, so "about" and
// "main" become "about.png" and "main.vs" only because the format lines ran before them.
TEST_F(CplCmdSystemTest, FormatAppliesToTheLinesAfterIt) {
  cg.gen.IsSettingTxt = true;
  ASSERT_EQ(Run("format.image = png"), "");
  ASSERT_EQ(Run("format.scenario = vs"), "");
  ASSERT_EQ(Run("game.aboutimg = about"), "");
  EXPECT_EQ(cg.arc.Name(1), "about.png");
  ASSERT_EQ(Run("define.startscenario = main"), "");
  EXPECT_EQ(Files().Start, "main.vs");
  EXPECT_TRUE(UnitIs(cg, Unit({{0x1003, Expr(Text("main.vs"))}})));
}

// ---- unknown members, missing services ----

TEST_F(CplCmdSystemTest, UnknownMembersRepeatTheLine) {
  cg.gen.IsSettingTxt = true;
  for (const char* line :
       {"game.foo = 1", "game = x", "game", "game.Version2 = 1", "window.position = 1, 2",
        "window = 640, 480", "define.start = main", "define = main", "format.img = png",
        "format.sound = wav", "format = png", "menu.save", "menu = 1", "menu.button = a:load",
        "menu.load.enable = 1"}) {
    // Both fields are filled again for each line, so a store made before the member was rejected
    // would show up.
    Game().Title = "before";
    Files().Start = "before";
    EXPECT_EQ(Run(line), kBadMember + line) << line;
    EXPECT_TRUE(UnitIs(cg, kStale)) << line;
    EXPECT_EQ(Game().Title, "before") << line;
    EXPECT_EQ(Files().Start, "before") << line;
  }
  EXPECT_FALSE(cg.gen.SettingWindowSize);
  EXPECT_EQ(cg.ext.BGM + cg.ext.Img + cg.ext.SND + cg.ext.Txt + cg.ext.Vic, "");
}

// Without the registry, a line that stores a value fails before it writes a record, so the unit is
// still the stale one.
TEST_F(CplCmdSystemTest, StoresNeedTheSettingsRegistry) {
  Globals::RAM = nullptr;
  for (const char* line : {"game.title = T", "game.author = A", "game.id = I",
                           "game.version = 1.0", "define.startscenario = main",
                           "menu.titlescenario = title"}) {
    EXPECT_EQ(Run(line), "クラス初期化失敗(Globals.RAM)") << line;
    EXPECT_TRUE(UnitIs(cg, kStale)) << line;
  }
  // Members that store nothing do not need it.
  EXPECT_EQ(Run("game.url = u"), "");
  EXPECT_EQ(Run("menu.loadscenario = load"), "");
}

TEST_F(CplCmdSystemTest, FormatNeedsTheExtensions) {
  cg.gen.IsSettingTxt = true;
  // Takes away only the generator's pointer to the table. The table itself is still there, so the
  // test can check that it was not touched.
  cg.gen.Ext = nullptr;
  EXPECT_EQ(Run("format.image = png"), "クラス初期化失敗(CplCmd.Ext)");
  EXPECT_EQ(cg.ext.Img, "");
}

// ---- menu ----

TEST_F(CplCmdSystemTest, MenuRunMembersIgnoreTheirAttributes) {
  // Case is not declared in this test. It is the type that comes with the fixture and that
  // ExpectUnits takes, while the structs named Case in other tests hide it locally.
  const Case cases[] = {
      {"menu.load", Unit({{0x2100, kWait}, {0x1101, ""}})},
      {"loaddialog", Unit({{0x2100, kWait}, {0x1101, ""}})},
      {"menu.saveas = x", Unit({{0x2100, kWait}, {0x1111, ""}})},
      {"savedialog", Unit({{0x2100, kWait}, {0x1111, ""}})},
      {"menu.prefs", Unit({{0x2100, kWait}, {0x1131, ""}})},
      {"prefsdialog = 1, 2", Unit({{0x2100, kWait}, {0x1131, ""}})},
      {"menu.title = 5", Unit({{0x1141, ""}})},
      {"menu.auto", Unit({{0x1151, ""}})},
      {"menu.backlog = (", Unit({{0x1161, ""}})},
      {"menu.skipread", Unit({{0x1171, ""}})},
      {"menu.skipselect", Unit({{0x1181, ""}})},
      {"menu.fullscreen", Unit({{0x1191, ""}})},
  };
  ExpectUnits(cases);
}

TEST_F(CplCmdSystemTest, MenuLoadBytesByHand) {
  ASSERT_EQ(Run("menu.load"), "");
  // The wait: 00 21, its operand of 5 + 2 bytes, then 01 11 at offset 9.
  EXPECT_EQ(cg.Records(), std::string("\x00\x21", 2) + kWait + std::string("\x01\x11", 2));
  // The second record starts after the 2 opcode bytes and 7 operand bytes of the wait, at 9.
  EXPECT_EQ(cg.Offsets(), std::string("\x00\x00\x00\x00\x09\x00\x00\x00", 8));
}

// The words on, true and yes compile to the integer 1, and off, false and no to 0, just as if the
// digit had been written. A variable is compiled as a reference and not as a value: "%flag" is a
// local integer and "%!g" a global one. A missing attribute counts as 0.
TEST_F(CplCmdSystemTest, MenuSwitchesTakeABooleanOrIntegerExpression) {
  struct Case {
    std::string line;
    uint16_t op;
    std::string payload;
  };
  const Case cases[] = {
      {"menu.load.enabled = on", 0x1100, Int(1)},
      {"loadenable = off", 0x1100, Int(0)},
      {"menu.loadenable = true", 0x1100, Int(1)},
      {"menu.saveas.enabled = false", 0x1110, Int(0)},
      {"saveenable = 1", 0x1110, Int(1)},
      {"menu.saveasenable = yes", 0x1110, Int(1)},
      {"menu.title.enabled = %flag", 0x1140, asmb::LocalInt(0)},
      {"titleenable = %!g", 0x1140, asmb::GlobalInt(0)},
      {"menu.titleenable = 0", 0x1140, Int(0)},
      {"menu.backlog.enabled = on", 0x1160, Int(1)},
      {"menu.backlogenable = no", 0x1160, Int(0)},
      {"menu.button.autovisible = on", 0x11E2, Int(1)},
      {"menu.allbutton.visible = off", 0x11EF, Int(0)},
      {"menu.allbutton.visible", 0x11EF, Int(0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, Unit({{c.op, Expr(c.payload)}}))) << c.line;
  }
}

// The two coordinates are compiled one after the other, each as an expression of its own. The sum
// 20+5 is not folded but kept as 20, 5, '+', and a missing second coordinate becomes 0. An error
// in the first leaves the stale unit, while an error in the second leaves the record of the first
// behind.
TEST_F(CplCmdSystemTest, MenuButtonPositionIsTwoRecords) {
  EXPECT_EQ(Run("menu.button.pos = 10, 20+5"), "");
  EXPECT_TRUE(UnitIs(cg, Unit({{0x11EA, Expr(Int(10))},
                               {0x11EB, Expr(Int(20) + Int(5) + asmb::Op('+'))}})));
  EXPECT_EQ(Run("menu.button.pos = 300"), "");
  EXPECT_TRUE(UnitIs(cg, Unit({{0x11EA, Expr(Int(300))}, {0x11EB, Expr(Int(0))}})));
  EXPECT_EQ(Run("menu.button.pos = (1, 2"), kParens);
  EXPECT_TRUE(UnitIs(cg, kStale));
  EXPECT_EQ(Run("menu.button.pos = 1, abc"), "整数系属性に文字を含んだ項は使えません: abc");
  EXPECT_TRUE(UnitIs(cg, Unit({{0x11EA, Expr(Int(1))}})));
}

// These targets are completed like the start scenario: the extension goes before the anchor, and
// "@prefs" stays without one. The members saveasscenario and savescenario share the opcode 0x1112.
TEST_F(CplCmdSystemTest, MenuScenariosAreJumpTargets) {
  struct Case {
    std::string line;
    uint16_t op;
    std::string target;
  };
  const Case cases[] = {
      {"menu.titlescenario = title", 0x1142, "title.txt"},
      {"menu.loadscenario = load", 0x1102, "load.txt"},
      {"menu.saveasscenario = save@top", 0x1112, "save.txt@top"},
      {"menu.savescenario = save", 0x1112, "save.txt"},
      {"menu.prefsscenario = @prefs", 0x1132, "@prefs"},
  };
  cg.ext.Txt = ".txt";
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, Unit({{c.op, Expr(Text(c.target))}}))) << c.line;
  }
  // Only the title scenario is stored at compile time; the machine sets the others.
  EXPECT_EQ(Files().Title, "title.txt");
  EXPECT_EQ(Files().Open + Files().SaveAs + Files().Prefs + Files().Start, "");
}

// The title follows the same order as the start scenario: complete the name, store it, then check
// it. After a failed line the field holds the new text and not the earlier title, as ".txt" shows.
TEST_F(CplCmdSystemTest, TitleScenarioIsStoredWhetherOrNotItCompiles) {
  cg.ext.Txt = ".txt";
  EXPECT_EQ(Run("titlescenario = title@start"), "");
  EXPECT_EQ(Files().Title, "title.txt@start");
  EXPECT_TRUE(UnitIs(cg, Unit({{0x1142, Expr(Text("title.txt@start"))}})));
  EXPECT_EQ(Run("menu.titlescenario"), kEmptyAnchor);
  EXPECT_EQ(Files().Title, ".txt");
  EXPECT_TRUE(UnitIs(cg, kStale));
  EXPECT_EQ(Run("menu.titlescenario = a*b"), kBadFileName);
  EXPECT_EQ(Files().Title, "a*b.txt");  // the jump key, which the record refuses
  EXPECT_TRUE(UnitIs(cg, kStale));
  // The jump members that store nothing refuse an empty target in the same way.
  for (const char* line : {"menu.loadscenario", "menu.saveasscenario", "menu.savescenario",
                           "menu.prefsscenario"}) {
    EXPECT_EQ(Run(line), kEmptyAnchor) << line;
    EXPECT_TRUE(UnitIs(cg, kStale)) << line;
  }
}

// The extension is added even to a name that seems to have one, so "help.html" becomes
// "help.html.txt". Unlike a jump target, an empty name is no error here and compiles to ".txt".
TEST_F(CplCmdSystemTest, HelpFilesGetTheScenarioExtensionBeforeCompiling) {
  struct Case {
    std::string line;
    std::string ext;
    uint16_t op;
    std::string payload;
  };
  const Case cases[] = {
      {"menu.helpfile = help.html", ".txt", 0x11F0, Text("help.html.txt")},
      {"menu.helpfile = help.html", "", 0x11F0, Text("help.html")},
      {"menu.helpfileastext = readme", ".txt", 0x11F1, Text("readme.txt")},
      {"menu.helpfileastext", ".txt", 0x11F1, Text(".txt")},
  };
  for (const Case& c : cases) {
    cg.ext.Txt = c.ext;
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, Unit({{c.op, Expr(c.payload)}}))) << c.line;
  }
  // The names travel in the records alone, and the two help fields are not filled while compiling.
  EXPECT_EQ(Files().Help + Files().HelpAs, "");
}

// The attribute is split at colons. With exactly three fields the middle one is the picture, taken
// without an added extension, and the last is the command, so "a:b:title" registers "b". Otherwise
// the first field is the picture and the second the command, with later fields ignored. Spaces
// around a field and the letter case of the command do not matter. Note that save (257) and saveas
// (258) are different codes.
TEST_F(CplCmdSystemTest, MenuButtonSetNamesAPictureAndAPlayerCommand) {
  struct Case {
    std::string attr;
    std::string registered;
    std::string code;  // the code as the expression compiles it
  };
  const Case cases[] = {
      {"btn:load", "btn.png", Int(256)},
      {":btn.png:saveas", "btn.png", Int(258)},
      {"btn : Auto", "btn.png", Int(529)},
      {"a:b:title", "b", Int(259)},
      {"btn:save", "btn.png", Int(257)},
      {"btn:prefs", "btn.png", Int(511)},
      {"btn:backlog", "btn.png", Int(528)},
      {"btn:skipread", "btn.png", Int(531)},
      {"btn:skipselect", "btn.png", Int(530)},
      {"img/full:FULLSCREEN:ignored:too", "img/full.png", Int(544)},
  };
  for (const Case& c : cases) {
    Codegen fresh;
    fresh.ext.Img = ".png";
    const std::string line = "menu.button.set = " + c.attr;
    EXPECT_EQ(fresh.Run(line), "") << line;
    // The picture is written as its raw number in the archive list, 1 for the first, and the
    // command code as an expression.
    EXPECT_TRUE(UnitIs(fresh, Unit({{0x11E0, RawInt(1)}, {0x11E1, Expr(c.code)}}))) << line;
    EXPECT_EQ(fresh.arc.Name(1), c.registered) << line;
    EXPECT_EQ(fresh.arc.Name(2), "") << line;
  }
}

TEST_F(CplCmdSystemTest, MenuButtonSetErrors) {
  cg.ext.Img = ".png";
  // The picture record stays in the failing line's unit, which the compile job drops.
  for (const char* attr : {"btn:quit", "btn", "btn:", "btn:save as", "a:b:c:d"}) {
    const std::string line = std::string("menu.button.set = ") + attr;
    EXPECT_EQ(Run(line), kBadCommand) << line;
    // The picture record comes first, so E0 11 (opcode 0x11E0, low byte first) is present although
    // the command is bad. Offsets of 4 bytes mean one record, so no command record followed it.
    EXPECT_EQ(cg.Records().substr(0, 2), std::string("\xE0\x11", 2)) << line;
    EXPECT_EQ(cg.Offsets().size(), 4u) << line;
  }
  // A picture name that files may not hold fails before the command word is looked at.
  for (const char* attr : {"a,b:load", "a;b:quit", "x:a|b:load"}) {
    const std::string line = std::string("menu.button.set = ") + attr;
    EXPECT_EQ(Run(line), kBadFileName) << line;
    EXPECT_TRUE(UnitIs(cg, kStale)) << line;
  }
}

// An empty or blank picture field is allowed: number 0 is written, nothing is registered, and the
// command record still follows. "::load" has three fields, so its empty picture is the middle one.
TEST_F(CplCmdSystemTest, MenuButtonWithoutPictureIsItemZero) {
  for (const char* attr : {":load", " : load", "::load"}) {
    const std::string line = std::string("menu.button.set = ") + attr;
    EXPECT_EQ(Run(line), "") << line;
    EXPECT_TRUE(UnitIs(cg, Unit({{0x11E0, RawInt(0)}, {0x11E1, Expr(Int(256))}}))) << line;
  }
  EXPECT_EQ(cg.arc.Name(1), "");
}

}  // namespace cplcmdsystemtest
}  // namespace
