#pragma once

// A running game with a small screen and a data folder of pictures made by the test, so that
// layers load, compose and draw as they do in a development run.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "screen/ObjLayer.h"
#include "screen/ScreenMgr.h"
#include "support/Colours.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace testsupport {

// A binary PPM file of w by h pixels, pixel (x, y) of the colour that `at` gives.
inline std::string Ppm(int w, int h, const std::function<platform::Color(int, int)>& at) {
  std::string file = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const platform::Color c = at(x, y);
      file += char(c.Red);
      file += char(c.Green);
      file += char(c.Blue);
    }
  }
  return file;
}

inline std::string Plain(int w, int h, platform::Color c) {
  return Ppm(w, h, [c](int, int) { return c; });
}

// The shown frame of the frames drawn at their opacity over a picture of the colour, as a
// layer draws it; a 1 x 1 picture of the colour without a shown frame.
inline platform::Picture ShownOver(const ImageSequence& frames, platform::Color under) {
  const platform::Picture* shown = frames.GetPic();
  if (!shown) return platform::Picture::Create(1, 1, under);
  platform::Picture out = platform::Picture::Create(shown->Width(), shown->Height(), under);
  out.Draw(*shown, 0, 0, shown->Width(), shown->Height(), 0, 0, frames.Opa);
  return out;
}

class ScreenFixture : public GameFixture {
 protected:
  static constexpr int32_t kWidth = 16;
  static constexpr int32_t kHeight = 12;

  void SetUp() override {
    GameFixture::SetUp();
    dir.Write("data/readme.txt", "not a picture");
    ASSERT_EQ(files.Init(platform::FolderItem(dir.Path())), "");
    ASSERT_EQ(screen.Init(kWidth, kHeight), "");
  }
  void TearDown() override {
    Globals::MGW = {};
    GameFixture::TearDown();
  }

  // The layers for which `marked` holds, as runs "first-last" joined by ",".
  std::string Runs(const std::function<bool(const ObjLayer&)>& marked) const {
    std::string runs;
    for (int n = 0; n < 256;) {
      if (!marked(screen.Lay[size_t(n)])) {
        ++n;
        continue;
      }
      const int first = n;
      while (n < 256 && marked(screen.Lay[size_t(n)])) ++n;
      if (!runs.empty()) runs.append(",");
      runs.append(std::to_string(first)).append("-").append(std::to_string(n - 1));
    }
    return runs;
  }

  // Puts a picture resource into the data folder.
  void Picture(const std::string& name, const std::string& file) { dir.Write("data/" + name, file); }

  TempDir dir;
};

}  // namespace testsupport
