/*
 * Compiles one command statement into bytecode and returns "" or an error text. Split lexes the
 * statement and translates a word written without a member, CodeClass gives the class code, and a
 * table row for that code calls the generator method. Codes without a row go to Unclassed, which
 * tries choices, selection classes, shorthands and the end of the settings in a fixed order. The
 * generators read the shared lexer, so Split has to run first.
 */
#include "compiler/CommandStatement.h"

#include <initializer_list>

#include "app/Globals.h"
#include "compiler/Compiler.h"
#include "compiler/CheckSetting.h"
#include "compiler/SelBut.h"
#include "files/TextFile.h"

namespace {

constexpr std::string_view kInlineSuspected = "文法エラー (インライン行の疑い)";
constexpr std::string_view kChoiceInAction = "選択肢／ボタンの動作に選択肢は書けません";

using Generator = std::string (*)(CplCmd& gen, const LexerCmd& lx, std::string_view statement);

// The method is a template argument, so each one becomes a plain function pointer that fits a
// constexpr table.
template <std::string (CplCmd::*M)(const LexerCmd&, std::string_view)>
std::string Call(CplCmd& gen, const LexerCmd& lx, std::string_view statement) {
  return (gen.*M)(lx, statement);
}

// Bgm, se and snd share one method and differ only in the track: 0, 1 and 2.
template <int32_t track>
std::string Audio(CplCmd& gen, const LexerCmd& lx, std::string_view statement) {
  return gen.mAudio(lx, statement, track);
}

std::string Text(CplCmd& gen, const LexerCmd& lx, std::string_view statement) {
  return gen.mVmText(lx, std::string(statement));
}

struct ClassRow {
  int32_t code;
  Generator generate;
};

// The first row of the class decides.
constexpr ClassRow kClasses[] = {
    {0x80, Call<&CplCmd::mLay>},    {0x90, Call<&CplCmd::mDraw>},
    {0x70, Audio<0>},               {0x72, Audio<2>},
    {0x71, Audio<1>},               {0x88, Call<&CplCmd::mLys>},
    {0x8A, Call<&CplCmd::mLyAnim>}, {0x8B, Call<&CplCmd::mLyScrl>},
    {0x98, Call<&CplCmd::mDrShak>}, {0x99, Call<&CplCmd::mDrFlsh>},
    {0x30, Call<&CplCmd::mVmJmp>},  {0x20, Call<&CplCmd::mVmWait>},
    {0x18, Call<&CplCmd::mVmSave>}, {0x1A, Call<&CplCmd::mVmSvLB>},
    {0xA0, Call<&CplCmd::mMsBody>}, {0xA1, Call<&CplCmd::mMsHead>},
    {0xB0, Call<&CplCmd::mMsCurs>}, {0xA8, Call<&CplCmd::mMes>},
    {0xAA, Text},                   {0xE1, Call<&CplCmd::mSyMenu>},
    {0xE0, Call<&CplCmd::mSyWnd>},  {0xF0, Call<&CplCmd::mSyGame>},
    {0xF1, Call<&CplCmd::mSyForm>}, {0xF2, Call<&CplCmd::mSyDefn>},
    {0xF8, Call<&CplCmd::mVmPlyr>},
};

const ClassRow* FindClass(int32_t code) {
  for (const ClassRow& row : kClasses) {
    if (row.code == code) return &row;
  }
  // Code 0 ends here, as do 0x3A and 0x3B, the selection classes, which have no row.
  return nullptr;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (word == w) return true;
  }
  return false;
}

}  // namespace

std::string CommandStatement::Compile(std::string_view statement) {
  const Words words = Split(statement);
  const int32_t code = cpl_.CgCmd->Main(words.cls);
  if (const ClassRow* row = FindClass(code)) {
    return row->generate(cpl_.Gen(), *cpl_.LxCmd, statement);
  }
  return Unclassed(words, code, statement);
}

CommandStatement::Words CommandStatement::Split(std::string_view statement) {
  LexerCmd& lx = *cpl_.LxCmd;
  lx.Main(statement);
  Words words{"", lx.Cls, lx.Mtd, lx.AtrAll};
  // With a member written, as in "selectline.draw", bare stays empty, so later tests on bare match
  // only words that stood alone.
  if (words.mtd.empty()) {
    // Keeps the word as written, because the alias translation may replace cls and mtd.
    words.bare = words.cls;
    cpl_.PsAlias->CmdCls(words.bare, words.cls, words.mtd, statement);
    // The generators read the translated words from the lexer.
    lx.Cls = words.cls;
    lx.Mtd = words.mtd;
  }
  return words;
}

std::string CommandStatement::Unclassed(const Words& words, int32_t classCode,
                                        std::string_view statement) {
  // Choices come first: "ezsel" would otherwise be taken by the "ez" test, and "selectline.set" by
  // the selection class test.
  const Choice choice = ChoiceOf(words);
  if (choice != Choice::kNone) return CompileChoice(choice, words.attributes);
  CplCmd& gen = cpl_.Gen();
  const LexerCmd& lx = *cpl_.LxCmd;
  if (classCode == kSelectButton || classCode == kSelectLine) {
    // Only draw is refused at this point; a set form recognised by ChoiceOf has already been
    // refused in CompileChoice.
    if (insideAction_ && words.mtd == "draw") return std::string(kChoiceInAction);
    return gen.mSelBut(lx, statement, classCode == kSelectButton);
  }
  if (words.bare.starts_with("ez")) return gen.mEz(lx, statement);
  // Compares the whole statement, not the translated words, with the end marker less its first
  // character.
  if (statement == TextFile::kSettingEnd.substr(1)) return EndOfSetting();
  // Reached only by two-character words that no earlier test claimed; "ls" has a class row and
  // never gets here.
  if (words.bare.size() == 2) return std::string(kInlineSuspected).append(statement);
  return gen.mEtc(lx, statement);
}

CommandStatement::Choice CommandStatement::ChoiceOf(const Words& words) {
  if (words.bare == "select") return Choice::kList;
  if (words.bare == "ezsel") return Choice::kJumpList;
  if ((words.cls == "selectline" && words.mtd == "set") ||
      IsOneOf(words.bare, {"selectline", "&selline"})) {
    return Choice::kLine;
  }
  if (words.cls == "selectbutton" && words.mtd == "set") return Choice::kButton;
  if (IsOneOf(words.bare, {"ezselectbutton", "ldselectbutton", "ldselb"})) {
    return Choice::kPositionedButton;
  }
  return Choice::kNone;
}

std::string CommandStatement::CompileChoice(Choice choice, std::string_view attributes) {
  // Tested before any selection is built, so a refused choice writes nothing.
  if (insideAction_) return std::string(kChoiceInAction);
  SelBut selection(cpl_);
  switch (choice) {
    case Choice::kList: return selection.ChoiceList(attributes, false);
    case Choice::kJumpList: return selection.ChoiceList(attributes, true);
    case Choice::kLine: return selection.LineDefinition(attributes);
    case Choice::kButton: return selection.ButtonDefinition(attributes);
    case Choice::kPositionedButton: return selection.PositionedButton(attributes);
    case Choice::kNone: break;
  }
  return "";
}

// The last line of setting.txt: the game may start only when every required item is set.
std::string CommandStatement::EndOfSetting() {
  CplCmd& gen = cpl_.Gen();
  // The check reads values stored while earlier statements compiled, so it is meaningful only
  // after them. A null registry is accepted and reported as missing items.
  const std::string missing = CheckSetting::Check(gen, Globals::RAM);
  if (!missing.empty()) return missing;
  // tNil("") clears the operand and reports no error, so the record carries the opcode alone.
  return gen.Block(Opcodes::kEndOfSetting, gen.tNil(""), true);
}
