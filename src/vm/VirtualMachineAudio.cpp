// The audio and movie instructions. In groups 0x70, 0x71 and 0x77 the sub byte's high four
// bits choose the operation and its low two bits the track (0 music, 1 sound effects,
// 2 other sounds, 3 voice), so every track is served by one record kind. Group 0x78 loads,
// shows and plays the movie of the main window's movie player.

#include "app/Globals.h"
#include "lib/KernelLib.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

using namespace Opcodes;

namespace {

constexpr uint16_t kTrackBits = 0x3;
// Kinds of WinMain::mWait that start and end a movie, and the pause before each.
constexpr int32_t kMovieStart = 6;
constexpr int32_t kMoviePause = 200;

// The operation of an audio opcode, the track taken out.
uint16_t Operation(uint16_t op) { return uint16_t(op & ~kTrackBits); }
int32_t TrackOf(uint16_t op) { return int32_t(op & kTrackBits); }

// Without a voice no layer's animation may stay tied to it.
void EndLipSync() {
  if (Globals::SCR) Globals::SCR->LsLipSync(-1, false);
}

}  // namespace

bool VirtualMachine::mCoreAudio(uint16_t op) {
  const int32_t t = TrackOf(op);
  AudioMgr* audio = Globals::AUD;
  const bool skipping = Globals::IsSkipping();
  switch (Operation(op)) {
    case kBgmPlay:
      // Music and sound effects start also while skipping; other sounds and voices do not.
      if (audio && (t < 2 || !skipping)) audio->Play(t);
      break;
    case kBgmStop:
      if (audio) audio->Stop(t, skipping ? 0 : -1);
      break;
    case kBgmFadeOut: {
      // While skipping the length is not even decoded: the track stops at once.
      const int32_t steps = skipping ? 0 : Dec.Int(SNA.sMain());
      if (audio) audio->Stop(t, steps);
      break;
    }
    default: return Undefined(op);
  }
  return mNext();
}

bool VirtualMachine::mCoreAudioFile(uint16_t op) {
  ScenBank& bank = SNA.sMain();
  const int32_t t = TrackOf(op);
  AudioMgr* audio = Globals::AUD;
  switch (Operation(op)) {
    case kBgmLoad: {
      // The same operand read twice: as a raw integer (0 names no resource), then as an item.
      const bool none = Dec.RawInt(bank) == 0;
      if (audio) yErr = audio->Load(t, none ? "" : Dec.Itm(bank));
      if (t == AudioMgr::kVoice && !none) EndLipSync();
      return mNext();
    }
    case kAudioClear:
      if (audio) yErr = audio->Load(t, "");
      mNext();
      if (t == AudioMgr::kVoice) EndLipSync();
      return true;
    case kAudioVolume: {
      const int32_t percent = KernelLib::LimInt(Dec.Int(bank), 1, 100);
      if (audio) {
        audio->Tr[size_t(t)].fGain = percent;
        audio->DoVolume(t, audio->Tr[size_t(t)].cFader);
      }
      return mNext();
    }
    default: return Undefined(op);
  }
}

bool VirtualMachine::mCoreAudioSet(uint16_t op) {
  ScenBank& bank = SNA.sMain();
  const uint16_t operation = Operation(op);
  if (operation != kAudioLooping && operation != kAudioStopFade && operation != kAudioPlayFade) {
    return Undefined(op);
  }
  // Settings take effect at the track's next start or stop.
  const int32_t value = Dec.Int(bank);
  if (AudioMgr* audio = Globals::AUD) {
    AudioTrack& track = audio->Tr[size_t(TrackOf(op))];
    if (operation == kAudioLooping) track.cLoop = KernelLib::ItoB(value);
    if (operation == kAudioStopFade) track.cFOut = value;
    if (operation == kAudioPlayFade) track.cFIn = value;
  }
  return mNext();
}

// Before the main window exists there is no movie player: the instructions do nothing and
// the machine goes on.
bool VirtualMachine::mCoreMovie(uint16_t op) {
  WinMain* window = Globals::WND;
  switch (op) {
    case kMovieLoad: {
      const std::string name = Dec.Itm(SNA.sMain());
      if (window) yErr = window->Video1.Load(name);
      return mNext();
    }
    case kMovieShow:
      if (window) window->VideoApplyWindow();
      return mNext();
    case kMoviePlay:
      // The movie always takes the screen, also while skipping: the machine yields until the
      // window has played it and resumes at the next instruction.
      if (!window) return mNext();
      window->mWait(kMovieStart, kMoviePause);
      return Display(false);
    default: return Undefined(op);
  }
}
