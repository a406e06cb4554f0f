#include "platform/Mixer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/MediaWriter.h"
#include "platform/MixRows.h"

namespace platform {

Mixer::Mixer() : sum_(size_t(kDeviceFrames) * 2) {
  ended_.reserve(8);
  worker_ = std::thread([this] { Work(); });
}

Mixer::~Mixer() {
  CloseOutput();
  {
    std::lock_guard guard(workLock_);
    quit_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

namespace {
Mixer* sharedMixerInstance = nullptr;
}  // namespace

// Never destroyed: players held by objects that outlive every function-local static may still
// let go of their channels at exit.
Mixer& Mixer::Shared() {
  static Mixer* const mixer = sharedMixerInstance = new Mixer;
  return *mixer;
}

std::shared_ptr<SoundChannel> Mixer::Open(const std::string& path, std::shared_ptr<void> keep,
                                          std::string& error) {
  auto channel = std::make_shared<SoundChannel>();
  error = channel->Attach(path, std::move(keep));
  if (!error.empty()) return nullptr;
  {
    std::lock_guard guard(channelsLock_);
    channels_.push_back(channel);
  }
  Wake();
  return channel;
}

void Mixer::Remove(const std::shared_ptr<SoundChannel>& channel) {
  {
    std::lock_guard guard(channelsLock_);
    std::erase(channels_, channel);
  }
  // The worker may still be decoding for it: once its pass is over, the caller holds the last
  // reference, so that the file is let go (and a temporary copy may go) when the caller says.
  std::unique_lock lock(workLock_);
  filled_.wait(lock, [this] { return !working_; });
}

std::vector<std::shared_ptr<SoundChannel>> Mixer::Snapshot() {
  std::lock_guard guard(channelsLock_);
  return channels_;
}

void Mixer::Wake() {
  {
    std::lock_guard guard(workLock_);
    pending_ = true;
  }
  wake_.notify_all();
}

void Mixer::Work() {
  std::unique_lock lock(workLock_);
  while (!quit_) {
    pending_ = false;
    lock.unlock();
    WakeDevice();
    lock.lock();
    working_ = true;
    lock.unlock();
    bool none = false;
    const bool busy = FillAll(none);
    lock.lock();
    working_ = false;
    ++passes_;
    filled_.notify_all();
    // Idle between buffers; a consumed buffer, a new channel or a rewind wakes it early.
    if (busy || pending_) continue;
    if (none) {
      WaitWithoutChannels(lock);
    } else {
      wake_.wait_for(lock, std::chrono::milliseconds(20));
    }
  }
}

bool Mixer::FillAll(bool& none) {
  const auto channels = Snapshot();
  none = channels.empty();
  bool busy = false;
  for (const auto& channel : channels) busy = channel->Fill() || busy;
  return busy;
}

void Mixer::StopWorker() {
  {
    // Once its first pass is over: the worker has then always run the same code, however
    // soon after its start it is stopped.
    std::unique_lock lock(workLock_);
    filled_.wait(lock, [this] { return passes_ > 0; });
    quit_ = true;
  }
  stepped_ = true;
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

int Mixer::Step(size_t frames) {
  if (!stepped_) return 0;
  bool none = false;
  (void)FillAll(none);
  std::vector<int16_t> out(frames * 2);
  Mix(out.data(), frames);
  return DrainEvents();
}

// With no channel there is nothing to look at until one is opened, which wakes the worker;
// after RestAfter of that the device rests.
void Mixer::WaitWithoutChannels(std::unique_lock<std::mutex>& lock) {
  const auto woken = [this] { return pending_ || quit_; };
  if (device_ == 0 || wake_.wait_for(lock, restAfter_, woken)) {
    wake_.wait(lock, woken);
    return;
  }
  lock.unlock();
  RestDevice();
  lock.lock();
  wake_.wait(lock, woken);
}

void Mixer::SetRestAfter(std::chrono::milliseconds wait) {
  {
    std::lock_guard guard(workLock_);
    restAfter_ = wait;
  }
  Wake();
}

void Mixer::Prime(size_t frames) {
  std::unique_lock lock(workLock_);
  for (;;) {
    const auto channels = Snapshot();
    if (std::all_of(channels.begin(), channels.end(),
                    [frames](const auto& channel) { return channel->Satisfied(frames); })) {
      return;
    }
    pending_ = true;
    wake_.notify_all();
    const uint64_t seen = passes_;
    filled_.wait(lock, [&] { return passes_ != seen || quit_; });
  }
}

void Mixer::Mix(int16_t* out, size_t frames) {
  const size_t samples = frames * 2;
  // Sized for a device buffer at construction: a callback of that size allocates nothing.
  if (sum_.size() < samples) sum_.resize(samples);
  std::fill_n(sum_.begin(), samples, 0.0f);
  ended_.clear();
  bool hungry = false;
  {
    std::lock_guard guard(channelsLock_);
    for (const auto& channel : channels_) {
      bool end = false;
      uint64_t serial = 0;
      hungry = channel->MixInto(sum_.data(), frames, end, serial) || hungry;
      if (end) ended_.push_back({channel, serial});
    }
  }
  ToPcm16(sum_.data(), out, samples);
  for (const Ended& end : ended_) {
    Post([this, channel = end.channel, serial = end.serial] { RunEnd(channel, serial); });
  }
  // The worker is woken only when some channel runs low, not for every buffer.
  if (hungry) Wake();
}

void Mixer::RunEnd(const std::weak_ptr<SoundChannel>& channel, uint64_t serial) {
  if (auto alive = channel.lock(); alive && alive->OnEnd) alive->OnEnd(serial);
}

void Mixer::Post(std::function<void()> event) {
  {
    std::lock_guard guard(eventsLock_);
    events_.push_back(std::move(event));
  }
  // Only the shared mixer lives as long as the event loop; any other is drained by its owner.
  QCoreApplication* app = QCoreApplication::instance();
  if (app && this == sharedMixerInstance && !stepped_) {
    QMetaObject::invokeMethod(app, [] { Shared().DrainEvents(); }, Qt::QueuedConnection);
  }
}

int Mixer::DrainEvents() {
  std::vector<std::function<void()>> events;
  {
    std::lock_guard guard(eventsLock_);
    events.swap(events_);
  }
  for (auto& event : events) event();
  return int(events.size());
}

std::string Mixer::OpenDevice() {
  std::unique_lock guard(deviceLock_);
  if (deviceWanted_) return "";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  if (std::string error = StartDevice(); !error.empty()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
  }
  deviceWanted_ = true;
  guard.unlock();
  // The worker counts the silence from now on.
  Wake();
  return "";
}

std::string Mixer::StartDevice() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.userdata = this;
  want.callback = [](void* self, Uint8* stream, int bytes) {
    static_cast<Mixer*>(self)->Mix(reinterpret_cast<int16_t*>(stream),
                                   size_t(bytes) / (2 * sizeof(int16_t)));
  };
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return SDL_GetError();
  device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return "";
}

// SDL's calls below wait for a callback in progress, which takes channelsLock_, workLock_ and
// eventsLock_: none of them is held here.
void Mixer::WakeDevice() {
  std::lock_guard guard(deviceLock_);
  if (!deviceWanted_ || device_ != 0 || recording_) return;
  {
    std::lock_guard channels(channelsLock_);
    if (channels_.empty()) return;
  }
  if (std::string error = StartDevice(); !error.empty()) {
    std::fprintf(stderr, "velkor: %s\n", error.c_str());
    StartPump("");
  }
}

void Mixer::RestDevice() {
  std::lock_guard guard(deviceLock_);
  if (device_ == 0) return;
  {
    std::lock_guard channels(channelsLock_);
    if (!channels_.empty()) return;
  }
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void Mixer::CloseDevice() {
  std::lock_guard guard(deviceLock_);
  if (!deviceWanted_) return;
  deviceWanted_ = false;
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform

namespace platform {

std::string Mixer::OpenOutput() {
  const char* file = std::getenv("VELKOR_AUDIO_RECORD");
  if (!file || !*file) return OpenDevice();
  if (recording_) return "";
  std::FILE* probe = std::fopen(file, "wb");
  if (!probe) return std::string("cannot write ") + file;
  std::fclose(probe);
  StartPump(file);
  return "";
}

void Mixer::StartPump(std::string path) {
  recording_ = true;
  recorder_ = std::thread([this, path = std::move(path)] { Pump(path); });
}

void Mixer::CloseOutput() {
  CloseDevice();
  recording_ = false;
  if (recorder_.joinable()) recorder_.join();
}

// Pulls one device buffer per buffer length of real time, as a device would. The file is a
// WAV file whose head is rewritten after every buffer, so it opens whole in any tool at any
// moment, also when the program ends without closing the recording.
void Mixer::Pump(std::string path) {
  std::FILE* out = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  if (!path.empty() && !out) return;
  constexpr int kChannels = 2;
  std::string head = MediaWriter::WavHeader(0, kRate, kChannels);
  if (out) std::fwrite(head.data(), 1, head.size(), out);
  std::vector<int16_t> buffer(size_t(kDeviceFrames) * kChannels);
  const uint32_t bufferBytes = uint32_t(buffer.size() * sizeof(int16_t));
  // The data chunk's size field is 32 bits: a recording stops growing at its limit.
  const uint32_t limit = UINT32_MAX - uint32_t(head.size()) - bufferBytes;
  uint32_t dataBytes = 0;
  const auto period = std::chrono::microseconds(int64_t(kDeviceFrames) * 1000000 / kRate);
  auto next = std::chrono::steady_clock::now();
  while (recording_) {
    Mix(buffer.data(), kDeviceFrames);
    if (out && dataBytes <= limit) {
      std::fwrite(buffer.data(), 1, bufferBytes, out);
      dataBytes += bufferBytes;
      head = MediaWriter::WavHeader(dataBytes, kRate, kChannels);
      std::fseek(out, 0, SEEK_SET);
      std::fwrite(head.data(), 1, head.size(), out);
      std::fseek(out, 0, SEEK_END);
      std::fflush(out);
    }
    next += period;
    std::this_thread::sleep_until(next);
  }
  if (out) std::fclose(out);
}

}  // namespace platform
