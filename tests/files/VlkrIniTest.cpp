#include "files/VlkrIni.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/EncodingLib.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"
#include "vm/ReadShape.h"

namespace {

using std::string_literals::operator""s;

class VlkrIniTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    App::Root = platform::FolderItem(root.Path());
    DeclareGame();
    Scenario(vm.SNA.sMain());
  }

  static void Scenario(ScenBank& main) {
    asmb::Program p;
    for (int i = 0; i < 20; ++i) p.Rec(0x1002);
    p.Into(main);
  }

  std::string File() const { return testsupport::ReadFile(root.Path() / "Vlkr.ini"); }

  testsupport::TempDir root;
};

TEST_F(VlkrIniTest, NothingIsWrittenBeforeTheFileWasRead) {
  vm.Ini.Save();
  EXPECT_EQ(File(), "");
  vm.Ini.Load();  // no file yet: nothing to take, but saving is allowed from now on
  vm.Ini.Save();
  EXPECT_NE(File(), "");
}

TEST_F(VlkrIniTest, FileLayoutOfADevelopmentRun) {
  vm.Ini.Load();
  vm.gV.vIndex("%!g", true);
  vm.Ini.Save();
  const std::string file = File();
  const std::string pref = vm.Ini.Pref;
  std::string gvar;
  ASSERT_EQ(vm.gV.SaveEncode(gvar), "");
  ASSERT_EQ(pref.size(), 28u + ram.TEXT->GetFont().size());
  EXPECT_EQ(file.substr(0, 32), ram.GLBL->FileHeader("Gsav", 290));
  // P, R (no read flags in a development run), G, then six zero bytes.
  const std::string lengths = {char(pref.size()), 0, 0, 0, 0, 0, char(gvar.size()), 0, 0, 0};
  EXPECT_EQ(file.substr(32, 16), lengths + std::string(6, '\0'));
  EXPECT_EQ(file.substr(48, pref.size()), pref);
  EXPECT_EQ(file.substr(48 + pref.size(), gvar.size()), gvar);
  EXPECT_EQ(file.substr(file.size() - 4), "EOF!");
  EXPECT_EQ(file.size(), 48 + pref.size() + gvar.size() + 4);
}

// The preferences in force are the one copy: every write takes them as they stand, whatever
// set them since the last write, and a read of a file this run wrote leaves them; a file that
// another copy of the game wrote is taken.
TEST_F(VlkrIniTest, ThePreferencesInForceAreTheOnesWrittenAndKept) {
  vm.Ini.Load();
  ram.TEXT->TextSpeed = 3;
  audio.Tr[2].cFader = 100;
  vm.Ini.EncPref();
  ASSERT_EQ(vm.Ini.Save(), "");  // Preferences' OK
  const std::string chosen = File();

  // Set without Preferences' OK: the next write, a global assigned or the quit, takes it.
  ram.TEXT->TextSpeed = 4;
  ASSERT_EQ(vm.Ini.Save(), "");
  const std::string written = File();
  ASSERT_GT(written.size(), 48u + 28u);
  EXPECT_EQ(int(written[48 + 1]), 4) << "the text speed";
  EXPECT_EQ(int(written[48 + 20]), 100) << "the ambient sound's volume";

  // A global read of the file just written changes nothing in force.
  ram.TEXT->TextSpeed = 5;
  vm.Ini.Load();
  EXPECT_EQ(ram.TEXT->TextSpeed, 5);

  // Another copy of the game wrote the file: its preferences are taken.
  std::filesystem::remove(root.Path() / "Vlkr.ini");
  root.Write("Vlkr.ini", chosen);
  vm.Ini.Load();
  EXPECT_EQ(ram.TEXT->TextSpeed, 3);
}

TEST_F(VlkrIniTest, PreferencesFlagsAndGlobalsSurviveARun) {
  files.IsVKD = true;
  vm.Ini.Load();
  const int32_t g = vm.gV.vIndex("%!clear", true);
  vm.gV.vInt[size_t(g)] = 3;
  audio.Tr[0].cFader = 100;
  audio.Tr[3].cMute = true;
  audio.Tr[1].cFader = 300;  // kept as its low eight bits
  ram.TEXT->TextSpeed = 4;
  ram.PREF->VoiceStop = false;
  vm.Read.CreateBlock(vm.SNA.sMain());
  vm.Read.SetBit(9);
  vm.Ini.EncPref();
  vm.Ini.Save();

  testsupport::GameFixture::TearDown();
  VirtualMachine next;
  MemoryMgr nextRam;
  AudioMgr nextAudio;
  Globals::CPU = &next;
  Globals::RAM = &nextRam;
  Globals::DSK = &files;
  Globals::AUD = &nextAudio;
  App::Root = platform::FolderItem(root.Path());
  nextRam.GLBL->Author = "Author";
  nextRam.GLBL->Title = "Title";
  nextRam.GLBL->Pwd = "ID";
  nextRam.GLBL->CreateID();
  next.gV.vIndex("%!clear", true);
  Scenario(next.SNA.sMain());  // the same game: its flags fit
  next.Ini.Load();
  EXPECT_EQ(next.gV.vInt[0], 3);
  EXPECT_EQ(nextAudio.Tr[0].cFader, 100);
  EXPECT_TRUE(nextAudio.Tr[3].cMute);
  EXPECT_EQ(nextAudio.Tr[1].cFader, 44);
  EXPECT_EQ(nextRam.TEXT->TextSpeed, 4);
  EXPECT_FALSE(nextRam.PREF->VoiceStop);
  EXPECT_TRUE(next.Read.GetBit(9));
  EXPECT_FALSE(next.Read.GetBit(8));
}

// The flags of a packaged game, the shape of its scenario after the global variables: the
// length block's bytes 10 to 13 count it, so a reader of the three first parts passes over it.
TEST_F(VlkrIniTest, TheReadFlagsCarryTheShapeOfTheirScenario) {
  files.IsVKD = true;
  vm.Ini.Load();
  vm.Read.SetBit(3);
  const int32_t fader = audio.Tr[0].cFader;
  vm.Ini.Save();
  const std::string file = File();
  const std::string shape = ReadShape::Of(vm.SNA.sMain()).Encode();
  const MemoryBlock lengths = MemoryBlock::FromBytes(file.substr(32, 16));
  const size_t p = lengths.UInt16Value(0), r = lengths.UInt32Value(2), g = lengths.UInt32Value(6);
  ASSERT_EQ(r, 11u);
  EXPECT_EQ(lengths.UInt32Value(10), shape.size());
  EXPECT_EQ(file.substr(46, 2), std::string(2, '\0'));
  EXPECT_EQ(file.substr(48 + p + r + g, shape.size()), shape);
  EXPECT_EQ(file.size(), 48 + p + r + g + shape.size() + 4);
  EXPECT_EQ(file.substr(file.size() - 4), "EOF!");

  struct Case {
    const char* what;
    bool packaged;
    std::string bytes;
    bool flagKept;
  };
  // A file written before the shape was kept: its flags are taken when their block has the
  // size this scenario gives it, and dropped when it has another.
  std::string unshaped = file;
  unshaped.erase(48 + p + r + g, shape.size());
  unshaped.replace(42, 4, std::string(4, '\0'));
  std::string otherSize = unshaped;
  otherSize.insert(48 + p + r, 1, '\0');
  otherSize[34] = char(r + 1);
  std::string damagedShape = file;
  damagedShape[48 + p + r + g] = 9;  // more spans than it holds
  const Case cases[] = {
      {"its own file", true, file, true},
      {"flags without a shape, of this size", true, unshaped, true},
      {"flags without a shape, of another size", true, otherSize, false},
      {"a damaged shape", true, damagedShape, false},
      {"a development run, which keeps no flags of its own", false, file, true},
  };
  for (const Case& c : cases) {
    root.Write("Vlkr.ini", c.bytes);
    files.IsVKD = c.packaged;
    audio.Tr[0].cFader = fader + 1;
    vm.Ini.Load();
    EXPECT_EQ(vm.Read.GetBit(3), c.flagKept) << c.what;
    EXPECT_EQ(audio.Tr[0].cFader, fader) << c.what << ": the preferences are taken all the same";
    vm.Ini.Save();
    // Written again with this scenario's shape (a development run passes the file's through).
    if (c.flagKept) {
      EXPECT_EQ(File(), file) << c.what;
    }
    vm.Read.Data = {};
  }
}

// The read flags are scrambled with the game's title and id as the configuration gave them:
// a title that a load or a compiled scenario line puts in the running game afterwards must not
// scramble them for a key the next start does not make.
TEST_F(VlkrIniTest, TheReadFlagsKeepTheConfigurationsIdentityForTheWholeRun) {
  files.IsVKD = true;
  ram.GLBL->Seal();
  vm.Ini.Load();
  vm.Read.SetBit(3);
  ram.GLBL->Title = "別の題名";
  ram.GLBL->Pwd = "別のID";
  vm.Ini.Save();

  root.Write("Vlkr.ini", File());  // the file the next start reads
  vm.Read.Data = {};
  ram.GLBL->Title = "Title";  // the next start's configuration
  ram.GLBL->Pwd = "ID";
  vm.Ini.Load();
  EXPECT_TRUE(vm.Read.GetBit(3));
}

TEST_F(VlkrIniTest, ForeignDamagedAndTinyFilesAreIgnored) {
  vm.Ini.Load();
  vm.Ini.Save();
  const std::string good = File();
  std::string otherGame = good;
  otherGame[12] ^= 1;
  std::string otherVersion = good;
  otherVersion.replace(8, 4, "0289");
  std::string lengthsOutside = good;
  lengthsOutside[34] = char(0xFF);
  const std::string cases[] = {good.substr(0, good.size() - 1), good.substr(0, 32),
                               good.substr(0, 33), otherGame, otherVersion, lengthsOutside};
  for (const std::string& bytes : cases) {
    root.Write("Vlkr.ini", bytes);
    audio.Tr[0].cFader = 77;
    vm.Ini.Pref.clear();
    vm.Ini.Load();
    EXPECT_EQ(audio.Tr[0].cFader, 77) << testing::PrintToString(bytes.size());
    EXPECT_EQ(vm.Ini.Pref, "");
  }
}

// A file far larger than any the program writes is ignored before any of it is read, as a
// damaged one is: a 2 GB file of zeros, and a good file grown past the bound by zeros before
// its closing mark, whose blocks would all pass their checks.
TEST_F(VlkrIniTest, AFileFarLargerThanAnyWrittenIsIgnoredUnread) {
  vm.Ini.Load();
  vm.Ini.Save();
  const std::string good = File();
  struct Case {
    uintmax_t size;
    std::string head, tail;
  };
  const std::string body = good.substr(0, good.size() - 4);
  const Case cases[] = {{uintmax_t(VlkrIni::kMaxFile) + 1, body, "EOF!"},
                        {uintmax_t(2) << 30, "", ""}};
  for (const auto& [size, head, tail] : cases) {
    root.WriteSparse("Vlkr.ini", head, size, tail);
    audio.Tr[0].cFader = 77;
    vm.Ini.Pref.clear();
    vm.Ini.Load();
    EXPECT_EQ(audio.Tr[0].cFader, 77) << size;
    EXPECT_EQ(vm.Ini.Pref, "") << size;
  }
}

TEST_F(VlkrIniTest, AnEmptyFontNameSelectsTheDefaultFont) {
  vm.Ini.Load();
  vm.Ini.EncPref();
  std::string pref = vm.Ini.Pref.substr(0, 28);
  pref[26] = pref[27] = 0;
  vm.Ini.Pref = pref;
  ram.TEXT->FontSetFromUTF8("IPAMincho");
  vm.Ini.DecPref();
  PrText fresh;
  EXPECT_EQ(ram.TEXT->GetFont(), fresh.GetFont());
}

// A write that fails while the file already holds all of it loses nothing and reports
// nothing; one that would lose a change reports it, until the change is undone.
void ExpectOnlyLossReported(VirtualMachine& vm, MemoryMgr& ram) {
  const int32_t g = vm.gV.vIndex("%!kept", true);
  EXPECT_EQ(vm.Ini.Save(), "") << "nothing changed";
  vm.gV.vInt[size_t(g)] = 5;
  vm.Ini.Assigned("%!kept");
  vm.Ini.gVar.clear();  // as an assignment encodes the globals again
  EXPECT_NE(vm.Ini.Save(), "") << "a global changed";
  vm.gV.vInt[size_t(g)] = 0;
  vm.Ini.Assigned("%!kept");
  vm.Ini.gVar.clear();
  EXPECT_EQ(vm.Ini.Save(), "") << "the global back as it was";
  ram.TEXT->TextSpeed = ram.TEXT->TextSpeed + 1;
  vm.Ini.EncPref();
  EXPECT_NE(vm.Ini.Save(), "") << "a preference changed";
}

TEST_F(VlkrIniTest, AReadOnlyFileReportsOnlyWhatWouldBeLost) {
  vm.Ini.Load();
  vm.gV.vIndex("%!kept", true);
  ASSERT_EQ(vm.Ini.Save(), "");
  std::filesystem::permissions(root.Path() / "Vlkr.ini", std::filesystem::perms::owner_read);
  vm.Ini = VlkrIni();  // a new run
  vm.Ini.Load();
  ExpectOnlyLossReported(vm, ram);
}

// The game root is a folder nobody may make a file in, the superuser neither.
TEST_F(VlkrIniTest, NoFileInAFolderThatTakesNoneReportsOnlyWhatWouldBeLost) {
  App::Root = platform::FolderItem("/proc");
  vm.gV.vIndex("%!kept", true);
  vm.Ini.Load();
  ExpectOnlyLossReported(vm, ram);
}

TEST_F(VlkrIniTest, WithoutAGameRootNothingHappens) {
  App::Root = {};
  vm.Ini.Load();
  vm.Ini.Save();
  EXPECT_EQ(File(), "");
}

}  // namespace
