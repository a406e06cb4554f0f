#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FolderItem.h"
#include "player/PresentStatus.h"

class SaveLocal;
namespace platform {
class PopupMenu;
}

// The player's command model: the scenario's switches for the menu commands, the auto and
// skip modes, the player's auto and skip preferences, and the commands themselves, which the
// menus, the on-screen menu buttons and the scenario run alike.
class PrMenuItem {
 public:
  // The player command codes.
  enum Command : int32_t {
    kCmdLoad = 256,
    kCmdSave = 257,      // over the current save file
    kCmdSaveAs = 258,
    kCmdTitle = 259,
    kCmdPrefs = 511,
    kCmdMesRect = 512,   // hide or show the message window
    kCmdBackLog = 528,
    kCmdAuto = 529,
    kCmdNextSel = 530,   // skip to the next choice
    kCmdNextRead = 531,  // skip read text
    kCmdFullScreen = 544,
  };

  bool TitleEnabled = false;  // the scenario offers the back-to-title command
  bool LoadEnabled = false;   // ... the load command
  bool SaveEnabled = false;   // ... the save and save-as commands
  bool BackDisabled = false;  // the back log is switched off
  bool kAuto = false;         // auto mode is on
  bool kNextRead = false;     // skipping already-read text is on
  bool kNextSel = false;      // skipping to the next choice is on
  // Skipping read text may be switched on; off while a load, save-as or preferences command
  // is under way.
  bool SkpAccept = true;
  bool SkpAutoAsLen = false;  // the auto wait grows with the text's length
  int32_t SkpAutoWait = 20;   // the auto mode's speed
  bool SkpResetAuto = false;  // a choice ends auto mode
  bool SkpResetNext = true;   // a choice ends skipping
  bool SkpReadWait = false;   // read text is shown without waiting

  bool kBack = false;          // the back log is open; the back-log item's check mark

  // Auto mode and both skip modes off.
  void ResetAllSkip();
  // A player's click: turns off the first mode that is on, auto before skipping to the next
  // choice before skipping read text, then refreshes the menus.
  void StopAutoSkip();

  // -- Texts of the two items that change --
  // The full-screen item for a window that is (true) or is not in full screen.
  static std::string TxtFullScr(bool full);
  // The message-window item: hiding while message window 0 is shown, else showing.
  std::string TxtMesRect() const;
  // Fills the right-click menu with the commands available now, in six groups parted by
  // separators, the modes' rows with the check marks of their menu bar items; true when it
  // holds at least one row.
  bool OpenCMM(platform::PopupMenu& menu) const;
  // At a choice: ends skipping and auto mode as far as the player's preferences ask.
  void ResetSkip();

  // -- The commands --
  // Runs a player command, whether or not it is enabled now; at a choice a mode is switched
  // off but never on. Only the load, save and save-as commands answer: whether a file was
  // chosen and read, or written (save as: also when its dialog was cancelled). When the load
  // or save-as command has opened the game's own screen for it, the machine is resumed to run
  // that screen.
  bool DoMenu(int32_t code);
  // The load flow: the system's open dialog, or the game's own load screen. True when a file
  // was read and the load transition has started; false otherwise, the screen opened included.
  bool DoMenuLoad();
  // The save-as flow: the system's save dialog, or the game's own save screen. True when the
  // file was written or the dialog cancelled; false after a caution or when the screen opened.
  bool DoMenuSave();
  // Whether the last load or save-as flow opened the game's own screen rather than a dialog.
  bool EnteredScreen() const { return enteredScreen_; }
  // Saves the play that the game's own load or save screen holds aside, not the screen: over
  // the current save file, or through the system's save dialog, since the game's own save
  // screen may be the very one running. True when the file was written.
  bool SaveHeldPlay();
  // Whether a command is available now, for the menus and the on-screen menu buttons.
  bool IsEnabled(int32_t code) const;
  // Leaves the game's own load or save screen without loading: restores the game as it was
  // when the screen opened, redraws it and restarts the tracks whose sound has changed. "" or
  // the restore's error text.
  std::string mFileCancelled();
  // Reads the save file for loading and starts the load transition; false after the read's
  // caution.
  bool mLoadEntry(const platform::FolderItem& file);
  // Leaves the running scene through the fade to an empty screen: LeaveForLoad for a load,
  // LeaveForTitle for the title (which also ends auto and skip modes).
  void mTitlEntry(PresentStatus::Code status);

  // While the configuration part runs the game is still being set up: a save taken then would
  // hold it half set up, and a load would leave the configuration's later lines unrun. Every
  // save and load is refused then, true after a caution that says so; the play goes on.
  static bool RefusedInSetting(bool load);
  static constexpr std::string_view kSaveInSetting = "setting.txtの実行中はセーブできません";
  static constexpr std::string_view kLoadInSetting = "setting.txtの実行中はロードできません";

  // Shows the preferences modally in place of the dialog, when set (tests record it here).
  std::function<void()> OpenPrefs;

 private:
  // Builds the save body of the game as it stands; false after a caution with the reason.
  static bool CaptureState(SaveLocal& save);
  bool RunFileFlow(bool load);
  // DoMenu's command itself, at the presentation status it was given in.
  bool Act(int32_t code, int32_t status);
  bool SaveOver();
  bool OpenCustomScreen(const std::string& target, int32_t bank);
  void SwitchMode(bool& mode);
  void ToggleMessageWindow();

  bool enteredScreen_ = false;  // the last load or save-as flow opened the game's own screen
};
