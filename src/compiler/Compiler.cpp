/*
 * Makes the four parts in a fixed order and stops at the first failure, leaving the later pointers
 * unchanged.
 */
#include "compiler/Compiler.h"

#include "compiler/NewOrNull.h"

std::string Compiler::Init() {
  if (!NewOrNull(LxCmd)) return "クラス初期化失敗(Dev.Init:LexerCmd)";
  if (!NewOrNull(LxIfVar)) return "クラス初期化失敗(Dev.Init:LexerIfVar)";
  if (!NewOrNull(PsAlias)) return "クラス初期化失敗(Dev.Init:ParserAlias)";
  if (!NewOrNull(CgCmd)) return "クラス初期化失敗(Dev.Init:CodeClass)";
  return "";
}
