// Saves and loads asked for while the configuration part runs: each way is refused with a
// caution that says why, the save files stay as they were, no load begins and the
// configuration goes on with its next line, in both forms.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "player/PresentStatus.h"
#include "support/SavingGame.h"
#include "support/ScenarioAsm.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {

using namespace Opcodes;
using asmb::Expr;
using asmb::Text;
using platform::FileDialog;
using platform::FolderItem;

class SettingSaveTest : public testsupport::SavingGame {
 protected:
  void TearDown() override {
    FileDialog::WhenShown = nullptr;
    SavingGame::TearDown();
  }
  FolderItem Slot() const { return FolderItem(dir.Path() / "save" / "slot.sav"); }
  // A save made in play, which is the current save file and which every dialog chooses.
  std::string SavedInPlay() {
    asmb::Program p;
    p.Anchor("main.txt@").Rec(kAnchor, Expr(Text("main.txt@")));
    p.Rec(kSaveLocal, Expr(Text("slot"))).Rec(kHalt);
    Run(p);
    const std::string saved = testsupport::ReadFile(Slot().Path());
    EXPECT_FALSE(saved.empty());
    FileDialog::WhenShown = [this](const FileDialog::Request&) {
      ++dialogs;
      return Slot();
    };
    return saved;
  }
  // The instruction `op` (with the slot's name when `named`), then %x = 3.
  void RunInSetting(uint16_t op, bool named) {
    asmb::Program p;
    if (named) {
      p.Rec(op, Expr(Text("slot")));
    } else {
      p.Rec(op);
    }
    SetX(p, x, 3);
    p.Rec(kHalt);
    Run(p);
  }

  int dialogs = 0;
};

TEST_F(SettingSaveTest, EveryWayToSaveOrLoadIsRefusedWithACautionAndTheSettingGoesOn) {
  const std::string save(PrMenuItem::kSaveInSetting);
  const std::string load(PrMenuItem::kLoadInSetting);
  struct Case {
    const char* way;
    std::function<void()> ask;
    std::string caution;
  };
  const std::vector<Case> cases = {
      {"*savelocal", [this] { RunInSetting(kSaveLocal, true); }, save},
      {"*menu.saveas", [this] { RunInSetting(kMenuSaveAs, false); }, save},
      {"*loadlocal", [this] { RunInSetting(kLoadLocal, true); }, load},
      {"*menu.load", [this] { RunInSetting(kMenuLoad, false); }, load},
      {"the save command", [this] { ram.MENU->DoMenu(PrMenuItem::kCmdSave); }, save},
      {"the save-as command", [this] { ram.MENU->DoMenu(PrMenuItem::kCmdSaveAs); }, save},
      {"the load command", [this] { ram.MENU->DoMenu(PrMenuItem::kCmdLoad); }, load},
  };
  for (const bool packaged : {true, false}) {
    for (const Case& c : cases) {
      const std::string form = std::string(packaged ? "packaged: " : "development: ") + c.way;
      files.IsVKD = packaged;
      vm.SettingEnded = true;
      const std::string saved = SavedInPlay();
      ASSERT_TRUE(errors.empty()) << form << ": " << errors[0];
      vm.SettingEnded = false;
      vm.cV.vInt[size_t(x)] = 0;
      window.Status = PresentStatus::Idle;
      window.calls.clear();
      cautions.clear();
      dialogs = 0;
      c.ask();
      EXPECT_EQ(cautions, std::vector<std::string>{c.caution}) << form;
      EXPECT_EQ(dialogs, 0) << form;
      EXPECT_EQ(testsupport::ReadFile(Slot().Path()), saved) << form << ": the save kept";
      EXPECT_NE(window.Status, PresentStatus::LeaveForLoad) << form << ": no load began";
      EXPECT_TRUE(errors.empty()) << form;
      if (c.way[0] == '*') EXPECT_EQ(X(), 3) << form << ": the next line ran";
    }
  }
}

}  // namespace
