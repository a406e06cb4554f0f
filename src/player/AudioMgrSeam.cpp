/*
 * Plays a given sound on track 2, stopping what plays there first; a muted track is stopped but
 * gets no new sound.
 */
#include "player/AudioMgr.h"

namespace {

constexpr int32_t kInterfaceTrack = 2;

}  // namespace

void AudioMgr::PlaySound(const std::shared_ptr<AudioFile>& file) {
  if (!file) return;
  if (Playing(kInterfaceTrack)) Stop(kInterfaceTrack, 0);
  AudioTrack& track = Tr[size_t(kInterfaceTrack)];
  if (track.cMute) return;
  track.fGain = 100;
  DoSetMov(kInterfaceTrack, file);
  DoVolume(kInterfaceTrack, track.cFader);
  DoPlay(kInterfaceTrack);
}
