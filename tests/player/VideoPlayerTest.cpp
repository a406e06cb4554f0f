/*
 * Checks how the movie control is loaded, laid over the window and put away. Load only opens the
 * file; VideoApplyWindow then makes the control visible, and CloseMovie drops the movie and parks
 * the control.
 */
#include "player/VideoPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AudioGame.h"

namespace {
namespace videoplayertest {

using VideoPlayerTest = testsupport::AudioGame;

TEST_F(VideoPlayerTest, LoadOpensTheMovieWithoutShowingIt) {
  VideoPlayer& video = window.Video1;
  EXPECT_EQ(video.VRpan, -1);
  EXPECT_EQ(video.VRTilt, -1);
  EXPECT_EQ(video.Load("mov/op.mpg"), "");
  ASSERT_TRUE(video.em);
  EXPECT_EQ(video.em->path, "mov/op.mpg");
  EXPECT_FALSE(video.VRMode);
  EXPECT_FALSE(video.Visible);
}

TEST_F(VideoPlayerTest, AMovieThatCannotBeOpenedNamesTheFileCode) {
  VideoPlayer& video = window.Video1;
  ASSERT_EQ(video.Load("mov/op.mpg"), "");
  // A failed load also drops the movie opened before it, so em is empty afterwards.
  EXPECT_EQ(video.Load("mov/none.mpg"), "ムービーmov/none.mpg が開けません(2)");
  EXPECT_FALSE(video.em);
  EXPECT_EQ(video.Load("../secret.mpg"), "ムービー../secret.mpg が開けません(2)");
}

TEST_F(VideoPlayerTest, TheWindowEmptiesTheTracksAndLaysThePlayerOverItself) {
  window.SetScreenSize(640, 480);
  ASSERT_EQ(audio.Load(0, "bgm/theme.mp3"), "");
  audio.Play(0);
  // The qualified name calls WinMain's own version even if the test window overrides it.
  window.WinMain::VideoApplyWindow();
  EXPECT_FALSE(audio.Playing(0));
  // The track is emptied, not just stopped: its sound no longer names a file.
  EXPECT_EQ(audio.Tr[0].Snd->path, "");
  EXPECT_EQ(window.calls, std::vector<std::string>{"EraseUpperLayers"});
  const VideoPlayer& video = window.Video1;
  EXPECT_TRUE(video.Visible);
  EXPECT_EQ(video.Left, 0);
  EXPECT_EQ(video.Top, 0);
  EXPECT_EQ(video.Width, 640);
  // The control is 20 taller than the 480 of the screen.
  EXPECT_EQ(video.Height, 500);
}

TEST_F(VideoPlayerTest, CloseMovieParksTheControlOutOfSight) {
  VideoPlayer& video = window.Video1;
  window.SetScreenSize(640, 480);
  ASSERT_EQ(video.Load("mov/op.mpg"), "");
  window.WinMain::VideoApplyWindow();
  video.CloseMovie();
  EXPECT_FALSE(video.em);
  EXPECT_EQ(video.Width, 50);
  EXPECT_EQ(video.Height, 50);
  EXPECT_EQ(video.Top, -100);
}

}  // namespace videoplayertest
}  // namespace
