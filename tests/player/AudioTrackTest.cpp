/*
 * Checks how a track's record is packed into a save container and read back, without a player or
 * window. SaveEncode lays out a fixed part of 24 bytes followed by the sound's name, and
 * EncodingLib wraps this payload with 8 more bytes. SaveDecode undoes both steps and returns an
 * empty string on success or an error message. The text profile and the release of the sound's
 * file are checked on the same record.
 */
#include "player/AudioTrack.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"

namespace {
namespace audiotracktest {

// Reading each byte as unsigned keeps both digit indexes within 0 to 15: 0x1E gives "1E", and
// bytes above 0x7F cannot turn negative.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string Payload(const AudioTrack& track) {
  return std::string(EncodingLib::EnLoad(track.SaveEncode()).Bytes());
}

TEST(AudioTrackTest, ANewRecordIsAllZeroAndSavesAnEmptyName) {
  const AudioTrack track;
  EXPECT_FALSE(track.fPlay || track.cLoop || track.cMute);
  EXPECT_EQ(track.cFader, 0);
  EXPECT_EQ(track.fGain, 0);
  EXPECT_EQ(track.cFIn, 0);
  EXPECT_EQ(track.cFOut, 0);
  ASSERT_TRUE(track.Snd);
  EXPECT_EQ(track.Snd->path, "");
  const std::string container = track.SaveEncode();
  EXPECT_EQ(container.size(), 32u);
  // The explicit count is needed, since a plain literal of zero bytes would end at its first one.
  EXPECT_EQ(Hex(Payload(track)), Hex(std::string(24, '\0')));
}

TEST(AudioTrackTest, TheRecordOfAStartedLoopingTrack) {
  AudioTrack track;
  track.cFader = 50;
  track.cFIn = 30;
  track.cLoop = true;
  track.fPlay = true;
  track.fGain = 100;
  track.Snd->path = "bgm/theme.ogg";  // 13 bytes
  const std::string container = track.SaveEncode();
  EXPECT_EQ(container.size(), 45u);
  EXPECT_EQ(MemoryBlock::FromBytes(container).UInt32Value(0), 45u);
  const std::string payload = Payload(track);
  ASSERT_EQ(payload.size(), 37u);
  // The fader 50 is 32 at byte 1, the fade-in 30 is 1E at byte 8 and the gain 100 is 64 at byte
  // 17. The name starts at byte 24 with no terminator, so its length follows from the payload's
  // size.
  EXPECT_EQ(Hex(payload.substr(0, 24)),
            "00 32 00 00 00 00 00 00 1E 00 00 00 01 00 00 00 01 64 00 00 00 00 00 00");
  EXPECT_EQ(payload.substr(24), "bgm/theme.ogg");
}

TEST(AudioTrackTest, FieldsComeBackThroughASave) {
  struct Case { int32_t fader, gain, fIn, fOut; bool mute, loop, play; std::string path;
                int32_t faderBack, gainBack; };
  // Fader and gain keep one byte each: 300 - 256 = 44 and 356 - 256 = 100. The fade lengths keep
  // their sign and larger values.
  const Case cases[] = {
      {50, 100, 30, 0, false, true, true, "bgm/theme.ogg", 50, 100},
      {100, 1, -5, -5, true, false, false, "", 100, 1},       // signs kept
      {300, 356, 7, 2000000, false, true, false, "音/声.wav", 44, 100},  // low 8 bits only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    AudioTrack saved;
    saved.cFader = c.fader;
    saved.fGain = c.gain;
    saved.cFIn = c.fIn;
    saved.cFOut = c.fOut;
    saved.cMute = c.mute;
    saved.cLoop = c.loop;
    saved.fPlay = c.play;
    saved.Snd->path = c.path;
    saved.aEna = AudioTrack::kFadeOut;  // not part of the record
    AudioTrack back;
    ASSERT_EQ(back.SaveDecode(saved.SaveEncode()), "");
    EXPECT_EQ(back.cFader, c.faderBack);
    EXPECT_EQ(back.fGain, c.gainBack);
    EXPECT_EQ(back.cFIn, c.fIn);
    EXPECT_EQ(back.cFOut, c.fOut);
    EXPECT_EQ(back.cMute, c.mute);
    EXPECT_EQ(back.cLoop, c.loop);
    EXPECT_EQ(back.fPlay, c.play);
    EXPECT_EQ(back.Snd->path, c.path);
    EXPECT_EQ(back.aEna, AudioTrack::kNoFade);
  }
}

TEST(AudioTrackTest, ADamagedContainerChangesNothing) {
  AudioTrack saved;
  saved.cFader = 70;
  saved.Snd->path = "se/a.wav";
  std::string container = saved.SaveEncode();
  AudioTrack track;
  track.cFader = 12;
  track.Snd->path = "kept.wav";
  std::string spoiled = container;
  spoiled[10] = char(spoiled[10] ^ 1);
  // A container that checks out but is shorter than the record's fixed part.
  const std::string shortOne = EncodingLib::EnSave(MemoryBlock::FromBytes("abc"));
  // One track takes all four attempts, so a field changed by any failed decode shows up at once.
  for (const std::string& bad : {spoiled, container.substr(0, 20), std::string(), shortOne}) {
    EXPECT_EQ(track.SaveDecode(bad), "整合性のないセーブファイルです");
    EXPECT_EQ(track.cFader, 12);
    EXPECT_EQ(track.Snd->path, "kept.wav");
  }
}

TEST(AudioTrackTest, ProfileShowsSettingsAndTheRestartMark) {
  AudioTrack track;
  track.cLoop = true;
  track.cFOut = 3;
  track.cFIn = -2;
  track.cFader = 80;
  track.fPlay = true;
  track.Snd->path = "bgm/a.ogg";
  track.Snd->IDv1 = "Title";
  EXPECT_EQ(track.Profile(),
            "【トラック設定】\n"
            "Looping  : True\n"
            "Stop.Fade: 3\n"
            "Play.Fade: -2\n"
            "音量　　 : 80\n"
            "ミュート : False\n"
            "\n"
            "【再生状態】\n"
            "ファイル: bgm/a.ogg\n"
            "再生中　: True\n"
            "IDv1    : Title\n"
            "\n");
}

TEST(AudioTrackTest, DestructorLetsTheFileGo) {
  AudioTrack track;
  auto lease = std::make_shared<char>('\0');
  std::weak_ptr<void> watch = lease;
  track.Snd->InUse = lease;
  // The track now holds the only owner, so the watch expires only if Destructor itself lets go,
  // while the track is still in scope.
  lease.reset();
  track.Destructor();
  EXPECT_TRUE(watch.expired());
}

}  // namespace audiotracktest
}  // namespace
