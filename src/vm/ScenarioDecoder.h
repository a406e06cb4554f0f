#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/MemoryBlock.h"
#include "platform/Color.h"
#include "vm/ExprEval.h"
#include "vm/ExprToken.h"

class CSStext;
class ScenBank;
class TextSequence;
class Var;
class VirtualMachine;

// Reads the operand of the instruction the machine is executing (its tLine): raw integers,
// resource items, and expressions evaluated against the variables and the live state of the
// game (system values). Every evaluation reads the values of the moment.
class ScenarioDecoder {
 public:
  explicit ScenarioDecoder(VirtualMachine& vm) : vm_(vm) {}

  // The extents of the screen and of the object along the axis of a position being
  // evaluated; the alignment words read them. Both 0 outside a position evaluation.
  int32_t PosScr = 0;
  int32_t PosImg = 0;

  int32_t RawInt(const ScenBank& bank) const;
  // The resource name whose item number is the raw integer; "" for 0 or an unknown number.
  std::string Itm(const ScenBank& bank) const;
  int32_t Int(const ScenBank& bank);
  bool Bol(const ScenBank& bank) { return Int(bank) != 0; }
  platform::Color Col(const ScenBank& bank);
  std::string Str(const ScenBank& bank);
  std::string Anc(const ScenBank& bank) { return Str(bank); }
  // Decodes the inline message text of the operand and appends it to the sequence in the
  // style: text pieces (player names replaced, ASCII made full-width), variable values, and
  // the size, colour and ruby commands. Nothing for no sequence.
  void Txt(const ScenBank& bank, TextSequence* seq, const CSStext& style);
  // The sign byte (0 negative) and base-100 magnitude of the scroll-step operands.
  int32_t SignedLong(const ScenBank& bank) const;

  void PosSet(int32_t screen, int32_t object) {
    PosScr = screen;
    PosImg = object;
  }
  void PosReset() { PosSet(0, 0); }

  // The unscrambled payload of instruction i's expression operand.
  MemoryBlock GetBlock(const ScenBank& bank, int32_t i) const;
  // One token text per token of the payload, in stream order; a text system value reads as
  // its text in text mode, every other system value as its decimal digits.
  void Tokenizer(std::vector<std::string>& tokens, const MemoryBlock& block, bool intMode);

  int32_t CmdInt(uint16_t code);
  std::string CmdStr(uint16_t code);

 private:
  const std::vector<ExprToken>& Parse(const ScenBank& bank);
  std::string TokenText(const ExprToken& t, bool intMode);
  std::string SystemText(uint16_t code, bool intMode);
  // The value of a text system value; none for a code that names an integer (or nothing).
  std::optional<std::string> CmdText(uint16_t code);
  int32_t TokenInt(const ExprToken& t);
  // The store of a variable token; a global one is first refreshed from the preference file.
  const Var& StoreOf(const ExprToken& t);
  void RefreshGlobals();
  int32_t RandomValue();
  static int32_t TrackPosition(int32_t track);
  static std::string MusicTitle();
  void ApplyTextToken(const std::string& token, TextSequence& seq, const CSStext& style);

  VirtualMachine& vm_;
  std::string payload_;
  std::vector<ExprToken> tokens_;
  std::vector<ExprEval::IntTerm> terms_;
};
