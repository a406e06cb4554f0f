// The system's file dialogs speak the program's language: Qt's own texts are in Japanese.

#include "platform/FileDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::FileDialog;

TEST(FileDialog, TheStandardButtonsSpeakJapanese) {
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
TEST(FileDialog, TheColumnsShowWhole) {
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
