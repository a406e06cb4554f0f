#include "platform/Mixer.h"
#include "platform/SoundReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "lib/MemoryBlock.h"
#include "platform/SoundDecoder.h"
#include "support/MediaFiles.h"
#include "support/TempDir.h"

namespace {

using testsupport::MixFrames;

// The output sample of a mix whose channels add up to `sum` (the samples as floats at their
// gains, added in the order the channels were opened).
int16_t OutputSample(float sum) { return int16_t(std::lrint(std::clamp(sum, -1.0f, 1.0f) * 32767.0f)); }

float Gain(int32_t volume) { return float(volume) / 256.0f; }

class MixerTest : public testing::Test {
 protected:
  std::shared_ptr<platform::SoundChannel> Open(const std::string& name) {
    std::string error;
    auto channel = mixer.Open((dir.Path() / name).string(), nullptr, error);
    EXPECT_EQ(error, "") << name;
    return channel;
  }

  // Every sample of a sound as the decoder gives it.
  std::vector<float> Decoded(const std::string& name) {
    platform::SoundDecoder decoder;
    EXPECT_EQ(decoder.Open((dir.Path() / name).string()), "");
    std::vector<float> samples;
    while (!decoder.AtEnd()) {
      if (!decoder.Decode(samples).empty()) break;
    }
    return samples;
  }

  std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

  testsupport::TempDir dir;
  platform::Mixer mixer;
  std::vector<std::shared_ptr<platform::SoundChannel>> channels;
};

TEST_F(MixerTest, TwoTracksAtTheirVolumesAddUpSampleBySample) {
  constexpr size_t kFrames = 20000;
  const std::vector<int16_t> tone = testsupport::Tone(kFrames, 440, 12000);
  ASSERT_EQ(platform::MediaWriter::WriteWav(Path("a.wav"), tone, 44100, 2), "");
  ASSERT_EQ(testsupport::WriteToneOgg(Path("b.ogg"), kFrames, 330, 9000), "");
  const std::vector<float> ogg = Decoded("b.ogg");
  const size_t frames = ogg.size() / 2;  // the encoder may drop a last partial block
  ASSERT_GE(frames, kFrames - 1024);

  auto wav = Open("a.wav");
  auto vorbis = Open("b.ogg");
  ASSERT_TRUE(wav && vorbis);
  wav->SetVolume(254);
  vorbis->SetVolume(127);
  wav->Play();
  vorbis->Play();
  const std::vector<int16_t> out = MixFrames(frames, mixer);

  size_t differing = 0;
  for (size_t i = 0; i < frames * 2; ++i) {
    float sum = 0;
    sum += float(tone[i]) / 32768.0f * Gain(254);
    sum += ogg[i] * Gain(127);
    if (out[i] != OutputSample(sum)) ++differing;
  }
  EXPECT_EQ(differing, 0u);
  // Not silence: the tones are in there.
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 10000);
}

TEST_F(MixerTest, SumsBeyondFullScaleAreClipped) {
  std::vector<int16_t> loud(2000, 30000);
  ASSERT_EQ(platform::MediaWriter::WriteWav(Path("loud.wav"), loud, 44100, 2), "");
  for (int i = 0; i < 2; ++i) {
    auto channel = Open("loud.wav");
    channel->SetVolume(256);
    channel->Play();
    channels.push_back(channel);
  }
  const std::vector<int16_t> out = MixFrames(1000, mixer);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 32767; }));
}

TEST_F(MixerTest, ALoopingSoundGoesRoundWithoutAGap) {
  constexpr size_t kFrames = 3000;
  const std::vector<int16_t> tone = testsupport::Tone(kFrames, 500, 10000);
  ASSERT_EQ(platform::MediaWriter::WriteWav(Path("loop.wav"), tone, 44100, 2), "");
  auto channel = Open("loop.wav");
  channel->SetVolume(200);
  channel->SetLooping(true);
  channel->Play();
  const std::vector<int16_t> out = MixFrames(kFrames * 5 / 2, mixer);
  size_t differing = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float sum = 0.0f + float(tone[i % tone.size()]) / 32768.0f * Gain(200);
    if (out[i] != OutputSample(sum)) ++differing;
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_TRUE(channel->Playing());
  EXPECT_NEAR(channel->Position(), double(kFrames / 2) / 44100, 1e-9);
}

// A short sound goes round from the samples kept of its first pass, a long one by opening its
// file again; both the same, sample for sample, round after round. So is a start over after a
// rewind, and a volume of 0 adds nothing while the place still moves.
TEST_F(MixerTest, ShortAndLongLoopsGoRoundTheSame) {
  for (size_t frames : {size_t(3000), platform::SoundReplay::kMaxFrames + 500}) {
    const std::vector<int16_t> tone = testsupport::Tone(frames, 440, 9000);
    const std::string name = "loop" + std::to_string(frames) + ".wav";
    ASSERT_EQ(platform::MediaWriter::WriteWav(Path(name), tone, 44100, 2), "");
    auto channel = Open(name);
    channel->SetVolume(0);
    channel->SetLooping(true);
    channel->Play();
    EXPECT_EQ(MixFrames(frames / 2, mixer), std::vector<int16_t>(frames / 2 * 2, 0)) << frames;
    EXPECT_NEAR(channel->Position(), double(frames / 2) / 44100, 1e-9) << frames;
    channel->SetVolume(254);
    channel->Rewind();
    const std::vector<int16_t> out = MixFrames(frames * 5 / 2, mixer);
    size_t differing = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] != OutputSample(float(tone[i % tone.size()]) / 32768.0f * Gain(254))) ++differing;
    }
    EXPECT_EQ(differing, 0u) << frames;
    mixer.Remove(channel);
  }
}

TEST_F(MixerTest, ASoundThatDoesNotLoopEndsWithOneEventAndSilence) {
  constexpr size_t kFrames = 3000;
  ASSERT_EQ(testsupport::WriteToneWav(Path("once.wav"), kFrames), "");
  auto channel = Open("once.wav");
  std::vector<uint64_t> ends;
  channel->OnEnd = [&](uint64_t serial) { ends.push_back(serial); };
  channel->SetVolume(254);
  const uint64_t serial = channel->Play();
  const std::vector<int16_t> out = MixFrames(kFrames + 2000, mixer);
  EXPECT_EQ(ends, std::vector<uint64_t>{serial});
  EXPECT_FALSE(channel->Playing());
  EXPECT_EQ(channel->Error(), "");
  EXPECT_NE(out[2 * (kFrames - 1)], 0);
  EXPECT_TRUE(std::all_of(out.begin() + 2 * kFrames, out.end(), [](int16_t s) { return s == 0; }));
  MixFrames(1000, mixer);
  EXPECT_EQ(ends.size(), 1u);  // once
}

// With the worker stopped nothing is decoded behind the caller's back: a mix finds nothing
// ready until Step decodes, and each Step moves the sound on by exactly its frames and runs
// the end event on the calling thread, within the Step whose mix ran the sound out.
TEST_F(MixerTest, AStoppedWorkerLeavesEveryPassToStepOnTheCallingThread) {
  constexpr size_t kFrames = 3000;
  constexpr size_t kStep = 1000;
  const std::vector<int16_t> tone = testsupport::Tone(kFrames, 440, 12000);
  ASSERT_EQ(platform::MediaWriter::WriteWav(Path("s.wav"), tone, 44100, 2), "");
  mixer.StopWorker();
  auto channel = Open("s.wav");
  ASSERT_TRUE(channel);
  std::vector<std::thread::id> ends;
  channel->OnEnd = [&](uint64_t) { ends.push_back(std::this_thread::get_id()); };
  channel->SetVolume(254);
  channel->Play();
  std::vector<int16_t> out(kStep * 2);
  mixer.Mix(out.data(), kStep);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
  EXPECT_EQ(channel->Position(), 0);
  for (size_t step = 1; step * kStep <= kFrames; ++step) {
    EXPECT_EQ(mixer.Step(kStep), step * kStep < kFrames ? 0 : 1) << step;
    EXPECT_EQ(channel->Position(), double(step * kStep) / 44100) << step;
  }
  EXPECT_EQ(ends, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_FALSE(channel->Playing());
  EXPECT_EQ(mixer.Step(kStep), 0);
  mixer.Remove(channel);
}

TEST_F(MixerTest, PausingKeepsThePlaceAndRewindingStartsOver) {
  constexpr size_t kFrames = 8000;
  const std::vector<int16_t> tone = testsupport::Tone(kFrames, 700, 10000);
  ASSERT_EQ(platform::MediaWriter::WriteWav(Path("t.wav"), tone, 44100, 2), "");
  auto channel = Open("t.wav");
  channel->SetVolume(256);
  channel->Play();
  MixFrames(1000, mixer);
  channel->Pause();
  const std::vector<int16_t> paused = MixFrames(500, mixer);
  EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](int16_t s) { return s == 0; }));
  EXPECT_NEAR(channel->Position(), 1000.0 / 44100, 1e-9);
  channel->Play();
  const std::vector<int16_t> resumed = MixFrames(10, mixer);
  EXPECT_EQ(resumed[0], OutputSample(float(tone[2000]) / 32768.0f));
  channel->Rewind();
  EXPECT_EQ(channel->Position(), 0);
  const std::vector<int16_t> again = MixFrames(10, mixer);
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i], OutputSample(float(tone[i]) / 32768.0f)) << i;
  }
}

TEST_F(MixerTest, ASoundDamagedHalfWayStopsWithAnErrorText) {
  ASSERT_EQ(testsupport::WriteToneOgg(Path("d.ogg"), 44100 * 2), "");
  std::string bytes = testsupport::ReadFile(Path("d.ogg"));
  // Spoil the audio packets of one page past the middle and give the page a checksum that
  // fits again, so that the packets reach the decoder.
  const size_t page = bytes.find("OggS", bytes.size() / 2);
  ASSERT_NE(page, std::string::npos);
  const size_t segments = uint8_t(bytes[page + 26]);
  const size_t length = testsupport::OggPageLength(bytes, page);
  ASSERT_LE(page + length, bytes.size());
  std::fill(bytes.begin() + long(page + 27 + segments), bytes.begin() + long(page + length), '\xFF');
  testsupport::SetOggPageChecksum(bytes, page, length);
  dir.Write("d.ogg", bytes);
  auto channel = Open("d.ogg");
  ASSERT_TRUE(channel);
  int ends = 0;
  channel->OnEnd = [&](uint64_t) { ++ends; };
  channel->SetVolume(254);
  channel->Play();
  const std::vector<int16_t> out = MixFrames(44100 * 3, mixer);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(channel->Playing());
  EXPECT_NE(channel->Error(), "");
  EXPECT_NE(out[2000], 0);  // it played up to the damage
}

TEST_F(MixerTest, AFileThatIsNoSoundIsRefusedWithAnErrorText) {
  dir.Write("x.wav", std::string(64, 'x'));
  std::string error;
  EXPECT_FALSE(mixer.Open(Path("x.wav"), nullptr, error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(mixer.Open(Path("none.wav"), nullptr, error));
  EXPECT_NE(error, "");
}

TEST_F(MixerTest, RemovingAChannelLetsGoOfItsFileAtOnce) {
  ASSERT_EQ(testsupport::WriteToneWav(Path("k.wav"), 30000), "");
  auto lease = std::make_shared<char>('\0');
  std::weak_ptr<void> watch = lease;
  std::string error;
  auto channel = mixer.Open(Path("k.wav"), lease, error);
  lease.reset();
  channel->Play();
  MixFrames(3000, mixer);
  EXPECT_FALSE(watch.expired());
  mixer.Remove(channel);
  channel.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(MixerDevice, OpensAndClosesOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::Mixer mixer;
  ASSERT_EQ(mixer.OpenDevice(), "");
  EXPECT_TRUE(mixer.DeviceOpen());
  mixer.CloseDevice();
  EXPECT_FALSE(mixer.DeviceOpen());
}

// Without channels the device rests, so that its thread no longer wakes to play silence; a
// sound opened after the silence wakes it and is played from its first frame to its last, its
// position and its one end following what was played.
TEST(MixerDevice, RestsInSilenceAndWakesForASoundFromItsStart) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testsupport::TempDir dir;
  const std::string sound = (dir.Path() / "short.wav").string();
  constexpr int kFrames = 4410;
  ASSERT_EQ(testsupport::WriteToneWav(sound, kFrames), "");
  platform::Mixer mixer;
  mixer.SetRestAfter(std::chrono::milliseconds(20));
  ASSERT_EQ(mixer.OpenDevice(), "");
  const auto until = [&mixer](const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      mixer.DrainEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  ASSERT_TRUE(until([&mixer] { return !mixer.DeviceRunning(); })) << "rests without channels";
  EXPECT_TRUE(mixer.DeviceOpen());
  std::string error;
  auto channel = mixer.Open(sound, nullptr, error);
  ASSERT_TRUE(channel) << error;
  int ends = 0;
  channel->OnEnd = [&ends](uint64_t) { ++ends; };
  channel->Play();
  ASSERT_TRUE(until([&ends] { return ends > 0; })) << "the sound runs out";
  EXPECT_TRUE(mixer.DeviceRunning()) << "runs while a channel is open";
  EXPECT_DOUBLE_EQ(channel->Position(), double(kFrames) / platform::Mixer::kRate);
  mixer.Remove(channel);
  ASSERT_TRUE(until([&mixer] { return !mixer.DeviceRunning(); })) << "rests again";
  EXPECT_EQ(ends, 1);
  mixer.CloseDevice();
  EXPECT_FALSE(mixer.DeviceOpen());
}

// The recording is a WAV file that a decoder opens, its head telling the sizes of what was
// written, and it holds what was heard.
TEST(MixerRecording, TheRecordingSinkWritesAWavFileOfWhatIsHeard) {
  testsupport::TempDir dir;
  const std::string sound = (dir.Path() / "r.wav").string();
  const std::string file = (dir.Path() / "heard.wav").string();
  ASSERT_EQ(testsupport::WriteToneWav(sound, 44100), "");
  setenv("VELKOR_AUDIO_RECORD", file.c_str(), 1);
  platform::Mixer mixer;
  std::string error;
  auto channel = mixer.Open(sound, nullptr, error);
  channel->SetVolume(254);
  channel->SetLooping(true);
  channel->Play();
  mixer.Prime();
  ASSERT_EQ(mixer.OpenOutput(), "");
  unsetenv("VELKOR_AUDIO_RECORD");
  // However long it takes, the sink writes the sound's first buffer in whole.
  constexpr size_t kHead = 44;
  while (testsupport::ReadFile(file).size() < kHead + 4096) {
  }
  mixer.CloseOutput();
  const std::string heard = testsupport::ReadFile(file);
  const MemoryBlock head = MemoryBlock::FromBytes(heard.substr(0, kHead));
  EXPECT_EQ(heard.substr(0, 4), "RIFF");
  EXPECT_EQ(heard.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(heard.substr(36, 4), "data");
  EXPECT_EQ(head.UInt32Value(4), heard.size() - 8);
  EXPECT_EQ(head.UInt32Value(40), heard.size() - kHead);
  EXPECT_EQ(head.UInt16Value(20), 1);  // integer PCM
  EXPECT_EQ(head.UInt16Value(22), 2);
  EXPECT_EQ(head.UInt32Value(24), 44100u);
  EXPECT_EQ(head.UInt16Value(34), 16);
  EXPECT_NE(heard.find_first_not_of('\0', kHead), std::string::npos);
  platform::SoundDecoder decoder;
  ASSERT_EQ(decoder.Open(file), "");
  std::vector<float> decoded;
  while (!decoder.AtEnd() && decoder.Decode(decoded).empty()) {
  }
  EXPECT_EQ(decoded.size(), (heard.size() - kHead) / sizeof(int16_t));
}

}  // namespace
