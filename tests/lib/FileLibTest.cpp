/*
 * Checks how names and paths are resolved, how file heads and song titles are read and how files
 * are written, all inside a temporary folder. The file calls share one static error code, which
 * GetLastErrorMsg turns into text. Many tests put a stale code there first, so a call that
 * succeeds without setting it back to 0 is noticed.
 */
#include "lib/FileLib.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderItem;
using testsupport::ReadFile;
using testsupport::TempDir;

TEST(FileLib, ErrorMessagesForEachCode) {
  // Only 1 to 4 have a message; 0, negative and larger codes give an empty text.
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {1, "アクセスできません"}, {2, "存在なし"}, {3, "書込不可"}, {4, "書込失敗"},
      {0, ""},                  {5, ""},        {10, ""},       {-1, ""},
  };
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    FileLib::LastErrorCode = code;
    EXPECT_EQ(FileLib::GetLastErrorMsg(), text);
  }
}

TEST(FileLib, ExtInfoIsTheTextAfterTheLastDot) {
  // A leading dot counts like any other, so ".profile" has the extension "profile". A name without
  // a dot and one ending in a dot both give an empty text.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.b.png", "png"}, {".profile", "profile"}, {"readme", ""},
      {"src.vkd", "vkd"}, {"data", ""},            {"name.", ""},
  };
  for (const auto& [name, ext] : cases) EXPECT_EQ(FileLib::ExtInfo(name), ext) << name;
}

// A game's data folder holding pic/bg.png, beside a file that games must not reach.
class FileLibTree : public testing::Test {
 protected:
  FileLibTree() {
    dir.Write("secret.txt", "secret");
    dir.Write("data/pic/bg.png", "png");
  }
  // The order of these two members matters: base is built from dir's path, so dir has to be
  // declared, and thus constructed, first. The constructor's body writes the files after both
  // exist.
  TempDir dir;
  const FolderItem base{dir.Path() / "data"};
};

TEST_F(FileLibTree, GetItemFromPosixFindsItemsOnlyInsideTheBase) {
  struct Case {
    std::string path;
    const char* found;  // below the base; nullptr for none
    int32_t code;
  };
  // Blanks and line ends around the path are trimmed, but an empty part inside it or at its end is
  // refused, as in "pic//bg.png" and "pic/". Paths that leave the base by ".." or start at the
  // root report 2, like a missing item, although secret.txt exists. Going on below a file gives 1
  // instead.
  const std::vector<Case> cases = {
      {" pic/bg.png ", "pic/bg.png", 0},
      {"\tpic/bg.png\r\n", "pic/bg.png", 0},
      {"pic", "pic", 0},
      {"pic/none.png", nullptr, 2},
      {"none/bg.png", nullptr, 2},
      {"pic/bg.png/x", nullptr, 1},
      {"../secret.txt", nullptr, 2},
      {"pic/../../secret.txt", nullptr, 2},
      {(dir.Path() / "secret.txt").string(), nullptr, 2},
      {"", nullptr, 2},
      {"  ", nullptr, 2},
      {"pic//bg.png", nullptr, 2},
      {"pic/", nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.path + "\"");
    FileLib::LastErrorCode = 4;  // left from an earlier failure
    const FolderItem item = FileLib::GetItemFromPosix(c.path, base);
    EXPECT_EQ(FileLib::LastErrorCode, c.code);
    if (c.found == nullptr) {
      EXPECT_FALSE(item);
    } else {
      EXPECT_EQ(item.AbsolutePath(), FolderItem(base.Path() / c.found).AbsolutePath());
    }
  }

  // The stale code is set again because a missing base must clear it: the caller gets no item, but
  // no error either.
  FileLib::LastErrorCode = 2;
  EXPECT_FALSE(FileLib::GetItemFromPosix("pic/bg.png", FolderItem()));
  EXPECT_EQ(FileLib::LastErrorCode, 0) << "no base is no error";
}

TEST_F(FileLibTree, GetPathFromItemIsRelativeToTheBase) {
  // A folder whose path contains the base's whole path, but lies outside it.
  const fs::path lookalike = dir.Path() / ("copy" + fs::absolute(base.Path()).string()) / "pic";
  fs::create_directories(lookalike);
  // A folder's path ends in "/", except that the base itself gives an empty text. Parts with ".."
  // are resolved before comparing, and an item outside the base keeps its full path.
  const std::vector<std::pair<FolderItem, std::string>> cases = {
      {base.Child("pic").Child("bg.png"), "pic/bg.png"},
      {base.Child("pic"), "pic/"},
      {base, ""},
      {FolderItem(dir.Path() / "data/pic/../pic/bg.png"), "pic/bg.png"},
      {FolderItem(dir.Path() / "secret.txt"), fs::absolute(dir.Path() / "secret.txt").string()},
      {FolderItem(lookalike), fs::absolute(lookalike).string() + "/"},
  };
  for (const auto& [item, path] : cases) {
    SCOPED_TRACE(item.Path().string());
    EXPECT_EQ(FileLib::GetPathFromItem(item, base), path);
  }
}

TEST_F(FileLibTree, GetFileHeaderReadsTheFirstBytes) {
  // The explicit length 9 keeps the zero byte and the text after it, which a plain literal would
  // lose.
  const FolderItem file(dir.Write("song.mp3", std::string("ID3\x04\0rest", 9)));
  const std::vector<std::pair<size_t, std::string>> cases = {
      {4, "ID3\x04"}, {5, std::string("ID3\x04\0", 5)}, {100, std::string("ID3\x04\0rest", 9)}};
  // Asking for 5 bytes must include the zero byte, and asking for 100 returns the 9 that exist
  // without an error.
  for (const auto& [n, head] : cases) {
    FileLib::LastErrorCode = 4;
    EXPECT_EQ(FileLib::GetFileHeader(file, n), head) << n;
    EXPECT_EQ(FileLib::LastErrorCode, 0);
  }
  EXPECT_EQ(FileLib::GetFileHeader(FolderItem(), 4), "");
  EXPECT_EQ(FileLib::LastErrorCode, 1);
  EXPECT_EQ(FileLib::GetFileHeader(base.Child("missing.mp3"), 4), "");
  EXPECT_EQ(FileLib::LastErrorCode, 4);
}

// An ID3v1 tag: "TAG", then title, artist and album of 30 bytes, year, comment and genre.
std::string Id3v1(std::string_view magic, std::string title) {
  // The title is padded with blanks or cut to 30 bytes, so the tag has a fixed size: 3 + 30 + 30 +
  // 30 + 4 + 30 + 1 = 128 bytes.
  title.resize(30, ' ');
  return std::string(magic) + title + std::string(30, 'B') + std::string(30, 'C') + "2007" +
         std::string(30, 'D') + "\x0C";
}

TEST_F(FileLibTree, GetIDv1GivesTheTrimmedTitleOfATagAtTheEnd) {
  const std::string audio(300, '\x55');
  const std::string fullTitle = "A title of exactly thirty byte";
  struct Case {
    const char* name;
    std::string bytes;
    std::string title;
  };
  // The title ends at the first zero byte, so "old" behind it is dropped, and blanks at the end
  // are trimmed. A title of all 30 bytes has no terminator and must not run on into the artist's
  // B's. The tag counts only as the file's last 128 bytes, hence the empty result for 127 bytes or
  // for a tag at the front.
  const std::vector<Case> cases = {
      {"blank padding", audio + Id3v1("TAG", "Opening Theme"), "Opening Theme"},
      {"zero padding", audio + Id3v1("TAG", std::string("Opening Theme") + std::string(17, '\0')),
       "Opening Theme"},
      {"zero then leftovers", audio + Id3v1("TAG", std::string("Opening Theme\0old", 17)),
       "Opening Theme"},
      {"lower-case magic", audio + Id3v1("tag", "Opening Theme"), "Opening Theme"},
      {"mixed-case magic", audio + Id3v1("TaG", "Opening Theme"), "Opening Theme"},
      {"title fills the field", audio + Id3v1("TAG", fullTitle), fullTitle},
      {"only the tag", Id3v1("TAG", "Opening Theme"), "Opening Theme"},
      {"no tag", audio, ""},
      {"tag not at the end", Id3v1("TAG", "Opening Theme") + audio, ""},
      {"shorter than a tag", Id3v1("TAG", "Opening Theme").substr(0, 127), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileLib::GetIDv1(FolderItem(dir.Write("song.mp3", c.bytes))), c.title);
  }
  EXPECT_EQ(FileLib::GetIDv1(base.Child("missing.mp3")), "");
  EXPECT_EQ(FileLib::GetIDv1(FolderItem()), "");
}

TEST_F(FileLibTree, FWriteReplacesTheWholeFile) {
  const FolderItem file = base.Child("save.dat");
  // The longer text goes first: a write that did not truncate the file would leave "shortg first
  // version" after the second pass.
  for (const std::string data : {"a long first version", "short"}) {
    FileLib::LastErrorCode = 4;
    EXPECT_EQ(FileLib::FWrite(file, "TEXT", data), "");
    EXPECT_EQ(FileLib::LastErrorCode, 0);
    EXPECT_EQ(ReadFile(file.Path()), data);
  }
}

TEST_F(FileLibTree, FWriteReportsWhyItCannotWrite) {
  const FolderItem locked(dir.Write("data/locked.dat", "old"));
  // The mode 0444 takes away write permission from the existing file. The call is asserted,
  // because the locked case would mean nothing if it failed.
  ASSERT_EQ(chmod(locked.Path().c_str(), 0444), 0);
  struct Case {
    const char* name;
    FolderItem item;
    std::string message;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {"locked file", locked, "書込不可", 3},
      {"none", FolderItem(), "アクセスできません", 1},
      {"missing folder", FolderItem(base.Path() / "missing/save.dat"), "書込失敗", 4},
  };
  // The returned message, the code and the text looked up from the code have to agree for each
  // failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileLib::FWrite(c.item, "TEXT", "new"), c.message);
    EXPECT_EQ(FileLib::LastErrorCode, c.code);
    EXPECT_EQ(FileLib::GetLastErrorMsg(), c.message);
  }
  // A refused write must leave the old content untouched, and a missing folder must not be created
  // on the way.
  EXPECT_EQ(ReadFile(locked.Path()), "old");
  EXPECT_FALSE(fs::exists(base.Path() / "missing"));
}

TEST(FileLib, GetTmpFolderIsAnExistingFolder) {
  FileLib::LastErrorCode = 2;
  EXPECT_TRUE(FileLib::GetTmpFolder().IsFolder());
  EXPECT_EQ(FileLib::LastErrorCode, 0);
}

}  // namespace
