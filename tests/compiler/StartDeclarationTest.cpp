// The start and title scenarios a game declares, each with an anchor: setting.txt's lines
// start the game at the start file's anchor and name the title screen's, in a development run
// as in the packaged game; the same declarations written in the start file (under an anchor
// the play never reaches) do not move the start. The start scenario there is refused where
// the file compiles, naming its line; the title screen's line compiles and acts only when it
// runs.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PackageTestSupport.h"
#include "PackagedStart.h"
#include "compiler/IntlCompile.h"
#include "compiler/PackageFiles.h"
#include "files/MemoryMgr.h"
#include "vm/VirtualMachine.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace startdeclarationtest {

constexpr std::string_view kIdentity =
    "VlkrUTF8\n"
    "*format.scenario = txt\n"
    "*window.size = 640, 480\n"
    "*game.title = 始まりの宣言\n"
    "*game.author = Author\n"
    "*game.id = start-01\n"
    "*game.version = 1.0.0.0\n";

constexpr std::string_view kStartRefused = "*Define.命令はsetting.txt以外のファイルで使えません";

// Where a started game stands: the anchor it passed last and the title screen it names.
struct Started {
  std::vector<std::string> errors;
  std::string anchor;
  std::string title;
  bool operator==(const Started&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Started& s) {
  out << "anchor " << s.anchor << ", title " << s.title;
  for (const std::string& e : s.errors) out << ", error " << e;
  return out;
}

class StartDeclarationTest : public package::PackageFixture {
 protected:
  // setting.txt's declarations, and the start file with `startLine` at its line 5, under an
  // anchor that nothing reaches.
  void WriteGame(std::string_view declarations, std::string_view startLine) {
    Write("setting.txt", std::string(kIdentity).append(declarations));
    Write("title.txt", "VlkrUTF8\n@top\nタイトル。\n");
    Write("start.txt", "VlkrUTF8\n一行目。\n*jmp = @next\n@never\n" + std::string(startLine) +
                           "\n@next\n二行目。\n@top\n三行目。\n");
  }

  // The development run from setting.txt to the first stop after it.
  // A compile error stands as the compiler's window shows it, in place of the failed jump.
  Started StartDevelopment() {
    dev.InstallJumpCompiler(vm, events);
    EXPECT_EQ(vm.Jump("setting.txt"), "");
    Started started = RunToTheFirstStop(vm, ram);
    const std::vector<std::string> compiled = events.With("Error ");
    if (!compiled.empty()) started.errors.clear();
    for (const std::string& line : compiled) started.errors.push_back(line.substr(6));
    return started;
  }

  // The packaging error, or the packaged game from its start to the first stop after it.
  Started StartPackaged() {
    errors.clear();
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::DSK = &files;
    const std::string refused = Package(ThreadCompile::kFullPackage, writer.get())->ErrorText();
    if (!refused.empty()) return {{refused}, "", ""};
    driver::PackagedStart game;
    EXPECT_EQ(game.Start(App::Root), "");
    return RunToTheFirstStop(game.player, game.settings);
  }

  Started RunToTheFirstStop(VirtualMachine& machine, const MemoryMgr& settings) {
    for (int run = 0; run < 6 && errors.empty() && !machine.SettingEnded; ++run) machine.Main();
    if (errors.empty()) machine.Main();
    return {errors, machine.SNA.CurPtr.Anc, settings.FILE->Title};
  }
};

TEST_F(StartDeclarationTest, SettingTxtStartsTheGameAtTheStartFilesAnchor) {
  WriteGame("*define.startscenario = start@top\n*menu.titlescenario = title@top\n", "");
  const Started atTop{{}, "start.txt@top", "title.txt@top"};
  EXPECT_EQ(StartDevelopment(), atTop) << "development";
  EXPECT_EQ(StartPackaged(), atTop) << "packaged";
}

TEST_F(StartDeclarationTest, AStartScenarioInTheStartFileIsRefusedAtItsLine) {
  WriteGame("*define.startscenario = start\n*menu.titlescenario = title\n",
            "*define.startscenario = start@top");
  const std::string refused = IntlCompile::CompileErrorLine(5, "*define.startscenario = start@top",
                                                            kStartRefused);
  EXPECT_EQ(StartDevelopment().errors, std::vector<std::string>{refused}) << "development";
  EXPECT_EQ(StartPackaged().errors, std::vector<std::string>{refused}) << "packaged";
}

// The title screen's line acts only when it runs: unreached, the start and the title screen
// are setting.txt's.
TEST_F(StartDeclarationTest, ATitleScenarioInTheStartFileLeavesTheStartAlone) {
  WriteGame("*define.startscenario = start\n*menu.titlescenario = title\n",
            "*menu.titlescenario = start@top");
  const Started atStart{{}, "start.txt@", "title.txt"};
  EXPECT_EQ(StartDevelopment(), atStart) << "development";
  EXPECT_EQ(StartPackaged(), atStart) << "packaged";
}

}  // namespace startdeclarationtest
}  // namespace
