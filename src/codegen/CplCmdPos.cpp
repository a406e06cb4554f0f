#include "codegen/CplCmd.h"

#include "compiler/v2Bridge.h"
#include "lib/StringLib.h"

namespace {

// How the machine applies a coordinate: set it, or move it forward or back by the value.
enum PosMode : int32_t { kAbsolute = 0, kForward = 1, kBackward = 2 };

}  // namespace

// Only the first byte is a sign: a coordinate written "-20" moves back by 20, so an absolute
// negative coordinate must be written as an expression that does not begin with a sign.
std::string CplCmd::EntryPos(int32_t op, std::string_view coordinate, bool newUnit) {
  PosMode mode = kAbsolute;
  std::string_view position = coordinate;
  if (coordinate.starts_with('+') || coordinate.starts_with('-')) {
    mode = coordinate[0] == '+' ? kForward : kBackward;
    position = StringLib::TrimBlanks(coordinate.substr(1));
  }
  const std::string error = Block(Opcodes::kLoadA, tRawInt(mode), newUnit);
  if (!error.empty()) return error;
  return Block(op, tPos(position), false);
}
