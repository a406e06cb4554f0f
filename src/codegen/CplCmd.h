#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/CodeRPN.h"
#include "codegen/VariableNames.h"
#include "compiler/LexerInline.h"
#include "compiler/LexerRPN.h"
#include "compiler/ParserRPN.h"
#include "compiler/v4Gen.h"
#include "lib/MemoryBlock.h"
#include "vm/Opcodes.h"
#include "vm/ScenBank.h"

class ArcVkd;
class LexerCmd;

// The default file extensions that the "format" command of setting.txt sets, each stored with
// its leading "." and appended to resource names and jump targets written without ":".
// They outlive one compile job, so the development manager owns them and the generator
// refers to them.
struct FileExtention {
  std::string BGM;  // music
  std::string Img;  // pictures
  std::string SND;  // sound effects and sounds
  std::string Txt;  // scenario files
  std::string Vic;  // voices
};

// The command code generator of one compile job. Every scenario line is compiled into a
// generated unit: the records (sDat) and one 32-bit little-endian offset per record (sTbl).
// A record is the 16-bit little-endian opcode followed by the operand bytes that the last
// operand term left in TypeCode, with no length field. Every operation that compiles returns
// "" or the first error text and never throws; a generator passes a term's result straight
// to Block, which writes nothing for an error.
//
// The implementation is split by concern: CplCmd.cpp (records and units), CplCmdTerms.cpp
// (operand terms), CplCmdPos.cpp (position operands); the statements and the command
// generators live in the files named at their declarations.
class CplCmd {
 public:
  // Expression kinds, passed on to the encoder.
  using Kind = CodeRPN::Kind;

  // ---- state, in the order the compile job and the generators rely on ----
  MemoryBlock sDat;  // the records of the current unit; empty when the unit is empty
  MemoryBlock sTbl;  // one 32-bit offset into sDat per record, in record order
  std::vector<MemoryBlock> ButBuf;  // per buffered selection action: its records
  std::vector<MemoryBlock> ButTbl;  // per buffered selection action: its offsets
  // The bank of the file being compiled (its Posix path and its own anchors); the compile
  // job replaces it before each file.
  ScenBank CSc;
  bool SettingWindowSize = false;  // set by the window-size command of setting.txt
  std::string TypeCode;            // the operand bytes left by the last operand term
  bool IsSettingTxt = false;       // the file being compiled is setting.txt
  v4Gen Cg;                        // kept for the compiler; writes nothing of the bytecode

  // ---- services, set by the compile job before the first line ----
  // A generator without them refuses what needs them with an error text.
  VariantSink* Variants = nullptr;  // numbers the variables (the running machine's stores)
  ArcVkd* Arc = nullptr;            // numbers the resources (the file manager's archive list)
  ScenBank* MainBank = nullptr;     // the machine's main bank, which anchors are entered into
  FileExtention* Ext = nullptr;     // the compiler's default extensions

  // ---- the compiler's front-end objects, scratch state reused line after line ----
  LexerRPN LxRPN;
  ParserRPN PsRPN;
  CodeRPN CgRPN;
  LexerInline LxInline;

  CplCmd() = default;
  // A generator is the state of one job; copying it would duplicate a half-built unit.
  CplCmd(const CplCmd&) = delete;
  CplCmd& operator=(const CplCmd&) = delete;

  // ---- records and generated unit (CplCmd.cpp) ----
  // err unchanged and nothing written when err is not ""; otherwise one record of op and
  // TypeCode (op 0: TypeCode alone, or the no-op record when TypeCode is empty), which
  // restarts the unit with newUnit or is appended to it. TypeCode is kept.
  std::string Block(int32_t op, std::string_view err, bool newUnit);
  // The same record building with the given operand; for the two legacy records only.
  void xOldGenerator(int32_t op, std::string_view operand, bool newUnit);
  bool xNotGenerated() const;
  void xNilGenerated();
  // Appends a unit taken out before: idx's offsets are raised by sDat's present size.
  void xAddToGenerated(const MemoryBlock& dat, MemoryBlock idx);
  // Adds n to every offset of sTbl (relocation into the main bank).
  void xAddDatasizeToIdx(int64_t n);
  const MemoryBlock& xGetdat() const { return sDat; }
  const MemoryBlock& xGetIdx() const { return sTbl; }
  // TypeCode := its 5-byte base-100 byte count followed by its scrambled bytes.
  void xWrap();
  // n (0 to 2,147,483,647) as five bytes of two decimal digits each, high pair first.
  static std::string xOldInt(int32_t n);
  // The wrapped form of s, returned instead of stored.
  static std::string xOldStr(std::string_view s);
  // The variable registry's index of a variable token ("%x", "%!x", "$x", "$!x"); -1 with
  // the registry's error text in `error`.
  int32_t AppendVariant(bool global, std::string_view token, std::string& error,
                        bool create = true);
  // The default extensions, all empty while no Ext is set.
  const FileExtention& Exts() const;

  // ---- operand terms (CplCmdTerms.cpp) ----
  std::string tRawInt(int32_t n);
  std::string tInt(int32_t n);
  std::string tInt(std::string_view expr);
  std::string tBol(std::string_view expr);
  std::string tCol(std::string_view expr);
  std::string tPos(std::string_view expr);
  std::string tStr(std::string_view expr);
  std::string tAnc(std::string_view target, std::string_view ext);
  // The key a jump target names, as the anchor term writes it.
  static std::string JumpKey(std::string_view target, std::string_view ext);
  std::string tItm(std::string_view name, std::string_view ext);
  // The text as one literal, wrapped: a name that must reach the machine as written, where an
  // expression would read "+", parentheses or a leading sigil in it.
  std::string tLit(std::string_view text);
  std::string tNil(std::string_view attr);
  // True when the path holds none of \ , ; * ? " < > | and no ":" but in the first place.
  static bool IsPosix(std::string_view path);

  // ---- position operands (CplCmdPos.cpp) ----
  // The mode record 0x1010 (0 absolute, 1 "+", 2 "-") with newUnit, then op with the
  // position expression.
  std::string EntryPos(int32_t op, std::string_view coordinate, bool newUnit);

  // ---- message text (defined in CplCmdText.cpp) ----
  std::string tTxt(std::string_view text);                                 // CplCmdText.cpp
  void tTxtTokenizer(std::string_view text, std::vector<std::string>& tokens);  // CplCmdText.cpp
  // ---- statements (defined in CplCmdStatements.cpp) ----
  std::string EntryInline(int32_t base, std::string_view text);  // CplCmdStatements.cpp
  std::string iCont(int32_t base, std::string_view text);        // CplCmdStatements.cpp
  static std::string iToken(std::string_view token);             // CplCmdStatements.cpp
  std::string EntryCSS(int32_t base, const LexerCmd& lx, std::string_view statement);  // CplCmdStatements.cpp
  std::string EntryTxt(std::string_view statement);              // CplCmdStatements.cpp
  std::string EntryAnc(std::string_view statement, bool allowEmptyName);  // CplCmdStatements.cpp
  std::string EntryVar(std::string_view statement);              // CplCmdStatements.cpp

  // ---- command generators (lexer, statement) -> "" or error text ----
  std::string mLay(const LexerCmd& lx, std::string_view statement);     // CplCmdLayer.cpp
  std::string mLys(const LexerCmd& lx, std::string_view statement);     // CplCmdLayer.cpp
  std::string mLyAnim(const LexerCmd& lx, std::string_view statement);  // CplCmdLayer.cpp
  std::string mLyScrl(const LexerCmd& lx, std::string_view statement);  // CplCmdLayer.cpp
  std::string mDraw(const LexerCmd& lx, std::string_view statement);    // CplCmdDraw.cpp
  std::string mDrShak(const LexerCmd& lx, std::string_view statement);  // CplCmdDraw.cpp
  std::string mDrFlsh(const LexerCmd& lx, std::string_view statement);  // CplCmdDraw.cpp
  std::string mVmJmp(const LexerCmd& lx, std::string_view statement);   // CplCmdVm.cpp
  std::string mVmWait(const LexerCmd& lx, std::string_view statement);  // CplCmdVm.cpp
  std::string mVmSave(const LexerCmd& lx, std::string_view statement);  // CplCmdVm.cpp
  std::string mVmSvLB(const LexerCmd& lx, std::string_view statement);  // CplCmdVm.cpp
  std::string mVmPlyr(const LexerCmd& lx, std::string_view statement);  // CplCmdVm.cpp
  std::string mMsBody(const LexerCmd& lx, std::string_view statement);  // CplCmdMessage.cpp
  std::string mMsHead(const LexerCmd& lx, std::string_view statement);  // CplCmdMessage.cpp
  std::string mMsCurs(const LexerCmd& lx, std::string_view statement);  // CplCmdMessage.cpp
  std::string mMes(const LexerCmd& lx, std::string_view statement);     // CplCmdMessage.cpp
  // Takes the statement as a modifiable copy.
  std::string mVmText(const LexerCmd& lx, std::string statement);       // CplCmdMessage.cpp
  // track 0 bgm, 1 se, 2 snd.
  std::string mAudio(const LexerCmd& lx, std::string_view statement, int32_t track);  // CplCmdAudio.cpp
  std::string mEz(const LexerCmd& lx, std::string_view statement);      // CplCmdEz.cpp
  std::string mSyWnd(const LexerCmd& lx, std::string_view statement);   // CplCmdSystem.cpp
  std::string mSyMenu(const LexerCmd& lx, std::string_view statement);  // CplCmdSystem.cpp
  std::string mSyGame(const LexerCmd& lx, std::string_view statement);  // CplCmdSystem.cpp
  std::string mSyForm(const LexerCmd& lx, std::string_view statement);  // CplCmdSystem.cpp
  std::string mSyDefn(const LexerCmd& lx, std::string_view statement);  // CplCmdSystem.cpp
  std::string mEtc(const LexerCmd& lx, std::string_view statement);     // CplCmdEtc.cpp
  // ---- selection commands and button buffers (defined in CplCmdSelect.cpp) ----
  std::string mSelBut(const LexerCmd& lx, std::string_view statement, bool isButton);  // CplCmdSelect.cpp
  void yBAppend();  // CplCmdSelect.cpp

 private:
  // Lexes, orders and encodes an expression of the given kind into TypeCode, wrapped.
  std::string ExprTerm(std::string_view expr, Kind kind);
  // Appends one record of op and operand to the unit, or restarts the unit with it.
  void PutRecord(int32_t op, std::string_view operand, bool newUnit);
};
