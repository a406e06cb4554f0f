#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "player/SuparMovPlayer.h"
#include "player/SuperTimerSeam.h"
#include "player/VKEffectSequence.h"
#include "player/VideoPlayer.h"
#include "player/WipeSequence.h"
#include "platform/Color.h"
#include "platform/Picture.h"

// The main window as the scenario machine drives it: its title, its size and whether the
// game proper has started. The presentation loop, the drawing and the display commands grow
// here; tests replace it with recording doubles.
class WinMain {
 public:
  virtual ~WinMain() = default;

  std::string Title;
  int32_t Width = 0;
  int32_t Height = 0;
  // Set once Vlkr.ini has been loaded after the configuration part; until then no yield of
  // the machine writes Vlkr.ini.
  bool zSeenStared = false;

  virtual void SetTitle(const std::string& title) { Title = title; }
  // Gives the window the screen size, centred; called again by a second size instruction.
  virtual void SetScreenSize(int32_t width, int32_t height) {
    Width = width;
    Height = height;
  }

  // Every dialog stops the step timer while it is open, so the game waits behind it; until
  // the presentation loop brings the timer, there is nothing to stop.
  virtual void PauseTimer() {}
  virtual void ResumeTimer() {}

  // The display commands of the scenario machine. Each answers true when its effect is
  // already complete (the machine goes on at once) and false when it started a timed
  // presentation whose end resumes the machine. Until the presentation loop arrives the window
  // has no timer, so every effect completes at once.
  virtual bool mMesText() { return true; }                  // lays out and shows the message
  virtual bool mMesHide() { return true; }                  // hides the message windows
  virtual bool mClick(bool cursor) { (void)cursor; return true; }  // click wait
  // Shows the composed screen through a transition effect lasting time (WinMainDraw.cpp).
  virtual bool mDraw(int32_t effect, int32_t time, bool useQT);
  virtual void mScrEfx(int32_t kind);  // 0 shake, 1 flash
  // Waits: 0 time (µs), 2 audio track, 3 layer scroll, 4 layer animation, 5 scenario timer
  // (ms), 6 and 7 movie start and end.
  virtual bool mWait(int32_t kind, int32_t value) { (void)kind, (void)value; return true; }
  // Removes the choice's buttons, clears both message windows and hides them.
  virtual void EraseUpperLayers();
  // The ends of the fades to the empty screen: a load restores the game read into the save
  // engine and fades it in (status 10); the title return jumps to the title scenario and runs
  // it. A failure is fatal.
  void MenuLoadCompleted();
  void MenuTitleCompleted();
  virtual void VoiceStop() {}
  // Empties the audio tracks, clears the message windows and lays the movie player over the
  // whole window.
  virtual void VideoApplyWindow();
  virtual void BackEntry() {}
  virtual void BackExit() {}
  virtual void BackMain(int32_t direction) { (void)direction; }
  // Choices: the window's own transition from one screen picture to another over time, whose
  // end moves the status the caller set on (a button choice opens); and showing the window
  // picture at once. Without a timer there is nothing to run or show.
  // The compositor's GWDraw as `to` is held, not copied, and must outlive the run; any other
  // `to` is copied (WinMainDraw.cpp).
  virtual void mDrawStart(int32_t effect, const platform::Picture& from,
                          const platform::Picture& to, int32_t time);

  int32_t Status = 0;       // the step timer's presentation status

  // -- Transitions, shake and flash (WinMainDraw.cpp) --
  SuperTimer TIME;
  bool SeqQTable = false;  // the running transition is a standard wipe: its frames are shown
  WipeSequence SeqQT;      // the standard wipe of the last draw that asked for one
  VKEffectSequence SeqVK;  // the own transitions; its pEn is what every transition ends on
  // The window's place of the screen picture, and the colour of its bands (the flash colour
  // during a flash, else black).
  int32_t GWX = 0;
  int32_t GWY = 0;
  platform::Color ForeColor{0, 0, 0};
  // Shows the whole screen picture in the window.
  virtual void RefScr() {}
  // A step of a transition run (statuses 10 to 19): frame n drawn into the screen picture.
  void DrawTransitionFrame(int32_t n);
  // The end of a transition run: no effect runs, and the screen picture is its end picture.
  void EndTransitionPicture();

  // Audio and movie: the hidden players of the four audio tracks and the movie player
  // control "Video1".
  std::array<SuparMovPlayer, 4> MP1;
  VideoPlayer Video1;
  // -- The player's commands and the saves. Until the presentation loop brings the step timer
  // and the window's drawing, these have nothing to run or paint. --
  // Ends the step timer's current run at once, raising its end event whatever its state.
  virtual void TimerStop() {}
  // Switches between the window and full screen.
  virtual void FullScreenWindow() { FullScr = !FullScr; }
  bool FullScr = false;  // the window fills the screen
  // Paints the window picture into the window.
  virtual void RefWin() {}
  // Brings the menu items' texts, check marks and enabling up to date.
  virtual void EnableMenuItems() {}

  // The title instruction may come before the window exists: the title is kept for it.
  static void SetGameTitle(const std::string& title);
  static inline std::string PendingTitle;

  // -- The scene fade: the window's own transition that takes a scene out for a load or the
  // title and brings the restored game in, and its length. --
  static constexpr int32_t kSceneFadeEffect = 702;
  static constexpr int32_t kSceneFadeTime = 8;
};
