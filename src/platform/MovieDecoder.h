#pragma once

#include <memory>
#include <string>

#include "platform/Picture.h"

namespace platform {

// Reads the pictures of a movie file in order, each scaled to the size asked for, with the
// time in seconds at which it is to be shown. One thread uses a decoder at a time.
class MovieDecoder {
 public:
  MovieDecoder();
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  // Opens the file at its first picture; "" or an error text (also for a file without
  // pictures). The pictures come at the movie's own size until SetSize.
  std::string Open(const std::string& path);
  // The size the next pictures are scaled to; sides below 1 keep the movie's own.
  void SetSize(int width, int height);
  int Width() const;
  int Height() const;
  // The length in seconds as the file states it; 0 when it does not say.
  double Duration() const;
  bool HasSound() const;
  // How long one picture stays on show, from the movie's frame rate.
  double FrameDuration() const;

  // The next picture and its time; "" with a null picture at the end of the movie, or the
  // error text of a file that cannot be decoded further.
  std::string Next(Picture& picture, double& seconds);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
