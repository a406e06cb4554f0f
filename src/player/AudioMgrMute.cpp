// The player's mute switches, which the preferences dialog sets while it is open.

#include "player/AudioMgr.h"

void AudioMgr::SetMute(int32_t t, bool muted) {
  if (!IsTrack(t)) return;
  AudioTrack& track = Tr[size_t(t)];
  track.cMute = muted;
  const bool playing = Playing(t);
  if (playing && muted) {
    DoStop(t);
  } else if (!playing && !muted && track.fPlay) {
    DoPlay(t);
  }
}
