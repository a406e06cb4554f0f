#include "compiler/CplFile.h"

#include <algorithm>

#include "compiler/CompileEvents.h"
#include "compiler/Compiler.h"
#include "compiler/IntlCompile.h"
#include "compiler/v2Bridge.h"
#include "files/TextFile.h"
#include "lib/StringLib.h"
#include "vm/ScenBank.h"

CplFile::CplFile(Compiler& cpl, ScenBank& mainBank, const TextFile& file, CompileEvents& events)
    : cpl_(cpl), line_(cpl, mainBank), file_(file), events_(events) {}

std::string CplFile::Begin() {
  CplCmd& gen = cpl_.Gen();
  gen.ButBuf.clear();
  gen.ButTbl.clear();
  gen.xNilGenerated();
  // The file start is the anchor of the empty name, at the index the file's first
  // instruction gets: a jump to the bare file lands on it.
  const std::string error = gen.EntryAnc("", !gen.MainBank || !gen.MainBank->Dat);
  if (error.empty()) line_.AppendToMain();
  return error;
}

bool CplFile::Done() const { return index_ >= file_.Line.size(); }

bool CplFile::Step() {
  if (Done()) return false;
  const std::string& text = file_.Line[index_];
  if (fields_ == 0) fields_ = std::count(text.begin(), text.end(), ';') + 1;
  const int32_t lino = index_ < file_.Lino.size() ? file_.Lino[index_] : 0;
  line_.Line = lino + 1;
  const std::string error = line_.Statement(NextStatement());
  if (!error.empty()) {
    // The end of the settings is a line of the compiler's own, which the author knows by the
    // name of its file.
    const std::string_view shown =
        lino == TextFile::kSettingEndLino ? std::string_view(file_.Path) : std::string_view(text);
    errors_ += IntlCompile::CompileErrorLine(int64_t(lino) + 1, shown, error);
  }
  if (++field_ > fields_) EndOfLine();
  return !Done();
}

std::string CplFile::NextStatement() {
  const std::string& text = file_.Line[index_];
  if (fields_ == 1) return std::string(StringLib::TrimBlanks(text));
  return std::string(StringLib::TrimBlanks(v2Bridge::CplNthField(text, ";", field_)));
}

void CplFile::EndOfLine() {
  if (int64_t(index_) % kLinesPerProgress == 0) {
    events_.SetTrans(int32_t(int64_t(index_) / kLinesPerProgress + 1));
  }
  ++index_;
  field_ = 1;
  fields_ = 0;
}

std::string CplFile::End() {
  events_.SetTransMax(1);
  events_.SetTrans(1);
  return errors_;
}

std::string CplFile::Run() {
  const std::string error = Begin();
  if (!error.empty()) return error;
  while (Step()) {
  }
  return End();
}
