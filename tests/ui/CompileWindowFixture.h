#pragma once

// A development game as the author runs it, for the compile and packaging windows: the
// minimal fixture game in a game root of its own, the development manager in the globals, a
// main window whose step timer the windows stop, jumps compiling in the compile window, and
// a quit that is counted instead of ending the test program.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "compiler/DriverFixture.h"
#include "support/TempDir.h"
#include "support/TimerWindow.h"
#include "ui/WinCompile.h"
#include "vm/VirtualMachine.h"

namespace compilewin {

using Lines = std::vector<std::string>;

// What the running game is made of that a packaging must leave as it found it.
struct RunningGame {
  std::string dat;
  std::string idx;
  AnchorTable anchors;
  int32_t line = 0;
  Lines resources;
  friend bool operator==(const RunningGame&, const RunningGame&) = default;
};

class CompileWindowFixture : public driver::DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    ASSERT_EQ(driver::CopyFixtureGame("minimal", dir.Path()), "");
    App::Root = platform::FolderItem(dir.Path());
    ASSERT_EQ(files.Init(App::Root), "");
    Globals::DEV = &dev;
    Globals::WND = &main;
    vm.CompileFile = WinCompile::CompileForJump;
    App::OnQuit = [this] { ++quits; };
    App::CautionWindow = [this](const std::string& text) { cautions.push_back(text); };
    App::NoticeWindow = [this](const std::string& text) {
      notices.push_back(text);
      timerRanAtNotice.push_back(main.running);
    };
  }
  void TearDown() override {
    App::OnQuit = nullptr;
    Globals::DEV = nullptr;
    DriverFixture::TearDown();
  }

  // The game running in start.txt at its fourth instruction, with one resource named.
  void StartGame() {
    ASSERT_EQ(vm.Jump("start.txt"), "");
    vm.tLine = 4;
    dir.Write("data/cg/pict.png", "\x89PNG\r\n\x1a\n picture bytes");
    files.Arc.Apd("cg/pict.png");
    DeclareGame();
  }
  RunningGame Running() {
    const ScenBank& bank = vm.SNA.sMain();
    return {std::string(bank.Dat.Bytes()), std::string(bank.Idx.Bytes()), bank.Anc, vm.tLine,
            files.Arc.Path};
  }
  bool RootHas(const std::string& name) { return std::filesystem::exists(dir.Path() / name); }
  std::string RootFile(const std::string& name) {
    return testsupport::ReadFile(dir.Path() / name);
  }

  testsupport::TempDir dir;
  testsupport::TimerWindow main;
  int quits = 0;
  Lines cautions;
  Lines notices;
  std::vector<bool> timerRanAtNotice;
};

}  // namespace compilewin
