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

class CSStext;
class ObjLayer;
class TextSequence;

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
  void LayerPosition(ObjLayer& layer, bool vertical);
  // The single place where the layer's style instructions meet the shared style routine.
  bool LayerCSS(uint16_t op, ObjLayer& layer);
  // A text-style instruction (sub bytes 0xC0 to 0xDF) on the style and the running values of
  // its laid-out text (none for the default style); false for a sub that names no field,
  // with nothing decoded.
  bool mCoreCSS(uint16_t op, CSStext& style, TextSequence* seq = nullptr);

  bool Fail(std::string error);
  bool EndOfSetting();
  bool Assign(std::string error, bool global);
  void PassAnchor(std::string key);
  void SkipCondition();
  void MarkRead();
  void AfterYield();
  void ResetSkipAtTitle(std::string_view file);
  std::string CompileForJump(std::string_view file);
};
