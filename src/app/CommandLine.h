#pragma once

#include <string>

// What the program's arguments ask for, read as Linux programs read theirs: options anywhere
// before "--", at most one path. An argument that begins with "-" is an option ("-" alone is a
// path); after "--" every argument is a path, so that a file whose name begins with "-" can
// be opened.
struct CommandLine {
  enum class Action {
    Play,     // the game that `path` names, or the default game when it is empty
    Help,     // the usage on the standard output, status 0
    Version,  // the version on the standard output, status 0
    Refuse,   // `error` and the usage on the standard error, status 2
  };

  Action action = Action::Play;
  std::string path;
  std::string error;

  static CommandLine Parse(int argc, const char* const* argv);
  // The usage text, ending in a newline.
  static const char* Usage();
};
