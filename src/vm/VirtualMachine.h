#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "files/SaveForm.h"
#include "files/VlkrIni.h"
#include "vm/ScenBack.h"
#include "vm/ScenRead.h"
#include "vm/ScenarioDecoder.h"
#include "vm/ScenarioMgr.h"
#include "vm/Var.h"

class CSStext;
class ObjTxtLayer;
class TextSequence;
class ObjSelButton;
class ObjLayer;
class ScreenMgr;

// The scenario interpreter: it runs the main bank one instruction at a time on the GUI
// thread until an instruction yields to the main window (a display command), halts, quits or
// fails. Every failure is fatal: its text goes to yErr and the run shows it and ends.
class VirtualMachine {
 public:
  VirtualMachine();

  Var cV;            // local variables, saved with a game
  int32_t ySec = 0;  // the scenario timer's mark, in milliseconds of App::Time
  ScenRead Read;     // already-read flags
  Var gV;            // global variables, kept in Vlkr.ini
  int32_t xA = 0;    // registers that multi-argument instructions read
  int32_t xB = 0;
  std::string xS;
  ScenarioDecoder Dec;
  int32_t tLine = 0;  // the next instruction of the main bank
  ScenarioMgr SNA;
  VlkrIni Ini;
  std::string yErr;  // the run's fatal error; never cleared
  // The source line of the instruction whose run failed with yErr; 0 when it is not known (a
  // packaged game, a failure outside any instruction, no failure).
  int32_t yErrLine = 0;
  // The end-of-setting instruction has jumped to the start scenario: the configuration part
  // is over, and start-up may read Vlkr.ini and start the game proper.
  bool SettingEnded = false;

  // Runs instructions until one yields or the run fails; shows a failure. A run that goes on
  // for longer than SliceMicros hands the thread back to the event loop between two
  // instructions and goes on from there (Paused meanwhile), so that input, the window's close
  // box and quit signals are heard whatever the scenario runs; while a dialog holds the game
  // the run waits there with it. This is no yield: the jump counts go on.
  void Main();
  static inline double SliceMicros = 20000;  // tests shorten it
  // How many instructions that only compute run between two looks at the clock: a look costs
  // more than such an instruction. After any other instruction the clock is read at once.
  static constexpr int32_t kInstructionsBetweenLooks = 32;
  // The run handed the thread to the event loop and goes on from there, unless something
  // resumes it before (a menu command, a jump of the development window).
  bool Paused() const { return paused_; }
  // A run handed to the event loop waits there while the main window's step timer is switched
  // off (a dialog in front, the development window active), as the rest of the game does; the
  // window tells the machine when the timer runs again.
  void TimerSwitchedOn();
  // Executes the instruction at tLine; true when the machine may go on at once.
  bool mCore();
  // Moves to the next instruction; always true.
  bool mNext() {
    ++tLine;
    return true;
  }
  // Moves tLine to a jump target: "file@anchor", "@anchor" in the current file, or "file"
  // for its first instruction. "" or the error text.
  std::string Jump(std::string_view target);
  // A jump asked for outside the scenario, by `asker` (the development window): as Jump, but
  // the jump's source, which a file error names, is the asker and not the instruction at which
  // the game stands.
  std::string JumpAskedBy(std::string_view asker, std::string_view target);
  // Places the machine in the running bank, compiled from the file of `target` ("file" or
  // "file@anchor"), at the target's anchor, or at its first instruction when it names none.
  std::string SeekAnchor(std::string_view target);
  // The anchor-table key of a jump target that names its file: "file" gives "file@" (its first
  // instruction), "file@anchor" itself; without the "/" that lead it.
  static std::string AnchorKey(std::string_view target);
  // Enters scenario file `file`, already compiled into `bank` (as MeasureFile leaves it), at
  // its first instruction, as a jump to the file does after compiling it. `bank` becomes the
  // running bank and is left empty.
  void EnterCompiled(std::string_view file, ScenBank& bank);
  // Where the jump being made was asked for, as the author finds it: the running file and
  // the line of the statement ("start.txt [5行目]"), the file alone when the bank knows no
  // lines. The end of the settings goes to the start scenario that its own statement named;
  // a jump asked for outside the scenario comes from its asker.
  std::string JumpPlace();
  // Where the run failed, as the error window tells the author: the key of the last anchor
  // passed and, when known, the line of the failing instruction ("start.txt@top [12行目]").
  std::string ErrorPlace() const;
  // Shows an error of what the last instruction run started and another part finished (the
  // jump to the title after its fade, the game's own screen opened): at that instruction's
  // place, as an error of the instruction itself is shown.
  void ShowError(const std::string& error);
  // The defaults applied when the configuration part of the scenario ends.
  std::string mEndOfSetting();

  // The development mode compiles a scenario file into the main bank before a jump into it,
  // the running code set aside meanwhile (JumpCompiled); "" or the compile's error ("cErr"
  // when the compile window has already reported it).
  std::function<std::string(std::string_view file)> CompileFile;
  // The development mode compiles a scenario file into `bank` without touching the running
  // one and without a window, so that a save of that file can be placed before the load
  // leaves the scene; "" or the reason it could not be compiled.
  std::function<std::string(std::string_view file, ScenBank& bank)> MeasureFile;

  // Milliseconds of App::Time in 32 bits; differences of two readings wrap correctly.
  static int32_t TimerNow();
  // Milliseconds since the timer mark ySec, as "&timer" reads them: the 32-bit wrapping
  // difference, since the mark holds only the low 32 bits of the clock's milliseconds.
  int32_t TimerElapsed() const;

  // Save state and profile (VirtualMachineState.cpp, VirtualMachineProfile.cpp).
  // The machine's section of a saved game: the resume point, the scenario's settings outside
  // the screen objects, then the text, default style, player-name and screen blocks. "" or
  // the error text of a section too long for its 16-bit length (then `section` is empty).
  std::string SaveEncode(std::string& section) const;
  // Restores a section as stored, its 16-bit length included, and moves tLine to its resume
  // point. "" or "整合性のないセーブファイルです": a section whose lengths overrun it or whose
  // state container fails leaves everything as it was; a failing record block leaves what
  // came before it restored. The player's preferences that the section's records hold (text
  // speed, font and boldness, the auto and skip settings, the transition length, the back
  // log's darkening, the blinks, the voice stop, the tab shown last) stay as they are: they
  // are the player's, kept in Vlkr.ini, and a save holds their bytes only for the records'
  // sake.
  std::string SaveDecode(std::string_view section);
  // Whether the section's lengths and every container in it are whole, without changing
  // anything: the load asks it before it leaves the scene.
  static bool SavedIsWhole(std::string_view section);
  // The resume point of a saved section, how it counts and its digest, without changing
  // anything; false when its state container cannot be read.
  static bool SavedResume(std::string_view section, SavedPoint& point);
  // The machine described for the author, one line each: timer, random range, position,
  // bytecode size and click-jump target.
  std::string Profile() const;
  // -- Menus and saves --
  // Development run: compiles the file of a custom load or save screen's anchor into `bank`
  // (3 the load screen, 4 the save screen) through the running bank, then puts the running
  // bank, its anchors and tLine back. "" or the jump's error.
  std::string mSetMenu(int32_t bank, std::string_view anchor);

 private:
  // SaveDecode's restore of everything the section holds, the player's preferences included.
  std::string DecodeState(std::string_view section);

  using Handler = bool (VirtualMachine::*)(uint16_t op);
  static const std::array<Handler, 256> kGroups;

  bool Undefined(uint16_t op);
  bool mCoreSystem(uint16_t op);    // 0x10
  bool mCoreMenu(uint16_t op);      // 0x11
  bool mCoreHalt(uint16_t op);      // 0x1F
  bool mCoreWindow(uint16_t op);    // 0x2F
  bool mCoreJump(uint16_t op);      // 0x30
  bool mCoreSetVar(uint16_t op);    // 0x40
  bool mCoreIf(uint16_t op);        // 0x41
  bool mCoreRandom(uint16_t op);    // 0x48
  bool mCoreTimer(uint16_t op);     // 0x49
  bool mCorePlayer(uint16_t op);    // 0x4C
  bool mCoreGame(uint16_t op);      // 0xC0
  // Click waits, waits, text input, audio tracks and movies.
  bool mCoreClick(uint16_t op);      // 0x20: click wait and click jump
  bool mCoreWait(uint16_t op);       // 0x21
  bool mCoreInput(uint16_t op);      // 0x28
  bool mCoreAudio(uint16_t op);      // 0x70: play and stop
  bool mCoreAudioFile(uint16_t op);  // 0x71: load, clear and volume
  bool mCoreAudioSet(uint16_t op);   // 0x77: looping and fade lengths
  bool mCoreMovie(uint16_t op);      // 0x78
  // Ends a display instruction: moves past it and passes the main window's answer on. `own`:
  // the pause is the program's own (OwnPause), no wait of the scenario's.
  bool Display(bool answer, bool own = false);
  // True when the time wait at tLine is the moment the program gives the window before the
  // next line's dialog, screen or title, not a wait the scenario wrote.
  bool PausesForNextLine() const;
  // Passes `goOn` on; when it is false the yield is a pause of the program's own (that moment,
  // the fade to the title or out of a load), which shows the player nothing the scenario
  // wrote: the endless-loop counts go on through it.
  bool OwnPause(bool goOn);

  // Layers, drawing, screen effects, layer ranges and lip sync.
  bool mCoreLayer(uint16_t op);         // 0x80: the current layer and its properties
  bool mCoreLayerText(uint16_t op);     // 0x81: its text and text style
  bool mCoreLayerPicture(uint16_t op);  // 0x82: its pictures
  bool mCoreLayerMotion(uint16_t op);   // 0x83: its animation and scroll
  bool mCoreDraw(uint16_t op);          // 0x90: draw with a transition, hide the messages
  bool mCoreScreenEffect(uint16_t op);  // 0x91: shake and flash
  bool mCoreLayers(uint16_t op);        // 0x98: ranges of layers
  bool mCoreOffscreen(uint16_t op);     // 0x9F: recompose without showing
  bool mCoreLipSync(uint16_t op);       // 0x74
  bool DrawScreen(bool useQT);
  bool LayerLoad(ObjLayer& layer, int32_t mode);
  void LayerNewBox(const ScreenMgr& screen, ObjLayer& layer);
  void LayerPosition(ObjLayer& layer, bool vertical);

  bool Fail(std::string error);
  bool EndOfSetting();
  // The scenario's quit: through the window's close query, which may keep the game open.
  bool Quit();
  bool Assign(std::string error, bool global);
  // A global assignment of the variable xB of the kind `sigil` tells ('%' or '$').
  bool AssignGlobal(std::string error, char sigil);
  void PassAnchor(std::string key);
  // Moves on from the current instruction, executing nothing, to the next one whose opcode is
  // `stop` or `orStop`; to the bank's end when there is none.
  void SkipTo(uint16_t stop, uint16_t orStop);
  void MarkRead();
  void AfterYield();
  // The player answered a window the scenario opened (a file dialog, the preferences): the
  // scenario waited for the player there, as at a click.
  void PlayerAnswered() { SNA.InfJmpClear(); }
  void ResetSkipAtTitle(std::string_view file);
  // A development jump into `file`: compiled from disk, entered at the target's anchor only
  // when the compile succeeds and holds it; otherwise the running code stays as it was.
  std::string JumpCompiled(std::string_view target, std::string_view file);
  // tLine := the line of the running bank's anchor `key`; 0 for "".
  std::string GoToKey(std::string_view target, std::string_view key);

  // ---- message windows, text styles, the click-wait cursor and the back log ----
 public:
  ScenBack Back;  // where the back log was opened

  // Sets the style field of a style sub-opcode (0xC0 to 0xDF of the groups 0xA1, 0xA2, 0x81,
  // 0x39 and 0xA7) from the current instruction's operand; the size and colour also become
  // the running ones of the laid-out text when there is one. False, with nothing decoded, for
  // a sub-opcode that sets no field: the caller treats the instruction as undefined.
  bool mCoreCSS(uint8_t sub, CSStext& style, TextSequence* seq);
  // Moves tLine back onto the instruction that opens the page before it. "" or
  // PrText::BackLogError, tLine then unchanged.
  std::string ExeBack();
  // Whether a step back from tLine finds a page (ExeBack would move).
  bool PageBehind();
  // Where the back log that the scenario's command opens at tLine reads back from: tLine when
  // its page holds text so far, else the end of the latest page before it that does, across
  // pages with none (the page a wait has just cleared); -1 when no page there holds text.
  int32_t ReadBackFrom();
  // The instruction below `start` that opens its page, as a step back from `start` finds it:
  // a clear page, a jump, an anchor or a choice; -1 when none is found down to the bank's first
  // instruction; kNoOpener when a jump, an anchor or a choice stands right below `start`.
  int32_t PageOpener(int32_t start);
  static constexpr int32_t kNoOpener = -2;
  // Decodes the page starting at tLine into both message windows in the back-log colours and
  // leaves tLine where the page ended.
  void GetMesText();
  // Paging forward closes the back log once tLine passes this instruction: the resume point
  // when it lies on the page on screen's stretch of the running bank, else the instruction
  // at which the back log opened (a page that began in another file, or later in this one,
  // began off the stretch the walk pages through).
  int32_t BackForwardEnd();
  // Closing: tLine := the resume point, in the file that holds it. A development run enters
  // that file again, compiled from disk, when the running bank is another; a point that no
  // file holds any more (gone, or changed up to it) leaves the page on screen as the running
  // bank holds it, from its opening marker. A back log that the scenario's command opened goes
  // on after the command. Never fails.
  void BackResume();

 private:
  // The back log's resume point in the running bank; -1 when the running bank holds it not.
  int32_t BackResumeHere();
  // A development run enters the file of the back log's resume point; its instruction there,
  // or -1 with nothing changed when the file cannot be compiled or no longer holds the point.
  int32_t EnterBackFile();
  bool mCoreMesBody(uint16_t op);   // 0xA1: the body window
  bool mCoreMesName(uint16_t op);   // 0xA2: the name window
  bool mCoreMesText(uint16_t op);   // 0xA6: the message settings
  bool mCoreCSSDefault(uint16_t op);  // 0xA7: the default text style
  bool mCoreCursor(uint16_t op);    // 0xAF: the click-wait cursor
  bool MesBodyFrame(uint16_t op, ObjTxtLayer& body);
  bool MesBodyIcon(uint16_t op, ObjTxtLayer& body);
  bool MesBodyPage(uint16_t op);
  // Applies the style sub-opcode of `op` (mCoreCSS) and moves on; undefined for any other.
  bool StyleOp(uint16_t op, CSStext& style, TextSequence* seq);
  bool MesRebuild(ObjTxtLayer& window);
  void AddBodyText();
  void AddNameText();
  void SavePoint();
  bool ShowMessage();
  // Choices and their buttons, the look of selection lines, and the text-style settings
  // that button labels share with the other text owners.
  bool mCoreSelect(uint16_t op);   // 0x38: building and opening a choice, its cases
  bool mCoreButton(uint16_t op);   // 0x39: the newest item's attributes
  bool mCoreSelLook(uint16_t op);  // 0x3A: the look of selection lines
  bool StartChoice(bool buttons);
  bool NewButton();
  bool BuildButton();
  bool NewSelLine();
  bool ChoiceCase();
  void PlaceButton(ObjSelButton& item, bool horizontal);
  void ButtonLabel(ObjSelButton& item);
  // -- Menus and saves --
  bool mCoreSave(uint16_t op);  // 0x18
  bool MenuRun(bool load);
  bool MenuBackLog();
  bool MenuTitle();
  bool MenuScreen(std::string& anchor, int32_t bank);
  bool MenuButton();
  bool MenuButtonSetting(uint16_t op);
  void SaveToSlot();
  bool LoadFromSlot();
  // Main is running: a resume asked for meanwhile (a menu command that ends the main window's
  // timer run, whose end resumes the machine) finds the run already under way.
  bool running_ = false;
  // A resume was asked for during the instruction being run.
  bool resumeAsked_ = false;
  // Hands the thread to the event loop, the run to go on afterwards; false when there is no
  // event loop to hand it to.
  bool PauseForEvents();
  // The run handed to the event loop goes on, unless the step timer is switched off: then it
  // is held until TimerSwitchedOn.
  void GoOnUnlessHeld();
  bool paused_ = false;
  bool held_ = false;
  // Alive as long as the machine: a resume left with the event loop finds out whether it is.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // The instruction that named the start scenario, and the one that asks for the jump being
  // made when it is not the instruction at tLine (-1 for none).
  int32_t startStatement_ = -1;
  int32_t jumpAsker_ = -1;
  // The configuration part asked for the title: the game begins there, not at the start.
  bool titleFirst_ = false;
  // Who asked for the jump being made from outside the scenario; "" for the scenario itself.
  std::string asker_;
  // The instruction mCore is running, and the source line it had when a jump of it first
  // compiled a file into the main bank (kNotEntered before): its error names that line.
  static constexpr int32_t kNotEntered = -1;
  void NoteLineBeforeReplacingBank();
  int32_t runningAt_ = 0;
  uint16_t ranOp_ = 0;  // the opcode of that instruction
  bool ownPause_ = false;  // that instruction yields for a pause of the program's own
  int32_t enteredFromLine_ = kNotEntered;
  // While a jump's compile runs: the code the jump leaves, set aside from the main bank.
  const ScenBank* jumpFrom_ = nullptr;
  // A name was added since the last body text: the next body text goes on in its values.
  bool nameToHandOn_ = false;
};
