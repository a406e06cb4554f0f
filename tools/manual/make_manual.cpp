// Makes the generated page of the command manual and checks the manual against the compiler.
// Usage: make_manual COMMANDS.TXT OUTPUT-FOLDER SOURCE...
//        make_manual --check COMMANDS.TXT SOURCE...
// SOURCE are the compiler's source files, whose text literals are the candidate members.
// Every mismatch between the manual and the compiler is printed and fails the run, so a
// command added to the compiler without its description fails the build and the tests.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandSurvey.h"
#include "ManualCheck.h"
#include "ManualPages.h"
#include "ManualSource.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool checkOnly = !args.empty() && args[0] == "--check";
  const size_t first = checkOnly ? 1 : 0;
  const size_t sources = first + (checkOnly ? 1 : 2);
  if (args.size() <= sources) {
    std::fprintf(stderr, "usage: make_manual [--check] COMMANDS.TXT [OUTPUT-FOLDER] SOURCE...\n");
    return 2;
  }
  ManualSource manual;
  std::string error = manual.Read(args[first]);
  CommandSurvey survey;
  if (error.empty()) error = survey.Run({args.begin() + long(sources), args.end()});
  if (!error.empty()) {
    std::fprintf(stderr, "make_manual: %s\n", error.c_str());
    return 1;
  }
  const std::vector<std::string> problems = ManualCheck::Problems(manual, survey);
  for (const std::string& problem : problems) std::fprintf(stderr, "make_manual: %s\n", problem.c_str());
  if (!problems.empty()) return 1;
  if (checkOnly) return 0;
  error = ManualPages(manual, survey).Write(args[first + 1]);
  if (!error.empty()) {
    std::fprintf(stderr, "make_manual: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
