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

#include "TwoFormStart.h"
#include "compiler/IntlCompile.h"
#include "files/MemoryMgr.h"
#include "vm/VirtualMachine.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace startdeclarationtest {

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

class StartDeclarationTest : public driver::TwoFormStart {
 protected:
  // setting.txt's declarations, and the start file with `startLine` at its line 5, under an
  // anchor that nothing reaches.
  void WriteGame(std::string_view declarations, std::string_view startLine) {
    Write("setting.txt", std::string(kGameSetting).append(declarations));
    Write("title.txt", "VlkrUTF8\n@top\nタイトル。\n");
    Write("start.txt", "VlkrUTF8\n一行目。\n*jmp = @next\n@never\n" + std::string(startLine) +
                           "\n@next\n二行目。\n@top\n三行目。\n");
  }

  Started StartDevelopment() {
    Started started;
    started.errors = TwoFormStart::StartDevelopment(Into(started));
    return started;
  }
  Started StartPackaged() {
    Started started;
    started.errors = TwoFormStart::StartPackaged(Into(started));
    return started;
  }

 private:
  static Look Into(Started& started) {
    return [&started](VirtualMachine& machine, MemoryMgr& settings) {
      started.anchor = machine.SNA.CurPtr.Anc;
      started.title = settings.FILE->Title;
    };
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
