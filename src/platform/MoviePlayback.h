#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Picture.h"
#include "platform/SoundChannel.h"

namespace platform {

// A movie being played: a worker decodes its pictures ahead, scaled to the size given, into a
// short queue; the GUI thread asks for the picture due at a time since the start; the movie's
// sound plays through the shared mixer from the start on.
class MoviePlayback {
 public:
  // Pictures decoded ahead of the one on show: as many as this, and no more than fit in
  // kAheadBytes (but at least kAheadLeast), so that a movie at a large screen size does not
  // hold a dozen screens of memory.
  static constexpr size_t kAheadPictures = 8;
  static constexpr size_t kAheadBytes = size_t(8) << 20;
  static constexpr size_t kAheadLeast = 2;
  // How many pictures of this size are decoded ahead.
  static size_t AheadPictures(int width, int height);
  // When set, Open and Advance return only once the worker has decoded all it may ahead (or
  // met the end), so that the work it did follows from the calls alone: for a caller whose
  // every piece of work must (a fuzz target credits the code run to the input that ran it).
  static inline bool Settling = false;

  MoviePlayback() = default;
  ~MoviePlayback();
  MoviePlayback(const MoviePlayback&) = delete;
  MoviePlayback& operator=(const MoviePlayback&) = delete;

  // Opens the movie and starts decoding ahead (nothing is heard yet); "" or the error text.
  std::string Open(const std::string& path, int width, int height, std::shared_ptr<void> keep);
  // Starts the sound; the pictures follow the times given to Advance.
  void Start(int32_t volume);
  // Stops the sound and the decoding; the picture on show stays.
  void Halt();
  // Moves on to the last picture due at `seconds` after the start; true when it changed.
  bool Advance(double seconds);
  // The picture on show; null before the first.
  const Picture& Current() const { return current_; }
  double CurrentTime() const { return currentTime_; }
  // True once the last picture is on show and the movie's length has passed (or the file
  // could not be decoded further: Error says why).
  bool Ended(double seconds) const;
  std::string Error() const;

 private:
  struct Decoded {
    Picture picture;
    double seconds = 0;
  };
  void Decode(std::string path, int width, int height);
  // Waits until the worker waits for room or is done; only while Settling.
  void Settle();

  std::shared_ptr<void> keep_;
  std::shared_ptr<SoundChannel> sound_;
  Picture current_;
  double currentTime_ = 0;
  double duration_ = 0;
  double frameDuration_ = 0;

  mutable std::mutex lock_;
  std::condition_variable room_;
  std::condition_variable settled_;  // the worker waits for room or is done
  bool full_ = false;  // the worker waits for room
  std::deque<Decoded> queue_;
  bool done_ = false;  // the worker has delivered its last picture
  bool quit_ = false;
  std::string error_;
  std::thread worker_;
};

}  // namespace platform
