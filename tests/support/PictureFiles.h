#pragma once

// Picture resources made by the tests: a development game folder whose data folder holds PNG
// files, opened through a file manager as the game opens its pictures.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"
#include "support/TempDir.h"

namespace testsupport {

// A picture whose left w columns are `image` and whose next w columns are the grey `mask`:
// the layout of frame, icon and cursor sheets. `extra` more columns of green follow.
inline platform::Picture SplitSheet(int w, int h, platform::Color image, int mask, int extra = 0) {
  platform::Picture pic = platform::Picture::Create(2 * w + extra, h, {0, 255, 0});
  pic.FillRect(0, 0, w, h, image);
  pic.FillRect(w, 0, w, h, {uint8_t(mask), uint8_t(mask), uint8_t(mask)});
  return pic;
}

// A test whose objects open their pictures through the file manager in the globals.
class FilesFixture : public testing::Test {
 protected:
  void SetUp() override { Globals::DSK = &files; }
  void TearDown() override { Globals::DSK = nullptr; }

  FileMgr files;
};

// A game root with a data folder, and `files` initialised on it in development mode.
class PictureFolder {
 public:
  explicit PictureFolder(FileMgr& files) {
    dir.Write("data/readme.txt", "");
    EXPECT_EQ(files.Init(platform::FolderItem(dir.Path())), "");
  }
  // Writes the picture as data/<name> in PNG.
  void Put(std::string_view name, const platform::Picture& pic) const {
    dir.Write(std::filesystem::path("data") / name, platform::PictureTools::Encode(pic, "PNG"));
  }

  TempDir dir;
};

}  // namespace testsupport
