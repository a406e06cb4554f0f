#include "platform/MoviePlayback.h"
#include "platform/Mixer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/MediaFiles.h"
#include "support/TempDir.h"

namespace {

// While settling, the calls return only once the worker has decoded all it may ahead: a
// movie with fewer pictures than fit ahead is decoded whole by Open, and in a longer one each
// Advance finds the picture due already there, the room it made filled again.
TEST(MoviePlaybackTest, SettlingDecodesAheadBeforeOpenAndAdvanceReturn) {
  constexpr int kFps = 25;
  testsupport::TempDir dir;
  platform::MoviePlayback::Settling = true;
  const size_t ahead = platform::MoviePlayback::AheadPictures(64, 48);
  for (const int frames : {2, int(ahead) * 3}) {
    const std::string path = (dir.Path() / ("m" + std::to_string(frames) + ".avi")).string();
    ASSERT_EQ(testsupport::WriteTestMovie(path, frames, kFps, false), "");
    platform::MoviePlayback movie;
    ASSERT_EQ(movie.Open(path, 64, 48, nullptr), "");
    for (int i = 0; i < frames; ++i) {
      EXPECT_TRUE(movie.Advance(double(i) / kFps)) << frames << " " << i;
      EXPECT_EQ(movie.CurrentTime(), double(i) / kFps) << frames << " " << i;
    }
    EXPECT_TRUE(movie.Ended(double(frames) / kFps + 1)) << frames;
  }
  platform::MoviePlayback::Settling = false;
}

// A movie's sound goes through the mixer as any sound does, and a rate that no sound hardware
// plays is refused there as well, before the resampler would ask for gigabytes: the movie
// plays its pictures without it.
TEST(MoviePlaybackTest, AMovieWhoseSoundDeclaresAnAbsurdRatePlaysWithoutIt) {
  testsupport::TempDir dir;
  const std::string made = (dir.Path() / "made.mkv").string();
  ASSERT_EQ(testsupport::WriteTestMovie(made, 4), "");
  std::string bytes = testsupport::ReadFile(made);
  ASSERT_TRUE(testsupport::SetVorbisRate(bytes, 1)) << "the sound is Vorbis";
  const std::string path = dir.Write("slow.mkv", bytes).string();
  platform::Mixer& mixer = platform::Mixer::Shared();
  std::string error;
  const auto sound = mixer.Open(made, nullptr, error);
  EXPECT_TRUE(sound) << error;
  if (sound) mixer.Remove(sound);
  EXPECT_FALSE(mixer.Open(path, nullptr, error));
  EXPECT_NE(error, "");
  platform::MoviePlayback::Settling = true;
  platform::MoviePlayback movie;
  ASSERT_EQ(movie.Open(path, 64, 48, nullptr), "");
  EXPECT_TRUE(movie.Advance(1));
  EXPECT_FALSE(movie.Current().IsNull());
  EXPECT_EQ(movie.Error(), "");
  platform::MoviePlayback::Settling = false;
}

}  // namespace
