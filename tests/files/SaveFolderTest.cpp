/*
 * Exercises the save folder against a real temporary directory set as the game's root. SaveFolder
 * is built without arguments and follows App::Root at each call, so a test can change the root
 * midway. Dialogs are answered by a hook in place of a user.
 */
#include "files/SaveFolder.h"

#include <gtest/gtest.h>

#include <regex>

#include "app/App.h"
#include "platform/FileDialog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FileDialog;
using platform::FolderItem;

class SaveFolderTest : public testing::Test {
 protected:
  void SetUp() override { App::Root = FolderItem(dir.Path()); }
  // Both are static and outlive the fixture; a hook left set would hold references to a finished
  // test's locals.
  void TearDown() override {
    App::Root = {};
    FileDialog::WhenShown = nullptr;
  }

  testsupport::TempDir dir;
  SaveFolder folder;
};

TEST_F(SaveFolderTest, TheFolderIsMadeWhenMissing) {
  EXPECT_EQ(folder.Root().Path(), dir.Path() / "save");
  EXPECT_TRUE(fs::is_directory(dir.Path() / "save"));
  const FolderItem a = folder.Item("a");
  EXPECT_EQ(a.Path(), dir.Path() / "save" / "a.sav");
  EXPECT_FALSE(a.Exists());
  EXPECT_EQ(folder.Item("スロット 1").Name(), "スロット 1.sav");
}

TEST_F(SaveFolderTest, ASlotNameNeverLeavesTheFolder) {
  // The explicit length 3 keeps the NUL; from the bare literal the view would end at "a", a valid
  // name.
  const std::string_view names[] = {"", ".", "..", "../a", "a/b", "/etc/x",
                                    std::string_view("a\0b", 3)};
  for (std::string_view name : names) {
    EXPECT_FALSE(folder.Item(name)) << name;
  }
  // Leading dots alone are no reason to refuse.
  EXPECT_EQ(folder.Item("..a").Name(), "..a.sav");
}

TEST_F(SaveFolderTest, WithoutAUsableFolderSavesGoBesideTheGame) {
  // Written before the first Root() call, so the name is already taken by a file.
  dir.Write("save", "a file, not a folder");
  EXPECT_EQ(folder.Root().Path(), dir.Path());
  EXPECT_EQ(folder.Item("a").Path(), dir.Path() / "a.sav");
  App::Root = {};
  EXPECT_FALSE(folder.Root());
  EXPECT_FALSE(folder.Item("a"));
}

TEST_F(SaveFolderTest, TheDialogsStartInTheFolder) {
  std::vector<FileDialog::Request> shown;
  const FolderItem chosen(dir.Path() / "save" / "x.sav");
  FileDialog::WhenShown = [&](const FileDialog::Request& r) {
    shown.push_back(r);
    return r.What == FileDialog::Mode::Open ? FolderItem() : chosen;
  };
  EXPECT_FALSE(folder.DlgLoad());
  EXPECT_EQ(folder.DlgSave().Path(), chosen.Path());
  // Stops here on a wrong count, since shown[0] and shown[1] are read below.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Title, "ロード");
  EXPECT_EQ(shown[0].Prompt, "ロードするファイルを選んでください。");
  EXPECT_EQ(shown[1].Title, "セーブ");
  EXPECT_EQ(shown[1].Prompt, "セーブファイル名を入力してください。");
  for (const FileDialog::Request& r : shown) {
    EXPECT_EQ(r.Folder.Path(), dir.Path() / "save");
    EXPECT_EQ(r.Extension, "sav");
  }
  // regex_match must cover the whole name, so extra text around the digits fails.
  EXPECT_TRUE(std::regex_match(shown[1].Suggested, std::regex(R"(20\d{6}_\d{6}\.sav)")))
      << shown[1].Suggested;
}

}  // namespace
