#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Compiler;

// A command statement, the text after a line's "&" or "*" (or after a condition's or a
// choice's): split by the command-line lexer, a bare word translated by the alias table, and
// handed to the generator of its command class. The statements without a class of their own
// are told apart here by their words: choice lists and selection definitions, the end of
// setting.txt, and a message line that was taken for a command.
class CommandStatement {
 public:
  // A statement that is the action of a choice or button may not define or show a choice
  // itself: it would take over the selection buffers of the statement being compiled.
  explicit CommandStatement(Compiler& cpl, bool insideAction = false)
      : cpl_(cpl), insideAction_(insideAction) {}

  // Compiles the statement into the generator's unit; "" or the first error text.
  std::string Compile(std::string_view statement);

  // The selection classes, whose statements have no generator row of their own.
  static constexpr int32_t kSelectLine = 0x3A;
  static constexpr int32_t kSelectButton = 0x3B;

 private:
  // The lexer's result, copied: an action compiled later overwrites the single lexer.
  struct Words {
    std::string bare;  // the command word before alias translation; "" when a member is given
    std::string cls;   // the command word after translation
    std::string mtd;   // the member after translation
    std::string attributes;
  };

  // The statements that show or define a choice, which the selection compiler handles.
  enum class Choice { kNone, kList, kJumpList, kLine, kButton, kPositionedButton };

  Words Split(std::string_view statement);
  std::string Unclassed(const Words& words, int32_t classCode, std::string_view statement);
  static Choice ChoiceOf(const Words& words);
  std::string CompileChoice(Choice choice, std::string_view attributes);
  std::string EndOfSetting();

  Compiler& cpl_;
  bool insideAction_;
};
