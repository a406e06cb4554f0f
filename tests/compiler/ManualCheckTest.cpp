// The check that keeps the command manual and the compiler together: it finds the commands
// the compiler accepts by compiling them, and reports a command without description and a
// description of a command the compiler refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandSurvey.h"
#include "ManualCheck.h"

namespace {
namespace manualchecktest {

const std::filesystem::path kSources = std::filesystem::path(VELKOR_TESTS_DIR) / ".." / "src";

std::vector<std::string> CompilerSources() {
  std::vector<std::string> files;
  for (const char* folder : {"compiler", "codegen"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kSources / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".cpp" || extension == ".h") files.push_back(entry.path().string());
    }
  }
  return files;
}

bool Holds(const std::vector<std::string>& problems, std::string_view text) {
  return std::any_of(problems.begin(), problems.end(),
                     [text](const std::string& p) { return p.find(text) != std::string::npos; });
}

bool HasLine(const std::vector<std::string>& problems, std::string_view line) {
  return std::find(problems.begin(), problems.end(), line) != problems.end();
}

TEST(ManualCheckTest, TheSurveyFindsWhatTheCompilerAcceptsAndNothingElse) {
  CommandSurvey survey;
  ASSERT_EQ(survey.Run(CompilerSources()), "");
  using C = CommandSurvey::Command;
  for (const C& accepted : {C{"layer", "load"}, C{"ly", "load.withmask"}, C{"selectline", ""},
                            C{"selectbutton", "set"}, C{"mesbody", "font-size"}, C{"end", ""},
                            C{"ezbg", ""}, C{"menu", "button.set"}, C{"format", "v"}}) {
    EXPECT_TRUE(survey.Accepted.contains(accepted)) << accepted.word << "." << accepted.member;
  }
  // Refused by the compiler: a button defined through a short class word, a style member of
  // the message class, an unknown shorthand.
  for (const C& refused : {C{"b", "set"}, C{"sell", "set"}, C{"mes", "font-size"}, C{"ezfoo", ""},
                           C{"bgm", ""}, C{"layer", "foo"}}) {
    EXPECT_FALSE(survey.Accepted.contains(refused)) << refused.word << "." << refused.member;
  }
}

TEST(ManualCheckTest, AMissingAndAWrongDescriptionAreBothReported) {
  CommandSurvey survey;
  ASSERT_EQ(survey.Run(CompilerSources()), "");
  ManualSource manual;
  ASSERT_EQ(manual.Parse("== g 見出し\n-- layer.load\n説明\n-- layer.rewind\n説明\n-- *.font-size\n"
                         "-- &timer\n-- &nothing\n"),
            "");
  const std::vector<std::string> problems = ManualCheck::Problems(manual, survey);
  EXPECT_TRUE(Holds(problems, "コンパイラの受け付けない命令 *layer.rewind"));
  EXPECT_TRUE(Holds(problems, "コンパイラの知らないシステム値 &nothing"));
  EXPECT_TRUE(HasLine(problems, "説明のない命令: *ly.pos"));
  EXPECT_TRUE(HasLine(problems, "説明のない命令: *ezbg"));
  EXPECT_TRUE(HasLine(problems, "説明のないシステム値: &rnd"));
  // Described: the member of every spelling of the class, the style member of every class.
  EXPECT_FALSE(HasLine(problems, "説明のない命令: *ly.load"));
  EXPECT_TRUE(HasLine(problems, "説明のない命令: *ly.load.withmask"));
  EXPECT_FALSE(HasLine(problems, "説明のない命令: *meshead.font-size"));
  EXPECT_FALSE(HasLine(problems, "説明のないシステム値: &timer"));
  // An alias is described through its target.
  EXPECT_FALSE(Holds(problems, "*ldcg"));
  EXPECT_TRUE(Holds(problems, "別名 *ldbgm の行き先 *bgm.load に説明がありません"));
}

}  // namespace manualchecktest
}  // namespace
