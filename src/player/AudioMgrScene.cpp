// The sound of the scene that the game's own load and save screens take aside: a save record
// keeps neither a fade in progress nor the level a fade reached, so the restore of the held
// play alone would leave a track at whatever level the screen found or set.

#include "app/App.h"
#include "player/AudioMgr.h"
#include "player/SuparMovPlayer.h"

bool AudioMgr::Sounding(int32_t t) const {
  const SuparMovPlayer* player = Player(t);
  return player && player->Movie() && player->Movie() == Tr[size_t(t)].Snd && Playing(t);
}

AudioScene AudioMgr::Scene() const {
  AudioScene scene;
  scene.at = App::Time();
  for (int32_t t = 0; t < 4; ++t) {
    const AudioTrack& track = Tr[size_t(t)];
    AudioScene::Track& kept = scene.tracks[size_t(t)];
    kept.sound = track.SoundName();
    kept.aEna = track.aEna;
    kept.aLast = track.aLast;
    kept.aCnt = track.aCnt;
    kept.aMax = track.aMax;
    if (const SuparMovPlayer* player = Player(t)) {
      kept.volume = player->Volume();
      kept.looping = player->Looping();
    }
    kept.sounding = Sounding(t);
    kept.muted = track.cMute;
    kept.moved = moved_[size_t(t)];
  }
  return scene;
}

void AudioMgr::HoldScene() {
  held_ = Scene();
  moved_ = {};
}

void AudioMgr::GiveSceneBack(const AudioScene& left) {
  const double now = App::Time();
  for (int32_t t = 0; t < 4; ++t) {
    const bool moved = left.tracks[size_t(t)].moved;
    const AudioScene& kept = moved ? held_ : left;
    PutBack(t, kept.tracks[size_t(t)], now - kept.at);
  }
}

void AudioMgr::PutBack(int32_t t, const AudioScene::Track& kept, double shift) {
  AudioTrack& track = Tr[size_t(t)];
  if (track.SoundName() != kept.sound) return;
  track.aEna = kept.aEna;
  track.aCnt = kept.aCnt;
  track.aMax = kept.aMax;
  // The next step comes as long after now as it was to come after the scene was taken.
  track.aLast = kept.aEna == AudioTrack::kNoFade ? 0 : kept.aLast + shift;
  const bool sounding = Sounding(t);
  // The player's mute of now holds: a track muted meanwhile is not started again, and one
  // silent only for a mute the player lifted meanwhile sounds as the unmute made it.
  const bool unmuted = kept.muted && !track.cMute;
  // A sound that plays once is not started again: it could only start over.
  if (kept.sounding && kept.looping && !sounding && !track.cMute) {
    TakeBackPlayer(t);
    DoPlay(t, kept.looping);
  } else if (!kept.sounding && sounding && !unmuted) {
    // A track that does not sound stands at its beginning, where a stop or a new sound put it.
    DoStop(t);
    if (SuparMovPlayer* player = Player(t)) player->Rewind();
  }
  SuparMovPlayer* player = Player(t);
  if (!player || !player->Movie() || player->Movie() != track.Snd) return;
  // A steady level is the player's volume of now, which Preferences may have changed on the
  // screen; a fade's level goes on from where it was, each step taking the volume of now.
  if (kept.aEna == AudioTrack::kNoFade) {
    SetLevel(t, track.cFader);
  } else {
    player->SetVolume(kept.volume);
  }
}
