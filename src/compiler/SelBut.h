#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Compiler;

// Choices: selection lines (captions) and selection buttons (pictures), each with an action
// (a command, an assignment or a message). Every action is compiled as soon as its statement
// is read and kept in the generator's button buffers; its index there is the id of its line
// or button. The statement that shows the choice writes the choice record and places every
// buffered action behind it as a numbered case, so that the machine runs only the chosen one.
class SelBut {
 public:
  explicit SelBut(Compiler& cpl) : cpl_(cpl) {}

  // Compiles one action into the next buffer entry; "" or its error, which leaves the
  // buffers as they were.
  std::string IpClassBut(std::string_view action);

  // «caption : action, caption : action, ...» shown at once. With `jumps` every action is a
  // jump target («caption : file@anchor»).
  std::string ChoiceList(std::string_view attributes, bool jumps);
  // «caption : action»: one selection line for a later draw.
  std::string LineDefinition(std::string_view attributes);
  // «picture : action»: one selection button for a later draw.
  std::string ButtonDefinition(std::string_view attributes);
  // «x, y, picture : action»: a button with its place.
  std::string PositionedButton(std::string_view attributes);

 private:
  // A button definition's action is its last ":" field; the rest names the picture (and in
  // the positioned form the place).
  struct ButtonParts {
    std::string action;
    std::string rest;
  };
  static ButtonParts SplitButton(std::string_view attributes);

  std::string CompileAction(std::string_view action);
  std::string BufferAction();
  std::string Lines(std::span<const std::string> captions);
  std::string LineRecords(int32_t id, std::string_view caption, bool newUnit);
  std::string ButtonRecords(std::string_view picture);
  int32_t LastId() const;

  Compiler& cpl_;
};
