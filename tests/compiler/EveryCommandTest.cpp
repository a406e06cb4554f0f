// The game that uses every command class of the scenario language, compiled in development
// mode: setting.txt (in Shift_JIS) with every setting command, start.txt with every class and
// several members of each, the title screen and the custom menu screens, and the small
// pictures, sounds and movie that they name. What is checked here is the compile side: every
// file compiles without an error, alone and in a full packaging run that copies every named
// resource into arc.vkd; every jump names an anchor that the game has; the required-settings
// check passes and names each required line that is taken away; start.txt presents nothing
// before its first draw; and the compiled banks hold records of every class.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "DriverFixture.h"
#include "compiler/CheckSetting.h"
#include "compiler/IntlCompile.h"
#include "compiler/PackageFiles.h"
#include "files/TextFile.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace everycommandtest {

using Lines = std::vector<std::string>;
using Ops = std::vector<uint16_t>;

// The scenario files of the game, in the order a packaging run finds them after setting.txt.
const Lines kScenarios = {"menu.txt", "start.txt", "title.txt"};

// Records that present something or wait for something: the machine yields at them, or
// they are heard. start.txt promises that none of them comes before its first draw.
bool Presents(uint16_t op) {
  constexpr std::array<uint16_t, 29> kPresenting = {
      0x9000, 0x9001, 0x9010, 0x9100, 0x9110, 0xA189, 0x2001, 0x2100, 0x2112, 0x2113,
      0x2114, 0x2115, 0x2800, 0x3800, 0x3880, 0x7000, 0x7001, 0x7002, 0x7003, 0x7801,
      0x1101, 0x1111, 0x1131, 0x1141, 0x1151, 0x1161, 0x1171, 0x1181, 0x1191,
  };
  return std::find(kPresenting.begin(), kPresenting.end(), op) != kPresenting.end();
}

class EveryCommandTest : public driver::GameFolderFixture {
 protected:
  void SetUp() override {
    GameFolderFixture::SetUp();
    ASSERT_EQ(driver::CopyFixtureGame("every", dir.Path()), "");
  }

  // The opcodes of the main bank after a one-file run of `file`. setting.txt is compiled
  // before any other file, since its format lines give the names their extensions.
  Ops CompiledOps(const std::string& file) {
    if (file != "setting.txt") {
      EXPECT_EQ(CompileOne("setting.txt"), "");
    }
    EXPECT_EQ(CompileOne(file), "") << file;
    return driver::OpcodesOf(Bank());
  }

  // The resource files of the data folder: everything that is no scenario text.
  Lines ResourceFiles() {
    Lines names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "data")) {
      if (entry.path().extension() != ".txt") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(EveryCommandTest, EveryFileCompilesAloneWithoutAnError) {
  EXPECT_EQ(CompileOne("setting.txt"), "");
  for (const std::string& file : kScenarios) {
    EXPECT_EQ(CompileOne(file), "") << file;
    EXPECT_EQ(events.lines.back(), "Completed") << file;
    // The file's start anchor is the first record of a one-file run.
    EXPECT_EQ(MainBank().Anc.at(file + "@"), 0) << file;
  }
}

TEST_F(EveryCommandTest, SettingTxtPassesTheRequiredSettingsCheckAndStoresItsDeclarations) {
  const Ops ops = CompiledOps("setting.txt");
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.back(), 0x1000) << "the end of the settings follows a passed check";
  EXPECT_EQ(CheckSetting::Check(Gen(), &ram), "");
  EXPECT_EQ(ram.GLBL->Title, "全命令のゲーム");
  EXPECT_EQ(ram.GLBL->Author, "Velkor 開発チーム");
  EXPECT_EQ(ram.GLBL->Pwd, "every-01");
  EXPECT_EQ(ram.GLBL->Vers, (std::array<int32_t, 4>{1, 0, 2, 0}));
  EXPECT_EQ(ram.FILE->Start, "start.txt");
  EXPECT_EQ(ram.FILE->Title, "title.txt");
  // Every format line, long form and alias alike, set its extension.
  EXPECT_EQ(dev.Ext->Txt, ".txt");
  EXPECT_EQ(dev.Ext->Img, ".png");
  EXPECT_EQ(dev.Ext->BGM, ".wav");
  EXPECT_EQ(dev.Ext->SND, ".wav");
  EXPECT_EQ(dev.Ext->Vic, ".wav");
}

TEST_F(EveryCommandTest, APackagingRunCompilesEveryFileAndArchivesEveryNamedResource) {
  // The key that scrambles the archive is the one the compiled identity gives, as running
  // the settings would derive it.
  ASSERT_EQ(CompileOne("setting.txt"), "");
  ram.GLBL->CreateID();
  ASSERT_EQ(App::GameID.Size(), 16u);
  App::Root = platform::FolderItem(dir.Path());
  PackageFiles writer(*dev.pVKD);
  std::unique_ptr<ThreadCompile> packaging = Package(ThreadCompile::kFullPackage, &writer);
  ASSERT_EQ(packaging->ErrorText(), "");
  EXPECT_EQ(events.lines.back(), "CompletedAll");
  EXPECT_EQ(packaging->Files, (Lines{"setting.txt", "menu.txt", "start.txt", "title.txt"}));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "src.vkd"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "arc.vkd"));
  for (const std::string& file : kScenarios) EXPECT_EQ(MainBank().Anc.count(file + "@"), 1u);

  // Exactly the resource files of the data folder are named, and the plain message frame of
  // the shorthand, which has no file.
  std::vector<std::string> named(files.Arc.Path.begin(), files.Arc.Path.end());
  std::sort(named.begin(), named.end());
  Lines expected = ResourceFiles();
  expected.push_back("");
  expected.push_back("f:600,120");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(named, expected);
}

TEST_F(EveryCommandTest, EveryJumpOfTheGameLandsOnAnAnchorOfTheGame) {
  job->RunMode = ThreadCompile::kScenarioPackage;
  job->RunToEnd();
  ASSERT_EQ(job->ErrorText(), "");
  const ScenBank& bank = MainBank();
  // The file of an instruction is that of the last file start at or before it.
  const auto fileOf = [&bank](int32_t line) {
    std::string file;
    int32_t start = -1;
    for (const auto& [key, index] : bank.Anc) {
      if (key.ends_with('@') && index <= line && index > start) {
        file = key.substr(0, key.size() - 1);
        start = index;
      }
    }
    return file;
  };
  // Jumps, the click jump, the start scenario and the menu screens name anchors.
  const Ops naming = {0x3000, 0x2010, 0x1003, 0x1102, 0x1112, 0x1132, 0x1142};
  const Ops ops = driver::OpcodesOf(Bank());
  int32_t targets = 0;
  for (int32_t line = 0; line < int32_t(ops.size()); ++line) {
    if (std::find(naming.begin(), naming.end(), ops[size_t(line)]) == naming.end()) continue;
    vm.tLine = line;
    std::string key = vm.Dec.Anc(bank);
    // "@name" is an anchor of the file the jump stands in; a bare file its start.
    if (key.starts_with('@')) key = fileOf(line) + key;
    if (key.find('@') == std::string::npos) key += '@';
    EXPECT_EQ(bank.Anc.count(key), 1u) << key << " named at instruction " << line;
    ++targets;
  }
  EXPECT_GT(targets, 10);
}

TEST_F(EveryCommandTest, EveryPictureOfTheGameOpens) {
  int32_t opened = 0;
  for (const std::string& name : ResourceFiles()) {
    if (!name.ends_with(".png")) continue;
    const platform::Picture picture = files.OpenPct(name);
    EXPECT_GT(picture.Width(), 0) << name;
    opened += picture.Width() > 0 ? 1 : 0;
  }
  EXPECT_EQ(opened, 11);
  // The sheets hold their cells one below the other, each the picture beside its mask: four
  // cursor frames (as setting.txt counts them) and the four states of a button.
  for (std::string_view sheet : {"cursor.png", "button.png", "menubtn.png"}) {
    const platform::Picture picture = files.OpenPct(sheet);
    EXPECT_EQ(picture.Height() % 4, 0) << sheet;
    EXPECT_EQ(picture.Width() % 2, 0) << sheet;
  }
}

TEST_F(EveryCommandTest, StartTxtPresentsNothingBeforeItsFirstDraw) {
  const Ops ops = CompiledOps("start.txt");
  const auto first = std::find_if(ops.begin(), ops.end(), Presents);
  ASSERT_NE(first, ops.end());
  // The plain draw: hide the message windows, load the time, draw with the effect.
  ASSERT_GE(ops.end() - first, 3);
  EXPECT_EQ(Ops(first, first + 3), (Ops{0x9001, 0x1018, 0x9000}));
  // Before it: the variables, the layers with their pictures and motions, the message
  // windows, the audio tracks' files and the settings of every kind.
  const Ops before(ops.begin(), first);
  const Ops settled = {0x4000, 0x4010, 0x4080, 0x4090, 0x4100, 0x8200, 0x8201, 0x8310, 0x8320,
                       0x9820, 0xA101, 0x7100, 0x7101, 0x7102, 0x1888, 0x11E0, 0x3A10, 0x4C03};
  for (uint16_t op : settled) {
    EXPECT_NE(std::find(before.begin(), before.end(), op), before.end()) << "opcode " << op;
  }
}

// ---- the required settings, one taken away at a time ----

struct Required {
  std::string_view statement;  // how the line of setting.txt begins
  std::string_view item;       // how the check names it
};

class RequiredSettingTest : public EveryCommandTest,
                            public testing::WithParamInterface<Required> {};

// setting.txt without the lines that begin with `statement`; how many there were.
size_t WithoutLine(std::string& text, std::string_view statement) {
  size_t removed = 0;
  std::string kept;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = std::string_view(text).substr(at, end + 1 - at);
    if (line.starts_with(statement)) {
      ++removed;
    } else {
      kept.append(line);
    }
    at = end + 1;
  }
  text = kept;
  return removed;
}

TEST_P(RequiredSettingTest, TakingTheLineAwayNamesExactlyThatItem) {
  std::string setting = testsupport::ReadFile(driver::FixtureGame("every") / "data" / "setting.txt");
  ASSERT_EQ(WithoutLine(setting, GetParam().statement), 1u)
      << "setting.txt sets the item on one line: " << GetParam().statement;
  Write("setting.txt", setting);
  const std::string missing = std::string("以下の必須項目がありません\n")
                                  .append(GetParam().item)
                                  .append("\n");
  // The check speaks on the closing line, which the log reports as line 0 and quotes by the
  // file's name.
  EXPECT_EQ(CompileOne("setting.txt"), IntlCompile::CompileErrorLine(0, "setting.txt", missing));
  EXPECT_EQ(CheckSetting::Check(Gen(), &ram), missing);
}

INSTANTIATE_TEST_SUITE_P(
    EverySetting, RequiredSettingTest,
    testing::Values(Required{"*window.size", "*WindowSize"},
                    Required{"*define.startscenario", "*Define.StartScenario"},
                    Required{"*menu.titlescenario", "*Menu.TitleScenario"},
                    Required{"*game.author", "*Game.Author"},
                    Required{"*game.title", "*Game.Title"},
                    Required{"*game.id", "*Game.ID"},
                    Required{"*game.version", "*Game.Version"}));

// ---- every class leaves its records ----

struct Range {
  uint16_t from;
  uint16_t to;
};

// A command class and the opcodes that only its commands write, as ranges.
struct ClassRecords {
  std::string_view cls;
  std::vector<Range> ops;
};

bool HasRecordOf(const Ops& ops, const ClassRecords& c) {
  return std::any_of(ops.begin(), ops.end(), [&c](uint16_t op) {
    return std::any_of(c.ops.begin(), c.ops.end(),
                       [op](const Range& r) { return r.from <= op && op <= r.to; });
  });
}

// Audio records carry their track in the low two bits of the sub byte.
std::vector<Range> Track(uint16_t t) {
  constexpr std::array<uint16_t, 9> kTrackZero = {0x7000, 0x7010, 0x7020, 0x7100, 0x7110,
                                                   0x7120, 0x7700, 0x7710, 0x7720};
  std::vector<Range> ops;
  for (uint16_t base : kTrackZero) ops.push_back({uint16_t(base + t), uint16_t(base + t)});
  return ops;
}

const std::vector<ClassRecords> kStartClasses = {
    {"layer", {{0x8000, 0x8019}, {0x8100, 0x81D3}, {0x8200, 0x8210}}},
    {"anim", {{0x8310, 0x831F}}},
    {"scroll", {{0x8320, 0x832F}}},
    {"layers", {{0x9800, 0x9821}}},
    {"draw", {{0x9000, 0x9010}, {0x9F00, 0x9F00}}},
    {"shake", {{0x9100, 0x9102}}},
    {"flash", {{0x9110, 0x9112}}},
    {"bgm", Track(0)},
    {"se", Track(1)},
    {"snd", Track(2)},
    {"jmp", {{0x3000, 0x3000}, {0x2010, 0x2011}}},
    {"wait", {{0x2001, 0x2001}, {0x2100, 0x2115}}},
    {"save", {{0x1888, 0x188F}, {0x18A0, 0x18A2}}},
    {"loadbuffer", {{0x1890, 0x1892}}},
    {"mesbody", {{0xA100, 0xA13F}, {0xA1C0, 0xA1D3}}},
    {"meshead", {{0xA200, 0xA21F}, {0xA2C0, 0xA2D3}}},
    {"mes", {{0xA600, 0xA601}, {0xA680, 0xA6C0}}},
    {"text", {{0xA642, 0xA643}, {0xA7C0, 0xA7D3}, {0x3A11, 0x3A11}}},
    {"cursor", {{0xAF10, 0xAF20}}},
    {"menu", {{0x1100, 0x11F1}}},
    {"window", {{0x2F00, 0x2F00}}},
    {"game", {{0xC000, 0xC013}}},
    {"player", {{0x4C00, 0x4C04}}},
    {"selection lines", {{0x3880, 0x3882}}},
    {"selection buttons", {{0x3800, 0x3802}, {0x3918, 0x3919}}},
    {"selection look", {{0x3A10, 0x3A10}, {0x3A28, 0x3A2B}}},
    {"selection items", {{0x3900, 0x3900}, {0x3980, 0x3980}, {0x38FF, 0x38FF}}},
    {"shorthands", {{0x7800, 0x78F0}, {0xA102, 0xA10A}}},
    {"other commands",
     {{0x1002, 0x1002}, {0x4800, 0x4800}, {0x4900, 0x4900}, {0x1880, 0x1881}, {0x2800, 0x2800},
      {0x8318, 0x8318}, {0x9840, 0x9840}}},
    {"variables", {{0x4000, 0x4010}, {0x4080, 0x4090}}},
    {"conditions", {{0x4100, 0x4110}}},
    {"anchors", {{0x300F, 0x300F}}},
    {"message lines", {{0xA180, 0xA18F}, {0xA280, 0xA281}}},
    {"inline voice", {{0x7003, 0x7003}, {0x7103, 0x7103}, {0x7400, 0x7401}}},
};

// setting.txt writes the records of the classes that configure the game; "format" writes
// none, and its effect is the extensions checked above.
const std::vector<ClassRecords> kSettingClasses = {
    {"window", {{0x2F00, 0x2F10}}},
    {"game", {{0xC000, 0xC013}}},
    {"define", {{0x1003, 0x1003}}},
    {"menu", {{0x1100, 0x11F1}}},
    {"mesbody", {{0xA100, 0xA13F}, {0xA1C0, 0xA1D3}}},
    {"meshead", {{0xA200, 0xA21F}, {0xA2C0, 0xA2D3}}},
    {"mes", {{0xA600, 0xA601}, {0xA680, 0xA6C0}}},
    {"text", {{0xA642, 0xA643}, {0xA7C0, 0xA7D3}, {0x3A11, 0x3A11}}},
    {"cursor", {{0xAF10, 0xAF20}}},
    {"selection look", {{0x3A10, 0x3A10}, {0x3A28, 0x3A2B}}},
    {"save", {{0x1888, 0x188F}, {0x18A0, 0x18A2}}},
    {"loadbuffer", {{0x1890, 0x1892}}},
    {"player", {{0x4C00, 0x4C04}}},
    {"end of the settings", {{0x1000, 0x1000}}},
};

TEST_F(EveryCommandTest, StartTxtHoldsRecordsOfEveryCommandClass) {
  const Ops ops = CompiledOps("start.txt");
  for (const ClassRecords& c : kStartClasses) EXPECT_TRUE(HasRecordOf(ops, c)) << c.cls;
}

TEST_F(EveryCommandTest, SettingTxtHoldsRecordsOfEverySettingClass) {
  const Ops ops = CompiledOps("setting.txt");
  for (const ClassRecords& c : kSettingClasses) EXPECT_TRUE(HasRecordOf(ops, c)) << c.cls;
}

}  // namespace everycommandtest
}  // namespace
