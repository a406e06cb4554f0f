#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/AudioFile.h"
#include "platform/Picture.h"

namespace platform {
class MoviePlayback;
}

// The main window's movie player "Video1": the movie the scenario loaded, whether it is a
// panorama, the panorama's view when the last movie stopped, and where the control lies.
// While it plays, its pictures are decoded ahead on a worker and shown at the movie's own
// times, scaled to the control's picture area; the movie's sound goes through the mixer.
//
// Panoramas cannot be read here: every movie is a plain one, so VRMode stays false and the
// angles read back -1; the panorama's view values keep their arithmetic for the keys.
class VideoPlayer {
 public:
  VideoPlayer();
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  std::shared_ptr<AudioFile> em;  // the open movie; none while no movie is loaded
  bool VRMode = false;            // the loaded movie is a panorama the cursor keys turn
  int32_t VRpan = -1;             // pan when the last movie stopped; -1 for a plain movie
  int32_t VRTilt = -1;            // tilt likewise

  // The control's place in the main window; out of sight until a movie is shown.
  int32_t Left = 0;
  int32_t Top = -100;
  int32_t Width = 50;
  int32_t Height = 50;
  bool Visible = false;

  // The panorama's view: pan and tilt angles, the zoom and its limits.
  double QTVRPan = 0;
  double QTVRTilt = 0;
  double QTVRZoom = 0;
  double QTVRZoomMin = 0;
  double QTVRZoomMax = 0;

  // The movie's sound volume in the players' scale (254 full).
  int32_t Volume = 254;
  // Why the last movie stopped early; "" when it played or was stopped.
  std::string LastError;

  // The file code of a movie that is found but cannot be decoded.
  static constexpr int32_t kUnreadableMovie = 13;
  // The height of the controller strip below the picture, which the player leaves empty.
  static constexpr int32_t kControllerHeight = 20;

  // Opens the movie named by a resource name; it does not start. "" or the error text with
  // the file layer's code.
  std::string Load(std::string_view name);
  // Releases the movie and parks the control out of sight.
  void CloseMovie();
  // Releases the movie.
  void NilMovie();

  // Changes the zoom by delta, never below the movie's minimum or 1, never above its maximum
  // or 100.
  void ChangeZoom(double delta);
  // Turn the view by three units per unit of delta; no limits.
  void ChangePan(double delta);
  void ChangeTilt(double delta);

  // Starts the loaded movie at App::Time `now`, its pictures scaled to the control's picture
  // area (its size without the controller strip).
  void Play(double now);
  // Stops the movie where it stands (a click, or its end); the picture on show stays.
  void Stop();
  bool Playing() const { return playing_; }
  // Shows the picture due at `now`; true when the picture on show changed. Ended tells when
  // the movie has played out.
  bool Update(double now);
  bool Ended(double now) const;
  // The player's position in seconds: that of the picture on show.
  double Position() const;
  // The movie's picture at the position: the one on show, or its first before any was shown;
  // null without a movie.
  platform::Picture Frame() const;

 private:
  std::unique_ptr<platform::MoviePlayback> playback_;
  double start_ = 0;
  bool playing_ = false;
};
