#pragma once

#include "files/VlkrIni.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"

namespace testsupport {

// A packaged game of twenty lines whose root, and so whose Vlkr.ini, is a folder of the test.
class PackagedIniFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    App::Root = platform::FolderItem(root.Path());
    DeclareGame();
    files.IsVKD = true;
    asmb::Program p;
    for (int i = 0; i < 20; ++i) p.Rec(0x1002);
    p.Into(vm.SNA.sMain());
  }

  TempDir root;
};

}  // namespace testsupport
