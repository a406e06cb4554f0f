// A package loaded and its bytecode run by the machine: the configuration part, then the
// game itself, every display yielding and each yield resumed, a bounded number of times.
// Before each resume the display plays on the game's clock for a bounded number of its
// timer's steps, at the rates the package gives: transitions, typing, waits and the blinking
// cursor run as the presentation loop runs them, and only what is left is cut short.

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "platform/Application.h"

namespace fuzz {

namespace {

// Enough resumes to get past the scene of the corpus's "every" game, which shows layers,
// both message windows and a choice; each one runs to the next display.
constexpr int kResumes = 24;
// Steps of the timer at each display: a transition or a line of typing of the corpus's games
// runs to its end within them.
constexpr int kFramesPerDisplay = 32;

}  // namespace

int FuzzRun(const uint8_t* data, size_t size) {
  FuzzGame& game = FuzzGame::Get();
  if (StartPackage(game, Bytes(data, size)).empty()) game.Resume(kResumes, kFramesPerDisplay);
  game.EndInput();
  // The game goes with its own input: what letting it go runs (its files, sounds, pictures,
  // the window's size) depends on what the input made, and must not fall to the next one.
  game.Reset();
  // The calls and window events that the input and its game's end queued for the event loop
  // run now, within it.
  platform::Application::DeliverQueued();
  return 0;
}

}  // namespace fuzz
