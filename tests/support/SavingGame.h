#pragma once

// A declared game in a folder of its own whose saves resume the machine where they were made,
// with the variable %x that the tests' scenarios set to show how far a run went.

#include <cstdint>

#include "app/App.h"
#include "platform/FolderItem.h"
#include "support/GameFixture.h"
#include "support/SaveSupport.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"
#include "vm/Opcodes.h"

namespace testsupport {

class SavingGame : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // In play: saves and loads are refused while the configuration part runs.
    vm.SettingEnded = true;
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
    InstallResumeSection(*ram.SAVE, vm);
    x = vm.cV.vIndex("%x", true);
  }

  // Variable `index` = v, in three records.
  static void SetX(asmb::Program& p, int32_t index, int32_t v) {
    p.Rec(Opcodes::kLoadA, asmb::RawInt(0))
        .Rec(Opcodes::kLoadB, asmb::RawInt(index))
        .Rec(Opcodes::kSetInt, asmb::Expr(asmb::Int(v)));
  }
  int32_t X() const { return vm.cV.vInt[size_t(x)]; }

  TempDir dir;
  int32_t x = 0;
};

}  // namespace testsupport
