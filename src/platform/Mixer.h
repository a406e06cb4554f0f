#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/SoundChannel.h"

namespace platform {

// The program's one sound output: the sum of every attached channel at its volume, as
// 16-bit stereo at 44.1 kHz. A worker thread decodes ahead for all channels; Mix adds up
// what is ready, in SDL's audio callback once the device is open, or called directly by
// whoever wants the output without a device (tests, benchmarks). Events for the GUI thread
// (a sound ran out) are queued and run by DrainEvents, which a queued call on the GUI thread's
// event loop makes as soon as one is posted.
class Mixer {
 public:
  static constexpr int kRate = SoundDecoder::kRate;
  // Frames per buffer of the output device.
  static constexpr int kDeviceFrames = 1024;

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // The mixer the program's players share.
  static Mixer& Shared();

  // Opens the file on a new channel and hands it to the worker; the error text of a file
  // that cannot be opened is left in `error` and no channel is made.
  std::shared_ptr<SoundChannel> Open(const std::string& path, std::shared_ptr<void> keep,
                                     std::string& error);
  // The channel is no longer mixed; it is released once the worker has let go of it.
  void Remove(const std::shared_ptr<SoundChannel>& channel);

  // Fills `out` with `frames` mixed stereo frames.
  void Mix(int16_t* out, size_t frames);
  // Blocks until the worker has decoded `frames` ahead for every channel (or met its end), so
  // that a caller of Mix for that many frames gets no underrun; a recording sink calls it
  // before each buffer. It does not wait when enough is ready.
  void Prime(size_t frames = SoundChannel::kAheadFrames);
  // The attached channels in the order the passes and mixes go over them.
  std::vector<std::shared_ptr<SoundChannel>> Channels() { return Snapshot(); }
  // Runs the queued GUI-thread events; the number run.
  int DrainEvents();

  // Ends the worker for good: from then on nothing is decoded, mixed or posted on any other
  // thread, and the caller does all of it with Step. For a caller whose every piece of work
  // must follow from its own calls (a fuzz target credits the code run to the input that ran
  // it). Not for a mixer with an output open, whose device would mix on its own thread.
  void StopWorker();
  // The worker's pass over every channel, then `frames` mixed and dropped, then the events
  // that mix raised; all on the calling thread. The number of events run; nothing is done
  // while the worker runs.
  int Step(size_t frames);

  // The output device through SDL (SDL_AUDIODRIVER picks the driver, "dummy" included);
  // "" or the error text. Without it nothing is heard, and everything else works the same.
  // An open device rests (SDL's device is closed, so that its thread no longer wakes to play
  // silence) once no channel has been open for RestAfter, and the worker opens it again as
  // soon as a channel is: a channel is mixed only while the device runs, so a sound opened
  // meanwhile starts from its beginning once it does and its position and end follow what
  // was played. Should the device fail to open again, the mix is pulled in real time and
  // thrown away, so that sounds still run their time.
  std::string OpenDevice();
  void CloseDevice();
  // Open, running or resting.
  bool DeviceOpen() const { return deviceWanted_; }
  // SDL's device is open and plays the mix.
  bool DeviceRunning() const { return device_ != 0; }
  static constexpr std::chrono::milliseconds kRestAfter{2000};
  void SetRestAfter(std::chrono::milliseconds wait);

  // The program's output: the device, or, when the environment names a file in
  // VELKOR_AUDIO_RECORD, a recording sink that pulls the mix in real time (buffer by buffer)
  // and writes it to that file as a 16-bit stereo WAV file, for tests of the whole program that
  // check what would have been heard. "" or the error text.
  std::string OpenOutput();
  // Closes the device or the recording.
  void CloseOutput();

 private:
  void Post(std::function<void()> event);
  void Work();
  // One pass of the worker's decoding over the channels; true when some channel did work,
  // `none` when there was no channel.
  bool FillAll(bool& none);
  // Waits for something to do while no channel is open, resting the device meanwhile.
  void WaitWithoutChannels(std::unique_lock<std::mutex>& lock);
  // SDL's device, opened or closed; under deviceLock_.
  std::string StartDevice();
  // Opens the resting device when a channel wants it; closes it when none does.
  void WakeDevice();
  void RestDevice();
  void Wake();
  std::vector<std::shared_ptr<SoundChannel>> Snapshot();
  void RunEnd(const std::weak_ptr<SoundChannel>& channel, uint64_t serial);

  std::mutex channelsLock_;
  std::vector<std::shared_ptr<SoundChannel>> channels_;

  std::mutex workLock_;
  std::condition_variable wake_;    // the worker waits on it for something to do
  std::condition_variable filled_;  // Prime waits on it for a finished pass
  bool quit_ = false;
  bool pending_ = false;
  bool working_ = false;  // the worker is in a pass over a snapshot of the channels
  std::atomic<bool> stepped_{false};  // the worker is stopped: Step does its work and drains
  uint64_t passes_ = 0;
  std::thread worker_;

  std::mutex eventsLock_;
  std::vector<std::function<void()>> events_;

  // Pulls the mix in real time, into the WAV file at `path`, or into nothing without one.
  void Pump(std::string path);
  void StartPump(std::string path);

  // A sound that ran out during a mix, for the event posted after it.
  struct Ended {
    std::weak_ptr<SoundChannel> channel;
    uint64_t serial = 0;
  };
  // The callback's own, kept from call to call so that a mix allocates nothing.
  std::vector<float> sum_;
  std::vector<Ended> ended_;
  std::mutex deviceLock_;  // never taken by the callback, which SDL's calls wait for
  std::atomic<uint32_t> device_{0};
  std::atomic<bool> deviceWanted_{false};
  std::chrono::milliseconds restAfter_ = kRestAfter;  // under workLock_
  std::thread recorder_;
  std::atomic<bool> recording_{false};
};

}  // namespace platform
