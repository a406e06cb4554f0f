#pragma once

#include <string>

// The current scenario position: the anchor key (file path, "@", anchor name) of the last
// anchor instruction passed, "" before the first.
struct ScenPtr {
  std::string Anc;

  // The file part of the key, which a jump to a target written as "@name" takes as its file.
  std::string File() const { return Anc.substr(0, Anc.find('@')); }
};
