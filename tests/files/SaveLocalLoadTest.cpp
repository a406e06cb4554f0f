// Reading save files: the checks of a file, the restore of a body, the load preview and the
// way back from a custom load or save screen.

#include <gtest/gtest.h>

#include "files/SaveLocal.h"
#include "lib/EncodingLib.h"
#include "support/GameFixture.h"
#include "support/HeaderLine.h"
#include "support/SaveSupport.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"

namespace {

using testsupport::Section;
using testsupport::SaveImage;

// Fixture for the load tests: saves are written into a private temp folder or put straight into
// BufLoad, and the restore then runs on them. The loaders that return a string give an empty one
// for success and the error text otherwise, while the file checks return a bool and put their
// message into cautions.
class SaveLocalLoadTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
  }

  // An image whose machine section is the running machine's own, as a real save holds it.
  SaveImage MachineImage() {
    // At the first instruction of game.txt, which the running bank holds.
    asmb::Program().Anchor("game.txt@").Rec(0x1002).Into(vm.SNA.sMain());
    // The resume point has to be set before SaveEncode runs, and the file named below has to be
    // the one whose anchor was just placed, because a packaged restore looks the point up in that
    // file.
    save.SetResume(0);
    SaveImage image;
    EXPECT_EQ(vm.SaveEncode(image.sections[SaveSection::kMachine]), "");
    image.file = "game.txt";
    return image;
  }

  // The defaults build a header that passes every check, so a test that changes one argument fails
  // on that field alone.
  std::string Header(std::string_view type = "Lsav", std::string_view version = "0280") const {
    return testsupport::HeaderLine(std::string(type) + std::string(version), *ram.GLBL);
  }
  // Decoders that note what each section handed them.
  void RecordSections() {
    // Replaces every decoder, so a test that wants one section to fail must install its own
    // decoder after this call. The index is captured by value, which lets each entry of decoded
    // show which owner was called as well as what it received.
    for (size_t k = 0; k < save.Sections.size(); ++k) {
      save.Sections[k].Decode = [this, k](std::string_view section) {
        decoded.push_back(std::to_string(k) + ":" + std::string(section));
        return std::string();
      };
      // The recording owners take any section.
      save.Sections[k].IsWhole = nullptr;
    }
  }

  testsupport::TempDir dir;
  // Bound while the fixture is being constructed, before SetUp runs, so ram.SAVE must already
  // point to its object by then and must stay the same object for the whole test.
  SaveLocal& save = *ram.SAVE;
  std::vector<std::string> decoded;
};

TEST_F(SaveLocalLoadTest, AFileIsCheckedBeforeItIsRead) {
  SaveImage image;
  const std::string body = image.Bytes();
  // Both headers are spelled out by hand so that one game field can be wrong at a time. Here the
  // first is foreign and the second is right, which reads as another game; in otherVersion the
  // first is right and the second wrong, which reads as another version of this game.
  const std::string other = "Vlkr" "Lsav" "0280" "abcd" + ram.GLBL->SaveHead[1] +
                            std::string(12, '\0');
  const std::string otherVersion = "Vlkr" "Lsav" "0280" + ram.GLBL->SaveHead[0] + "zzzz" +
                                   std::string(12, '\0');
  struct Case { std::string name, bytes, reason; };
  const Case cases[] = {
      {"short.sav", Header(), "セーブファイルではない"},   // 32 bytes
      {"empty.sav", "", "セーブファイルではない"},
      {"ini.sav", Header("Gsav") + "x", "セーブデータではない"},  // 33 bytes reach the header
      {"junk.sav", std::string(40, 'j'), "セーブデータではない"},
      {"older.sav", Header("Lsav", "0279") + body, "古い形式の"},
      {"newer.sav", Header("Lsav", "0281") + body, "新しい形式の"},
      {"other.sav", other + body, "このゲームでセーブされたものではない"},
      {"version.sav", otherVersion + body, "このゲームの違うバージョンでセーブされた"},
  };
  for (const Case& c : cases) {
    cautions.clear();
    // Filled before each case so that the empty check below proves a refusal drops the earlier
    // buffer rather than leaving stale data that could be restored.
    save.BufLoad = MemoryBlock::FromBytes("previous");
    EXPECT_FALSE(save.LoadFileToBuf(platform::FolderItem(dir.Write(c.name, c.bytes)))) << c.name;
    EXPECT_EQ(cautions, std::vector<std::string>{"ファイル " + c.name + " は" + c.reason +
                                                 "ため、ロードできません"});
    EXPECT_FALSE(save.BufLoad);
  }
  cautions.clear();
  EXPECT_FALSE(save.LoadFileToBuf(platform::FolderItem(dir.Path() / "missing.sav")));
  EXPECT_FALSE(save.LoadFileToBuf(platform::FolderItem()));
  // A missing file still has a name to report, but a null item has none, which leaves the two
  // spaces in the second message. Its reason differs too: the file cannot be reached.
  EXPECT_EQ(cautions, (std::vector<std::string>{
                          "ファイル missing.sav はセーブファイルではないため、ロードできません",
                          "ファイル  はファイルにアクセスできないため、ロードできません"}));

  EXPECT_TRUE(save.LoadFileToBuf(platform::FolderItem(dir.Write("good.sav", Header() + body))));
  // The header is checked and then stripped, so the buffer starts at the date block, where
  // LoadBufToMem expects it.
  EXPECT_EQ(save.BufLoad.Bytes(), body);
  EXPECT_FALSE(save.sFile) << "reading does not choose the file";
}

// A file far larger than any save, as a 2 GB file of zeros is, is refused by its size before
// any of it is read; so is a good save grown past the bound, whose header would pass.
TEST_F(SaveLocalLoadTest, AFileFarLargerThanAnySaveIsRefusedUnread) {
  const std::string good = Header() + SaveImage().Bytes();
  // The cast comes before the shift because 2 << 30 is 2147483648, one more than a 32-bit int
  // holds. The second file is one byte over the bound, the smallest size that must be refused.
  const std::pair<std::filesystem::path, std::string> files[] = {
      {dir.WriteSparse("zeros.sav", "", uintmax_t(2) << 30), "zeros.sav"},
      {dir.WriteSparse("grown.sav", good, uintmax_t(SaveLocal::kMaxFile) + 1), "grown.sav"}};
  for (const auto& [path, name] : files) {
    const std::string caution = "ファイル " + name + " はセーブファイルではないため、ロードできません";
    for (const bool whole : {false, true}) {
      cautions.clear();
      const platform::FolderItem file(path);
      EXPECT_FALSE(whole ? save.LoadFileWhole(file) : save.LoadFileToBuf(file)) << name;
      EXPECT_EQ(cautions, std::vector<std::string>{caution});
      EXPECT_FALSE(save.BufLoad);
    }
  }
  // Cut back to its own length, the same file loads, which shows that size alone caused the
  // refusal.
  std::filesystem::resize_file(dir.Path() / "grown.sav", good.size());
  EXPECT_TRUE(save.LoadFileToBuf(platform::FolderItem(dir.Path() / "grown.sav")));
}

TEST_F(SaveLocalLoadTest, ARestoreHandsEachSectionToItsOwnerInOrder) {
  SaveImage image;
  image.comment = "第一章";
  // One pixel takes four bytes, the length of PIXL. A thumbnail that isn't empty makes the restore
  // step over real data, so a wrong step would shift the sections that follow.
  image.width = 1;
  image.height = 1;
  image.pixels = "PIXL";
  image.sections = {Section("m"), Section("w"), Section("a"), Section("l"), Section("g"),
                    Section("v")};
  RecordSections();
  save.BufLoad = MemoryBlock::FromBytes(image.Bytes());
  files.IsVKD = true;
  EXPECT_EQ(save.LoadBufToMem(true), "");
  EXPECT_EQ(save.ComSave, "第一章");
  EXPECT_EQ(decoded, (std::vector<std::string>{"0:" + Section("m"), "1:" + Section("w"),
                                               "2:" + Section("a"), "3:" + Section("l"),
                                               "4:" + Section("g"), "5:" + Section("v")}));
}

TEST_F(SaveLocalLoadTest, TheFirstErrorEndsTheRestore) {
  SaveImage image;
  image.comment = "c";
  RecordSections();
  // Installed after RecordSections, which would otherwise overwrite it. The audio section is
  // third, so two sections are recorded before the error and the later ones are never handed over.
  save.Sections[SaveSection::kAudio].Decode = [](std::string_view) {
    return std::string("整合性のないセーブファイルです");
  };
  save.BufLoad = MemoryBlock::FromBytes(image.Bytes());
  files.IsVKD = true;
  EXPECT_EQ(save.LoadBufToMem(true), "整合性のないセーブファイルです");
  // The comment is taken over before the sections are decoded and is not rolled back when one of
  // them fails.
  EXPECT_EQ(save.ComSave, "c");
  EXPECT_EQ(decoded.size(), 2u) << "the machine and window sections only";
}

TEST_F(SaveLocalLoadTest, ABodyCutShortIsDamagedNeverReadPastItsEnd) {
  SaveImage image = MachineImage();
  image.comment = "abc";
  const std::string whole = image.Bytes();
  SaveImage lying = image;
  lying.thumbLength = 4;  // shorter than its own head
  SaveImage endless = image;
  // The length bytes claim 65535, but the section holds a single byte after them.
  endless.sections[3] = std::string("\xFF\xFF", 2) + "x";
  // The first block takes 10 bytes plus the comment, so 13 with abc. A cut at 9 ends inside its
  // fixed part, and a cut at 13 + 7 = 20 leaves the 8-byte thumbnail head one byte short.
  const std::string cases[] = {
      "",
      whole.substr(0, 9),
      whole.substr(0, 13 + 7),  // inside the thumbnail's head
      whole.substr(0, 13 + 8 + 2 * 3 + 1),  // inside the fourth section
      whole.substr(0, whole.size() - 1),    // the current file cut off
      lying.Bytes(),
      endless.Bytes(),
      std::string("\x01\x00", 2) + std::string(40, '\0'),  // a date block shorter than 10
  };
  for (const std::string& body : cases) {
    save.BufLoad = MemoryBlock::FromBytes(body);
    EXPECT_EQ(save.LoadBufToMem(false), "整合性のないセーブファイルです") << body.size();
  }
  // The uncut body must load, otherwise the cases above could fail for a reason other than their
  // damage.
  save.BufLoad = MemoryBlock::FromBytes(whole);
  EXPECT_EQ(save.LoadBufToMem(false), "");
}

TEST_F(SaveLocalLoadTest, ADevelopmentRunEntersTheSavedFileAgain) {
  std::vector<std::string> compiled;
  // Stands in for the compiler: it notes the file asked for and fills the main bank with three
  // instructions, so that resume point 2 exists, as the last of them.
  vm.CompileFile = [&](std::string_view file) {
    compiled.emplace_back(file);
    asmb::Program p;
    p.Rec(0x1002).Rec(0x1002).Rec(0x1F00);
    p.Into(vm.SNA.sMain());
    return std::string();
  };
  testsupport::InstallResumeSection(save, vm);
  SaveImage image;
  // The length 6 counts its own two bytes, and the other four hold 2 with the low byte first. The
  // explicit size is needed because the literal contains zero bytes, where a plain conversion
  // would stop.
  image.sections[0] = std::string("\x06\x00\x02\x00\x00\x00", 6);  // resume at 2
  image.file = "scene/b.txt";
  // The jump flag decides only whether the file is compiled; the resume point and the skip switch
  // come out the same either way.
  for (bool jump : {true, false}) {
    compiled.clear();
    ram.MENU->SkpAccept = false;
    vm.tLine = 9;
    save.BufLoad = MemoryBlock::FromBytes(image.Bytes());
    EXPECT_EQ(save.LoadBufToMem(jump), "");
    EXPECT_EQ(compiled, jump ? std::vector<std::string>{"scene/b.txt"} : std::vector<std::string>{});
    EXPECT_EQ(save.sPtr, 2);
    EXPECT_EQ(vm.tLine, 2) << "the resume point, not the file's start";
    EXPECT_TRUE(ram.MENU->SkpAccept);
  }
  vm.CompileFile = [](std::string_view) { return std::string("cErr"); };
  save.BufLoad = MemoryBlock::FromBytes(image.Bytes());
  EXPECT_EQ(save.LoadBufToMem(true), "cErr");
  EXPECT_EQ(vm.tLine, 2);
}

TEST_F(SaveLocalLoadTest, APackagedGameEntersNoFileAndLeavesTheSkipSwitchAlone) {
  files.IsVKD = true;
  // The stub answers with an error, so any attempt to compile would show up as the result of the
  // restore, even though the jump is requested.
  vm.CompileFile = [](std::string_view) { return std::string("no compile expected"); };
  ram.MENU->SkpAccept = false;
  SaveImage image = MachineImage();
  const std::string body = image.Bytes();
  save.BufLoad = MemoryBlock::FromBytes(body);
  EXPECT_EQ(save.LoadBufToMem(true), "");
  EXPECT_FALSE(ram.MENU->SkpAccept);
  // The point is placed in the file the save names: without that block it has no place.
  save.BufLoad = MemoryBlock::FromBytes(body.substr(0, body.size() - 2 - image.file.size()));
  // The cut removes the last block, two length bytes and the eight characters of game.txt.
  EXPECT_EQ(save.LoadBufToMem(true), "整合性のないセーブファイルです");
}

TEST_F(SaveLocalLoadTest, ThePreviewShowsTheFileWithoutLoadingIt) {
  SaveImage image = testsupport::CommentedImage();
  image.width = 2;
  image.height = 1;
  // Four bytes a pixel in the order blue, green, red, unused. The second pixel, 40 50 60 00,
  // therefore reads back as 0xFF605040, with alpha set to opaque whatever the fourth byte holds.
  image.pixels = std::string("\x10\x20\x30\x00\x40\x50\x60\x00", 8);
  const platform::FolderItem file(dir.Write("slot.sav", Header() + image.Bytes()));
  // Differs from the comment in the file, so a preview that wrote into the running game's comment
  // would be noticed.
  save.ComSave = "今のコメント";

  EXPECT_EQ(save.LoadFileToPre(file), "");
  EXPECT_TRUE(save.LBuf.Status);
  EXPECT_FALSE(save.LBuf.IsCur);
  EXPECT_EQ(save.LBuf.Com, "森の奥");
  EXPECT_EQ(save.ComSave, "今のコメント");
  ASSERT_FALSE(save.LBuf.Pct.IsNull());
  EXPECT_EQ(save.LBuf.Pct.Width(), 2);
  EXPECT_EQ(save.LBuf.Pct.Pixel(1, 0), 0xFF605040u);
  EXPECT_EQ(save.GetSaveDate("Y年m月d日　H時i分s秒"), "2006年11月03日　14時05分09秒");
  EXPECT_EQ(save.GetSaveDate("H時i分s秒"), "14時05分09秒");
  ram.SaveSet->DateIsCJK = true;
  // Digits are replaced one by one, zeros included: 2006 becomes 二〇〇六 and the padded day 03
  // becomes 〇三, not a spoken number.
  EXPECT_EQ(save.GetSaveDate("Y/m/d"), "二〇〇六/一一/〇三");

  save.sFile = platform::FolderItem(dir.Path() / "." / "slot.sav");
  EXPECT_EQ(save.LoadFileToPre(file), "");
  EXPECT_TRUE(save.LBuf.IsCur) << "the same file by its absolute path";

  save.LBuf.Clear();
  EXPECT_FALSE(save.LBuf.Status);
  EXPECT_EQ(save.GetSaveDate("Y"), "");
  EXPECT_TRUE(cautions.empty());
}

TEST_F(SaveLocalLoadTest, APreviewOfNoSaveIsCleared) {
  SaveImage image;
  image.comment = "x";
  const platform::FolderItem good(dir.Write("good.sav", Header() + image.Bytes()));
  // A good preview is loaded first, here and again below, so that there is something to clear.
  // Both failures return an empty string, because a slot without a save is not an error to the
  // caller.
  ASSERT_EQ(save.LoadFileToPre(good), "");
  // A slot that does not exist: cleared, and no word about it.
  EXPECT_EQ(save.LoadFileToPre(platform::FolderItem(dir.Path() / "none.sav")), "");
  EXPECT_FALSE(save.LBuf.Status);
  EXPECT_EQ(save.LBuf.Com, "");
  EXPECT_TRUE(cautions.empty());
  // A file that is no save: the caution, then cleared.
  ASSERT_EQ(save.LoadFileToPre(good), "");
  EXPECT_EQ(save.LoadFileToPre(platform::FolderItem(dir.Write("bad.sav", "tiny"))), "");
  EXPECT_FALSE(save.LBuf.Status);
  EXPECT_FALSE(save.LBuf.Dte);
  EXPECT_EQ(cautions, std::vector<std::string>{
                          "ファイル bad.sav はセーブファイルではないため、ロードできません"});
}

TEST_F(SaveLocalLoadTest, AThumbnailWithoutLengthFailsThePreview) {
  SaveImage image;
  // A zero length cannot even cover the thumbnail's own head, unlike a picture of no size, whose
  // block is still well formed.
  image.thumbLength = 0;
  const platform::FolderItem file(dir.Write("slot.sav", Header() + image.Bytes()));
  EXPECT_EQ(save.LoadFileToPre(file), "サムネイルの読み込みに失敗しました");
  SaveImage empty;  // a 0 x 0 thumbnail is simply none
  EXPECT_EQ(save.LoadFileToPre(platform::FolderItem(dir.Write("s2.sav", Header() + empty.Bytes()))), "");
  EXPECT_TRUE(save.LBuf.Status);
  EXPECT_TRUE(save.LBuf.Pct.IsNull());
}

TEST_F(SaveLocalLoadTest, LeavingAScreenRestoresTheCapturedGame) {
  files.IsVKD = true;
  testsupport::InstallResumeSection(save, vm);
  save.ComSave = "入る前";
  save.sPtr = 4;
  ASSERT_EQ(save.SaveMemToBuf(), "");
  // Plays the part of entering a screen: the captured game waits in BufTemp while the comment and
  // the current line change. The capture has to come before those changes, or they would be
  // restored instead.
  save.BufTemp = save.BufSave;
  save.ComSave = "画面の中";
  vm.tLine = 30;
  EXPECT_EQ(save.Cancelled(), "");
  EXPECT_EQ(save.BufTemp, "");
  EXPECT_EQ(save.BufLoad.Bytes(), save.BufSave);
  EXPECT_EQ(save.ComSave, "入る前");
  EXPECT_EQ(vm.tLine, 4);
  // Without a screen nothing was captured: nothing changes.
  vm.tLine = 30;
  EXPECT_EQ(save.Cancelled(), "");
  EXPECT_EQ(vm.tLine, 30);
}

TEST_F(SaveLocalLoadTest, LeavingADevelopmentScreenPutsTheStashedBankBack) {
  testsupport::InstallResumeSection(save, vm);
  vm.CompileFile = [](std::string_view) { return std::string("no compile expected"); };
  asmb::Program game;
  game.Anchor("game.txt@top").Rec(0x1002).Rec(0x1002).Rec(0x1F00);
  game.Into(vm.SNA.sTemp());
  // Encoding reads the anchors, so the program must already be in the stash bank.
  vm.SNA.sTemp().AncBlock = files.Src.AncEncode(vm.SNA.sTemp().Anc);
  asmb::Program screen;
  screen.Rec(0x1F00);
  screen.Into(vm.SNA.sMain());
  // Point 1 exists in the stashed bank of three instructions but not in the screen's bank of one,
  // so the resume depends on the banks being exchanged.
  save.sPtr = 1;
  ASSERT_EQ(save.SaveMemToBuf(), "");
  save.BufTemp = save.BufSave;
  EXPECT_EQ(save.Cancelled(), "");
  EXPECT_EQ(vm.SNA.sMain().Count(), 3);
  EXPECT_EQ(vm.SNA.sMain().Anc.at("game.txt@top"), 0);
  // The stash is emptied once its bank is back in place.
  EXPECT_FALSE(vm.SNA.sTemp().Dat);
  EXPECT_EQ(vm.tLine, 1);
}

}  // namespace
