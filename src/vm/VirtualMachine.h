#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/VlkrIni.h"
#include "vm/ScenRead.h"
#include "vm/ScenarioDecoder.h"
#include "vm/ScenarioMgr.h"
#include "vm/Var.h"

class ObjSelButton;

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

  // Runs instructions until one yields or the run fails; shows a failure.
  void Main();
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
  // The defaults applied when the configuration part of the scenario ends.
  std::string mEndOfSetting();

  // The development mode compiles a scenario file into the main bank before a jump into it;
  // "" or the compile's error ("cErr" when the compile window has already reported it).
  std::function<std::string(std::string_view file)> CompileFile;

  // Milliseconds of App::Time in 32 bits; differences of two readings wrap correctly.
  static int32_t TimerNow();

 private:
  using Handler = bool (VirtualMachine::*)(uint16_t op);
  static const std::array<Handler, 256> kGroups;

  bool Undefined(uint16_t op);
  bool mCoreSystem(uint16_t op);    // 0x10
  bool mCoreMenu(uint16_t op);      // 0x11: the menu settings
  bool mCoreHalt(uint16_t op);      // 0x1F
  bool mCoreWindow(uint16_t op);    // 0x2F
  bool mCoreJump(uint16_t op);      // 0x30
  bool mCoreSetVar(uint16_t op);    // 0x40
  bool mCoreIf(uint16_t op);        // 0x41
  bool mCoreRandom(uint16_t op);    // 0x48
  bool mCoreTimer(uint16_t op);     // 0x49
  bool mCorePlayer(uint16_t op);    // 0x4C
  bool mCoreGame(uint16_t op);      // 0xC0

  bool Fail(std::string error);
  bool EndOfSetting();
  bool Assign(std::string error, bool global);
  void PassAnchor(std::string key);
  void SkipCondition();
  void MarkRead();
  void AfterYield();
  void ResetSkipAtTitle(std::string_view file);
  std::string CompileForJump(std::string_view file);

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
  // Sets the style field of a style sub-opcode (0xC0-0xDF) from the operand; the running
  // size and colour of the text follow the style's. False, decoding nothing, for a sub-opcode
  // that names no field.
  bool mCoreCSS(uint16_t op, CSStext& style, TextSequence* seq = nullptr);
};
