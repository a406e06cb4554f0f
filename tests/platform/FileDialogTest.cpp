// The system's file dialogs speak the program's language: Qt's own texts are in Japanese.

#include "platform/FileDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

}  // namespace
