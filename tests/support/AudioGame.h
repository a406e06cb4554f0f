#pragma once

// A game in development mode whose data folder holds a few sounds and a movie, wired into
// the globals as GameFixture wires the rest: the audio and movie tests load real files, short
// tones and a four-picture movie made here. AudioGameOf puts the same files under another
// fixture of a game, such as one whose main window is the real one.

#include <gtest/gtest.h>

#include <string>

#include "support/GameFixture.h"
#include "support/MediaFiles.h"
#include "support/TempDir.h"

namespace testsupport {

template <class Game>
class AudioGameOf : public Game {
 protected:
  void SetUp() override {
    Game::SetUp();
    for (const char* name : {"bgm/theme.mp3", "bgm/other.mp3", "se/click.wav", "voice/v1.wav"}) {
      root.Write(std::string("data/") + name, "");
      ASSERT_EQ(WriteToneWav(DataPath(name), kSoundFrames), "");
    }
    root.Write("data/mov/op.mpg", "");
    ASSERT_EQ(WriteTestMovie(DataPath("mov/op.mpg"), kMovieFrames), "");
    ASSERT_EQ(this->files.Init(platform::FolderItem(root.Path())), "");
  }

  std::string DataPath(const std::string& name) const {
    return (root.Path() / "data" / name).string();
  }

  // The sounds are a tenth of a second long; the movie has four pictures at 25 per second.
  static constexpr size_t kSoundFrames = 4410;
  static constexpr int kMovieFrames = 4;

  TempDir root;
};

class AudioGame : public AudioGameOf<GameFixture> {};

}  // namespace testsupport
