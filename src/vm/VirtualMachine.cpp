#include "vm/VirtualMachine.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/App.h"
#include "app/Globals.h"
#include "app/IntlError.h"
#include "app/IntlErrorFile.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "lib/StringLib.h"
#include "platform/Application.h"
#include "player/WinMain.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "vm/BankAside.h"
#include "vm/Opcodes.h"
#include "vm/ScenarioArith.h"

using namespace Opcodes;

namespace {

// "/x.txt" and "//x.txt" name x.txt, as the data folder's own paths do: every leading "/" goes,
// so that the development form compiles, and the title check compares, the file that the
// packaged form's anchor keys name.
std::string_view WithoutLeadingSlashes(std::string_view key) {
  return key.substr(std::min(key.find_first_not_of('/'), key.size()));
}

// The screen's defaults once the configuration is over: every layer takes the default text
// style as set by then, a body window the configuration gave no frame gets a half-transparent
// black one over the whole screen, and a cursor it gave no picture the built-in one at the
// body font size.
std::string ScreenDefaults(ScreenMgr& screen) {
  for (ObjLayer& layer : screen.Lay) layer.CSS = TextRenderingLib::CSSNewCopyFrom(screen.CSS);
  ObjTxtLayer& body = screen.LT[0];
  if (body.IsNil()) {
    body.EzBGFile = "f:" + StringLib::StrInt(Globals::MGW.Width()) + "," +
                    StringLib::StrInt(Globals::MGW.Height());
    body.EzBGColor = PictureLib::GrayCol(0);
    body.EzBGTrans = PictureLib::GrayCol(128);
    const std::string error = body.mNew();
    if (!error.empty()) return error;
  }
  if (screen.Cur.IsNil()) return screen.Cur.Construct(body.CSS.fSize);
  return "";
}

// Instructions that only compute: registers, local variables, conditions and choice cases,
// anchors, jumps, the random range and the timer mark. They make up most of a long run that
// never waits and each takes far less than a look at the clock. A jump that compiles a file in
// the development form is no quicker, but its compile window runs the event loop itself.
// One bit per opcode, so that the test costs one load however many there are.
constexpr std::array<uint64_t, 1024> kOnlyComputes = [] {
  std::array<uint64_t, 1024> bits{};
  for (const uint16_t op : {kNop, kLoadA, kLoadB, kEvalA, kEvalB, kEvalS, kJump, kAnchor,
                            kChoiceCase, kSetInt, kSetStr, kIfInt, kEndIf, kIfStr, kRandomRange,
                            kTimerReset}) {
    bits[op >> 6] |= uint64_t{1} << (op & 63);
  }
  return bits;
}();

bool OnlyComputes(uint16_t op) { return (kOnlyComputes[op >> 6] >> (op & 63)) & 1; }

}  // namespace

const std::array<VirtualMachine::Handler, 256> VirtualMachine::kGroups = [] {
  std::array<Handler, 256> table{};
  table.fill(&VirtualMachine::Undefined);
  // One handler per group byte, in group order; each switches on the full opcode.
  table[0x10] = &VirtualMachine::mCoreSystem;
  table[0x11] = &VirtualMachine::mCoreMenu;
  table[0x18] = &VirtualMachine::mCoreSave;
  table[0x1F] = &VirtualMachine::mCoreHalt;
  table[0x20] = &VirtualMachine::mCoreClick;
  table[0x21] = &VirtualMachine::mCoreWait;
  table[0x28] = &VirtualMachine::mCoreInput;
  table[0x2F] = &VirtualMachine::mCoreWindow;
  table[0x30] = &VirtualMachine::mCoreJump;
  table[0x38] = &VirtualMachine::mCoreSelect;
  table[0x39] = &VirtualMachine::mCoreButton;
  table[0x3A] = &VirtualMachine::mCoreSelLook;
  table[0x40] = &VirtualMachine::mCoreSetVar;
  table[0x41] = &VirtualMachine::mCoreIf;
  table[0x48] = &VirtualMachine::mCoreRandom;
  table[0x49] = &VirtualMachine::mCoreTimer;
  table[0x4C] = &VirtualMachine::mCorePlayer;
  table[0x70] = &VirtualMachine::mCoreAudio;
  table[0x71] = &VirtualMachine::mCoreAudioFile;
  table[0x74] = &VirtualMachine::mCoreLipSync;
  table[0x77] = &VirtualMachine::mCoreAudioSet;
  table[0x78] = &VirtualMachine::mCoreMovie;
  table[0x80] = &VirtualMachine::mCoreLayer;
  table[0x81] = &VirtualMachine::mCoreLayerText;
  table[0x82] = &VirtualMachine::mCoreLayerPicture;
  table[0x83] = &VirtualMachine::mCoreLayerMotion;
  table[0x90] = &VirtualMachine::mCoreDraw;
  table[0x91] = &VirtualMachine::mCoreScreenEffect;
  table[0x98] = &VirtualMachine::mCoreLayers;
  table[0x9F] = &VirtualMachine::mCoreOffscreen;
  table[0xA1] = &VirtualMachine::mCoreMesBody;
  table[0xA2] = &VirtualMachine::mCoreMesName;
  table[0xA6] = &VirtualMachine::mCoreMesText;
  table[0xA7] = &VirtualMachine::mCoreCSSDefault;
  table[0xAF] = &VirtualMachine::mCoreCursor;
  table[0xC0] = &VirtualMachine::mCoreGame;
  return table;
}();

VirtualMachine::VirtualMachine() : ySec(TimerNow()), Dec(*this) {}

int32_t VirtualMachine::TimerNow() { return int32_t(uint32_t(uint64_t(App::Time() / 1000))); }

int32_t VirtualMachine::TimerElapsed() const { return ScenarioArith::Sub(TimerNow(), ySec); }

void VirtualMachine::Main() {
  // Asked again from inside its own run (a handler the machine called ended the timer run
  // whose end resumes it): the request is kept for the running loop, never run recursively.
  if (running_) {
    resumeAsked_ = true;
    return;
  }
  running_ = true;
  paused_ = false;
  held_ = false;
  const double began = App::Time();
  int32_t untilLook = kInstructionsBetweenLooks;
  while (!App::Qing) {
    const ScenBank& main = SNA.sMain();
    if (!main.Dat || !main.Idx) {
      yErr = "シナリオ解析失敗(VM:Main)";
      break;
    }
    if (tLine < 0 || tLine >= main.Count()) {
      yErr = "テキストファイルの終端に達しました(VM:Main)";
      break;
    }
    resumeAsked_ = false;
    const bool goOn = mCore();
    if (App::Qing || !yErr.empty()) break;
    // A yield whose state already ended inside the instruction asked for this resume: it runs
    // here. A request from an earlier instruction was met by the loop going on.
    if (!goOn && !resumeAsked_) break;
    // Any other instruction may take long (a picture, a sound, a file, a window): the clock is
    // read after each, so that a run of such lines hands the thread back after every one.
    if (--untilLook == 0 || !OnlyComputes(ranOp_)) {
      untilLook = kInstructionsBetweenLooks;
      if (App::Time() - began > SliceMicros && PauseForEvents()) break;
    }
  }
  resumeAsked_ = false;
  running_ = false;
  if (paused_) return;
  if (Globals::DSK) Globals::DSK->DelTmp();
  if (!yErr.empty()) {
    App::DlgError(yErr);
  } else if (Globals::WND && Globals::WND->Status > PresentStatus::Idle) {
    // The machine stops at a wait whose status it has just set, wherever it was resumed
    // from: the menu buttons drawn while it ran show now what the wait makes available. A
    // stop without one (a run of no steps) goes on at the next tick, the faces as they were.
    Globals::WND->FollowMenuButtons();
  }
}

bool VirtualMachine::PauseForEvents() {
  const std::weak_ptr<bool> alive = alive_;
  paused_ = platform::Application::Later([this, alive] {
    // Anything that resumed the machine meanwhile has taken the run over.
    if (alive.lock() && paused_) GoOnUnlessHeld();
  });
  return paused_;
}

void VirtualMachine::GoOnUnlessHeld() {
  // A dialog in front has switched the step timer off: the run stands still with the rest of
  // the game, the dialog's own event loop going on meanwhile, until the timer runs again.
  if (!App::Qing && Globals::WND && !Globals::WND->TIME.Framework.Enabled()) {
    held_ = true;
    return;
  }
  Main();
}

void VirtualMachine::TimerSwitchedOn() {
  if (!held_) return;
  held_ = false;
  // From the event loop, as the run was left: the window that switched the timer on is
  // still in the middle of its own work.
  if (paused_) PauseForEvents();
}

bool VirtualMachine::mCore() {
  if (App::Qing) return false;
  uint8_t group = 0, sub = 0;
  SNA.GetCmd(SNA.sMain(), tLine, group, sub);
  ranOp_ = uint16_t(group << 8 | sub);
  if (FileMgr::Packaged()) MarkRead();
  // The line is looked up only when the instruction fails: in the bank as it stands, unless a
  // jump of the instruction has put another file's bank in its place.
  runningAt_ = tLine;
  enteredFromLine_ = kNotEntered;
  ownPause_ = false;
  const bool go = (this->*kGroups[group])(ranOp_);
  if (App::Qing || !yErr.empty()) {
    if (!yErr.empty() && yErrLine == 0) {
      yErrLine = enteredFromLine_ == kNotEntered ? SNA.sMain().LineOf(runningAt_)
                                                 : enteredFromLine_;
    }
    return false;
  }
  if (!go) AfterYield();
  return go;
}

void VirtualMachine::MarkRead() {
  Read.Change(tLine);
  // Skipping read text stops at the first text the player has not read.
  if (!Read.IsRead && Globals::RAM) Globals::RAM->MENU->kNextRead = false;
}

void VirtualMachine::AfterYield() {
  if (!ownPause_) SNA.InfJmpClear();
  const bool started = Globals::WND && Globals::WND->zSeenStared;
  if (FileMgr::Packaged() && started) Ini.SaveRead(!Read.IsRead);
}

bool VirtualMachine::OwnPause(bool goOn) {
  ownPause_ = !goOn;
  return goOn;
}

bool VirtualMachine::Fail(std::string error) {
  yErr = std::move(error);
  return false;
}

bool VirtualMachine::Undefined(uint16_t op) {
  return Fail(IntlError::ErrVmUndifinedCmd(SNA.sMain().GetDatPtr(tLine), op));
}

std::string VirtualMachine::Jump(std::string_view target) {
  if (SNA.InfJmp(target)) return IntlError::ErrVmInfiniteJmp(target);
  const size_t at = target.find('@');
  // Both forms open and enter the same file, however many "/" lead its name.
  const std::string_view file = WithoutLeadingSlashes(target.substr(0, at));
  ResetSkipAtTitle(file);
  const bool local = at == 0;
  if (!local && !FileMgr::Packaged()) return JumpCompiled(target, file);
  const std::string key =
      local ? SNA.CurPtr.File() + "@" + std::string(target.substr(1)) : AnchorKey(target);
  return GoToKey(target, WithoutLeadingSlashes(key));
}

std::string VirtualMachine::AnchorKey(std::string_view target) {
  const std::string key(WithoutLeadingSlashes(target));
  return key.find('@') == std::string::npos ? key + "@" : key;
}

std::string VirtualMachine::SeekAnchor(std::string_view target) {
  const size_t at = target.find('@');
  return GoToKey(target, at == std::string_view::npos ? "" : WithoutLeadingSlashes(target));
}

// The bank is about to be replaced: the line of the instruction being run is read before.
void VirtualMachine::NoteLineBeforeReplacingBank() {
  if (enteredFromLine_ == kNotEntered) enteredFromLine_ = SNA.sMain().LineOf(runningAt_);
}

void VirtualMachine::EnterCompiled(std::string_view file, ScenBank& bank) {
  ResetSkipAtTitle(file);
  NoteLineBeforeReplacingBank();
  std::swap(SNA.sMain(), bank);
  bank.Clear();
  tLine = 0;
}

std::string VirtualMachine::GoToKey(std::string_view target, std::string_view key) {
  if (key.empty()) {
    tLine = 0;
    return "";
  }
  const auto found = SNA.sMain().Anc.find(std::string(key));
  if (found == SNA.sMain().Anc.end()) {
    return IntlErrorFile::ErrFileNotFound(std::string(target) + " (" + std::string(key) + ")");
  }
  tLine = found->second;
  return "";
}

namespace {

// A place in the scenario with its source line, when the bank knows it.
std::string WithLine(const std::string& place, int32_t line) {
  return line > 0 ? place + " [" + StringLib::StrInt(line) + "行目]" : place;
}

}  // namespace

std::string VirtualMachine::JumpAskedBy(std::string_view asker, std::string_view target) {
  asker_ = asker;
  std::string result = Jump(target);
  asker_.clear();
  return result;
}

std::string VirtualMachine::JumpPlace() {
  if (!asker_.empty()) return asker_;
  const ScenBank& from = jumpFrom_ ? *jumpFrom_ : SNA.sMain();
  return WithLine(SNA.CurPtr.File(), from.LineOf(jumpAsker_ >= 0 ? jumpAsker_ : tLine));
}

std::string VirtualMachine::ErrorPlace() const { return WithLine(SNA.CurPtr.Anc, yErrLine); }

void VirtualMachine::ShowError(const std::string& error) {
  yErrLine = SNA.sMain().LineOf(runningAt_);
  App::DlgError(error);
}

void VirtualMachine::ResetSkipAtTitle(std::string_view file) {
  if (Globals::RAM && file == Globals::RAM->FILE->Title) Globals::RAM->MENU->ResetAllSkip();
}

std::string VirtualMachine::JumpCompiled(std::string_view target, std::string_view file) {
  // The development mode installs the compiler; without it no compile window can be made.
  if (!CompileFile) return "クラス初期化失敗(WinInterpriter.New)";
  NoteLineBeforeReplacingBank();
  // The file is compiled beside the running code, which runs on unchanged when the compile
  // fails or lacks the target.
  BankAside aside(SNA.sMain());
  jumpFrom_ = &aside.Running();
  std::string error = CompileFile(file);
  jumpFrom_ = nullptr;
  if (error.empty()) error = SeekAnchor(target);
  if (!error.empty()) return error;
  ScenBank left = aside.Keep();
  if (Globals::RAM) Globals::RAM->SAVE->LeavingBank(std::move(left));
  return "";
}

std::string VirtualMachine::mEndOfSetting() {
  MemoryMgr* ram = Globals::RAM;
  if (ram) {
    ram->MENU->ResetAllSkip();
    ram->SAVE->BufTemp.clear();
  }
  if (Globals::WND && Globals::WND->Title.empty() && ram) Globals::WND->SetTitle(ram->GLBL->Title);
  return Globals::SCR ? ScreenDefaults(*Globals::SCR) : "";
}

bool VirtualMachine::mCoreSystem(uint16_t op) {
  ScenBank& bank = SNA.sMain();
  switch (op) {
    case kEndOfSetting: return EndOfSetting();
    case kQuit: return Quit();
    case kNop: case kNopF0: case kNopF1: case kNopF2: case kNopF4: case kNopF5: return mNext();
    case kStartScenario:
      if (Globals::RAM) Globals::RAM->FILE->Start = Dec.Anc(bank);
      startStatement_ = tLine;
      return mNext();
    case kLoadA: xA = Dec.RawInt(bank); return mNext();
    case kLoadB: xB = Dec.RawInt(bank); return mNext();
    case kEvalA: xA = Dec.Int(bank); return mNext();
    case kEvalB: xB = Dec.Int(bank); return mNext();
    case kEvalS: xS = Dec.Str(bank); return mNext();
    default: return Undefined(op);
  }
}

bool VirtualMachine::EndOfSetting() {
  if (!App::GameID) return Fail("暗号鍵の生成に失敗しました");
  if (Globals::RAM) Globals::RAM->GLBL->Seal();
  yErr = mEndOfSetting();
  if (yErr.empty() && Globals::RAM) {
    // The configuration part is no place to resume a game: the start file's opening anchor
    // offers the first resume point, so that a save made before its first page resumes there.
    Globals::RAM->SAVE->sPtrFlag = false;
    jumpAsker_ = startStatement_;
    const PrFiles& files = *Globals::RAM->FILE;
    yErr = Jump(titleFirst_ ? files.Title : files.Start);
    jumpAsker_ = -1;
  }
  if (yErr.empty()) SettingEnded = true;
  return false;
}

bool VirtualMachine::mCoreHalt(uint16_t) { return false; }

bool VirtualMachine::mCoreWindow(uint16_t op) {
  switch (op) {
    case kTitle: WinMain::SetGameTitle(Dec.Str(SNA.sMain())); return mNext();
    case kWindowSize:
      yErr = Globals::InitWindow(xA, xB);
      // A save that keeps no size gives back the configuration's.
      if (yErr.empty() && !SettingEnded && Globals::WND) {
        Globals::WND->SettingWidth = xA;
        Globals::WND->SettingHeight = xB;
      }
      return mNext();
    default: return Undefined(op);
  }
}

bool VirtualMachine::mCoreJump(uint16_t op) {
  ScenBank& bank = SNA.sMain();
  switch (op) {
    case kJump:
      yErr = Jump(Dec.Anc(bank));
      return true;
    case kAnchor: PassAnchor(Dec.Str(bank)); return mNext();
    default: return Undefined(op);
  }
}

void VirtualMachine::PassAnchor(std::string key) {
  SNA.CurPtr.Anc = std::move(key);
  if (SNA.CurPtr.Anc == SNA.ClkJmpTo) SNA.ClkJmpEnabled = false;
  if (Globals::RAM) Globals::RAM->SAVE->NextSavePtr(tLine);
}

bool VirtualMachine::mCoreSetVar(uint16_t op) {
  ScenBank& bank = SNA.sMain();
  switch (op) {
    // The expression is evaluated first: a zero divisor in it stops the run unassigned.
    case kSetInt: { const int32_t v = Dec.Int(bank); return yErr.empty() && Assign(cV.CalcInt(xA, xB, v), false); }
    case kSetStr: { const std::string v = Dec.Str(bank); return Assign(cV.CalcStr(xA, xB, v), false); }
    case kSetGlobalInt: { const int32_t v = Dec.Int(bank); return yErr.empty() && AssignGlobal(gV.CalcInt(0, xB, v), '%'); }
    case kSetGlobalStr: { const std::string v = Dec.Str(bank); return AssignGlobal(gV.CalcStr(0, xB, v), '$'); }
    default: return Undefined(op);
  }
}

bool VirtualMachine::AssignGlobal(std::string error, char sigil) {
  // The assignment itself is what another copy's write must not undo, whatever the value.
  if (error.empty()) {
    const std::vector<std::string>& keys = sigil == '%' ? gV.IntKeys() : gV.StrKeys();
    if (size_t(xB) < keys.size()) Ini.Assigned(sigil + keys[size_t(xB)]);
  }
  return Assign(std::move(error), true);
}

bool VirtualMachine::Assign(std::string error, bool global) {
  if (!error.empty()) return Fail(std::move(error));
  if (global) {
    const std::string tooLarge = gV.SaveEncode(Ini.gVar);
    if (!tooLarge.empty()) return Fail(tooLarge);
    Ini.Save();
  }
  return mNext();
}

bool VirtualMachine::mCoreIf(uint16_t op) {
  ScenBank& bank = SNA.sMain();
  bool holds = false;
  std::string error;
  switch (op) {
    case kIfInt: error = cV.IfInt(xA, xB, Dec.Int(bank), holds); break;
    case kEndIf: return mNext();
    case kIfStr: error = cV.IfStr(xA, xB, Dec.Str(bank), holds); break;
    default: return Undefined(op);
  }
  if (!yErr.empty()) return false;
  if (!error.empty()) return Fail(std::move(error));
  // Not nested: the first end marker ends the skip. Without one the run ends at the end of
  // the bank with the end-of-scenario error.
  if (!holds) SkipTo(kEndIf, kEndIf);
  return holds ? mNext() : true;
}

void VirtualMachine::SkipTo(uint16_t stop, uint16_t orStop) {
  const ScenBank& bank = SNA.sMain();
  const int32_t count = bank.Count();
  for (mNext(); tLine < count; mNext()) {
    const uint16_t op = SNA.GetOp(bank, tLine);
    if (op == stop || op == orStop) return;
  }
}

bool VirtualMachine::mCoreRandom(uint16_t op) {
  if (op != kRandomRange) return Undefined(op);
  const int32_t range = Dec.Int(SNA.sMain());
  if (Globals::RAM) Globals::RAM->VMAC->RndMax = range;
  return mNext();
}

bool VirtualMachine::mCoreTimer(uint16_t op) {
  if (op != kTimerReset) return Undefined(op);
  ySec = TimerNow();
  return mNext();
}

bool VirtualMachine::mCorePlayer(uint16_t op) {
  if (op > kFirstName || !Globals::RAM) return Undefined(op);
  ScenBank& bank = SNA.sMain();
  PrPlayer& names = *Globals::RAM->PLYR;
  if (op == kNameReplace) {
    names.Replaceable = Dec.Bol(bank);
    return mNext();
  }
  const bool last = op == kDefaultLastName || op == kLastName;
  ReplacableStr& name = last ? names.LstName : names.FstName;
  const std::string text = Dec.Str(bank);
  if (op == kLastName || op == kFirstName) {
    name.Value = text;
  } else {
    // The default name the messages are written with is the name until the player gives one.
    name.Origin = text;
    if (name.Value.empty()) name.Value = text;
  }
  return mNext();
}

bool VirtualMachine::mCoreGame(uint16_t op) {
  if (!Globals::RAM) return Undefined(op);
  ScenBank& bank = SNA.sMain();
  PrGameGlobal& game = *Globals::RAM->GLBL;
  if (op >= kGameVersion1 && op <= kGameVersion4) {
    const int32_t part = Dec.RawInt(bank);
    // The version is the configuration's for the run, as the identity is: the saves and
    // Vlkr.ini carry it from there, and About shows what they carry.
    if (!game.Sealed()) game.SetVersion(size_t(op - kGameVersion1), part);
    return mNext();
  }
  std::string* const texts[] = {&game.Title, &game.Author, &game.Pwd,
                                &game.Rights, &game.AboutImg, &game.URL};
  if (op > kGameURL) return Undefined(op);
  const std::string text = Dec.Str(bank);
  // Once the configuration has ended the game's files are made under its identity: a title,
  // author or id a scenario sets later would lock the player out of them, so it is let be.
  if (op <= kGameID && game.Sealed()) return mNext();
  *texts[op - kGameTitle] = text;
  // The key follows the last of title, author and id once all three are known.
  if (op <= kGameID) game.CreateID();
  return mNext();
}
