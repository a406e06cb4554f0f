// compiled.txt and ErrorLog.txt: Shift_JIS texts in the game root, the log a header and one
// stamped entry per status text.

#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "compiler/CompileLog.h"
#include "compiler/VKDPrefs.h"
#include "lib/TextEncodingLib.h"
#include "support/TempDir.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace compilelogtest {

class CompileLogTest : public testing::Test {
 protected:
  // App::Root is static and outlives each test, so it points at this test's own folder here and is
  // emptied again in TearDown, which GoogleTest runs before the fixture and its dir are destroyed.
  void SetUp() override { App::Root = platform::FolderItem(dir.Path()); }
  void TearDown() override { App::Root = {}; }

  std::string Read(const std::string& name) { return testsupport::ReadFile(dir.Path() / name); }
  // The log files hold Shift_JIS, so expected text goes through the same conversion before it is
  // compared byte for byte with what Read returns.
  static std::string Sjis(const std::string& text) { return TextEncodingLib::TecCnvSJIS(text); }

  testsupport::TempDir dir;
  VKDPrefs prefs;
  CompileLog log;
};

// Stops right after the first option line, so that a test can append either the blank line that
// closes the options or a further option.
const std::string kHeaderStart =
    "Velkor v3.09 コンパイルログ\n"
    "src.vkd v3.02 / arc.vkd v1.63\n"
    "\n"
    "オプション：\n"
    "・コンパイルログを書き出す(奨励)\n";

TEST_F(CompileLogTest, HeaderLinesWithAndWithoutJpegLightening) {
  EXPECT_EQ(CompileLog::HeaderText(prefs, "最小のゲーム"),
            kHeaderStart + "\n最小のゲーム のコンパイル開始\n\n");
  prefs.JpegOmit = true;
  // JpegOmit adds its line before that blank line. With an empty title the space before の stays,
  // so the last header line begins with a space.
  EXPECT_EQ(CompileLog::HeaderText(prefs, ""),
            kHeaderStart + "・可能な限りJPEGを軽量化\n\n のコンパイル開始\n\n");
}

TEST_F(CompileLogTest, StampsWithTheWeekdayKanji) {
  struct Case {
    platform::Date date;
    std::string stamp;
  };
  // The single-digit month, day, hour, minute and second of the first case must be padded: 7:05:02
  // on 9 March gives "2024/03/09 07:05:02". The date alone decides the weekday, here Saturday.
  const Case cases[] = {
      {platform::Date::At(2024, 3, 9, 7, 5, 2), "2024/03/09 07:05:02(土)"},
      {platform::Date::At(2024, 1, 1, 0, 0, 0), "2024/01/01 00:00:00(月)"},
      {platform::Date::At(1999, 12, 31, 23, 59, 59), "1999/12/31 23:59:59(金)"},
      {platform::Date::At(2023, 10, 1, 12, 0, 9), "2023/10/01 12:00:09(日)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompileLog::Stamp(c.date), c.stamp);
}

TEST_F(CompileLogTest, ARunLogsItsStatusTextsInTheGameRoot) {
  // A fixed clock makes the stamps predictable; Add and Completed both take their time from it,
  // while the header carries none.
  log.Clock = [] { return platform::Date::At(2024, 3, 9, 7, 5, 2); };
  ASSERT_EQ(log.Create(prefs, "最小のゲーム"), "");
  log.Add("読み込み: setting.txt");
  log.Completed();
  const std::string stamp = "[2024/03/09 07:05:02(土)] ";
  EXPECT_EQ(Read("compiled.txt"),
            Sjis(kHeaderStart + "\n最小のゲーム のコンパイル開始\n\n" + stamp +
                 "読み込み: setting.txt\n" + stamp + "完了\n"));
}

TEST_F(CompileLogTest, AnErrorOfSeveralLinesContinuesWithoutStamps) {
  log.Clock = [] { return platform::Date::At(2024, 1, 1, 0, 0, 0); };
  ASSERT_EQ(log.Create(prefs, "T"), "");
  log.Failed("シナリオではありません\nstart.txt");
  const std::string log_ = Read("compiled.txt");
  // Only the tail is compared. Its leading "\n\n" shows that the entry follows the blank line of
  // the header directly, and the one stamp belongs to the whole entry, not to each of its lines.
  EXPECT_TRUE(log_.ends_with(
      Sjis("\n\n[2024/01/01 00:00:00(月)] エラー:シナリオではありません\nstart.txt\n")));
}

TEST_F(CompileLogTest, EveryRunStartsTheLogAnew) {
  ASSERT_EQ(log.Create(prefs, "T"), "");
  log.Add("一回目");
  // A separate object on the same path: its Create has to drop the entry of the first run instead
  // of appending to it.
  CompileLog second;
  ASSERT_EQ(second.Create(prefs, "T"), "");
  EXPECT_EQ(Read("compiled.txt"), Sjis(kHeaderStart + "\nT のコンパイル開始\n\n"));
}

TEST_F(CompileLogTest, ALogThatCannotBeMadeTakesNoEntries) {
  App::Root = {};
  EXPECT_EQ(log.Create(prefs, "T"), "アクセスできません(compiled.txt)");
  log.Add("lost");
  // The root is back before the second half, where Create must reach the folder and fail for a
  // different reason.
  App::Root = platform::FolderItem(dir.Path());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "compiled.txt"));

  // A folder that bears the log's name cannot be opened as a file, which gives the write error and
  // not the access error above.
  std::filesystem::create_directories(dir.Path() / "compiled.txt");
  EXPECT_EQ(log.Create(prefs, "T"), "書込失敗(compiled.txt)");
}

TEST_F(CompileLogTest, ALockedLogIsNeitherReplacedNorAppended) {
  dir.Write("compiled.txt", "old");
  std::filesystem::permissions(dir.Path() / "compiled.txt", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read);
  EXPECT_EQ(log.Create(prefs, "T"), "書込不可(compiled.txt)");
  EXPECT_EQ(Read("compiled.txt"), "old");

  std::filesystem::permissions(dir.Path() / "compiled.txt", std::filesystem::perms::owner_all);
  ASSERT_EQ(log.Create(prefs, "T"), "");
  const std::string header = Read("compiled.txt");
  // Locked only after Create has succeeded, so this covers Add alone: the entry is lost and the
  // header stays as it was.
  std::filesystem::permissions(dir.Path() / "compiled.txt", std::filesystem::perms::owner_read);
  log.Add("dropped");
  EXPECT_EQ(Read("compiled.txt"), header);
}

TEST_F(CompileLogTest, TheErrorLogHoldsTheErrorDisplayWithoutAClosingLineEnd) {
  const std::string display = CompileLog::ErrorDisplay(
      platform::Date::At(2024, 3, 9, 7, 5, 2), "コンパイル: start.txt", "3行目: 文法エラー");
  EXPECT_EQ(display,
            "Velkor v3.09\n2024/03/09 07:05:02(土)\nコンパイル: start.txt\n\n3行目: 文法エラー");
  // Text from an earlier error has to be replaced, not continued, for the comparison below to
  // hold.
  dir.Write("ErrorLog.txt", "an earlier error");
  ASSERT_TRUE(CompileLog::SaveErrorLog(display));
  EXPECT_EQ(Read("ErrorLog.txt"), Sjis(display));
  App::Root = {};
  EXPECT_FALSE(CompileLog::SaveErrorLog(display));
}

}  // namespace compilelogtest
}  // namespace
