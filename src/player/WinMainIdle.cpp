// When the presentation loop next has work: the step timer's platform timer sleeps until then
// instead of waking every millisecond for ticks that would find nothing due.

#include "app/App.h"
#include "app/Globals.h"
#include "platform/Keyboard.h"
#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kIdleTick = 1000;  // the platform timer's period, in microseconds

}  // namespace

double WinMain::NextTickDue() const {
  const double now = App::Time();
  // Drawn on every tick: a movie, a typed character.
  if (Status == PresentStatus::Movie || TIME.RefreshMes) return now;
  double due = NextRunStepDue(now);
  if (Globals::AUD) due = std::min(due, Globals::AUD->NextFadeStep());
  if (Globals::SCR) due = std::min(due, Globals::SCR->NextLayerStep());
  // Skipping cuts every wait short on its next step. Shift as last known: its press is an
  // event that wakes the loop, and asking the display server on every wait of the loop would
  // cost a round trip each time.
  if (due > now + kIdleTick &&
      (Globals::SkipModeOn() || platform::Keyboard::ShiftDownAtLastEvent())) {
    return now;
  }
  return due;
}

// The run's next step that can change anything. The waits run endless 1 ms steps that only
// test their end, so they are due when that end is; a step is due at the rate otherwise.
double WinMain::NextRunStepDue(double now) const {
  if (!TIME.mRunning) return SuperTimer::kNever;
  switch (Status) {
    case PresentStatus::TimedWait:
    case PresentStatus::BeforeMovie:
    case PresentStatus::AfterMovie: return WaitLastSec + double(WaitStatus) + 1;
    case PresentStatus::MachineTimerWait: {
      // The mark is taken back from the wrapped elapsed time, as the wait's end test measures
      // it, so the end stays right once the clock's milliseconds no longer fit in 32 bits.
      const double elapsed = Globals::CPU ? Globals::CPU->TimerElapsed() : 0;
      const double machineMark = std::floor(now / 1000) - elapsed;
      return (double(WaitStatus) + machineMark) * 1000 + 1;
    }
    // A wait for a sound polls the player every tick (its end may be told by the player's
    // state rather than by an event); the scroll and animation waits have layers moving.
    case PresentStatus::TrackWait:
    case PresentStatus::ScrollWait:
    case PresentStatus::AnimationWait: return now;
    default: return TIME.NextStepDue();
  }
}
