// One libFuzzer program per target (VELKOR_FUZZ_TARGET names it): the application object the
// game needs, made once, then every input to the target's entry point.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FixedAddresses.h"
#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PrivateTemporaryFolder.h"
#include "platform/Application.h"

namespace {

int (*entry)(const uint8_t*, size_t) = nullptr;
// This very program, whatever name it was started by.
constexpr const char* kThisProgram = "/proc/self/exe";
// A slow input is no failure, yet libFuzzer writes a copy of it (slow-unit-*) where failing
// inputs go, the working folder unless -artifact_prefix names another: a replay from the
// project folder would leave one there. Slower than any run can last, it is never written;
// a -report_slow_units given on the command line comes later and wins (scripts/fuzz gives one).
constexpr const char* kNoSlowUnits = "-report_slow_units=2147483647";

// The command line with kNoSlowUnits right behind the program's name, ahead of any
// -ignore_remaining_args=1 (which hides from libFuzzer whatever follows it).
void WithoutSlowUnitReports(int* argc, char*** argv) {
  if (*argc < 1) return;
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, const_cast<char*>(kNoSlowUnits));
  args.push_back(nullptr);
  *argc = int(args.size()) - 1;
  *argv = args.data();
}

}  // namespace

// The font library keeps its configuration caches for the life of the process, which
// LeakSanitizer would report at every exit: as a leak that fails the run, and whose input (none,
// after the last one ran) libFuzzer would write as an empty crash file into the working
// directory. Set in the program, so that a replay started by hand ends as one by scripts/fuzz.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Once more from the start, the same arguments, with the layout that every replay shares.
  fuzz::StartWithFixedAddresses(kThisProgram, *argv);
  WithoutSlowUnitReports(argc, argv);
  // Headless: the offscreen platform and SDL's dummy audio driver, unless asked otherwise.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (const std::string error = fuzz::UsePrivateTemporaryFolder(); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  // The toolkit gets the program's name alone: the fuzzer's options are not its own.
  static char* name[] = {(*argv)[0], nullptr};
  static int count = 1;
  // Never destroyed: the game's window, also never destroyed, must not outlive it.
  static platform::Application* const application = new platform::Application(count, name);
  (void)application;
  for (const fuzz::Target& target : fuzz::Targets()) {
    if (target.name == std::string_view(VELKOR_FUZZ_TARGET)) entry = target.run;
  }
  if (!entry) {
    std::fprintf(stderr, "no fuzz target %s\n", VELKOR_FUZZ_TARGET);
    std::abort();
  }
  // libFuzzer ends a run by exit: the game's temporary folder goes with the process.
  (void)fuzz::FuzzGame::Get();
  std::atexit([] { fuzz::FuzzGame::Get().LetGoOfFiles(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return entry(data, size);
}
