/*
 * Empties the generator's unit, lets the compiler chosen by the statement's first character fill
 * it, then joins that unit to the main bank. The unit is the only thing passed between the two
 * stages, and an error returns before the join.
 */
#include "compiler/CompileLine.h"

#include "compiler/CommandStatement.h"
#include "compiler/Compiler.h"
#include "compiler/CondLine.h"
#include "vm/ScenBank.h"

namespace {

// Appends bytes to a buffer; MemoryBlock itself only writes inside its size.
void Append(MemoryBlock& block, std::string_view bytes) {
  const size_t at = block.Size();
  block.Resize(at + bytes.size());
  block.SetString(at, bytes);
}

}  // namespace

std::string CompileLine::Statement(std::string_view statement) {
  CplCmd& gen = cpl_.Gen();
  gen.xNilGenerated();
  const std::string error = Dispatch(statement);
  if (error.empty()) AppendToMain();
  return error;
}

std::string CompileLine::Dispatch(std::string_view statement) {
  CplCmd& gen = cpl_.Gen();
  // An empty field, as between two ";", must stop here because front() needs at least one
  // character.
  if (statement.empty()) return "";
  switch (statement.front()) {
    case '#': return "";
    case '&':
    case '*': return CommandStatement(cpl_).Compile(statement.substr(1));
    case '$':
    case '%': return gen.EntryVar(statement);
    // "_" lets a message begin with a character that would otherwise mark a statement.
    case '_': return statement.size() == 1 ? "" : gen.EntryTxt(statement.substr(1));
    case '?': return CondLine(cpl_).Compile(statement);
    case '@': return gen.EntryAnc(statement, false);
    default: return gen.EntryTxt(statement);
  }
}

void CompileLine::AppendToMain() {
  CplCmd& gen = cpl_.Gen();
  if (gen.xNotGenerated()) return;
  if (!main_.Dat) {
    main_.Dat = gen.xGetdat();
    main_.Idx = gen.xGetIdx();
  } else {
    // The unit's offsets count from its own start, so they are shifted before Dat grows: with 100
    // bytes in the bank, offset 0 becomes 100.
    gen.xAddDatasizeToIdx(int64_t(main_.Dat.Size()));
    Append(main_.Dat, gen.xGetdat().Bytes());
    Append(main_.Idx, gen.xGetIdx().Bytes());
  }
  // Only the new entries take Line; the earlier ones keep theirs.
  main_.Lines.resize(size_t(main_.Count()), Line);
}
