/*
 * Turns the argument array into one CommandLine in a single pass from left to right. A refusal
 * ends the pass at once, while help and version let it go on, so "-h -x" is refused for the
 * unknown "-x" although help was asked for first.
 */
#include "app/CommandLine.h"

#include <string_view>

namespace {

constexpr char kUsage[] =
    "usage: velkor [PATH]\n"
    "       velkor [-- PATH]\n"
    "       velkor -h | --help\n"
    "       velkor -v | -V | --version\n"
    "Plays the game that PATH names: its folder, its data folder, src.vkd, arc.vkd, Vlkr.ini\n"
    "or one of its saves (.sav). Without PATH, the game beside the program, else the one in\n"
    "the working directory. After --, PATH may begin with \"-\".\n"
    "  -h, --help         print this usage and end\n"
    "  -v, -V, --version  print the version and end\n";

// Builds a fresh result, so a path or action gathered before the refusal is not carried along.
CommandLine Refused(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::Refuse;
  line.error = std::move(error);
  return line;
}

// The action an option asks for; Refuse for one the program does not know.
CommandLine::Action OptionAction(std::string_view option) {
  if (option == "-h" || option == "--help") return CommandLine::Action::Help;
  if (option == "-v" || option == "-V" || option == "--version") {
    return CommandLine::Action::Version;
  }
  return CommandLine::Action::Refuse;
}

}  // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
  CommandLine line;
  bool paths = false;  // after "--"
  int pathCount = 0;
  // Starts at 1 because argv[0] names the program; without further arguments the defaults stand,
  // Play with an empty path.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Only the first "--" is a marker; a second one is taken as a path.
    if (!paths && argument == "--") {
      paths = true;
      continue;
    }
    // The size test also lets an empty argument through: it counts as the one path.
    if (!paths && argument.size() > 1 && argument.front() == '-') {
      const Action action = OptionAction(argument);
      if (action == Action::Refuse) return Refused("unknown option " + std::string(argument));
      // The first of help and version wins, as the one answer the program gives.
      if (line.action == Action::Play) line.action = action;
      continue;
    }
    if (++pathCount > 1) return Refused("more than one path");
    line.path = argument;
  }
  return line;
}

const char* CommandLine::Usage() { return kUsage; }
