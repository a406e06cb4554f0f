// The movie played to its end or stopped by a click: the pictures on the screen, the panorama
// view it records and the wait that hands back to the scenario.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "player/VideoPlayer.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "support/AudioGame.h"

namespace {
namespace videoplaybacktest {

using testsupport::NearMovieColour;

constexpr int kMovieWidth = 64, kMovieHeight = 48;

class VideoPlaybackTest : public testsupport::AudioGame {
 protected:
  void SetUp() override {
    AudioGame::SetUp();
    window.SetScreenSize(kMovieWidth, kMovieHeight);
    Globals::MGW = platform::Picture::Create(kMovieWidth, kMovieHeight, {0, 0, 0});
    screen.GWLays = platform::Picture::Create(kMovieWidth, kMovieHeight, {0, 0, 0});
  }
  void TearDown() override {
    Globals::MGW = {};
    AudioGame::TearDown();
  }

  // Shows the loaded movie and starts it, as the play instruction's wait does at its end.
  void Start() {
    window.WinMain::VideoApplyWindow();
    window.calls.clear();
    window.Video1.Play(now);
  }

  // Ticks every 10 ms of the test's own clock until the movie has stopped; the pictures are
  // decoded on a worker, so the clock never runs ahead of what the movie has to show.
  void PlayOut() {
    while (window.Video1.Playing()) {
      now += 10000;
      window.VideoTick(now);
    }
  }

  double now = 5e6;
};

TEST_F(VideoPlaybackTest, APlainMovieLeavesItsLastPictureAndHandsBack) {
  VideoPlayer& video = window.Video1;
  ASSERT_EQ(video.Load("mov/op.mpg"), "");
  video.VRpan = 5;
  Start();
  PlayOut();
  EXPECT_EQ(video.LastError, "");
  EXPECT_NEAR(video.Position(), double(kMovieFrames - 1) / 25, 1e-6);
  const platform::Color last = testsupport::MovieFrameColour(kMovieFrames - 1);
  EXPECT_TRUE(NearMovieColour(Globals::MGW.Pixel(10, 10), last))
      << std::hex << Globals::MGW.Pixel(10, 10);
  EXPECT_TRUE(NearMovieColour(screen.GWLays.Pixel(50, 40), last));
  EXPECT_EQ(video.VRpan, -1);
  EXPECT_EQ(video.VRTilt, -1);
  EXPECT_FALSE(video.Visible);
  ASSERT_FALSE(window.calls.empty());
  EXPECT_EQ(window.calls.back(), "mWait 7 200");
  // The scenario's wait ends by closing the movie: the control is parked out of sight.
  video.CloseMovie();
  EXPECT_FALSE(video.em);
  EXPECT_EQ(video.Top, -100);
  EXPECT_EQ(video.Width, 50);
  EXPECT_EQ(video.Height, 50);
}

TEST_F(VideoPlaybackTest, PicturesComeAtTheMoviesOwnTimes) {
  ASSERT_EQ(window.Video1.Load("mov/op.mpg"), "");
  Start();
  // Wait for the worker without moving the clock past the second picture (at 40 ms).
  while (window.Video1.Position() == 0 && !window.Video1.Update(now + 39000)) {
  }
  EXPECT_EQ(window.Video1.Position(), 0);
  while (window.Video1.Position() == 0) window.Video1.Update(now + 41000);
  EXPECT_NEAR(window.Video1.Position(), 0.04, 1e-6);
  EXPECT_TRUE(NearMovieColour(window.Video1.Frame().Pixel(3, 3), testsupport::MovieFrameColour(1)));
}

TEST_F(VideoPlaybackTest, AClickStopsTheMovieAsItsEndWould) {
  VideoPlayer& video = window.Video1;
  ASSERT_EQ(video.Load("mov/op.mpg"), "");
  Start();
  window.VideoStop();
  EXPECT_FALSE(video.Playing());
  EXPECT_FALSE(video.Visible);
  EXPECT_EQ(window.calls.back(), "mWait 7 200");
  // Stopped before any picture was shown, the movie leaves its first.
  EXPECT_TRUE(NearMovieColour(Globals::MGW.Pixel(1, 1), testsupport::MovieFrameColour(0)));
}

TEST_F(VideoPlaybackTest, AStopWithoutMovieLeavesTheScreenAndStillHandsBack) {
  window.Video1_Stop();
  EXPECT_EQ(Globals::MGW.Pixel(1, 1), 0xFF000000u);
  EXPECT_EQ(window.calls, std::vector<std::string>{"mWait 7 200"});
  EXPECT_FALSE(window.Video1.Visible);
}

TEST_F(VideoPlaybackTest, APanoramaRecordsItsViewTruncated) {
  VideoPlayer& video = window.Video1;
  ASSERT_EQ(video.Load("mov/op.mpg"), "");
  video.VRMode = true;  // a panorama cannot be read here; its arithmetic still holds
  video.QTVRPan = 123.9;
  video.QTVRTilt = -10.6;
  window.Video1_Stop();
  EXPECT_EQ(video.VRpan, 123);
  EXPECT_EQ(video.VRTilt, -10);
}

TEST_F(VideoPlaybackTest, TheViewTurnsThreeUnitsAKeyAndTheZoomStaysInItsLimits) {
  VideoPlayer& video = window.Video1;
  video.ChangePan(1);
  video.ChangeTilt(-1);
  EXPECT_EQ(video.QTVRPan, 3);
  EXPECT_EQ(video.QTVRTilt, -3);
  struct Case { double zoom, min, max, delta, expected; };
  const Case cases[] = {
      {4, 2, 120, -5, 2},   // the movie's minimum
      {98, 2, 120, 5, 100}, // never above 100
      {4, 0, 120, -5, 1},   // never below 1
      {50, 2, 60, 20, 60},  // the movie's maximum
      {50, 2, 60, -3, 47},
  };
  for (const Case& c : cases) {
    video.QTVRZoom = c.zoom;
    video.QTVRZoomMin = c.min;
    video.QTVRZoomMax = c.max;
    video.ChangeZoom(c.delta);
    EXPECT_EQ(video.QTVRZoom, c.expected) << c.zoom << " " << c.delta;
  }
}

TEST_F(VideoPlaybackTest, OpeningParksThePlayerAndForgetsTheView) {
  window.Video1.Top = 0;
  window.Video1.VRpan = 7;
  window.Video1_Open();
  EXPECT_EQ(window.Video1.Top, -100);
  EXPECT_EQ(window.Video1.VRpan, -1);
  EXPECT_EQ(window.Video1.VRTilt, -1);
}

TEST_F(VideoPlaybackTest, AFileThatIsNoMovieIsRefusedWithItsCode) {
  root.Write("data/mov/bad.mpg", std::string(300, 'x'));
  EXPECT_EQ(window.Video1.Load("mov/bad.mpg"), "ムービーmov/bad.mpg が開けません(13)");
  EXPECT_FALSE(window.Video1.em);
}

}  // namespace videoplaybacktest
}  // namespace
