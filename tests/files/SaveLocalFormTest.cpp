// Saves carried between the two forms of a game: a development run counts the resume point
// from the start of its one scenario file, a packaged run from the start of the whole compiled
// scenario, where the configuration part comes before the story. The machine's section marks
// the form that wrote it; a load places the point in the running form or refuses the file
// before it leaves the scene.

#include <gtest/gtest.h>

#include "files/SaveForm.h"
#include "files/SaveLocal.h"
#include "lib/EncodingLib.h"
#include "support/GameFixture.h"
#include "support/HeaderLine.h"
#include "support/SaveSupport.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"

namespace {

using testsupport::SaveImage;

constexpr size_t kSectionHead = 2;  // the section's 16-bit total
constexpr size_t kFormByte = 21;    // of the state payload

// The packaged scenario: the configuration part, story.txt at 5 to 11, title.txt at 12 to 14.
asmb::Program PackagedScenario() {
  asmb::Program p;
  for (int32_t i = 0; i < 15; ++i) {
    if (i == 0) p.Anchor("setting.txt@");
    if (i == 5) p.Anchor("story.txt@");
    if (i == 8) p.Anchor("story.txt@room");
    if (i == 12) p.Anchor("title.txt@");
    p.Rec(Opcodes::kNop);
  }
  return p;
}

// story.txt compiled alone, as a development run enters it: 7 instructions.
asmb::Program DevelopmentStory() {
  asmb::Program p;
  for (int32_t i = 0; i < 7; ++i) {
    if (i == 0) p.Anchor("story.txt@");
    if (i == 3) p.Anchor("story.txt@room");
    p.Rec(Opcodes::kNop);
  }
  return p;
}

// The machine's state payload of a section as stored.
MemoryBlock Payload(const std::string& section) {
  const MemoryBlock bytes = MemoryBlock::FromBytes(section);
  return EncodingLib::EnLoad(section.substr(kSectionHead, bytes.UInt32Value(kSectionHead)));
}

// The section as a save written before the form was marked holds it.
std::string Unmarked(const std::string& section) {
  MemoryBlock payload = Payload(section);
  payload.SetUInt8(kFormByte, 0);
  const std::string container = EncodingLib::EnSave(payload);
  return section.substr(0, kSectionHead) + container +
         section.substr(kSectionHead + container.size());
}

class SaveLocalFormTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
  }

  // A save file written by the given form at `line` of `file`.
  platform::FolderItem Saved(SaveForm form, int32_t line, const std::string& file) {
    files.IsVKD = form == SaveForm::kPackaged;
    save.sPtr = line;
    SaveImage image;
    image.comment = "保存時";
    EXPECT_EQ(vm.SaveEncode(image.sections[SaveSection::kMachine]), "");
    std::string& machine = image.sections[SaveSection::kMachine];
    if (form == SaveForm::kUnmarked) machine = Unmarked(machine);
    image.file = file;
    return platform::FolderItem(
        dir.Write("slot.sav", testsupport::HeaderLine("Lsav0280", *ram.GLBL) + image.Bytes()));
  }
  // The running game: packaged, or the development run of story.txt.
  void Running(bool packaged) {
    files.IsVKD = packaged;
    (packaged ? PackagedScenario() : DevelopmentStory()).Into(vm.SNA.sMain());
    vm.tLine = 4;
    save.sPtr = 4;
    save.ComSave = "今";
    cautions.clear();
  }

  testsupport::TempDir dir;
  SaveLocal& save = *ram.SAVE;
};

TEST_F(SaveLocalFormTest, TheMachineSectionMarksTheFormThatWroteIt) {
  for (const bool packaged : {false, true}) {
    files.IsVKD = packaged;
    std::string section;
    ASSERT_EQ(vm.SaveEncode(section), "");
    const MemoryBlock payload = Payload(section);
    EXPECT_EQ(payload.UInt8Value(kFormByte), packaged ? 2 : 1);
    EXPECT_EQ(payload.UInt8Value(kFormByte + 1), 0);
    EXPECT_EQ(payload.UInt8Value(kFormByte + 2), 0);
    int32_t line = -1;
    SaveForm form = SaveForm::kUnmarked;
    ASSERT_TRUE(VirtualMachine::SavedResume(section, line, form));
    EXPECT_EQ(form, packaged ? SaveForm::kPackaged : SaveForm::kDevelopment);
  }
}

TEST_F(SaveLocalFormTest, EachSaveIsPlacedInTheRunningFormOrRefusedBeforeTheSceneIsLeft) {
  const std::string outside(SaveLocal::kOutsideReason);
  const std::string packagedSave(SaveLocal::kPackagedReason);
  struct Case {
    SaveForm writer;
    int32_t line;
    std::string file;
    bool packaged;       // the form that loads it
    std::string reason;  // "" for a save that loads
    int32_t resume;      // where the loaded game goes on
  };
  const Case cases[] = {
      // A development save in the packaged game: counted from story.txt's first instruction.
      {SaveForm::kDevelopment, 0, "story.txt", true, "", 5},
      {SaveForm::kDevelopment, 3, "story.txt", true, "", 8},
      {SaveForm::kDevelopment, 6, "story.txt", true, "", 11},
      {SaveForm::kDevelopment, 7, "story.txt", true, outside, 0},  // title.txt's first
      {SaveForm::kDevelopment, -1, "story.txt", true, outside, 0},
      {SaveForm::kDevelopment, 2, "title.txt", true, "", 14},
      {SaveForm::kDevelopment, 3, "title.txt", true, outside, 0},  // past the bank's end
      {SaveForm::kDevelopment, 0, "gone.txt", true, outside, 0},
      {SaveForm::kDevelopment, 0, "", true, outside, 0},
      // The packaged game's own saves, and saves without the mark, count over the bank.
      {SaveForm::kPackaged, 9, "story.txt", true, "", 9},
      {SaveForm::kUnmarked, 14, "story.txt", true, "", 14},
      {SaveForm::kUnmarked, 15, "story.txt", true, outside, 0},
      // The development run: a packaged save has no place in it.
      {SaveForm::kPackaged, 3, "story.txt", false, packagedSave, 0},
      {SaveForm::kDevelopment, 6, "story.txt", false, "", 6},
      {SaveForm::kDevelopment, 7, "story.txt", false, outside, 0},
      {SaveForm::kUnmarked, 6, "story.txt", false, "", 6},
      {SaveForm::kUnmarked, 7, "story.txt", false, outside, 0},
      // A file other than the running one is measured when it is entered.
      {SaveForm::kDevelopment, 40, "title.txt", false, "", 40},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(int(c.writer)) + " " + c.file + ":" +
                              std::to_string(c.line) + (c.packaged ? " packaged" : " dev");
    const platform::FolderItem file = Saved(c.writer, c.line, c.file);
    Running(c.packaged);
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
    EXPECT_EQ(save.LoadBufToMem(false), "") << label;
    EXPECT_EQ(vm.tLine, c.resume) << label;
    EXPECT_EQ(save.sPtr, c.resume) << label;
    EXPECT_EQ(save.ComSave, "保存時") << label;
  }
}

}  // namespace
