#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Compiler;

// «?condition : action»: the action runs only when a local variable compares true with a
// value. The block is the comparison loaded into registers A and B, the test record with the
// value, the action's records (at least one) and the end record, to which the machine skips
// when the test fails.
class CondLine {
 public:
  explicit CondLine(Compiler& cpl) : cpl_(cpl) {}

  // Compiles the whole statement, "?" included, into the generator's unit; "" or the error.
  std::string Compile(std::string_view statement);
  // The machine's comparison code for the splitter's operator; an empty right-hand side
  // turns a bare variable into a test against 0 or "" and "!" into the opposite test.
  static int32_t OperatorCode(std::string_view op, bool emptyValue);

 private:
  std::string Action(std::string_view action);

  Compiler& cpl_;
};
