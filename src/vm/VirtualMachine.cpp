#include "vm/VirtualMachine.h"

#include <array>

#include "app/App.h"
#include "app/Globals.h"
#include "app/IntlError.h"
#include "app/IntlErrorFile.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "player/WinMain.h"

namespace {

bool Packaged() { return Globals::DSK && Globals::DSK->IsVKD; }

std::string_view WithoutLeadingSlash(std::string_view key) {
  return key.starts_with('/') ? key.substr(1) : key;
}

}  // namespace

const std::array<VirtualMachine::Handler, 256> VirtualMachine::kGroups = [] {
  std::array<Handler, 256> table{};
  table.fill(&VirtualMachine::Undefined);
  table[0x10] = &VirtualMachine::mCoreSystem;
  table[0x11] = &VirtualMachine::mCoreMenu;
  table[0x1F] = &VirtualMachine::mCoreHalt;
  table[0x2F] = &VirtualMachine::mCoreWindow;
  table[0x30] = &VirtualMachine::mCoreJump;
  table[0x40] = &VirtualMachine::mCoreSetVar;
  table[0x41] = &VirtualMachine::mCoreIf;
  table[0x48] = &VirtualMachine::mCoreRandom;
  table[0x49] = &VirtualMachine::mCoreTimer;
  table[0x4C] = &VirtualMachine::mCorePlayer;
  table[0xC0] = &VirtualMachine::mCoreGame;
  return table;
}();

VirtualMachine::VirtualMachine() : ySec(TimerNow()), Dec(*this) {}

int32_t VirtualMachine::TimerNow() { return int32_t(uint32_t(uint64_t(App::Time() / 1000))); }

void VirtualMachine::Main() {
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
    if (!mCore() || App::Qing || !yErr.empty()) break;
  }
  if (Globals::DSK) Globals::DSK->DelTmp();
  if (!yErr.empty()) App::DlgError(yErr);
}

bool VirtualMachine::mCore() {
  if (App::Qing) return false;
  uint8_t group = 0, sub = 0;
  SNA.GetCmd(SNA.sMain(), tLine, group, sub);
  if (Packaged()) MarkRead();
  const bool go = (this->*kGroups[group])(sub);
  if (App::Qing || !yErr.empty()) return false;
  if (!go) AfterYield();
  return go;
}

void VirtualMachine::MarkRead() {
  Read.Change(tLine);
  // Skipping read text stops at the first text the player has not read.
  if (!Read.IsRead && Globals::RAM) Globals::RAM->MENU->kNextRead = false;
}

void VirtualMachine::AfterYield() {
  SNA.InfJmpClear();
  const bool started = Globals::WND && Globals::WND->zSeenStared;
  if (Packaged() && !Read.IsRead && started) Ini.Save();
}

bool VirtualMachine::Fail(std::string error) {
  yErr = std::move(error);
  return false;
}

bool VirtualMachine::Undefined(uint8_t sub) {
  const uint8_t group = SNA.GetByte(SNA.sMain(), tLine, 1);
  return Fail(IntlError::ErrVmUndifinedCmd(SNA.sMain().GetDatPtr(tLine), group * 256 + sub));
}

std::string VirtualMachine::Jump(std::string_view target) {
  if (SNA.InfJmp(target)) return IntlError::ErrVmInfiniteJmp(target);
  const size_t at = target.find('@');
  const bool local = at == 0;
  std::string key;
  if (local || Packaged()) {
    if (local) {
      key = SNA.CurPtr.File() + "@" + std::string(target.substr(1));
    } else {
      key = at == std::string_view::npos ? std::string(target) + "@" : std::string(target);
    }
    key = WithoutLeadingSlash(key);
    ResetSkipAtTitle(local ? std::string_view() : target.substr(0, at));
  } else {
    const std::string_view file = target.substr(0, at);
    key = at == std::string_view::npos ? "" : WithoutLeadingSlash(target);
    ResetSkipAtTitle(file);
    const std::string error = CompileForJump(file);
    if (!error.empty()) return error;
  }
  if (key.empty()) {
    tLine = 0;
    return "";
  }
  const auto found = SNA.sMain().Anc.find(key);
  if (found == SNA.sMain().Anc.end()) {
    return IntlErrorFile::ErrFileNotFound(std::string(target) + " (" + key + ")");
  }
  tLine = found->second;
  return "";
}

void VirtualMachine::ResetSkipAtTitle(std::string_view file) {
  if (Globals::RAM && file == Globals::RAM->FILE->Title) Globals::RAM->MENU->ResetAllSkip();
}

std::string VirtualMachine::CompileForJump(std::string_view file) {
  // The development mode installs the compiler; without it no compile window can be made.
  if (!CompileFile) return "クラス初期化失敗(WinInterpriter.New)";
  return CompileFile(file);
}

std::string VirtualMachine::mEndOfSetting() {
  MemoryMgr* ram = Globals::RAM;
  if (ram) {
    ram->MENU->ResetAllSkip();
    ram->SAVE->BufTemp.clear();
  }
  if (Globals::WND && Globals::WND->Title.empty() && ram) Globals::WND->SetTitle(ram->GLBL->Title);
  return "";
}

bool VirtualMachine::mCoreSystem(uint8_t sub) {
  ScenBank& bank = SNA.sMain();
  switch (sub) {
    case 0x00: return EndOfSetting();
    case 0x01: App::AppQuit(); return false;
    case 0x02: case 0xF0: case 0xF1: case 0xF2: case 0xF4: case 0xF5: return mNext();
    case 0x03:
      if (Globals::RAM) Globals::RAM->FILE->Start = Dec.Anc(bank);
      return mNext();
    case 0x10: xA = Dec.RawInt(bank); return mNext();
    case 0x11: xB = Dec.RawInt(bank); return mNext();
    case 0x18: xA = Dec.Int(bank); return mNext();
    case 0x19: xB = Dec.Int(bank); return mNext();
    case 0x28: xS = Dec.Str(bank); return mNext();
    default: return Undefined(sub);
  }
}

bool VirtualMachine::EndOfSetting() {
  if (!App::GameID) return Fail("暗号鍵の生成に失敗しました");
  yErr = mEndOfSetting();
  if (yErr.empty() && Globals::RAM) yErr = Jump(Globals::RAM->FILE->Start);
  return false;
}

bool VirtualMachine::mCoreHalt(uint8_t) { return false; }

bool VirtualMachine::mCoreWindow(uint8_t sub) {
  switch (sub) {
    case 0x00: WinMain::SetGameTitle(Dec.Str(SNA.sMain())); return mNext();
    case 0x10:
      yErr = Globals::InitWindow(xA, xB);
      return mNext();
    default: return Undefined(sub);
  }
}

bool VirtualMachine::mCoreJump(uint8_t sub) {
  ScenBank& bank = SNA.sMain();
  switch (sub) {
    case 0x00:
      yErr = Jump(Dec.Anc(bank));
      return true;
    case 0x0F: PassAnchor(Dec.Str(bank)); return mNext();
    default: return Undefined(sub);
  }
}

void VirtualMachine::PassAnchor(std::string key) {
  SNA.CurPtr.Anc = std::move(key);
  if (SNA.CurPtr.Anc == SNA.ClkJmpTo) SNA.ClkJmpEnabled = false;
  if (Globals::RAM) Globals::RAM->SAVE->NextSavePtr(tLine);
}

bool VirtualMachine::mCoreSetVar(uint8_t sub) {
  ScenBank& bank = SNA.sMain();
  switch (sub) {
    // The expression is evaluated first: a zero divisor in it stops the run unassigned.
    case 0x00: { const int32_t v = Dec.Int(bank); return yErr.empty() && Assign(cV.CalcInt(xA, xB, v), false); }
    case 0x10: { const std::string v = Dec.Str(bank); return Assign(cV.CalcStr(xA, xB, v), false); }
    case 0x80: { const int32_t v = Dec.Int(bank); return yErr.empty() && Assign(gV.CalcInt(0, xB, v), true); }
    case 0x90: { const std::string v = Dec.Str(bank); return Assign(gV.CalcStr(0, xB, v), true); }
    default: return Undefined(sub);
  }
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

bool VirtualMachine::mCoreIf(uint8_t sub) {
  ScenBank& bank = SNA.sMain();
  bool holds = false;
  std::string error;
  switch (sub) {
    case 0x00: error = cV.IfInt(xA, xB, Dec.Int(bank), holds); break;
    case 0x01: return mNext();
    case 0x10: error = cV.IfStr(xA, xB, Dec.Str(bank), holds); break;
    default: return Undefined(sub);
  }
  if (!yErr.empty()) return false;
  if (!error.empty()) return Fail(std::move(error));
  if (!holds) SkipCondition();
  return holds ? mNext() : true;
}

void VirtualMachine::SkipCondition() {
  // Not nested: the first end marker ends the skip. Without one the run ends at the end of
  // the bank with the end-of-scenario error.
  const ScenBank& bank = SNA.sMain();
  const int32_t count = bank.Count();
  for (mNext(); tLine < count; mNext()) {
    uint8_t group = 0, sub = 0;
    SNA.GetCmd(bank, tLine, group, sub);
    if (group == 0x41 && sub == 0x01) return;
  }
}

bool VirtualMachine::mCoreRandom(uint8_t sub) {
  if (sub != 0x00) return Undefined(sub);
  const int32_t range = Dec.Int(SNA.sMain());
  if (Globals::RAM) Globals::RAM->VMAC->RndMax = range;
  return mNext();
}

bool VirtualMachine::mCoreTimer(uint8_t sub) {
  if (sub != 0x00) return Undefined(sub);
  ySec = TimerNow();
  return mNext();
}

bool VirtualMachine::mCorePlayer(uint8_t sub) {
  if (sub > 0x04 || !Globals::RAM) return Undefined(sub);
  ScenBank& bank = SNA.sMain();
  PrPlayer& names = *Globals::RAM->PLYR;
  if (sub == 0x00) {
    names.Replaceable = Dec.Bol(bank);
    return mNext();
  }
  ReplacableStr& name = sub == 0x01 || sub == 0x03 ? names.LstName : names.FstName;
  const std::string text = Dec.Str(bank);
  if (sub >= 0x03) {
    name.Value = text;
  } else {
    // The default name the messages are written with is the name until the player gives one.
    name.Origin = text;
    if (name.Value.empty()) name.Value = text;
  }
  return mNext();
}

bool VirtualMachine::mCoreGame(uint8_t sub) {
  if (!Globals::RAM) return Undefined(sub);
  ScenBank& bank = SNA.sMain();
  PrGameGlobal& game = *Globals::RAM->GLBL;
  if (sub >= 0x10 && sub <= 0x13) {
    game.Vers[sub - 0x10] = Dec.RawInt(bank);
    return mNext();
  }
  std::string* const texts[] = {&game.Title, &game.Author, &game.Pwd,
                                &game.Rights, &game.AboutImg, &game.URL};
  if (sub > 0x05) return Undefined(sub);
  *texts[sub] = Dec.Str(bank);
  // The key follows the last of title, author and id once all three are known.
  if (sub <= 0x02) game.CreateID();
  return mNext();
}

// The menu settings of the configuration: which player commands the scenario allows and
// which scenarios stand in for the title and the system's dialogs. The menu commands
// themselves (load, save, title, auto, skip, back log, buttons) run the player's command
// model and come with it.
bool VirtualMachine::mCoreMenu(uint8_t sub) {
  if (!Globals::RAM) return Undefined(sub);
  ScenBank& bank = SNA.sMain();
  PrMenuItem& menu = *Globals::RAM->MENU;
  PrFiles& files = *Globals::RAM->FILE;
  switch (sub) {
    case 0x00: menu.LoadEnabled = Dec.Bol(bank); break;
    case 0x10: menu.SaveEnabled = Dec.Bol(bank); break;
    case 0x32: files.Prefs = Dec.Anc(bank); break;
    case 0x40: menu.TitleEnabled = Dec.Bol(bank); break;
    case 0x42: files.Title = Dec.Anc(bank); break;
    case 0x60: menu.BackDisabled = !Dec.Bol(bank); break;
    case 0xF0: files.Help = Dec.Str(bank); break;
    case 0xF1: files.HelpAs = Dec.Str(bank); break;
    default: return Undefined(sub);
  }
  return mNext();
}
