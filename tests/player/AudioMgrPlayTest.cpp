// The audio manager with sound: what the mixer hears from the tracks, the ends of sounds,
// the interface sounds, mute, and the audio block of a save.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/SaveSection.h"
#include "files/TempFold.h"
#include "files/VlkrIni.h"
#include "lib/MemoryBlock.h"
#include "player/AudioMgr.h"
#include "player/SuparMovPlayer.h"
#include "support/AudioGame.h"

namespace {
namespace audiomgrplaytest {

constexpr int32_t kMusic = 0, kEffects = 1;
constexpr int32_t kSounds = AudioMgr::kSounds, kVoice = AudioMgr::kVoice;

int Loudest(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

class AudioMgrPlayTest : public testsupport::AudioGame {
 protected:
  SuparMovPlayer& Player(int32_t t) { return window.MP1[size_t(t)]; }
  std::shared_ptr<AudioFile> Sound(const std::string& name) { return files.OpenSnd(name); }
  // The mix of `rounds` plays of the click on track t, as a scenario plays a chime after each
  // page: each loads it (already loaded but the first time), plays it and hears it to its end.
  std::vector<int16_t> Replayed(int32_t t, int rounds) {
    std::vector<int16_t> mix;
    for (int round = 0; round < rounds; ++round) {
      EXPECT_EQ(audio.Load(t, "se/click.wav"), "");
      audio.Play(t);
      const std::vector<int16_t> heard = testsupport::MixFrames(kSoundFrames + 2048);
      mix.insert(mix.end(), heard.begin(), heard.end());
      EXPECT_FALSE(audio.Playing(t)) << round;
    }
    return mix;
  }
};

TEST_F(AudioMgrPlayTest, AOneShotTrackEndsByItselfAndALoopingOneGoesOn) {
  ASSERT_EQ(audio.Load(kSounds, "se/click.wav"), "");
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Play(kSounds);
  audio.Play(kMusic);
  testsupport::MixFrames(kSoundFrames / 2);
  EXPECT_TRUE(audio.Playing(kSounds));
  testsupport::MixFrames(kSoundFrames);
  // The end test of a wait on the track now answers that it is over.
  EXPECT_FALSE(audio.Playing(kSounds));
  EXPECT_EQ(Player(kSounds).LastError, "");
  EXPECT_TRUE(audio.Playing(kMusic));
}

TEST_F(AudioMgrPlayTest, TheEndOfAnEarlierStartDoesNotStopASoundStartedAgain) {
  ASSERT_EQ(audio.Load(kSounds, "se/click.wav"), "");
  audio.Play(kSounds);
  // The sound runs out in the mix, but its event has not reached the GUI thread yet.
  auto& mixer = platform::Mixer::Shared();
  std::vector<int16_t> out(2 * (kSoundFrames + 100));
  mixer.Prime();
  mixer.Mix(out.data(), kSoundFrames + 100);
  audio.Stop(kSounds, 0);
  audio.Play(kSounds);
  mixer.DrainEvents();
  EXPECT_TRUE(audio.Playing(kSounds));
}

// As a scenario plays one chime after each page: the load names the sound already loaded, and
// the play finds the player standing at the end of the last one.
TEST_F(AudioMgrPlayTest, ASoundPlayedAgainAfterItsEndStartsFromItsBeginningOnEveryTrack) {
  for (const int32_t t : {kEffects, kSounds, kVoice, kMusic}) {
    SCOPED_TRACE(t);
    audio.Tr[size_t(t)].cLoop = false;
    const testsupport::HeardSound heard = testsupport::Heard(Replayed(t, 4));
    EXPECT_EQ(heard.starts, 4);
    EXPECT_NEAR(double(heard.frames), 4.0 * kSoundFrames, 8) << "each time the whole sound";
    audio.ClearTr(t);
  }
}

TEST_F(AudioMgrPlayTest, APlayingSoundGoesOnAndAPausedOneGoesOnWhereItStopped) {
  ASSERT_EQ(testsupport::WriteToneWav(DataPath("se/long.wav"), 44100), "");
  audio.Tr[kEffects].cLoop = false;
  ASSERT_EQ(audio.Load(kEffects, "se/long.wav"), "");
  audio.Play(kEffects);
  testsupport::MixFrames(3000);
  ASSERT_EQ(audio.Load(kEffects, "se/long.wav"), "");
  audio.Play(kEffects);  // still playing: not restarted
  testsupport::MixFrames(1000);
  EXPECT_EQ(audio.GetPosition(kEffects), 91);  // 4000 frames
  // Paused by muting halfway; the sound does not loop, so unmuting leaves it paused, and the
  // next play goes on from there.
  audio.SetMute(kEffects, true);
  EXPECT_EQ(Loudest(testsupport::MixFrames(2000)), 0);
  audio.SetMute(kEffects, false);
  EXPECT_FALSE(audio.Playing(kEffects));
  audio.Play(kEffects);
  testsupport::MixFrames(1000);
  EXPECT_EQ(audio.GetPosition(kEffects), 113);  // 5000 frames
}

TEST_F(AudioMgrPlayTest, MusicIsHeardAtItsVolume) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Play(kMusic);  // fader 50 at gain 100: player volume 127
  const int half = Loudest(testsupport::MixFrames(2000));
  audio.Tr[kMusic].fGain = 100;
  audio.DoVolume(kMusic, 100);  // 254
  const int full = Loudest(testsupport::MixFrames(2000));
  // The tone peaks at 8000 of 32767.
  EXPECT_NEAR(half, 8000 * 127 / 256, 40);
  EXPECT_NEAR(full, 8000 * 254 / 256, 40);
}

TEST_F(AudioMgrPlayTest, InterfaceSoundsPlayOnTrackTwosPlayer) {
  const std::shared_ptr<AudioFile> hover = Sound("se/click.wav");
  ASSERT_TRUE(hover);
  ASSERT_EQ(audio.Load(kSounds, "voice/v1.wav"), "");
  audio.Tr[kSounds].fGain = 30;
  audio.Play(kSounds);
  audio.Tr[kSounds].fPlay = true;
  audio.PlaySound(hover);
  EXPECT_EQ(Player(kSounds).Movie(), hover);
  EXPECT_TRUE(audio.Playing(kSounds));
  EXPECT_EQ(Player(kSounds).Volume(), 204);  // fader 80 at gain 100
  EXPECT_EQ(audio.Tr[kSounds].fGain, 100);
  EXPECT_EQ(audio.Tr[kSounds].Snd->path, "voice/v1.wav");  // the track's own sound stays
  EXPECT_FALSE(audio.Tr[kSounds].fPlay);  // cleared by the stop of what it played
  EXPECT_GT(Loudest(testsupport::MixFrames(1000)), 1000);

  // A sound without file stops track 2 and does nothing else.
  audio.PlaySound(std::make_shared<AudioFile>());
  EXPECT_FALSE(audio.Playing(kSounds));
  EXPECT_EQ(Player(kSounds).Movie(), hover);
  audio.PlaySound(nullptr);  // no sound at all: nothing
  EXPECT_EQ(Player(kSounds).Movie(), hover);

  // Muted, nothing is heard and nothing changes.
  audio.ClearTr(kSounds);
  audio.SetMute(kSounds, true);
  audio.Tr[kSounds].fGain = 40;
  audio.PlaySound(hover);
  EXPECT_FALSE(Player(kSounds).Movie());
  EXPECT_EQ(audio.Tr[kSounds].fGain, 40);
  EXPECT_EQ(Loudest(testsupport::MixFrames(1000)), 0);
}

// A button's sound rings on track 2's player; the track's own sound is then what every play of
// the track rings, from its beginning, whether the track was silent or playing when the
// button rang, and also when the play comes while the button's sound still rings. The button's
// sound is shorter than the track's, so the mix tells them apart by length.
TEST_F(AudioMgrPlayTest, AfterAButtonsSoundEachPlayRingsTheTracksOwnSound) {
  constexpr size_t kButtonFrames = 1500;
  ASSERT_EQ(testsupport::WriteToneWav(DataPath("se/push.wav"), kButtonFrames), "");
  const std::shared_ptr<AudioFile> button = Sound("se/push.wav");
  ASSERT_TRUE(button);
  const struct {
    const char* name;
    bool ownPlaying;     // the track's own sound rings when the button's starts
    size_t buttonHeard;  // frames mixed before the track's next play
  } cases[] = {
      {"the track was silent", false, kButtonFrames + 2048},
      {"the track was playing its own sound", true, kButtonFrames + 2048},
      {"the play comes while the button's sound rings", false, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    audio.ClearTr(kSounds);
    audio.Tr[kSounds].cLoop = false;
    ASSERT_EQ(audio.Load(kSounds, "se/click.wav"), "");
    if (c.ownPlaying) {
      audio.Play(kSounds);
      testsupport::MixFrames(kSoundFrames / 2);
    }
    audio.PlaySound(button);
    const testsupport::HeardSound rang = testsupport::Heard(testsupport::MixFrames(c.buttonHeard));
    EXPECT_EQ(rang.starts, 1);
    EXPECT_NEAR(double(rang.frames), double(std::min(c.buttonHeard, kButtonFrames)), 8);
    const testsupport::HeardSound own = testsupport::Heard(Replayed(kSounds, 3));
    EXPECT_EQ(own.starts, 3);
    EXPECT_NEAR(double(own.frames), 3.0 * kSoundFrames, 8) << "each time the track's whole sound";
  }
}

// A save made after a button's sound names the track's own sound, and a save made before it,
// restored over the game without emptying the tracks first (as after a cancelled menu), starts
// the track's own looping sound again rather than the button's.
TEST_F(AudioMgrPlayTest, ASaveAroundAButtonsSoundKeepsTheTracksOwnSound) {
  const std::shared_ptr<AudioFile> button = Sound("voice/v1.wav");
  ASSERT_TRUE(button);
  audio.Tr[kSounds].cLoop = true;
  ASSERT_EQ(audio.Load(kSounds, "se/click.wav"), "");
  audio.Play(kSounds);
  const std::string before = audio.SaveEncode();
  audio.PlaySound(button);
  testsupport::MixFrames(kSoundFrames + 2048);

  // Tracks 0 and 1 hold nothing: track 2's container follows their 32 bytes each.
  AudioTrack saved;
  const std::string after = audio.SaveEncode();
  const size_t at = 2 + 2 * 32;
  ASSERT_EQ(saved.SaveDecode(after.substr(at, MemoryBlock::FromBytes(after).UInt32Value(at))), "");
  EXPECT_EQ(saved.Snd->path, "se/click.wav");

  ASSERT_EQ(audio.SaveDecode(before), "");
  EXPECT_EQ(Player(kSounds).Movie(), audio.Tr[kSounds].Snd);
  EXPECT_TRUE(audio.Playing(kSounds));
  EXPECT_TRUE(Player(kSounds).Looping());
}

TEST_F(AudioMgrPlayTest, MutePausesAndUnmuteGoesOnWhereItStopped) {
  ASSERT_EQ(testsupport::WriteToneWav(DataPath("bgm/long.wav"), 44100), "");
  ASSERT_EQ(audio.Load(kMusic, "bgm/long.wav"), "");
  audio.Play(kMusic);
  testsupport::MixFrames(3000);
  audio.SetMute(kMusic, true);
  EXPECT_FALSE(audio.Playing(kMusic));
  EXPECT_TRUE(audio.Tr[kMusic].fPlay);
  EXPECT_EQ(Loudest(testsupport::MixFrames(2000)), 0);
  EXPECT_EQ(audio.GetPosition(kMusic), 68);  // 3000 frames
  audio.SetMute(kMusic, false);
  EXPECT_TRUE(audio.Playing(kMusic));
  testsupport::MixFrames(1000);
  EXPECT_EQ(audio.GetPosition(kMusic), 91);  // 4000 frames: on from where it paused

  // A stopped track is not started by unmuting; a muted play only sets the restart mark.
  audio.Stop(kMusic, 0);
  audio.SetMute(kMusic, true);
  audio.Play(kMusic);
  EXPECT_FALSE(audio.Playing(kMusic));
  audio.SetMute(kMusic, false);
  EXPECT_TRUE(audio.Playing(kMusic));  // looping track: its mark was set by the play
}

// Another copy of the game changed the player's volumes and mutes in Vlkr.ini, and a global
// read takes them (VlkrIni::ApplyPref): what every track plays follows at once, as after
// Preferences. A track muted so pauses where it stands, and the unmute of a later read lets
// it go on from there; the scenario's own volume of a track stays its own.
TEST_F(AudioMgrPlayTest, PreferencesAReadTakesAreHeardAtOnceOnEveryTrack) {
  ASSERT_EQ(testsupport::WriteToneWav(DataPath("bgm/long.wav"), 44100), "");
  for (int32_t t = 0; t < 4; ++t) {
    audio.Tr[size_t(t)].cLoop = true;
    ASSERT_EQ(audio.Load(t, "bgm/long.wav"), "");
    audio.Play(t);
  }
  audio.Tr[kSounds].fGain = 50;  // *snd.volume = 50
  testsupport::MixFrames(3000);
  struct Track {
    int32_t volume;
    bool muted;
    int32_t level;  // the player's, at the track's gain
  };
  const Track read[4] = {{50, true, 127}, {0, false, 0}, {100, false, 127}, {30, true, 76}};
  std::string pref = VlkrIni::PackedPref();
  ASSERT_GE(pref.size(), 28u);
  for (size_t t = 0; t < 4; ++t) {
    pref[16 + 2 * t] = char(read[t].volume);
    pref[17 + 2 * t] = char(read[t].muted);
  }
  VlkrIni::ApplyPref(pref);
  for (int32_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(Player(t).Volume(), read[t].level);
    EXPECT_EQ(audio.Playing(t), !read[t].muted);
    EXPECT_EQ(audio.Tr[size_t(t)].cFader, read[t].volume);
    EXPECT_EQ(audio.Tr[size_t(t)].cMute, read[t].muted);
  }
  // Only the other sounds are heard, at half their full level.
  EXPECT_NEAR(Loudest(testsupport::MixFrames(2000)), 8000 * 127 / 256, 40);
  EXPECT_EQ(audio.GetPosition(kMusic), 68) << "paused where the read found it: 3000 frames";
  EXPECT_EQ(audio.GetPosition(kVoice), 68);

  for (size_t t = 0; t < 4; ++t) pref[17 + 2 * t] = 0;
  VlkrIni::ApplyPref(pref);
  EXPECT_TRUE(audio.Playing(kMusic));
  EXPECT_TRUE(audio.Playing(kVoice));
  testsupport::MixFrames(1000);
  EXPECT_EQ(audio.GetPosition(kMusic), 91) << "on from where it paused: 4000 frames";
  EXPECT_EQ(audio.GetPosition(kSounds), 136) << "the unmuted track went on: 6000 frames";
}

TEST_F(AudioMgrPlayTest, AnEmptyAudioBlockIs130Bytes) {
  const AudioMgr fresh;
  const std::string block = fresh.SaveEncode();
  ASSERT_EQ(block.size(), 130u);
  EXPECT_EQ(MemoryBlock::FromBytes(block).UInt16Value(0), 130);
  for (size_t t = 0; t < 4; ++t) {
    EXPECT_EQ(MemoryBlock::FromBytes(block).UInt32Value(2 + 32 * t), 32u) << t;
  }
}

TEST_F(AudioMgrPlayTest, ALoadedSaveRestartsItsMusic) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  ASSERT_EQ(audio.Load(kSounds, "se/click.wav"), "");
  audio.Tr[kMusic].cFIn = 0;
  audio.Play(kMusic);
  audio.Play(kSounds);  // does not loop: not restarted
  audio.Tr[kEffects].cFader = 33;
  testsupport::MixFrames(1500);
  const std::string block = audio.SaveEncode();
  EXPECT_EQ(block.size(), 2 + 4 * 32 + std::string("bgm/theme.mp3").size() +
                              std::string("se/click.wav").size());

  // The game goes on elsewhere and the player sets another volume in Preferences; then the
  // user loads, and the window empties the tracks first. The volume stays the player's.
  audio.Tr[kEffects].cFader = 90;
  ASSERT_EQ(audio.Load(kMusic, "bgm/other.mp3"), "");
  audio.ClearAll();
  ASSERT_EQ(audio.SaveDecode(block), "");
  EXPECT_EQ(audio.Tr[kMusic].Snd->path, "bgm/theme.mp3");
  EXPECT_TRUE(audio.Playing(kMusic));
  EXPECT_EQ(audio.GetPosition(kMusic), 0);  // from the start
  EXPECT_EQ(audio.Tr[kSounds].Snd->path, "se/click.wav");
  EXPECT_FALSE(audio.Playing(kSounds));
  EXPECT_EQ(audio.Tr[kEffects].cFader, 90);
  EXPECT_GT(Loudest(testsupport::MixFrames(1000)), 1000);  // heard again
}

// The player's mute is a preference, not the save's: music saved playing stays silent after
// the load when the player muted it since, and sounds once the player unmutes it.
TEST_F(AudioMgrPlayTest, ALoadKeepsThePlayersMute) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Tr[kMusic].cFIn = 0;
  audio.Play(kMusic);
  testsupport::MixFrames(1500);
  const std::string block = audio.SaveEncode();

  audio.SetMute(kMusic, true);
  audio.ClearAll();
  ASSERT_EQ(audio.SaveDecode(block), "");
  EXPECT_TRUE(audio.Tr[kMusic].cMute);
  EXPECT_FALSE(audio.Playing(kMusic));
  EXPECT_EQ(Loudest(testsupport::MixFrames(1000)), 0);
  audio.SetMute(kMusic, false);
  EXPECT_TRUE(audio.Playing(kMusic)) << "the saved music, kept to play";
}

// The scenario's volume set after the sound was loaded comes back with the save, also into a
// track that held another sound (whose load would set it to full), and the music resumes at it.
TEST_F(AudioMgrPlayTest, ALoadedSaveKeepsTheVolumeTheScenarioSet) {
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Tr[kMusic].cFIn = 0;
  audio.Tr[kMusic].fGain = 50;  // *bgm.volume = 50
  audio.Play(kMusic);           // fader 50 at gain 50: player volume 63
  const int played = Loudest(testsupport::MixFrames(2000));
  const std::string block = audio.SaveEncode();

  ASSERT_EQ(audio.Load(kMusic, "bgm/other.mp3"), "");
  audio.ClearAll();
  ASSERT_EQ(audio.SaveDecode(block), "");
  EXPECT_EQ(audio.Tr[kMusic].fGain, 50);
  const int loaded = Loudest(testsupport::MixFrames(2000));
  EXPECT_NEAR(played, 8000 * 63 / 256, 40);
  EXPECT_NEAR(loaded, played, 40);
}

TEST_F(AudioMgrPlayTest, ADamagedBlockRestoresNoTrack) {
  ASSERT_EQ(audio.Load(kEffects, "se/click.wav"), "");
  audio.Tr[kMusic].cFader = 11;
  std::string block = audio.SaveEncode();
  audio.Tr[kMusic].cFader = 50;
  audio.Tr[kVoice].cFader = 99;
  const std::string whole = block;
  // Track 1's container (after track 0's 32 bytes) loses a byte of its sum.
  block[2 + 32 + 5] = char(block[2 + 32 + 5] ^ 0x40);
  EXPECT_EQ(audio.SaveDecode(block), "整合性のないセーブファイルです");
  // The whole block is checked first: the track before the damage is not restored either.
  EXPECT_EQ(audio.Tr[kMusic].cFader, 50);
  EXPECT_EQ(audio.Tr[kVoice].cFader, 99);
  // A block cut short, or one whose length fields run past its end, is refused as well.
  for (const std::string& bad : {whole.substr(0, 40), whole.substr(0, 2 + 32 + 7)}) {
    EXPECT_EQ(audio.SaveDecode(bad), "整合性のないセーブファイルです");
  }
  // An empty section, as saves written without audio hold, restores nothing and is no error.
  audio.Tr[kVoice].cFader = 98;
  EXPECT_EQ(audio.SaveDecode(std::string("\x02\x00", 2)), "");
  EXPECT_EQ(audio.Tr[kVoice].cFader, 98);
  EXPECT_EQ(audio.Tr[kEffects].Snd->path, "se/click.wav");
}

TEST_F(AudioMgrPlayTest, ATemporaryFileStaysUntilItsPlayerLetsGo) {
  testsupport::TempDir parent;
  TempFold temporary(platform::FolderItem(parent.Path()));
  const platform::FolderItem item = temporary.NewItem("wav");
  ASSERT_TRUE(item);
  ASSERT_EQ(testsupport::WriteToneWav(item.AbsolutePath(), 20000), "");
  auto sound = std::make_shared<AudioFile>();
  sound->File = item;
  sound->InUse = temporary.Apd(item);
  audio.PlaySound(sound);
  sound.reset();  // the button let go; the player still plays from the file
  testsupport::MixFrames(1000);
  EXPECT_FALSE(temporary.Del());
  EXPECT_TRUE(item.Exists());
  audio.ClearTr(kSounds);  // the player lets go
  EXPECT_TRUE(temporary.Del());
  EXPECT_FALSE(item.Exists());
}

TEST_F(AudioMgrPlayTest, TheSavedGamesAudioSectionBringsTheMusicBack) {
  const SaveSection audioSection = SaveSection::Defaults()[SaveSection::kAudio];
  ASSERT_EQ(audio.Load(kMusic, "bgm/theme.mp3"), "");
  audio.Play(kMusic);
  std::string section;
  ASSERT_EQ(audioSection.Encode(section), "");
  EXPECT_EQ(MemoryBlock::FromBytes(section).UInt16Value(0), section.size());
  audio.ClearAll();
  EXPECT_FALSE(audio.Playing(kMusic));
  ASSERT_EQ(audioSection.Decode(section), "");
  EXPECT_TRUE(audio.Playing(kMusic));
  EXPECT_GT(Loudest(testsupport::MixFrames(1000)), 1000);
}

}  // namespace audiomgrplaytest
}  // namespace
