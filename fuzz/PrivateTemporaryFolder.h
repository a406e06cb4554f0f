#pragma once

#include <string>

namespace fuzz {

// Every game start sweeps its temporary folder for the folders that ended programs left there
// (files/TempFold.h), so a fuzz program working in the system's shared one would reach code
// that depends on whatever else runs on the machine. Makes a folder of this process's own
// below the system's temporary folder, makes it the temporary folder of everything the process
// does from then on (TMPDIR) and removes it with everything in it when the process exits.
// A process that ends otherwise (a signal, or libFuzzer's end at a failing input, which runs no
// exit handlers) leaves it: each start first removes the folders of fuzz programs that ended,
// as a game's start removes its own kind, and keeps those of programs still running.
// "" or the error text; on error the temporary folder is left as it was.
std::string UsePrivateTemporaryFolder();

}  // namespace fuzz
