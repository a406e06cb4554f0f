#pragma once

// A game of the test's own, written into its data folder, started in both forms to its first
// stop after setting.txt: the development run, which compiles each file at the jump into it,
// and the packaged game that packaging the folder writes, each once a test. At the stop the
// test looks at the machine and the settings it started with; a start that fails gives its
// errors instead.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "PackageTestSupport.h"
#include "PackagedStart.h"
#include "compiler/PackageFiles.h"
#include "files/MemoryMgr.h"
#include "vm/VirtualMachine.h"

namespace driver {

class TwoFormStart : public package::PackageFixture {
 protected:
  // setting.txt's lines but the start and title scenarios: the scenario extension first.
  static constexpr std::string_view kGameSetting =
      "VlkrUTF8\n"
      "*format.scenario = txt\n"
      "*window.size = 640, 480\n"
      "*game.title = 二つの形\n"
      "*game.author = Author\n"
      "*game.id = forms-01\n"
      "*game.version = 1.0.0.0\n";

  using Look = std::function<void(VirtualMachine&, MemoryMgr&)>;

  // The compile errors as the compile window shows them (in place of the failed jump's
  // answer), or the run's errors; `look` runs at the stop when there are none.
  std::vector<std::string> StartDevelopment(const Look& look) {
    OwnGlobals();
    dev.InstallJumpCompiler(vm, events);
    EXPECT_EQ(vm.Jump("setting.txt"), "");
    std::vector<std::string> found = RunToTheFirstStop(vm, ram, look);
    const std::vector<std::string> compiled = events.With("Error ");
    if (!compiled.empty()) found.clear();
    for (const std::string& line : compiled) found.push_back(line.substr(6));
    return found;
  }

  // The packaging error, or the packaged game's errors; `look` as above.
  std::vector<std::string> StartPackaged(const Look& look) {
    errors.clear();
    OwnGlobals();
    const std::string refused = Package(ThreadCompile::kFullPackage, writer.get())->ErrorText();
    if (!refused.empty()) return {refused};
    PackagedStart game;
    EXPECT_EQ(game.Start(App::Root), "");
    return RunToTheFirstStop(game.player, game.settings, look);
  }

 private:
  // The fixture's machine, settings and files, which a packaged start replaced.
  void OwnGlobals() {
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::DSK = &files;
  }

  std::vector<std::string> RunToTheFirstStop(VirtualMachine& machine, MemoryMgr& settings,
                                             const Look& look) {
    for (int run = 0; run < 6 && errors.empty() && !machine.SettingEnded; ++run) machine.Main();
    if (errors.empty()) machine.Main();
    if (errors.empty()) look(machine, settings);
    return errors;
  }
};

}  // namespace driver
