#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <string_view>

#include "player/SuparMovPlayer.h"
#include "player/SuperTimer.h"
#include "player/SuperWindow.h"
#include "player/VKEffectSequence.h"
#include "player/VideoPlayer.h"
#include "platform/MenuBar.h"
#include "player/WipeSequence.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"
#include "platform/TextPainter.h"
#include "files/SavePlace.h"
#include "screen/ButtonState.h"
#include "screen/TextPen.h"

class ObjSelButton;

// The player's main window: it shows the game screen, owns the step timer TIME whose
// presentation status paces every display command of the scenario machine, runs the
// presentation loop on the timer's events and dispatches input by the status. Tests drive it
// with the test clock and ticks fired by hand, or replace it with recording doubles.
class WinMain : public SuperWindow {
 public:
  WinMain();
  ~WinMain() override;

  std::string Title;
  int32_t Width = 0;
  int32_t Height = 0;
  // The screen size the configuration gave, which a load of a save that keeps none (written
  // before the size was kept) gives back; 0 x 0 until the configuration's size instruction ran.
  int32_t SettingWidth = 0;
  int32_t SettingHeight = 0;
  // Set once Vlkr.ini has been loaded after the configuration part; until then no yield of
  // the machine writes Vlkr.ini.
  bool zSeenStared = false;

  virtual void SetTitle(const std::string& title);
  // Gives the window the screen size, centred; called again by a second size instruction.
  virtual void SetScreenSize(int32_t width, int32_t height);

  // Every dialog stops the step timer while it is open, so the game waits behind it. Dialogs
  // nest: the timer runs again only when the last of them has closed.
  virtual void PauseTimer();
  virtual void ResumeTimer();
  int32_t PauseDepth() const { return pauseDepth_; }

  // The display commands of the scenario machine. Each answers true when its effect is
  // already complete (the machine goes on at once) and false when it started a timed
  // presentation whose end resumes the machine.
  virtual bool mMesText();                  // lays out and shows the message
  virtual bool mMesHide();                  // hides the message windows
  virtual bool mClick(bool cursor);         // click wait
  // Shows the composed screen through a transition effect lasting time.
  virtual bool mDraw(int32_t effect, int32_t time, bool useQT);
  virtual void mScrEfx(int32_t kind);  // 0 shake, 1 flash
  // The kinds of wait and what their value means.
  struct WaitKind {
    static constexpr int32_t Time = 0;          // µs
    static constexpr int32_t Track = 2;         // an audio track
    static constexpr int32_t Scroll = 3;        // a layer's scroll
    static constexpr int32_t Animation = 4;     // a layer's animation
    static constexpr int32_t MachineTimer = 5;  // the scenario timer, ms
    static constexpr int32_t BeforeMovie = 6;   // the pause before a movie starts
    static constexpr int32_t AfterMovie = 7;    // the pause after it ends
  };
  virtual bool mWait(int32_t kind, int32_t value);
  // Removes the choice's buttons, clears both message windows and hides them.
  virtual void EraseUpperLayers();
  // The development window's jump: whatever the game waits at or shows (a choice, a click,
  // timed, audio or layer wait, a transition or screen effect, typing, a movie, the back log)
  // ends as its own end leaves it, but the machine does not go on from there: the jump runs it
  // from its anchor. The choice is gone with its highlight, the step timer's run is dropped,
  // the status is Idle and the page is cleared, so that the jumped-to text starts a fresh one.
  void LeaveForJump();
  // The ends of the fades to the empty screen: a load restores the game read into the save
  // engine and fades it in (Transition); the title return jumps to the title scenario and runs
  // it. A failure is fatal.
  void MenuLoadCompleted();
  void MenuTitleCompleted();
  // Lip sync off on every layer; the voice stopped too when the player's preference asks.
  virtual void VoiceStop();
  // Empties the audio tracks, clears the message windows and lays the movie player over the
  // whole window.
  virtual void VideoApplyWindow();
  // The back log: opens it (or, when open, steps one page back), steps a page (negative
  // back, else forward; past the current message it closes) and closes it, resuming the
  // scenario at the current message's save point.
  virtual void BackEntry();
  virtual void BackExit();
  virtual void BackMain(int32_t direction);
  // The back log opened by the scenario's own command, as the player's command opens it at a
  // click wait, on the latest page with text (VirtualMachine::ReadBackFrom); closing it goes
  // on at instruction `after`. False, and nothing opened, when there is no such page (nothing
  // to read back: the configuration, a file's lines before its first text) or the back log is
  // open already.
  bool BackEntryByCommand(int32_t after);
  // Choices: the window's own transition from one screen picture to another over time, whose
  // end moves the status the caller set on (a button choice opens); and showing the window
  // picture at once. Without a timer there is nothing to run or show.
  virtual void mDrawStart(int32_t effect, const platform::Picture& from,
                          const platform::Picture& to, int32_t time);

  SuperTimer TIME;                   // the step timer
  PresentStatus::Code& Status = TIME.mStatus;  // the step timer's presentation status

  // Audio and movie: the hidden players of the four audio tracks and the movie player
  // control "Video1".
  std::array<SuparMovPlayer, 4> MP1;
  VideoPlayer Video1;
  // The movie player's events: its opening with the window parks it out of sight; its stop
  // (the movie's end or a click) leaves the last picture on the screen, hides the player and
  // waits briefly before the scenario goes on.
  void Video1_Open();
  void Video1_Stop();
  // While a movie plays (Movie), each tick shows the picture due and, at the movie's end,
  // raises the player's stop.
  void VideoTick(double now);
  // A picture of the movie put on the screen picture, the menu buttons over it.
  void PutMoviePicture(const platform::Picture& picture, int32_t left, int32_t top);
  // A click during the movie: stops it as its end would.
  void VideoStop();
  // -- The player's commands and the saves. Until the presentation loop brings the step timer
  // and the window's drawing, these have nothing to run or paint. --
  // Ends the step timer's current run at once, raising its end event whatever its state.
  virtual void TimerStop() { TIME.Stop(); }
  // Brings the menu items' texts, check marks and enabling up to date, and the on-screen
  // menu buttons drawn with the same enabling.
  void EnableMenuItems() override;
  // The on-screen menu buttons drawn pressable exactly when their commands are available now,
  // and shown so in the window.
  void FollowMenuButtons();
  // Whether the status draws frames into the screen picture, over the menu buttons' faces:
  // the transitions (not the shake and the flash) and a playing movie.
  static bool DrawsFrames(int32_t status);

  // -- The menu bar, its commands and the right-click menu --
  platform::MenuBar* MenuBar = nullptr;  // the installed bar; none before one is installed
  // Makes the bar this window's: its enabling and its items' actions come here.
  void InstallMenuBar(platform::MenuBar& bar);
  // The installed bar's item of that name; none without a bar or such an item.
  platform::MenuBar::Item* MenuItem(std::string_view name);
  // The four texts that change: About, web site, message window, full screen.
  void SetMenuStr();
  // Runs the handler of the item of that name; its answer is the handled flag.
  bool MenuAction(const std::string& name);
  bool ViewNextSel_Action();
  bool ViewMesRect_Action();
  bool ViewAuto_Action();
  bool FileTitle_Action();
  bool FileSaveAs_Action();
  bool FileSave_Action();
  bool FileLoad_Action();
  bool ViewFullScreen_Action();
  bool FilePrefs_Action();
  bool ViewBackLog_Action();
  bool ViewNextRead_Action();
  bool HelpURL_Action();
  bool HelpCenter_Action();
  bool HelpDevWin_Action();
  bool HelpDevMan_Action();
  bool HelpDevCpl_Action();
  // The development and packaging windows, connected by the parts that build them.
  static inline std::function<void()> ShowDevWindow;
  static inline std::function<void()> ShowPackWindow;
  // The About window, shown modally by the application's About item.
  static void AppleAbout_Action();
  // The right click: offers the commands available now at the pointer and runs the chosen row.
  platform::PopupMenu CMM1;
  void UsrClickRight() override;
  void CMM1_Action(const std::string& text);
  // F12: the system report window, which leaves the game running.
  void ShowSystemReport();
  // The close query of the window and of the application's quit: true keeps both open. Asks
  // about saving when the player would lose progress; otherwise quits.
  bool CancelClose(bool appQuitting);
  // The window's close box goes through the same question.
  bool CancelClose() override { return CancelClose(false); }

 private:
  bool closeAsking_ = false;  // the quit question is open

 public:

  // Ends a click wait as the player's click does: the cursor is erased and the window idles.
  void EndClickWait();
  // The end of a shake or flash: the screen shown in place and in its colours, the window idle.
  void EndScreenEffect();
  // The choice's items gone, with the sheet of its lines, the highlight and the pointer's
  // hand, and the page they stood on cleared.
  void RemoveChoice();
  // The back log closed: the windows' pens back to their own, the window idle; where the
  // scenario goes on is the caller's.
  void CloseBackLog();
  // The back log opened at the machine's place: closing it goes on at `resume` (in `place`,
  // when known), the body's running values `pen`.
  void OpenBackLog(int32_t resume, std::optional<SavePlace> place, std::optional<TextPen> pen,
                   bool byCommand);
  void ShowPageAfterCommand();
  // The movie stopped as a click stops it and let go, the player hidden.
  void CloseVideo();

  // The title instruction may come before the window exists: the title is kept for it.
  static void SetGameTitle(const std::string& title);
  static inline std::string PendingTitle;

  // -- The scene fade: the window's own transition that takes a scene out for a load or the
  // title and brings the restored game in, and its length. --
  static constexpr int32_t kSceneFadeEffect = 702;
  static constexpr int32_t kSceneFadeTime = 8;

  // -- The window's own state. --
  int64_t WaitStatus = 0;     // the current wait's argument: µs, track, layer or ms
  double WaitLastSec = 0;     // App::Time when a timed wait began
  bool WaitIsAuto = false;    // the timed wait is auto mode's, in place of a click wait
  bool VoicePlayed = false;   // the voice ended during a wait for it since the page began
  // The first character of the page that the message window's appear transition does not
  // bring in with its new screen; its end draws from there to the typing's start.
  int64_t AppearUndrawn = 0;
  bool SeqQTable = false;     // the running transition is the platform's, not our own
  std::unique_ptr<VKEffectSequence> SeqVK;  // our own transition engine
  WipeSequence SeqQT;  // the standard wipe of the last draw that asked for one

  // -- Start and end (WinMainWindow.cpp). --
  // Makes the platform window and its controls (the framework's Layout and CreateControls).
  void Layout();
  void CreateControls();
  // The window's start: the transition engine for the screen size, then the timer going
  // with the status Idle. "" or the error text; after an error the timer stays inactive.
  std::string Init();
  // At quit: the audio players stopped and emptied, the movie let go, the timer off for good.
  void CloseAll();
  // The window closes: full screen left, the transition engine let go.
  void Close() override;
  // Called after the window has closed, to end the program.
  std::function<void()> OnClosed;

  // -- The presentation loop (WinMainLoop.cpp). --
  void t1Step(int32_t status, int32_t n);
  void t1End(int32_t status);
  void t1NuEv();
  void TIME_MainStep(int32_t status, int32_t n) { t1Step(status, n); }
  void TIME_MainEnd(int32_t status);
  void TIME_NuEv() { t1NuEv(); }
  // When a tick next has work (WinMainIdle.cpp): the run's next step that can change anything,
  // a fade step, a layer step; now when every tick counts; SuperTimer::kNever when only input
  // or another event can move the game on.
  double NextTickDue() const;
  double NextRunStepDue(double now) const;
  // The graphics of the window picture, in the message text's font.
  platform::TextPainter& ScreenGraphics();
  // Frame n of the running transition into the window picture (WinMainDraw.cpp).
  void DrawTransitionFrame(int32_t n);
  // The running transition's end picture whole into the window picture; the engine idle.
  void EndTransitionPicture();
  // The transition engine, made for the screen picture's size when it is not (WinMainDraw.cpp).
  VKEffectSequence& EngineForScreen();

  // -- Input (WinMainInput.cpp, WinMainClick.cpp). --
  // The click: moves the game on by the status.
  void UIClick();
  // Moves the highlight among the enabled selection buttons; -1 is one stop of the cycle.
  void UICursorToSel(int32_t step);
  // Auto mode has been switched off: where its wait stands for the page's click wait, the page
  // waits for the click from now on, as a click in the game leaves it. A scenario's own wait
  // keeps its length.
  void AutoSwitchedOff();
  void UsrClickLeft() override;
  void UsrCurKey(int32_t key) override;
  bool UsrMDrag(int32_t x, int32_t y) override;
  void Activated(bool active) override;
  bool UsrRawKey(int32_t code) override;
  void UsrSpcKey(int32_t code) override;
  bool UsrMOver(int32_t x, int32_t y) override;


  // -- The window's section of a save (WinMainSave.cpp): the title, the scenario's click-jump
  // switch and target, and the last panorama movie's pan and tilt; then, in a container of
  // their own, the screen's width and height, which a scenario may change in play. --
  // The whole section, its 16-bit total length first.
  std::string SaveEncode(std::string& section) const;
  // "" or "整合性のないセーブファイルです" for a section cut short, whose containers do not
  // unwrap or whose screen size no configuration could give; nothing changes then. A section
  // that is its length alone restores nothing. The screen takes the saved size (the
  // configuration's for a section without one) as the size instruction does, every layer and
  // message window cleared for the sections after it to restore; the same size changes
  // nothing. Otherwise "" or the error text of the screen that cannot be made.
  std::string SaveDecode(std::string_view section);
  // Whether SaveDecode would take the section.
  static bool SavedIsWhole(std::string_view section);

 private:
  void MoveOrHover(int32_t x, int32_t y, bool press);
  void RedrawSelection(ButtonState::Code state);
  // The highlighted choice, if any, drawn hovered after it plays its hover sound, as the
  // pointer does: the keys that move the highlight sound like the mouse.
  void HoverSelection();
  // The choice's highlighted button, or none.
  ObjSelButton* Selection() const;
  void DrawButtonToWindow(ObjSelButton& button, ButtonState::Code state);
  void DrawCursor(int32_t frame);
  void ResumeMachine();
  void EndTypingAtOnce();
  bool StartTimedWait(int64_t microSeconds, bool autoMode);
  // The character the last typing step revealed; drawText false when the layer step has
  // already drawn the whole page.
  void DrawMessageCharacter(bool drawText);
  // The layers' step and the redraw of what changed; true when the page was drawn with it.
  bool StepLayers();

  int32_t pauseDepth_ = 0;
  bool refreshesMenus_ = false;  // the menus' refresh pass is this window's
  std::unique_ptr<platform::TextPainter> graphics_;
};
