#pragma once

#include <memory>
#include <string>

#include "codegen/CplCmd.h"
#include "compiler/CodeClass.h"
#include "compiler/LexerCmd.h"
#include "compiler/LexerIfVar.h"
#include "compiler/ParserAlias.h"

// The front end's single lexers and tables for the whole run, and the code generator of the
// current compile job. Every line and every nested statement (the action of a condition or
// of a choice) works through these same objects; each call replaces the previous result, so a
// caller copies what it still needs before it compiles a nested statement.
// The expression and message-text lexers, the expression parser and the term encoder belong
// to the generator, which is their only user.
class Compiler {
 public:
  std::unique_ptr<CodeClass> CgCmd;     // command word -> command class
  std::unique_ptr<LexerCmd> LxCmd;      // command lines
  std::unique_ptr<LexerIfVar> LxIfVar;  // assignments and conditions
  std::unique_ptr<ParserAlias> PsAlias; // command aliases and keyword tables
  std::unique_ptr<CplCmd> xGen;         // made anew by every compile job

  // Makes the lexers and tables; "" or the text of the first part that could not be made.
  // The generator is not made here.
  std::string Init();
  // The job's generator; only valid once a job has made one.
  CplCmd& Gen() { return *xGen; }
};
