/*
 * Opens a movie file, plays it against a clock the caller passes in, and hands out its current
 * picture. Load must succeed before Play, which builds the playback that Update, Ended and
 * Position then consult. Stop halts that playback but keeps it, so its last state stays readable
 * until the movie is let go or played again. Clock values are microseconds and are turned into
 * seconds for the playback.
 */
#include "player/VideoPlayer.h"

#include <algorithm>

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "lib/FileLib.h"
#include "platform/MoviePlayback.h"
#include "platform/MovieDecoder.h"

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

std::string VideoPlayer::Load(std::string_view name) {
  NilMovie();
  em = Globals::DSK ? Globals::DSK->OpenMov(name) : nullptr;
  // A file without pictures the player can decode is refused like one that is missing.
  if (em && !platform::MovieDecoder().Open(em->File.AbsolutePath()).empty()) {
    em.reset();
    FileLib::LastErrorCode = kUnreadableMovie;
  }
  if (!em) {
    return "ムービー" + std::string(name) + " が開けません(" +
           std::to_string(FileLib::LastErrorCode) + ")";
  }
  // Panorama nodes cannot be read here: every movie plays as a plain one.
  VRMode = false;
  return "";
}

// Stop comes first because it still uses playback_; the playback goes before em, whose file it was
// opened on.
void VideoPlayer::NilMovie() {
  Stop();
  playback_.reset();
  em.reset();
}

void VideoPlayer::CloseMovie() {
  NilMovie();
  Width = 50;
  Height = 50;
  Top = -100;
}

// Each direction checks only its own limit: zooming in by 10 from 95 gives at most 100.
void VideoPlayer::ChangeZoom(double delta) {
  const double a = QTVRZoom;
  QTVRZoom = delta < 0 ? std::max({a + delta, QTVRZoomMin, 1.0})
                       : std::min({a + delta, QTVRZoomMax, 100.0});
}

void VideoPlayer::ChangePan(double delta) { QTVRPan += 3 * delta; }

void VideoPlayer::ChangeTilt(double delta) { QTVRTilt += 3 * delta; }

// Does nothing while already playing. After a failed open playback_ is null again, which Ended
// reports as finished.
void VideoPlayer::Play(double now) {
  if (!em || playing_) return;
  LastError.clear();
  playback_ = std::make_unique<platform::MoviePlayback>();
  // The controller strip takes part of the height; at least one pixel row is left for the picture.
  const int32_t height = std::max(1, Height - kControllerHeight);
  LastError = playback_->Open(em->File.AbsolutePath(), Width, height, em->InUse);
  if (!LastError.empty()) {
    playback_.reset();
    return;
  }
  playback_->Start(Volume);
  start_ = now;
  playing_ = true;
}

void VideoPlayer::Stop() {
  if (!playing_) return;
  playing_ = false;
  playback_->Halt();
  // An earlier error is kept rather than replaced.
  if (LastError.empty()) LastError = playback_->Error();
}

bool VideoPlayer::Update(double now) {
  // playing_ is true only while playback_ exists, so this test also guards the pointer.
  return playing_ && playback_->Advance((now - start_) / 1e6);
}

bool VideoPlayer::Ended(double now) const {
  // A movie that could not be started has nothing more to show.
  if (!playback_) return em != nullptr;
  return playback_->Ended((now - start_) / 1e6);
}

double VideoPlayer::Position() const { return playback_ ? playback_->CurrentTime() : 0; }

platform::Picture VideoPlayer::Frame() const {
  if (!em) return {};
  if (playback_ && !playback_->Current().IsNull()) return playback_->Current();
  // Without a playback picture, the first one is decoded from the file, anew on each call.
  platform::MovieDecoder first;
  if (!first.Open(em->File.AbsolutePath()).empty()) return {};
  first.SetSize(Width, std::max(1, Height - kControllerHeight));
  platform::Picture picture;
  double seconds = 0;
  first.Next(picture, seconds);
  return picture;
}
