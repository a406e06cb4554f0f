// The program's arguments read as Linux programs read theirs: the options for help and
// version in their short and long forms, an unknown option refused, one path at most, and "--"
// ending the options so that a file whose name begins with "-" can be opened.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Action = CommandLine::Action;

struct Case {
  std::vector<const char*> arguments;  // after the program's name
  Action action;
  std::string path;
  std::string error;
};

CommandLine Parse(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv = {"velkor"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  return CommandLine::Parse(int(argv.size() - 1), argv.data());
}

TEST(CommandLineTest, ReadsOptionsAndOnePath) {
  const std::vector<Case> cases = {
      {{}, Action::Play, "", ""},
      {{"game"}, Action::Play, "game", ""},
      {{"-h"}, Action::Help, "", ""},
      {{"--help"}, Action::Help, "", ""},
      {{"-v"}, Action::Version, "", ""},
      {{"-V"}, Action::Version, "", ""},
      {{"--version"}, Action::Version, "", ""},
      // An option after the path is an option all the same.
      {{"game", "-h"}, Action::Help, "game", ""},
      {{"-v", "-h"}, Action::Version, "", ""},
      {{"-x"}, Action::Refuse, "", "unknown option -x"},
      {{"--helpme"}, Action::Refuse, "", "unknown option --helpme"},
      {{"-hv"}, Action::Refuse, "", "unknown option -hv"},
      {{"game", "-q"}, Action::Refuse, "", "unknown option -q"},
      {{"one", "two"}, Action::Refuse, "", "more than one path"},
      {{"--", "-h"}, Action::Play, "-h", ""},
      {{"--", "--"}, Action::Play, "--", ""},
      {{"-v", "--", "-game"}, Action::Version, "-game", ""},
      {{"--", "-a", "-b"}, Action::Refuse, "", "more than one path"},
      // "-" alone is a path, as for other programs.
      {{"-"}, Action::Play, "-", ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* argument : c.arguments) shown += std::string(" ") + argument;
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    if (c.action != Action::Refuse) {
      EXPECT_EQ(line.path, c.path) << shown;
    }
    EXPECT_EQ(line.error, c.error) << shown;
  }
}

// The usage names every option it is read with.
TEST(CommandLineTest, TheUsageNamesEveryOption) {
  const std::string usage = CommandLine::Usage();
  for (const char* option : {"-h", "--help", "-v", "-V", "--version"}) {
    EXPECT_NE(usage.find(std::string(" ") + option), std::string::npos) << option;
    EXPECT_NE(Parse({option}).action, Action::Refuse) << option;
  }
  EXPECT_NE(usage.find("[-- PATH]"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
