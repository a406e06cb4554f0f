#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts of the variable stores' and the virtual machine's commonest errors.
namespace IntlError {

std::string ErrVarNotFound(std::string_view name);
std::string ErrVarIlligalName(std::string_view name);
// The byte offset of the record in its bank and the opcode read there, in upper-case hex.
std::string ErrVmUndifinedCmd(int64_t offset, int64_t opcode);
std::string ErrVmInfiniteJmp(std::string_view target);
// A zero divisor in a scenario expression or assignment.
inline std::string ErrDivisionByZero() { return "0での除算が発生しました"; }

}  // namespace IntlError
