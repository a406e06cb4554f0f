#pragma once

// A game in development mode whose data folder holds a few sounds and a movie, wired into
// the globals as GameFixture wires the rest: the audio and movie tests load real files.

#include <gtest/gtest.h>

#include <string>

#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace testsupport {

class AudioGame : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (const char* name : {"bgm/theme.mp3", "bgm/other.mp3", "se/click.wav", "voice/v1.wav",
                             "mov/op.mpg"}) {
      root.Write(std::string("data/") + name, std::string(64, 'x'));
    }
    ASSERT_EQ(files.Init(platform::FolderItem(root.Path())), "");
  }

  TempDir root;
};

}  // namespace testsupport
