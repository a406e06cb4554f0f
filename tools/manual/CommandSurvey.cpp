/*
 * Learns the compiler's command words by compiling one small probe statement for each and judging
 * the error text that comes back. Run first gathers candidate words from the quoted literals of
 * the given sources, then joins every class word with every candidate as its member, and last
 * tries the candidates without a class on their own. The results are only ever added to Accepted
 * and AliasWords, so a second Run on the same object keeps those of the first.
 */
#include "CommandSurvey.h"

#include <memory>

#include "ManualSource.h"
#include "codegen/CplCmd.h"
#include "compiler/CodeClass.h"
#include "compiler/CommandStatement.h"
#include "compiler/Compiler.h"
#include "compiler/ParserAlias.h"

namespace {

// The compiler's answers that mean "no such command" rather than "a wrong value".
constexpr std::string_view kUnknownMember = "文法エラー（ドット以降）";
constexpr std::string_view kUnknownWord = "文法エラー";
constexpr std::string_view kInlineSuspected = "文法エラー (インライン行の疑い)";
// A value that every kind of attribute reads without a lookup of its own.
constexpr std::string_view kProbeValue = " = 1";

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The text literals of a source file that could be command words or members.
void AddLiterals(std::string_view text, std::set<std::string>& words) {
  size_t at = 0;
  while ((at = text.find('"', at)) != std::string_view::npos) {
    const size_t end = text.find('"', at + 1);
    if (end == std::string_view::npos) return;
    const std::string_view literal = text.substr(at + 1, end - at - 1);
    // Only literals that start with a small letter can be commands: "a.b-1" is kept, while "",
    // "1a" and "Ab" are dropped.
    bool word = !literal.empty() && literal.front() >= 'a' && literal.front() <= 'z';
    for (char c : literal) word = word && IsWordChar(c);
    if (word) words.emplace(literal);
    at = end + 1;
  }
}

}  // namespace

int32_t CommandSurvey::ClassOf(std::string_view word) { return CodeClass().Main(word); }

bool CommandSurvey::Accepts(std::string_view statement) {
  Compiler compiler;
  if (!compiler.Init().empty()) return false;
  compiler.xGen = std::make_unique<CplCmd>();
  // The format members are refused outside setting.txt before their member is looked at.
  compiler.xGen->IsSettingTxt = true;
  const std::string error = CommandStatement(compiler).Compile(statement);
  // The unknown-word text is also the beginning of the other two, so it is compared whole, with
  // the statement appended. By prefix alone, any other error starting with the same words would
  // count as a refusal.
  return !error.starts_with(kUnknownMember) && error != std::string(kUnknownWord).append(statement) &&
         !error.starts_with(kInlineSuspected);
}

std::set<std::string> CommandSurvey::Candidates(const std::vector<std::string>& sources,
                                                std::string& error) {
  std::set<std::string> words;
  for (const std::string& path : sources) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
      error = "読めません: " + path;
      // The words gathered so far are dropped; Run tells this from an empty survey by the error
      // text.
      return {};
    }
    AddLiterals(text, words);
  }
  return words;
}

std::string CommandSurvey::Run(const std::vector<std::string>& sources) {
  std::string error;
  const std::set<std::string> candidates = Candidates(sources, error);
  if (!error.empty()) return error;
  for (const ParserAlias::Alias& alias : ParserAlias::Aliases()) AliasWords.emplace(alias.word);
  for (const CodeClass::ClassWord& cls : CodeClass::Words()) {
    const std::string word(cls.word);
    if (Accepts(word + std::string(kProbeValue))) Accepted.insert({word, ""});
    for (const std::string& member : candidates) {
      if (Accepts(word + "." + member + std::string(kProbeValue))) Accepted.insert({word, member});
    }
  }
  for (const std::string& word : candidates) {
    // A dotted candidate would be read as a word with its member, and class words have their own
    // loop above.
    if (word.find('.') != std::string::npos || ClassOf(word) != 0) continue;
    if (Accepts(word + std::string(kProbeValue))) Accepted.insert({word, ""});
  }
  return "";
}
