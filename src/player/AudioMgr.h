#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <functional>

#include "player/AudioScene.h"
#include "player/AudioTrack.h"

class SuparMovPlayer;

// The four audio tracks: 0 music, 1 sound effects, 2 other sounds (and the interface's),
// 3 voice. Track t sounds through the main window's player t; before the window exists no
// operation reaches a player and only the track records change. Fades advance in steps at
// least 10 ms apart on the main window's tick. Track numbers outside 0-3 do nothing.
class AudioMgr {
 public:
  // The shortest time between two fade steps, in microseconds.
  static constexpr double kFadeStep = 10000;
  // The voice track, which skipping keeps silent and lip sync follows.
  static constexpr int32_t kVoice = 3;
  // The track of the other sounds, on whose player the interface sounds play.
  static constexpr int32_t kSounds = 2;

  AudioMgr();

  std::array<AudioTrack, 4> Tr;

  // The play position of track t in milliseconds; 0 while its player holds no sound.
  int32_t GetPosition(int32_t t) const;
  // Empties every track.
  void ClearAll();
  // Loads a sound resource into track t without starting it; the empty name empties the
  // track, the name already loaded only cancels its fade. While skipping the voice track stays
  // empty. `opened` is the sound ReadySounds already opened for a load (null: opened now).
  // "" or the error text.
  std::string Load(int32_t t, std::string_view name,
                   std::shared_ptr<AudioFile> opened = nullptr);
  // Stops track t at once, lets its player go, forgets its sound and sets its gain to 100.
  void ClearTr(int32_t t);
  // Starts track t with its fade-in unless it is muted or already playing; either way the
  // restart mark follows its looping. It starts where its player stands: where a pause left
  // it, or at the beginning, also when its sound had played to its end. It plays the track's
  // own sound, never an interface sound its player rang last: that is cut, and the track's
  // own sound starts from its beginning.
  void Play(int32_t t);
  // f > 0 fades out over f steps, f < 0 over the track's own cFOut (at once when that is not
  // above 0), f = 0 stops and rewinds at once. The restart mark is cleared at once.
  void Stop(int32_t t, int32_t f);
  // Sets player t's volume from v (0-100) times the track's gain, without storing v.
  void DoVolume(int32_t t, int32_t v);
  bool Playing(int32_t t) const;
  // When tEv next makes a fade step on some track (App::Time microseconds); infinity when no
  // track fades.
  double NextFadeStep() const;
  // Plays a button's hover or push sound once on the player of track 2, stopping what it
  // played; it never loops, whatever track 2's looping. Nothing is heard while track 2 is
  // muted. Track 2's own sound stays its sound: the track's next play or unmute takes the
  // player back for it (its restart mark was cleared by the stop, so nothing brings back by
  // itself what the button cut).
  void PlaySound(const std::shared_ptr<AudioFile>& file);
  // The player's mute switch: pauses a playing track, or lets a track with its restart mark
  // go on where it paused.
  void SetMute(int32_t t, bool muted);
  // The player's volume and mute of track t, as Preferences' OK and Cancel leave them and as a
  // read of the preference file brings them: stored, and what the track plays follows at
  // once. A steady level takes the volume (a running fade's next step takes it); a change of
  // the mute is the mute switch's.
  void PlayersChoice(int32_t t, int32_t volume, bool muted);
  // The audio block of a save: its 16-bit total length, then the four track records.
  std::string SaveEncode() const;
  // Restores the four tracks in order, reloading and restarting what the save says; stops at
  // the first error and returns it, else "". A block naming a sound that cannot be opened is
  // refused as damaged before any track changes (ReadySounds). The tracks' volumes and mutes
  // stay the player's: only the scenario's settings (the gain, looping, fades) are taken.
  std::string SaveDecode(std::string_view block);
  // Whether SaveDecode would take the block, judged without changing anything, so that a
  // load can refuse a damaged save before it restores any section.
  static bool SavedIsWhole(std::string_view block);
  // SavedIsWhole, which also opens every sound the block names as SaveDecode's Load would,
  // before a load lets go of the scene: false when one cannot be opened (a file a game update
  // removed, say), for the load ends the play otherwise. A track that holds the named sound
  // already is not opened again: the load keeps what it holds. The sounds are held for
  // SaveDecode of the same bytes, which opens none again; nothing of the tracks changes.
  bool ReadySounds(std::string_view block);
  // Lets go of what ReadySounds opened for a load that was refused.
  void DropReady() { ready_ = {}; }
  // The tracks as they stand now, and whether a command changed each since HoldScene.
  AudioScene Scene() const;
  // Keeps the scene of this moment, as the game's own load or save screen opens, and tells
  // from now on which tracks a command changes (the steps of a running fade are none).
  void HoldScene();
  // A leave of that screen without a load, once the restore has put the records back: a track
  // that a command changed while the screen ran stands again as it stood at the opening, its
  // fade going on from where it stood then, the screen's time left out; any other stands as
  // `left` (taken just before the restore) found it, its fade having gone on as without the
  // screen. Its fade, its player's level and looping, and whether its own sound plays (a
  // sound that plays once is not started again); a track whose sound the restore did not give
  // back (the voice while skipping) stays so.
  void GiveSceneBack(const AudioScene& left);
  // Drops the four tracks at quit, the last first, closing their files.
  void Destructor();
  // Opens the program's sound output (start-up calls it once the application exists);
  // "" or the error text, after which the game runs on silently and on time: the players
  // keep their sounds' time on the game clock.
  static std::string OpenOutput();
  static void CloseOutput();
  // One tick of track t's fade at App::Time `now`.
  void tEv(int32_t t, double now);

 private:
  // The sounds ReadySounds opened, by track, with the block they were opened for.
  struct ReadySoundFiles {
    std::optional<std::string> openedFor;
    std::array<std::shared_ptr<AudioFile>, 4> sounds;
  };
  ReadySoundFiles ready_;

  // The scene HoldScene kept, and the tracks a command changed since.
  AudioScene held_;
  std::array<bool, 4> moved_{};

  static bool IsTrack(int32_t t) { return t >= 0 && t < 4; }
  void Moved(int32_t t) { moved_[size_t(t)] = true; }
  // Whether player t plays the track's own sound (not a button's).
  bool Sounding(int32_t t) const;
  // Track t's fade, level and play as `kept` has them; `shift` moves the fade's time on.
  void PutBack(int32_t t, const AudioScene::Track& kept, double shift);
  // DoVolume and the immediate stop, as the fade's own steps make them: they move nothing
  // that a screen left without a load must give back.
  void SetLevel(int32_t t, int32_t v);
  void StopAtOnce(int32_t t);
  // The named sound opened as Load opens it; null when it cannot be.
  static std::shared_ptr<AudioFile> OpenReadable(std::string_view name);
  // Player t of the main window; none before the window exists.
  static SuparMovPlayer* Player(int32_t t);
  // Starts player t, going round at its end when `looping`.
  void DoPlay(int32_t t, bool looping);
  void DoStop(int32_t t);
  void DoSetMov(int32_t t, const std::shared_ptr<AudioFile>& movie);
  // When player t holds an interface sound in place of the track's own, stops it and attaches
  // the track's own sound (none for an empty track) at its beginning. Every command of the
  // track that starts its player comes through here, so a button's sound never stands in
  // for the track's.
  void TakeBackPlayer(int32_t t);
  void StartFade(AudioTrack& track, int32_t state, int32_t steps);
};
