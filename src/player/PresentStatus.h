#pragma once

#include <cstdint>

// The presentation status of the step timer: what the player is doing right now. The display
// commands set it and start a run, the presentation loop does per status what the state needs,
// and clicks, keys, menus and the development window read it to decide what input means.
// The values are fixed: the development window shows them.
namespace PresentStatus {

enum Code : int32_t {
  Idle = 0,                // no display state: the machine runs or the game stands still
  Transition = 10,         // a draw command's transition, or the fade-in of a loaded game
  LeaveForLoad = 11,       // the scene fades out before a saved game is loaded
  LeaveForTitle = 12,      // the scene fades out before the return to the title
  ChoiceAppearing = 13,    // the transition that shows a choice's buttons
  Shake = 14,              // the screen quakes
  Flash = 15,              // the screen flashes
  MessageAppearing = 16,   // the message window appears before its text is typed
  MessageHiding = 17,      // the message windows disappear
  TimedWait = 20,          // a wait for a time, also the auto mode's stand-in for a click wait
  TrackWait = 21,          // a wait until an audio track is silent
  ScrollWait = 22,         // a wait until a layer's scrolling stops
  AnimationWait = 23,      // a wait until a layer's animation stops
  MachineTimerWait = 29,   // a wait until the scenario's timer reaches a number of ms
  Choice = 30,             // the player picks a selection line or button
  ChoiceBlink = 31,        // the picked button blinks
  Movie = 40,              // a movie plays
  BeforeMovie = 41,        // the short pause before a movie starts
  AfterMovie = 42,         // the short pause after a movie stopped
  Typing = 50,             // the message is revealed character by character
  BackLog = 57,            // the back log is shown
  ClickWait = 58,          // a click wait without cursor
  ClickWaitCursor = 59,    // a click wait with the animated cursor
  Restoring = 90,          // a saved game is being restored
};

// The ranges the step timer reads; each is wider than the codes in use.
constexpr int32_t kTransitionLast = 19;
constexpr int32_t kWaitLast = 24;

// Transition-like states, the screen effects and the message window's fades among them.
constexpr bool IsTransition(int32_t s) { return s >= Transition && s <= kTransitionLast; }
// The timed, audio and layer waits (not the wait for the scenario's timer).
constexpr bool IsWait(int32_t s) { return s >= TimedWait && s <= kWaitLast; }
constexpr bool IsScreenEffect(int32_t s) { return s == Shake || s == Flash; }
constexpr bool IsMessageFade(int32_t s) { return s == MessageAppearing || s == MessageHiding; }
constexpr bool IsLayerWait(int32_t s) { return s == ScrollWait || s == AnimationWait; }
// A click wait, with or without cursor.
constexpr bool IsClickWait(int32_t s) { return s == ClickWait || s == ClickWaitCursor; }

}  // namespace PresentStatus
