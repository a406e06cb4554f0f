// The system's file dialogs speak the program's language: Qt's own texts are in Japanese.

#include "platform/FileDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::FileDialog;

// The toolkit's dialog keeps its state (the columns' widths among it) in the user's settings:
// the tests give it a settings folder of their own below the build folder, empty at first, so
// that no earlier run's state decides what they see.
class FileDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::filesystem::path config =
        std::filesystem::path(VELKOR_TEST_OUTPUT_DIR) / "file-dialog-config";
    std::filesystem::remove_all(config);
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
};

TEST_F(FileDialogTest, TheStandardButtonsSpeakJapanese) {
  for (const FileDialog::Mode mode : {FileDialog::Mode::Open, FileDialog::Mode::Save}) {
    FileDialog::Request request;
    request.What = mode;
    request.Folder = platform::FolderItem(std::filesystem::temp_directory_path());
    request.Extension = "sav";
    const std::vector<std::string> captions = FileDialog::Captions(request);
    const auto has = [&](const std::string& caption) {
      return std::find(captions.begin(), captions.end(), caption) != captions.end();
    };
    EXPECT_TRUE(has("キャンセル")) << ::testing::PrintToString(captions);
    EXPECT_FALSE(has("Cancel")) << ::testing::PrintToString(captions);
  }
}

// The size, type and date columns of the detail view show their headers and entries whole,
// in the program's language, for both dialogs.
TEST_F(FileDialogTest, TheColumnsShowWhole) {
  const std::filesystem::path folder =
      std::filesystem::path(VELKOR_TEST_OUTPUT_DIR) / "file-dialog-columns";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "セーブデータ.sav") << "saved";
  for (const FileDialog::Mode mode : {FileDialog::Mode::Open, FileDialog::Mode::Save}) {
    FileDialog::Request request;
    request.What = mode;
    request.Folder = platform::FolderItem(folder);
    request.Extension = "sav";
    EXPECT_EQ(FileDialog::CutColumns(request), std::vector<std::string>{});
  }
}

}  // namespace
