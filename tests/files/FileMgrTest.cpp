#include "files/FileMgr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GestaltLib.h"
#include "app/Globals.h"
#include "files/PrGameGlobal.h"
#include "lib/FileLib.h"
#include "support/ArcLayout.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;
using platform::FolderItem;
using testsupport::ArcBytes;
using testsupport::ArcResource;
using testsupport::ReadFile;
using testsupport::TempDir;

// The key of author "Author", title "Title", id "ID".
const std::string kFileMgrKey = "\xc2\xf0\x4f\x42\x4c\x6d\x96\x41\x4d\x47\x60\x9b\x4b\x40\x4a\xb4"s;
const std::string kReversedKey =
    "\xb4\x4a\x40\x4b\x9b\x60\x47\x4d\x41\x96\x6d\x4c\x42\x4f\xf0\xc2"s;

// A 3 x 2 picture in the plain binary pixmap format, which the platform always reads.
const std::string kPicture = "P6\n3 2\n255\n"s + std::string(18, '\x80');
const std::string kDot = "P6\n1 1\n255\n\x01\x02\x03"s;

// Every byte value, so that a copy that drops or changes any byte shows.
std::string AllBytes(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += char((i * 37 + 11) % 256);
  return s;
}

// A sound of 200 bytes whose last 128 are an ID3v1 tag titled "Theme Song".
std::string TaggedSound() {
  std::string title = "Theme Song";
  title.resize(30, ' ');
  std::string tag = "TAG" + title;
  tag.resize(128, '\0');
  return AllBytes(72) + tag;
}

class FileMgrTest : public testing::Test {
 protected:
  FileMgrTest() {
    App::GameID = {};
    PrGameGlobal game;
    game.Author = "Author";
    game.Title = "Title";
    game.Pwd = "ID";
    game.CreateID();
    FileLib::LastErrorCode = 0;
  }
  ~FileMgrTest() override { App::GameID = {}; }

  FolderItem Root() const { return FolderItem(dir.Path()); }

  TempDir dir;
  std::unique_ptr<FileMgr> files = std::make_unique<FileMgr>();
};

TEST_F(FileMgrTest, TheGameKeyIsTheKnownOne) { EXPECT_EQ(App::GameID.Bytes(), kFileMgrKey); }

// ---- Run modes ----

TEST_F(FileMgrTest, InitDecidesTheRunModeFromWhatTheRootHolds) {
  const std::string emptyArchive = ArcBytes({}, kFileMgrKey);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string message;
    bool packaged;
    const char* arcName;
  };
  const std::vector<Case> cases = {
      {"packaged, data ignored",
       {{"src.vkd", "s"}, {"arc.vkd", emptyArchive}, {"data/a.txt", ""}}, "", true, "arc.vkd"},
      {"packaged without arc.vkd", {{"src.vkd", "s"}, {"data/a.txt", ""}},
       "arc.vkd が見つかりません", false, "arc.vkd"},
      {"packaged with a damaged arc.vkd", {{"src.vkd", "s"}, {"arc.vkd", "junk"}},
       "arc.vkdの読み込み中にエラーが発生しました", true, "arc.vkd"},
      {"development", {{"data/a.txt", ""}}, "", false, "data"},
      {"development, a stray arc.vkd ignored", {{"arc.vkd", emptyArchive}, {"data/a.txt", ""}},
       "", false, "data"},
      {"neither", {{"readme.txt", ""}}, "data/src.vkd が見つかりません", false, "data"},
      {"data is a plain file", {{"data", "x"}}, "data/src.vkd が見つかりません", false, "data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    for (const auto& [path, bytes] : c.files) root.Write(path, bytes);
    FileMgr manager;
    EXPECT_EQ(manager.Init(FolderItem(root.Path())), c.message);
    EXPECT_EQ(manager.IsVKD, c.packaged);
    EXPECT_EQ(manager.rTmp != nullptr, c.packaged);
    EXPECT_EQ(manager.rArc.Name(), c.arcName);
  }
}

// The system report names the temporary folder the copies go to, not the one asked for that
// gave way: the packaged game's, and in the development form the one a copy would go to.
TEST_F(FileMgrTest, TheReportNamesTheTemporaryFolderInUse) {
  const fs::path used = dir.Path() / "tmp";
  fs::create_directory(used);
  const std::string plain = dir.Write("plain", "x").string();
  const std::vector<std::pair<const char*, std::optional<std::string>>> asked = {
      {"missing", (dir.Path() / "missing").string()}, {"a file", plain}, {"unset", std::nullopt}};
  for (const auto& [what, tmpdir] : asked) {
    for (const bool packaged : {true, false}) {
      SCOPED_TRACE(std::string(what) + (packaged ? ", packaged" : ", development"));
      const testsupport::ScopedEnv env(
          {{"TMPDIR", tmpdir}, {"TMP", used.string()}, {"TEMP", std::nullopt},
           {"TEMPDIR", std::nullopt}});
      TempDir root;
      root.Write(packaged ? "src.vkd" : "data/a.txt", "s");
      root.Write("arc.vkd", ArcBytes({}, kFileMgrKey));
      FileMgr manager;
      ASSERT_EQ(manager.Init(FolderItem(root.Path())), "");
      Globals::DSK = &manager;
      testing::internal::CaptureStderr();
      const std::string report = GestaltLib::GestaltMacProf(platform::SystemFacts());
      testing::internal::GetCapturedStderr();
      Globals::DSK = nullptr;
      EXPECT_NE(report.find("\ntemp: " + FolderItem(used).AbsolutePath() + "\n"), std::string::npos)
          << report;
    }
  }
}

TEST_F(FileMgrTest, InitWithoutARootFails) {
  EXPECT_EQ(files->Init(FolderItem()), "原因不明のエラー(FileSystem.New)");
  EXPECT_FALSE(files->IsVKD);
}

TEST_F(FileMgrTest, ProfileOfAFreshManager) {
  EXPECT_EQ(files->Profile(), "【File Manager】\n□キャッシュ\n　└画像: \n");
}

// ---- The entry scramble ----

TEST_F(FileMgrTest, XoridAppliesTheKeyInReverseByteOrder) {
  EXPECT_EQ(files->XORID(std::string(16, '\0')), kReversedKey);
  // "ABC" (41 42 43) against B4 4A 40, then zero filler scrambled.
  EXPECT_EQ(files->XORID("ABC"), "\xf5\x08\x03"s + kReversedKey.substr(3));
  // Only the first 16 bytes count.
  EXPECT_EQ(files->XORID(std::string(16, '\0') + "tail"), kReversedKey);
}

TEST_F(FileMgrTest, XoridTwiceGivesTheBytesBackAndLeaksNothingBetweenCalls) {
  const std::string head = AllBytes(16);
  EXPECT_EQ(files->XORID(files->XORID(head)), head);
  files->XORID(std::string(16, 'Z'));
  EXPECT_EQ(files->XORID("A"), "\xf5"s + kReversedKey.substr(1));
}

TEST_F(FileMgrTest, XoridWithoutAKeyGivesNothing) {
  App::GameID = {};
  EXPECT_EQ(files->XORID("ABC"), "");
}

// ---- Packaged mode ----

class FileMgrPackaged : public FileMgrTest {
 protected:
  FileMgrPackaged() {
    dir.Write("src.vkd", "scenario");
    dir.Write("arc.vkd", ArcBytes(resources, kFileMgrKey));
    EXPECT_EQ(files->Init(Root()), "");
    // What loading src.vkd does: the names in the archive's order.
    for (const ArcResource& r : resources) files->Arc.Apd(r.name);
  }

  // The copies in the private temporary folder, its lock left out (none before the first
  // extraction).
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    const FolderItem folder = files->rTmp->Folder();
    if (!folder) return names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name != TempFold::kLockName) names.push_back(name);
    }
    return names;
  }

  const std::vector<ArcResource> resources = {
      {"pic/bg.ppm", kPicture},        {"f:ff0000", ""},
      {"se/click.wav", AllBytes(40)},  {"bgm/theme.mp3", TaggedSound()},
      {"short.txt", "0123456789"},     {"F:odd.ppm", kDot},
      {"mov/op.mpg", AllBytes(24)},
  };
};

TEST_F(FileMgrPackaged, PicturesOpenFromTheArchiveAndLeaveNoFile) {
  const platform::Picture picture = files->OpenPct("pic/bg.ppm");
  EXPECT_EQ(FileLib::LastErrorCode, 0);
  ASSERT_FALSE(picture.IsNull());
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Height(), 2);
  EXPECT_TRUE(TempFiles().empty());
  // Only a lower-case "f:" is a colour fill; "F:" is an ordinary name.
  EXPECT_EQ(files->OpenPct("F:odd.ppm").Width(), 1);
}

TEST_F(FileMgrPackaged, PicturesAreDecodedWithoutAnyFile) {
  // Failures as well as pictures: not even the private folder is made for them.
  EXPECT_FALSE(files->OpenPct("pic/bg.ppm").IsNull());
  EXPECT_TRUE(files->OpenPct("se/click.wav").IsNull());  // an entry that is no picture
  EXPECT_EQ(FileLib::LastErrorCode, 0);
  EXPECT_TRUE(files->OpenPct("nothing.png").IsNull());
  EXPECT_EQ(FileLib::LastErrorCode, 11);
  EXPECT_FALSE(files->rTmp->Folder());
  EXPECT_EQ(files->rTmp->Count(), 0u);
}

// Packaging read every name the scenario wrote from the data folder, so names that differ
// only by "." steps and blanks around them hold the same file's bytes; other names, fills
// and names the archive does not hold stand for other files or none.
TEST_F(FileMgrPackaged, NamesOfOneFileHaveOneIdentity) {
  for (const char* name : {"./pic/bg.ppm", "././pic/./bg.ppm", " pic/bg.ppm "}) files->Arc.Apd(name);
  const std::string bg = files->ResourceIdentity("pic/bg.ppm");
  ASSERT_NE(bg, "");
  for (const char* name : {"./pic/bg.ppm", "././pic/./bg.ppm", " pic/bg.ppm "}) {
    EXPECT_EQ(files->ResourceIdentity(name), bg) << name;
  }
  EXPECT_NE(files->ResourceIdentity("F:odd.ppm"), bg);
  EXPECT_NE(files->ResourceIdentity("F:odd.ppm"), "");
  EXPECT_EQ(files->ResourceIdentity("./F:odd.ppm"), "") << "a name the archive does not hold";
  EXPECT_EQ(files->ResourceIdentity("f:ff0000"), "");
}

TEST_F(FileMgrPackaged, ASoundsCopyIsTheOnlyFileAndIsPrivate) {
  std::shared_ptr<AudioFile> sound = files->OpenSnd("se/click.wav");
  ASSERT_TRUE(sound);
  // Written in place: no second name was used on the way.
  EXPECT_EQ(TempFiles(), std::vector<std::string>{sound->File.Name()});
  struct stat st{};
  ASSERT_EQ(lstat(sound->File.Path().c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadFile(sound->File.Path()), AllBytes(40));
  files->DelTmp();
  EXPECT_TRUE(sound->File.Exists());  // still playing
  sound->Close();
  files->DelTmp();
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(FileMgrPackaged, ColourFillsAreNeverExtracted) {
  EXPECT_TRUE(files->OpenPct("f:ff0000").IsNull());
  EXPECT_EQ(FileLib::LastErrorCode, 0);
  EXPECT_FALSE(files->OpenSnd("f:ff0000"));
  EXPECT_EQ(FileLib::LastErrorCode, 11);
  EXPECT_FALSE(files->rTmp->Folder());  // not even a temporary name was asked for
}

TEST_F(FileMgrPackaged, SoundsAndMoviesComeOutByteIdentical) {
  struct Case {
    const char* name;
    bool movie;
    std::string bytes, title;
  };
  const std::vector<Case> cases = {
      {"se/click.wav", false, AllBytes(40), ""},
      {"bgm/theme.mp3", false, TaggedSound(), "Theme Song"},
      // Stored padded to 16 bytes with zero bytes; it comes out 16 bytes long.
      {"short.txt", false, "0123456789"s + std::string(6, '\0'), ""},
      {"mov/op.mpg", true, AllBytes(24), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<AudioFile> audio = c.movie ? files->OpenMov(c.name) : files->OpenSnd(c.name);
    ASSERT_TRUE(audio);
    EXPECT_EQ(FileLib::LastErrorCode, 0);
    EXPECT_EQ(ReadFile(audio->File.Path()), c.bytes);
    EXPECT_EQ(audio->path, c.name);
    EXPECT_EQ(audio->IDv1, c.title);
    EXPECT_TRUE(audio->InUse);
    EXPECT_EQ(audio->File.Parent().AbsolutePath(), files->rTmp->Folder().AbsolutePath());
    EXPECT_EQ(FileLib::ExtInfo(audio->File.Name()), FileLib::ExtInfo(c.name));
  }
}

TEST_F(FileMgrPackaged, ATemporaryFileGoesAtTheFirstDelTmpAfterItsPlayerLetGo) {
  std::shared_ptr<AudioFile> sound = files->OpenSnd("se/click.wav");
  std::shared_ptr<AudioFile> movie = files->OpenMov("mov/op.mpg");
  ASSERT_TRUE(sound && movie);
  files->DelTmp();
  EXPECT_TRUE(sound->File.Exists());
  EXPECT_TRUE(movie->File.Exists());
  AudioFile copy = *sound;  // a copy of the record keeps the file in use too
  sound->Close();
  files->DelTmp();
  EXPECT_TRUE(sound->File.Exists());
  copy.Close();
  files->DelTmp();
  EXPECT_FALSE(sound->File.Exists());
  EXPECT_TRUE(movie->File.Exists());
  movie.reset();
  files->DelTmp();
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(files->rTmp->Count(), 0u);
}

TEST_F(FileMgrPackaged, ReleasingTheManagerRemovesTheTemporaryFolder) {
  std::shared_ptr<AudioFile> closed = files->OpenSnd("se/click.wav");
  const std::shared_ptr<AudioFile> playing = files->OpenSnd("bgm/theme.mp3");
  ASSERT_TRUE(closed && playing);
  closed->Close();
  const fs::path folder = files->rTmp->Folder().Path();
  ASSERT_TRUE(fs::is_directory(folder));
  files.reset();
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(FileMgrPackaged, TheTemporaryFolderIsPrivate) {
  const std::shared_ptr<AudioFile> sound = files->OpenSnd("se/click.wav");
  ASSERT_TRUE(sound);
  struct stat st{};
  ASSERT_EQ(stat(files->rTmp->Folder().Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(files->rTmp->Folder().Parent().AbsolutePath(), FileLib::GetTmpFolder().AbsolutePath());
}

TEST_F(FileMgrPackaged, FailuresLeaveTheirCodeAndNoFile) {
  files->Arc.Apd("beyond.wav");  // named by src.vkd, missing from the archive's table
  struct Case {
    const char* name;
    int32_t code;
  };
  const std::vector<Case> cases = {{"nothing.wav", 11}, {"beyond.wav", -1}, {"../arc.vkd", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(files->OpenSnd(c.name));
    EXPECT_EQ(FileLib::LastErrorCode, c.code);
    EXPECT_TRUE(files->OpenPct(c.name).IsNull());
    EXPECT_EQ(FileLib::LastErrorCode, c.code);
    EXPECT_TRUE(TempFiles().empty());
  }
}

TEST_F(FileMgrPackaged, WithoutTheGameKeyNothingIsExtracted) {
  App::GameID = {};
  EXPECT_FALSE(files->OpenSnd("se/click.wav"));
  EXPECT_EQ(FileLib::LastErrorCode, -1);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(FileMgrPackaged, AnArchiveThatVanishedCannotBeRead) {
  fs::remove(dir.Path() / "arc.vkd");
  EXPECT_FALSE(files->OpenMov("mov/op.mpg"));
  EXPECT_EQ(FileLib::LastErrorCode, 12);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(FileMgrPackaged, DestructWin32GivesUpOnAFileInUse) {
  const std::shared_ptr<AudioFile> sound = files->OpenSnd("se/click.wav");
  ASSERT_TRUE(sound);
  files->DestructWin32();
  EXPECT_TRUE(sound->File.Exists());
}

// A src.vkd whose names do not match its archive: the name at a leading fill's index has an
// offset inside the header, which is never copied out.
TEST_F(FileMgrTest, AnEntryOutsideTheEntriesIsRefused) {
  dir.Write("src.vkd", "scenario");
  dir.Write("arc.vkd", ArcBytes({{"f:000000", ""}, {"a.wav", AllBytes(20)}}, kFileMgrKey));
  ASSERT_EQ(files->Init(Root()), "");
  files->Arc.Apd("x.wav");
  files->Arc.Apd("a.wav");
  EXPECT_FALSE(files->OpenSnd("x.wav"));
  EXPECT_EQ(FileLib::LastErrorCode, 10);
  const std::shared_ptr<AudioFile> a = files->OpenSnd("a.wav");
  ASSERT_TRUE(a);
  EXPECT_EQ(ReadFile(a->File.Path()), AllBytes(20));
}

// An entry shorter than its head (a damaged archive) is padded with zero bytes before it is
// unscrambled: its own bytes come out, followed by the scrambled filler.
TEST_F(FileMgrTest, AnEntryShorterThanItsHeadIsPadded) {
  std::string stored = "hello";
  for (size_t i = 0; i < stored.size(); ++i) stored[i] = char(stored[i] ^ kFileMgrKey[15 - i]);
  const std::string header = "VlkrARCD0163"s + std::string(20, '\0');
  dir.Write("src.vkd", "scenario");
  dir.Write("arc.vkd", header + stored + testsupport::ArcTail({32}, 37));
  ASSERT_EQ(files->Init(Root()), "");
  files->Arc.Apd("hello.txt");
  const std::shared_ptr<AudioFile> audio = files->OpenSnd("hello.txt");
  ASSERT_TRUE(audio);
  EXPECT_EQ(ReadFile(audio->File.Path()), "hello" + kReversedKey.substr(5));
}

// ---- Development mode ----

class FileMgrDevelopment : public FileMgrTest {
 protected:
  FileMgrDevelopment() {
    dir.Write("data/pic/bg.ppm", kPicture);
    dir.Write("data/se/a.wav", TaggedSound());
    dir.Write("data/notes.txt", "not a picture");
    dir.Write("secret.ppm", kPicture);
    EXPECT_EQ(files->Init(Root()), "");
  }
};

TEST_F(FileMgrDevelopment, PicturesOpenFromTheDataFolderOnly) {
  struct Case {
    std::string name;
    bool opens;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {"pic/bg.ppm", true, 0},     {"pic/none.ppm", false, 2}, {"f:ff0000", false, 2},
      {"notes.txt", false, 0},     {"../secret.ppm", false, 2},
      {"pic/../../secret.ppm", false, 2},
      {(dir.Path() / "secret.ppm").string(), false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileLib::LastErrorCode = 99;
    EXPECT_EQ(!files->OpenPct(c.name).IsNull(), c.opens);
    EXPECT_EQ(FileLib::LastErrorCode, c.code);
  }
}

// A name stands for the file it reaches, by any path: "." steps, a link, a hard link.
TEST_F(FileMgrDevelopment, NamesOfOneFileHaveOneIdentity) {
  fs::create_symlink("bg.ppm", dir.Path() / "data/pic/link.ppm");
  fs::create_hard_link(dir.Path() / "data/pic/bg.ppm", dir.Path() / "data/pic/hard.ppm");
  dir.Write("data/pic/copy.ppm", kPicture);
  const std::string bg = files->ResourceIdentity("pic/bg.ppm");
  ASSERT_NE(bg, "");
  for (const char* name : {"./pic/bg.ppm", "pic/./bg.ppm", " pic/bg.ppm", "pic/link.ppm",
                           "pic/hard.ppm"}) {
    EXPECT_EQ(files->ResourceIdentity(name), bg) << name;
  }
  EXPECT_NE(files->ResourceIdentity("pic/copy.ppm"), bg) << "the same bytes, another file";
  for (const char* name : {"pic/none.ppm", "../secret.ppm", "f:ff0000", ""}) {
    EXPECT_EQ(files->ResourceIdentity(name), "") << name;
  }
}

TEST_F(FileMgrDevelopment, SoundsAreTheAuthorsOwnFiles) {
  const std::shared_ptr<AudioFile> audio = files->OpenSnd("se/a.wav");
  ASSERT_TRUE(audio);
  EXPECT_EQ(audio->File.AbsolutePath(), FolderItem(dir.Path() / "data/se/a.wav").AbsolutePath());
  EXPECT_EQ(audio->IDv1, "Theme Song");
  EXPECT_FALSE(audio->InUse);
  EXPECT_FALSE(files->OpenSnd("se"));  // a folder is no sound
  EXPECT_FALSE(files->OpenMov("se/none.mpg"));
  EXPECT_EQ(FileLib::LastErrorCode, 2);
  files->DelTmp();
  EXPECT_TRUE(audio->File.Exists());
}

TEST_F(FileMgrDevelopment, GetDatItemResolvesBelowTheDataFolder) {
  EXPECT_EQ(files->GetDatItem("pic/bg.ppm").AbsolutePath(),
            FolderItem(dir.Path() / "data/pic/bg.ppm").AbsolutePath());
  EXPECT_FALSE(files->GetDatItem("pic/bg.ppm/x"));
  EXPECT_EQ(FileLib::LastErrorCode, 1);
  EXPECT_EQ(files->rSrc.AbsolutePath(), files->rArc.AbsolutePath());
}

}  // namespace
