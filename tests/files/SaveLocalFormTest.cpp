// Saves carried between the two forms of a game and between releases. Every save written now
// counts its resume point from the first instruction of the file that holds it and keeps a
// digest of that file's opcodes up to the point and of the words there (story.txt below has
// none, so its digest is that of the opcodes); older saves count as their form did (a
// development run from the start of its one scenario file, a packaged run from the start of
// the whole compiled scenario, where the configuration part comes before the story). A load
// places the point in the running scenario or refuses the file before it leaves the scene.

#include <gtest/gtest.h>

#include <map>

#include "compiler/DevelopMgr.h"
#include "files/SaveForm.h"
#include "files/SaveLocal.h"
#include "files/SrcVkdSub.h"
#include "lib/EncodingLib.h"
#include "lib/StringLib.h"
#include "support/GameFixture.h"
#include "support/HeaderLine.h"
#include "support/SaveSupport.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"

namespace {

using testsupport::SaveImage;
using Opcodes::kClearPages;
using Opcodes::kNop;
using Opcodes::kSavePoint;

constexpr size_t kSectionHead = 2;  // the section's 16-bit total
constexpr size_t kFormByte = 21;    // of the state payload
constexpr size_t kDigestAt = 22;    // of the state payload, 16 bits
constexpr size_t kTextsAt = 24;     // of the state payload

// A compiled file: its name and its instructions' opcodes after its "file@" anchor, which is
// its first instruction. An operand makes a record differ in its text only.
struct File {
  std::string name;
  std::vector<uint16_t> ops;
  std::string operand;  // given to the file's second record
};

asmb::Program Compiled(const std::vector<File>& files) {
  asmb::Program p;
  for (const File& f : files) {
    p.Anchor(f.name + "@");
    p.Rec(kNop);
    for (size_t i = 0; i < f.ops.size(); ++i) p.Rec(f.ops[i], i == 0 ? f.operand : "");
  }
  return p;
}

// story.txt: 7 instructions, the page at 3 (a save point) and more pages after it.
const std::vector<uint16_t> kStory = {kSavePoint, kNop, kSavePoint, kNop, kClearPages, kNop};
const File kSetting = {"setting.txt", {kNop, kNop, kNop, kNop}, ""};
const File kTitle = {"title.txt", {kNop, kNop}, ""};

// The scenarios a save meets: releases of the packaged game and development runs.
enum class Bank {
  kRelease1,        // setting.txt at 0, story.txt at 5 to 11, title.txt at 12 to 14
  kFileAdded,       // intro.txt (4) compiled before story.txt, which starts at 9
  kChangedAfter,    // story.txt's text changed, an instruction after its page replaced
  kAddedBefore,     // an instruction added to story.txt before its page at 3
  kStoryRemoved,    // story.txt no longer in the scenario
  kDevStory,        // a development run of story.txt
  kDevScreen,       // a development run in a custom screen, story.txt's bank stashed
};

asmb::Program Scenario(Bank bank) {
  std::vector<uint16_t> story = kStory;
  switch (bank) {
    case Bank::kRelease1:
      return Compiled({kSetting, {"story.txt", story, ""}, kTitle});
    case Bank::kFileAdded:
      return Compiled({kSetting, {"intro.txt", {kNop, kNop, kNop}, ""}, {"story.txt", story, ""},
                       kTitle});
    case Bank::kChangedAfter:
      story[4] = kSavePoint;
      return Compiled({kSetting, {"story.txt", story, "新しい台詞"}, kTitle});
    case Bank::kAddedBefore:
      story.insert(story.begin() + 1, kClearPages);
      return Compiled({kSetting, {"story.txt", story, ""}, kTitle});
    case Bank::kStoryRemoved:
      return Compiled({kSetting, kTitle});
    case Bank::kDevStory:
      return Compiled({{"story.txt", story, ""}});
    case Bank::kDevScreen:
      return Compiled({{"loadmenu.txt", {kNop, kNop}, ""}});
  }
  return {};
}

// The machine's state payload of a section as stored.
MemoryBlock Payload(const std::string& section) {
  const MemoryBlock bytes = MemoryBlock::FromBytes(section);
  return EncodingLib::EnLoad(section.substr(kSectionHead, bytes.UInt32Value(kSectionHead)));
}

// The section with another payload, as a save written before today's mark holds it.
std::string Repacked(const std::string& section, const MemoryBlock& payload) {
  const std::string container = EncodingLib::EnSave(payload);
  return section.substr(0, kSectionHead) + container +
         section.substr(kSectionHead + container.size());
}

// The section as an older writer marked it: `line` counted as `form` counts, no digest.
std::string OldMarked(const std::string& section, SaveForm form, int32_t line) {
  MemoryBlock payload = Payload(section);
  payload.SetInt32(0, line);
  payload.SetUInt8(kFormByte, uint8_t(form));
  payload.SetUInt16(kDigestAt, 0);
  return Repacked(section, payload);
}

class SaveLocalFormTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    vm.SettingEnded = true;  // in play: no save or load while the configuration runs
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
    ram.FILE->Start = "story.txt";
    // A development run compiles the saved file as it stands in the data folder to place
    // its save: the files of `disk` compile, every other file fails.
    disk = {{"title.txt", Compiled({kTitle})}, {"story.txt", Scenario(Bank::kDevStory)}};
    vm.MeasureFile = [this](std::string_view file, ScenBank& bank) {
      ++compiles;
      const auto found = disk.find(std::string(file));
      if (found == disk.end()) return std::string("cErr");
      found->second.Into(bank);
      return std::string();
    };
  }

  // A save file of the point `line` of `file`: written as today's saves are, by the running
  // game `writer` at that point, or as an older writer marked it.
  platform::FolderItem Saved(SaveForm form, Bank writer, int32_t line, const std::string& file) {
    SaveImage image;
    image.comment = "保存時";
    image.file = file;
    std::string& machine = image.sections[SaveSection::kMachine];
    if (form == SaveForm::kFromFile) {
      Running(writer);
      int32_t first = 0;
      int32_t end = 0;
      EXPECT_TRUE(vm.SNA.sMain().FileSpan(file, first, end)) << file;
      save.SetResume(first + line);
    }
    EXPECT_EQ(vm.SaveEncode(machine), "");
    if (form != SaveForm::kFromFile) machine = OldMarked(machine, form, line);
    return platform::FolderItem(
        dir.Write("slot.sav", testsupport::HeaderLine("Lsav0280", *ram.GLBL) + image.Bytes()));
  }
  // The running game, at its instruction 4.
  void Running(Bank bank) {
    files.IsVKD = bank < Bank::kDevStory;
    Scenario(bank).Into(vm.SNA.sMain());
    vm.SNA.sTemp().Clear();
    if (bank == Bank::kDevScreen) {
      // The game's bank waits in the stash while the screen runs, its anchors encoded.
      ScenBank story;
      Scenario(Bank::kDevStory).Into(story);
      DevelopMgr::SeenCopy(vm.SNA.sTemp(), story, SrcVkdSub().AncEncode(story.Anc));
    }
    vm.tLine = 4;
    save.sPtr = 4;
    save.ComSave = "今";
    cautions.clear();
  }

  testsupport::TempDir dir;
  SaveLocal& save = *ram.SAVE;
  std::map<std::string, asmb::Program> disk;
  int compiles = 0;
};

TEST_F(SaveLocalFormTest, ASaveCountsItsPointFromTheFileThatHoldsItWithItsDigest) {
  ScenBank release;
  Scenario(Bank::kRelease1).Into(release);
  // story.txt's instructions from its first through its page at 3.
  const uint16_t digest = release.OpDigest(5, 9);
  struct Case {
    Bank running;
    int32_t point;         // of the running bank, offered at a save point
    Bank enteredAfter;     // the bank when the save is made: a jump may have replaced it
    std::string position;  // the machine's position then
  };
  const Case cases[] = {
      {Bank::kRelease1, 8, Bank::kRelease1, "story.txt@"},
      // After a jump into title.txt and before its first save point the point is still the
      // page of story.txt: the save names story.txt and its start as the position.
      {Bank::kRelease1, 8, Bank::kRelease1, "title.txt@"},
      {Bank::kDevStory, 3, Bank::kDevStory, "story.txt@"},
      {Bank::kDevStory, 3, Bank::kDevScreen, "loadmenu.txt@"},
  };
  for (const Case& c : cases) {
    const std::string label = c.position + " " + std::to_string(c.point);
    Running(c.running);
    save.sPtrFlag = false;
    save.NextSavePtr(c.point);
    if (c.enteredAfter != c.running) Scenario(c.enteredAfter).Into(vm.SNA.sMain());
    vm.SNA.CurPtr.Anc = c.position;
    std::string section;
    ASSERT_EQ(vm.SaveEncode(section), "") << label;
    const MemoryBlock payload = Payload(section);
    EXPECT_EQ(payload.UInt8Value(kFormByte), 4) << label;
    EXPECT_EQ(payload.Int32Value(0), 3) << label;
    // The same instructions give the same digest in both forms.
    EXPECT_EQ(payload.UInt16Value(kDigestAt), digest) << label;
    const auto texts = StringLib::SplitFields(payload.Bytes().substr(kTextsAt), '\x03');
    ASSERT_GT(texts.size(), 1u) << label;
    EXPECT_EQ(texts[1], c.position.starts_with("story.txt") ? c.position : "story.txt@")
        << label;
    SavedPoint point;
    ASSERT_TRUE(VirtualMachine::SavedResume(section, point)) << label;
    EXPECT_EQ(point.form, SaveForm::kFromFile) << label;
    EXPECT_EQ(point.digest, digest) << label;
    ASSERT_EQ(save.SaveMemToBuf(), "") << label;
    EXPECT_TRUE(save.BufSave.ends_with(EncodingLib::EnStr("story.txt"))) << label;
  }
}

TEST_F(SaveLocalFormTest, APointThatNoFileHoldsKeepsTheOldMarkOfTheRunningForm) {
  for (const bool packaged : {false, true}) {
    files.IsVKD = packaged;
    asmb::Program().Rec(kNop).Rec(kNop).Into(vm.SNA.sMain());
    save.SetResume(1);
    std::string section;
    ASSERT_EQ(vm.SaveEncode(section), "");
    const MemoryBlock payload = Payload(section);
    EXPECT_EQ(payload.UInt8Value(kFormByte), packaged ? 2 : 1);
    EXPECT_EQ(payload.UInt16Value(kDigestAt), 0);
    EXPECT_EQ(payload.Int32Value(0), 1);
  }
}

TEST_F(SaveLocalFormTest, EachSaveIsPlacedInTheRunningScenarioOrRefusedBeforeTheSceneIsLeft) {
  const std::string outside(SaveLocal::kOutsideReason);
  const std::string packagedSave(SaveLocal::kPackagedReason);
  const std::string changed(SaveLocal::kChangedReason);
  const std::string unmeasured(SaveLocal::kUnmeasuredReason);
  using enum Bank;
  using enum SaveForm;
  struct Case {
    SaveForm form;
    Bank writer;  // for today's saves, the game that wrote it
    int32_t line;
    std::string file;
    Bank running;        // the game that loads it
    std::string reason;  // "" for a save that loads
    int32_t resume;      // where the loaded game goes on
  };
  const Case cases[] = {
      // Today's saves: placed in the file they name wherever it was compiled, in both forms,
      // as long as that file has the same instructions up to the point.
      {kFromFile, kRelease1, 3, "story.txt", kRelease1, "", 8},
      {kFromFile, kRelease1, 3, "story.txt", kFileAdded, "", 12},
      {kFromFile, kDevStory, 3, "story.txt", kFileAdded, "", 12},
      {kFromFile, kRelease1, 3, "story.txt", kChangedAfter, "", 8},
      {kFromFile, kRelease1, 3, "story.txt", kAddedBefore, changed, 0},
      {kFromFile, kRelease1, 0, "story.txt", kAddedBefore, "", 5},
      {kFromFile, kRelease1, 6, "story.txt", kAddedBefore, changed, 0},
      {kFromFile, kRelease1, 3, "story.txt", kStoryRemoved, changed, 0},
      {kFromFile, kRelease1, 3, "story.txt", kDevStory, "", 3},
      {kFromFile, kRelease1, 3, "story.txt", kDevScreen, "", 3},
      {kFromFile, kRelease1, 2, "title.txt", kDevStory, "", 2},
      {kFromFile, kRelease1, 2, "title.txt", kFileAdded, "", 18},
      // A development save in the packaged game: counted from story.txt's first instruction.
      {kDevelopment, {}, 0, "story.txt", kRelease1, "", 5},
      {kDevelopment, {}, 3, "story.txt", kRelease1, "", 8},
      {kDevelopment, {}, 6, "story.txt", kRelease1, "", 11},
      {kDevelopment, {}, 7, "story.txt", kRelease1, outside, 0},  // title.txt's first
      {kDevelopment, {}, -1, "story.txt", kRelease1, outside, 0},
      {kDevelopment, {}, 2, "title.txt", kRelease1, "", 14},
      {kDevelopment, {}, 3, "title.txt", kRelease1, outside, 0},  // past the bank's end
      {kDevelopment, {}, 0, "gone.txt", kRelease1, outside, 0},
      {kDevelopment, {}, 0, "", kRelease1, outside, 0},
      // The packaged game's older saves, and saves without the mark, count over the bank and
      // must lie inside the scenario and inside the file they name.
      {kPackaged, {}, 9, "story.txt", kRelease1, "", 9},
      {kPackaged, {}, 15, "story.txt", kRelease1, outside, 0},
      {kPackaged, {}, 40, "title.txt", kRelease1, outside, 0},
      {kPackaged, {}, 12, "story.txt", kRelease1, outside, 0},
      {kPackaged, {}, 12, "title.txt", kRelease1, "", 12},
      {kUnmarked, {}, 14, "title.txt", kRelease1, "", 14},
      {kUnmarked, {}, 14, "story.txt", kRelease1, outside, 0},
      {kUnmarked, {}, 15, "title.txt", kRelease1, outside, 0},
      // The development run: an older packaged save has no place in it.
      {kPackaged, {}, 3, "story.txt", kDevStory, packagedSave, 0},
      {kDevelopment, {}, 6, "story.txt", kDevStory, "", 6},
      {kDevelopment, {}, 7, "story.txt", kDevStory, outside, 0},
      {kUnmarked, {}, 6, "story.txt", kDevStory, "", 6},
      {kUnmarked, {}, 7, "story.txt", kDevStory, outside, 0},
      {kDevelopment, {}, 3, "story.txt", kDevScreen, "", 3},
      // A file other than the running one is compiled aside and placed in it.
      {kDevelopment, {}, 2, "title.txt", kDevStory, "", 2},
      {kDevelopment, {}, 40, "title.txt", kDevStory, outside, 0},
      {kDevelopment, {}, 0, "broken.txt", kDevStory, unmeasured, 0},
      // A save that names the configuration file, whatever its point, goes on where the start
      // file (story.txt) is entered.
      {kFromFile, kRelease1, 2, "setting.txt", kRelease1, "", 5},
      {kPackaged, {}, 2, "setting.txt", kRelease1, "", 5},
      {kUnmarked, {}, 3, "setting.txt", kFileAdded, "", 9},
      {kFromFile, kRelease1, 2, "setting.txt", kDevStory, "", 0},
      {kDevelopment, {}, 1, "setting.txt", kDevScreen, "", 0},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(int(c.form)) + " " + c.file + ":" +
                              std::to_string(c.line) + " in " + std::to_string(int(c.running));
    const platform::FolderItem file = Saved(c.form, c.writer, c.line, c.file);
    Running(c.running);
    const bool accepted = save.LoadFileWhole(file);
    EXPECT_EQ(accepted, c.reason.empty()) << label;
    if (!accepted) {
      EXPECT_EQ(cautions, std::vector<std::string>{"ファイル slot.sav は" + c.reason +
                                                   "ため、ロードできません"})
          << label;
      EXPECT_FALSE(save.BufLoad) << label;
      // The restore itself refuses such a body too, and leaves the game as it was.
      std::string bytes;
      ASSERT_TRUE(file.ReadAt(0, size_t(file.Size()), bytes));
      save.BufLoad = MemoryBlock::FromBytes(std::string_view(bytes).substr(32));
      EXPECT_EQ(save.LoadBufToMem(false), SaveLocal::kDamaged) << label;
      EXPECT_EQ(vm.tLine, 4) << label;
      EXPECT_EQ(save.sPtr, 4) << label;
      EXPECT_EQ(save.ComSave, "今") << label;
      continue;
    }
    EXPECT_TRUE(cautions.empty()) << label;
    EXPECT_EQ(save.LoadBufToMem(true), "") << label;
    EXPECT_EQ(vm.tLine, c.resume) << label;
    EXPECT_EQ(save.sPtr, c.resume) << label;
    EXPECT_EQ(save.ComSave, "保存時") << label;
  }
}

TEST_F(SaveLocalFormTest, ALoadedSaveSavedAgainBeforeASavePointNamesTheSamePlace) {
  const platform::FolderItem file = Saved(SaveForm::kFromFile, Bank::kRelease1, 3, "story.txt");
  std::string section;
  SavedPoint written;
  ASSERT_EQ(vm.SaveEncode(section), "");
  ASSERT_TRUE(VirtualMachine::SavedResume(section, written));
  // Loaded in a release with a file added before story.txt, and saved again at once.
  Running(Bank::kFileAdded);
  ASSERT_TRUE(save.LoadFileWhole(file));
  ASSERT_EQ(save.LoadBufToMem(false), "");
  SavedPoint again;
  ASSERT_EQ(vm.SaveEncode(section), "");
  ASSERT_TRUE(VirtualMachine::SavedResume(section, again));
  EXPECT_EQ(again.form, SaveForm::kFromFile);
  EXPECT_EQ(again.line, 3);
  EXPECT_EQ(again.digest, written.digest);
  SavePlace place;
  ASSERT_TRUE(save.ResumePlace(place));
  EXPECT_EQ(place.file, "story.txt");
  EXPECT_EQ(place.first, 9);
}

TEST_F(SaveLocalFormTest, ADevelopmentSaveIsPlacedInItsFileAsItStandsNowAndEntersThatCompile) {
  // The game runs story.txt as compiled when it was entered; the author then edits the file.
  std::vector<uint16_t> addedBefore = kStory;
  addedBefore.insert(addedBefore.begin() + 1, kClearPages);
  std::vector<uint16_t> changedAfter = kStory;
  changedAfter[4] = kSavePoint;
  struct Case {
    std::string label;
    asmb::Program edited;
    std::string reason;
  };
  const Case cases[] = {
      {"unchanged", Compiled({{"story.txt", kStory, ""}}), ""},
      {"text only", Compiled({{"story.txt", kStory, "書き直した台詞"}}), ""},
      {"after the point", Compiled({{"story.txt", changedAfter, ""}}), ""},
      {"before the point", Compiled({{"story.txt", addedBefore, ""}}),
       std::string(SaveLocal::kChangedReason)},
      {"removed", asmb::Program(), std::string(SaveLocal::kUnmeasuredReason)},
  };
  for (const Case& c : cases) {
    const platform::FolderItem file = Saved(SaveForm::kFromFile, Bank::kDevStory, 3, "story.txt");
    Running(Bank::kDevStory);
    const int32_t runningCount = vm.SNA.sMain().Count();
    if (c.edited.Count() == 0) {
      disk.erase("story.txt");
    } else {
      disk["story.txt"] = c.edited;
    }
    compiles = 0;
    const bool accepted = save.LoadFileWhole(file);
    EXPECT_EQ(accepted, c.reason.empty()) << c.label;
    if (!accepted) {
      EXPECT_EQ(cautions, std::vector<std::string>{"ファイル slot.sav は" + c.reason +
                                                   "ため、ロードできません"})
          << c.label;
      // Nothing of the play changed: the running bank, the place, the comment.
      EXPECT_EQ(vm.SNA.sMain().Count(), runningCount) << c.label;
      EXPECT_EQ(vm.tLine, 4) << c.label;
      EXPECT_EQ(save.ComSave, "今") << c.label;
      continue;
    }
    ASSERT_EQ(save.LoadBufToMem(true), "") << c.label;
    EXPECT_EQ(vm.tLine, 3) << c.label;
    // The load runs the very compile its check was made against, compiled once.
    EXPECT_EQ(compiles, 1) << c.label;
    EXPECT_EQ(vm.SNA.sMain().Count(), c.edited.Count()) << c.label;
    EXPECT_EQ(vm.SNA.sMain().Opcode(5), c.label == "after the point" ? kSavePoint : kClearPages)
        << c.label;
  }
}

// A development run jumps from story.txt, after its page at 3, into title.txt, which waits
// before any save point; the author then adds a line to story.txt above the page. The game's
// own save screen, entered now and left, gives the held play back in the compile its point was
// made in, whatever happened on the screen meanwhile.
TEST_F(SaveLocalFormTest, LeavingTheGamesScreenResumesInTheCompileTheHeldPointWasMadeIn) {
  std::vector<uint16_t> addedBefore = kStory;
  addedBefore.insert(addedBefore.begin() + 1, kClearPages);
  asmb::Program story = Scenario(Bank::kDevStory);
  asmb::Program screen = Scenario(Bank::kDevScreen);
  vm.CompileFile = [this](std::string_view file) {
    disk.at(std::string(file)).Into(vm.SNA.sMain());
    return std::string();
  };
  ram.FILE->SaveAs = "loadmenu.txt@";
  struct Case {
    std::string label;
    bool savePointAfterJump;  // title.txt passes a save point before the screen opens
    bool screenSaves;         // the screen saves the held play (and passes a save point)
    bool refusedLoad;         // the screen loads that save, refused for the edit
  };
  const Case cases[] = {
      {"left at once", false, false, false},
      {"after a save there", false, true, false},
      {"after a refused load", false, true, true},
      {"a point in the file jumped into", true, true, false},
  };
  for (const Case& c : cases) {
    Running(Bank::kDevStory);
    disk["story.txt"] = story;
    screen.Into(*vm.SNA.Item[ScenarioMgr::kSaveScreenBank]);
    ScenBank& menu = *vm.SNA.Item[ScenarioMgr::kSaveScreenBank];
    menu.AncBlock = SrcVkdSub().AncEncode(menu.Anc);
    save.BufTemp.clear();
    save.sPtrFlag = false;
    save.NextSavePtr(3);
    ASSERT_EQ(vm.Jump("title.txt"), "") << c.label;
    if (c.savePointAfterJump) {
      save.sPtrFlag = false;
      save.NextSavePtr(1);
    }
    disk["story.txt"] = Compiled({{"story.txt", addedBefore, ""}});
    EXPECT_FALSE(ram.MENU->DoMenuSave()) << c.label << ": the machine runs the screen";
    ASSERT_FALSE(save.BufTemp.empty()) << c.label;
    if (c.screenSaves) {
      save.sPtrFlag = false;
      save.NextSavePtr(1);
      ASSERT_TRUE(save.SaveHeldToFile(platform::FolderItem(dir.Path() / "held.sav")))
          << c.label;
    }
    if (c.refusedLoad) {
      EXPECT_FALSE(save.LoadFileWhole(platform::FolderItem(dir.Path() / "held.sav")))
          << c.label;
      EXPECT_EQ(cautions, std::vector<std::string>{"ファイル held.sav はシナリオが変わったため、"
                                                   "ロードできません"})
          << c.label;
    }
    ASSERT_EQ(save.Cancelled(), "") << c.label;
    const bool inTitle = c.savePointAfterJump;
    EXPECT_EQ(vm.tLine, inTitle ? 1 : 3) << c.label;
    EXPECT_EQ(save.sPtr, inTitle ? 1 : 3) << c.label;
    // story.txt as it was compiled when the page was reached, not as the author left it.
    const ScenBank& running = vm.SNA.sMain();
    EXPECT_EQ(running.Count(), inTitle ? Compiled({kTitle}).Count() : story.Count()) << c.label;
    EXPECT_EQ(running.Anc.count(inTitle ? "title.txt@" : "story.txt@"), 1u) << c.label;
    EXPECT_EQ(running.Opcode(3), inTitle ? uint16_t(kNop) : kSavePoint) << c.label;
    EXPECT_FALSE(vm.SNA.sTemp().Dat) << c.label << ": the screen's stash is emptied";
    // Saved again before the next save point, the play names the same place.
    SavePlace place;
    ASSERT_TRUE(save.ResumePlace(place)) << c.label;
    EXPECT_EQ(place.file, inTitle ? "title.txt" : "story.txt") << c.label;
  }
}

TEST_F(SaveLocalFormTest, AStartThatCannotBeFoundRefusesASaveOfTheConfiguration) {
  const platform::FolderItem file =
      Saved(SaveForm::kFromFile, Bank::kRelease1, 2, "setting.txt");
  for (const std::string start : {"gone.txt", "story.txt@nowhere"}) {
    Running(Bank::kRelease1);
    ram.FILE->Start = start;
    EXPECT_FALSE(save.LoadFileWhole(file)) << start;
    EXPECT_EQ(cautions, std::vector<std::string>{"ファイル slot.sav はシナリオが変わったため、"
                                                 "ロードできません"})
        << start;
    EXPECT_EQ(vm.tLine, 4) << start;
  }
}

}  // namespace

// Message lines of one shape, as the compiler writes them, in story.txt: a line added among
// them leaves the opcodes up to a point as they were, so only the words at the point tell that
// the point now lies on another page. Today's saves keep them in their digest: a line added or
// removed before the page is seen, while a word changed in another line, or lines added after
// the page, keep the save. A save marked 3, whose digest holds the opcodes alone, loads as it
// did.
TEST_F(SaveLocalFormTest, ALineAddedBeforeThePageIsSeenAndAWordChangedElsewhereIsNot) {
  const auto story = [](const std::vector<std::string>& lines) {
    asmb::Program p;
    p.Anchor("story.txt@").Rec(kNop);
    for (const std::string& line : lines) {
      p.Rec(kSavePoint).Rec(Opcodes::kBodyText, asmb::Inline(asmb::Text(line)))
          .Rec(kClearPages);
    }
    return p;
  };
  const std::vector<std::string> played = {"一。", "二。", "三。"};
  constexpr int32_t kPage = 7;  // the save point of "三。"
  const std::string changed(SaveLocal::kChangedReason);
  struct Case {
    std::string label;
    std::vector<std::string> onDisk;
    std::string reason;     // of today's save; "" when it loads, at kPage
    std::string reason3;    // of the save marked 3
  };
  const Case cases[] = {
      {"unchanged", played, "", ""},
      {"a word changed before the page", {"壱。", "二。", "三。"}, "", ""},
      {"lines added after the page", {"一。", "二。", "三。", "四。", "五。"}, "", ""},
      {"a line added before the page", {"一。", "足した。", "二。", "三。"}, changed, ""},
      {"a line removed before the page", {"二。", "三。", "四。"}, changed, ""},
      {"lines removed up to the page", {"一。", "二。"}, changed, changed},
      // Its own first words rewritten cannot be told from another line's moved there.
      {"the page's own words rewritten", {"一。", "二。", "参。"}, changed, ""},
  };
  files.IsVKD = false;
  story(played).Into(vm.SNA.sMain());
  save.SetResume(kPage);
  std::string machine;
  ASSERT_EQ(vm.SaveEncode(machine), "");
  EXPECT_EQ(Payload(machine).UInt8Value(kFormByte), 4) << "today's mark";
  MemoryBlock payload = Payload(machine);
  payload.SetUInt8(kFormByte, 3);
  payload.SetUInt16(kDigestAt, vm.SNA.sMain().OpDigest(0, kPage + 1));
  const std::string marked3 = Repacked(machine, payload);
  for (const Case& c : cases) {
    for (const bool today : {true, false}) {
      const std::string label = c.label + (today ? "" : ", marked 3");
      SaveImage image;
      image.file = "story.txt";
      image.sections[SaveSection::kMachine] = today ? machine : marked3;
      const platform::FolderItem file(
          dir.Write("slot.sav", testsupport::HeaderLine("Lsav0280", *ram.GLBL) + image.Bytes()));
      story(played).Into(vm.SNA.sMain());
      vm.tLine = 4;
      cautions.clear();
      disk["story.txt"] = story(c.onDisk);
      const std::string& reason = today ? c.reason : c.reason3;
      const bool accepted = save.LoadFileWhole(file);
      EXPECT_EQ(accepted, reason.empty()) << label;
      if (!accepted) {
        EXPECT_EQ(cautions, std::vector<std::string>{"ファイル slot.sav は" + reason +
                                                     "ため、ロードできません"})
            << label;
        continue;
      }
      ASSERT_EQ(save.LoadBufToMem(true), "") << label;
      EXPECT_EQ(vm.tLine, kPage) << label;
    }
  }
}
