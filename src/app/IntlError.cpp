/*
 * Builds Japanese error sentences by joining the caller's name, target or numbers to fixed text,
 * keeping no state.
 */
#include "app/IntlError.h"

#include <cstdio>

namespace IntlError {

namespace {

std::string Hex(int64_t v) {
  // Sixteen digits and the terminator fit; the unsigned cast makes -1 print as FFFFFFFFFFFFFFFF.
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

std::string ErrVarNotFound(std::string_view name) {
  return "変数 " + std::string(name) + " は定義されていません";
}

std::string ErrVarIlligalName(std::string_view name) {
  return std::string(name) + " には変数名に使えない文字が含まれてます";
}

std::string ErrVmUndifinedCmd(int64_t offset, int64_t opcode) {
  return Hex(offset) + " :未定義命令 " + Hex(opcode) + "H";
}

std::string ErrVmInfiniteJmp(std::string_view target) {
  return std::string(target) + " へ無限ループのようです";
}

}  // namespace IntlError
