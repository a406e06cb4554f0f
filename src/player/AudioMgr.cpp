#include "player/AudioMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "player/SuparMovPlayer.h"
#include "player/WinMain.h"
#include "vm/ScenarioArith.h"

AudioMgr::AudioMgr() {
  constexpr int32_t kVolumes[4] = {50, 50, 80, 100};
  for (size_t t = 0; t < Tr.size(); ++t) {
    Tr[t].cFader = kVolumes[t];
    Tr[t].cLoop = t < 2;
  }
}

SuparMovPlayer* AudioMgr::Player(int32_t t) {
  return Globals::WND ? &Globals::WND->MP1[size_t(t)] : nullptr;
}

int32_t AudioMgr::GetPosition(int32_t t) const {
  const SuparMovPlayer* player = IsTrack(t) ? Player(t) : nullptr;
  if (!player || !player->Movie()) return 0;
  return ScenarioArith::Saturate(std::round(player->Position() * 1000));
}

bool AudioMgr::Playing(int32_t t) const {
  SuparMovPlayer* player = IsTrack(t) ? Player(t) : nullptr;
  if (!player || !player->Movie()) return false;
  player->KeepTime();
  return player->IsPlaying;
}

void AudioMgr::PlaySound(const std::shared_ptr<AudioFile>& file) {
  if (!file) return;
  Moved(kSounds);
  if (Playing(kSounds)) Stop(kSounds, 0);
  AudioTrack& track = Tr[kSounds];
  if (!file->File || track.cMute) return;
  track.fGain = 100;
  DoSetMov(kSounds, file);
  DoVolume(kSounds, track.cFader);
  // Once, whatever the track's looping: the button's sound belongs where the button rang, and
  // going round it would ring on until the track is played again, and a wait for the track
  // would never end.
  DoPlay(kSounds, false);
}

void AudioMgr::SetMute(int32_t t, bool muted) {
  if (!IsTrack(t)) return;
  Moved(t);
  AudioTrack& track = Tr[size_t(t)];
  track.cMute = muted;
  const bool playing = Playing(t);
  if (playing && muted) {
    DoStop(t);
  } else if (!playing && !muted && track.fPlay) {
    TakeBackPlayer(t);
    DoPlay(t, track.cLoop);
  }
}

void AudioMgr::PlayersChoice(int32_t t, int32_t volume, bool muted) {
  if (!IsTrack(t)) return;
  AudioTrack& track = Tr[size_t(t)];
  track.cFader = volume;
  // A fade's level is its own until its end, each step taking the volume of now. No command
  // of the scenario: a game's own screen left without a load gives back no track for it.
  if (track.aEna == AudioTrack::kNoFade) SetLevel(t, volume);
  // Only a change: the switch set again to what it is would start a track that stands still.
  if (track.cMute != muted) SetMute(t, muted);
}

void AudioMgr::TakeBackPlayer(int32_t t) {
  SuparMovPlayer* player = Player(t);
  const std::shared_ptr<AudioFile>& own = Tr[size_t(t)].Snd;
  // A player holding nothing is left so: no interface sound rang on it since its track was
  // loaded or cleared, and a sound loaded before the window existed was never attached.
  if (!player || !player->Movie() || player->Movie() == own) return;
  player->Stop();
  DoSetMov(t, own->File ? own : nullptr);
}

void AudioMgr::ClearAll() {
  for (int32_t t = 0; t < 4; ++t) ClearTr(t);
}

void AudioMgr::ClearTr(int32_t t) {
  if (!IsTrack(t)) return;
  Moved(t);
  if (Playing(t)) Stop(t, 0);
  if (SuparMovPlayer* player = Player(t)) player->SetMovie(nullptr);
  // A new empty record lets the old sound go, so its temporary copy may be deleted.
  Tr[size_t(t)].Snd = std::make_shared<AudioFile>();
  Tr[size_t(t)].fGain = 100;
}

std::shared_ptr<AudioFile> AudioMgr::OpenReadable(std::string_view name) {
  std::shared_ptr<AudioFile> sound = Globals::DSK ? Globals::DSK->OpenSnd(name) : nullptr;
  // A file the players cannot decode is refused like one that is missing.
  return sound && SuparMovPlayer::Readable(*sound) ? sound : nullptr;
}

std::string AudioMgr::Load(int32_t t, std::string_view name, std::shared_ptr<AudioFile> opened) {
  if (!IsTrack(t)) return "";
  Moved(t);
  AudioTrack& track = Tr[size_t(t)];
  if (name.empty()) {
    ClearTr(t);
    return "";
  }
  if (name == track.Snd->path) {
    track.ResetFade();
    return "";
  }
  ClearTr(t);
  if (t == kVoice && Globals::IsSkipping()) return "";
  std::shared_ptr<AudioFile> sound = opened ? std::move(opened) : OpenReadable(name);
  if (!sound) return "サウンド" + std::string(name) + " が開けません";
  track.Snd = sound;
  DoSetMov(t, sound);
  return "";
}

void AudioMgr::Play(int32_t t) {
  if (!IsTrack(t)) return;
  Moved(t);
  AudioTrack& track = Tr[size_t(t)];
  TakeBackPlayer(t);
  if (!track.cMute && !Playing(t)) {
    track.ResetFade();
    DoStop(t);
    if (track.cFIn != 0) {
      DoVolume(t, 0);
      StartFade(track, AudioTrack::kFadeIn, track.cFIn);
    } else {
      DoVolume(t, track.cFader);
    }
    DoPlay(t, track.cLoop);
  }
  track.fPlay = track.cLoop;
}

void AudioMgr::Stop(int32_t t, int32_t f) {
  if (!IsTrack(t)) return;
  Moved(t);
  AudioTrack& track = Tr[size_t(t)];
  if (f < 0) f = track.cFOut > 0 ? track.cFOut : 0;
  if (f != 0) {
    // The player goes on; the fade's last step stops it.
    StartFade(track, AudioTrack::kFadeOut, f);
    track.fPlay = false;
  } else {
    StopAtOnce(t);
  }
}

void AudioMgr::StopAtOnce(int32_t t) {
  DoStop(t);
  if (SuparMovPlayer* player = Player(t)) player->Rewind();
  AudioTrack& track = Tr[size_t(t)];
  track.ResetFade();
  track.fPlay = false;
}

void AudioMgr::StartFade(AudioTrack& track, int32_t state, int32_t steps) {
  track.aMax = steps;
  track.aCnt = 0;
  // The first step falls on the first tick after the start.
  track.aLast = App::Time() - kFadeStep;
  track.aEna = state;
}

void AudioMgr::tEv(int32_t t, double now) {
  if (!IsTrack(t)) return;
  // Without sound output the tick is what ends a sound, as the end of its mix would.
  if (SuparMovPlayer* player = Player(t)) player->KeepTime();
  AudioTrack& track = Tr[size_t(t)];
  if (track.aEna == AudioTrack::kNoFade || now - track.aLast < kFadeStep) return;
  // Time lost between ticks is not made up: the next step is measured from this one.
  ++track.aCnt;
  track.aLast = now;
  const bool over = track.aCnt > track.aMax;
  const double done = double(track.aCnt) / track.aMax;
  if (track.aEna == AudioTrack::kFadeIn) {
    if (over) track.aEna = AudioTrack::kNoFade;
    SetLevel(t, over ? track.cFader : ScenarioArith::Saturate(track.cFader * done));
  } else if (over) {
    StopAtOnce(t);
  } else {
    SetLevel(t, ScenarioArith::Saturate(track.cFader * (1 - done)));
  }
}

double AudioMgr::NextFadeStep() const {
  double next = std::numeric_limits<double>::infinity();
  for (const AudioTrack& track : Tr) {
    if (track.aEna != AudioTrack::kNoFade) next = std::min(next, track.aLast + kFadeStep);
  }
  return next;
}

void AudioMgr::DoVolume(int32_t t, int32_t v) {
  if (!IsTrack(t)) return;
  Moved(t);
  SetLevel(t, v);
}

void AudioMgr::SetLevel(int32_t t, int32_t v) {
  SuparMovPlayer* player = Player(t);
  if (!player || !player->Movie()) return;
  // In this order, truncated: full volume at full gain is 254.
  player->SetVolume(ScenarioArith::Saturate(v * (Tr[size_t(t)].fGain / 100.0) * 2.55));
}

void AudioMgr::DoPlay(int32_t t, bool looping) {
  SuparMovPlayer* player = Player(t);
  if (!player || !player->Movie()) return;
  // Looping is set before the start, so that a short sound already decoded to its end knows
  // at once whether to go round.
  player->SetLooping(looping);
  player->Play();
}

void AudioMgr::DoStop(int32_t t) {
  SuparMovPlayer* player = Player(t);
  if (player && player->Movie()) player->Stop();
}

void AudioMgr::DoSetMov(int32_t t, const std::shared_ptr<AudioFile>& movie) {
  SuparMovPlayer* player = Player(t);
  if (!player) return;
  player->SetMovie(movie);
}
