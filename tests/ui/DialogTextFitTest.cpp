// Every dialog built on the dialog base, as it opens: each label, note, value text, caption
// and popup row, laid out in its control's font with its control's flags, fits the control's
// rectangle at the toolkit's own metrics, on every page of the preferences. A save path too
// long for its place is elided in the middle and shows whole in its tooltip.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "support/ModalDriver.h"
#include "support/SavingGame.h"
#include "ui/PrMenuItem.h"
#include "ui/WinAbout.h"
#include "ui/WinCancelClose.h"
#include "ui/WinCompile.h"
#include "ui/WinError.h"
#include "ui/WinName.h"
#include "ui/WinPrefs.h"
#include "ui/WinVkd.h"

namespace {

using platform::DialogWindow;
using Lines = std::vector<std::string>;

// A save file deep in folders with long names: far wider than any dialog.
std::string LongFolder() {
  std::string folder = "/home/player";
  for (int i = 0; i < 6; ++i) folder += "/とても長い名前のフォルダ" + std::to_string(i);
  return folder;
}

class DialogTextFitTest : public testsupport::SavingGame {
 protected:
  void SetUp() override {
    SavingGame::SetUp();
    ASSERT_EQ(screen.Init(64, 48), "");
    ASSERT_EQ(App::CreateAppleAbout(), "");
    ram.GLBL->Title = "とても長い題名の物語、その第一部";
    ram.GLBL->Author = "作者の名前";
    ram.GLBL->Rights = "Copyright (C) 2026 作者の名前 All rights reserved.";
    ram.SAVE->sFile = platform::FolderItem(LongFolder() + "/セーブデータ.sav");
  }

  // Shows the dialog that `open` makes and notes what it cuts, on all its pages at once (the
  // controls of the pages not shown are measured too), then hides it.
  static Lines CutTexts(const std::function<void()>& open) {
    Lines cut;
    testsupport::ModalDriver driver({[&](DialogWindow& w) {
      cut = w.CutTexts();
      w.Hide();
    }});
    open();
    EXPECT_EQ(driver.Shown(), 1u);
    return cut;
  }
};

template <typename Window>
void ShowOne(const std::function<void(Window&)>& prepare = {}) {
  Window window;
  if (prepare) prepare(window);
  window.ShowModal();
  window.Close();
}

TEST_F(DialogTextFitTest, EveryDialogShowsItsTextsWhole) {
  struct Case {
    const char* dialog;
    std::function<void()> open;
  };
  const std::vector<Case> cases = {
      {"preferences, all four pages", [] { WinPrefs::Run(); }},
      {"quit question with a save file", [] { ShowOne<WinCancelClose>(); }},
      {"quit question without one",
       [this] {
         ram.SAVE->sFile = {};
         ShowOne<WinCancelClose>();
       }},
      {"development error",
       [] {
         ShowOne<WinError>([](WinError& w) {
           w.Error("シナリオの読み込みに失敗しました。ファイルが壊れているかもしれません。");
         });
       }},
      {"caution", [] { ShowOne<WinError>([](WinError& w) { w.Caution("注意"); }); }},
      {"notice",
       [] { ShowOne<WinError>([](WinError& w) { w.Notice("コンパイルが完了しました"); }); }},
      {"About", [] { WinAbout::Run(); }},
      {"name input",
       [] {
         ShowOne<WinName>([](WinName& w) {
           w.Init("主人公の名前を入力してください（全角八文字まで）", 8, "太郎");
         });
       }},
      {"compile window", [] { ShowOne<WinCompile>(); }},
      {"packaging window", [] { ShowOne<WinVkd>(); }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutTexts(c.open), Lines{}) << c.dialog;
  }
}

TEST_F(DialogTextFitTest, ALongSavePathIsElidedInTheMiddleAndWholeInItsTooltip) {
  const std::string path = ram.SAVE->GetSaveFilePath();
  const std::string lead = "[セーブする]ボタンは以下のファイルに上書きします。\n";
  std::string reported, shown, tip;
  testsupport::ModalDriver driver({[&](DialogWindow& w) {
    const WinCancelClose& dialog = *WinCancelClose::Current();
    reported = dialog.Explanation();
    shown = w.ShownText(dialog.ExplanationId());
    tip = w.PathToolTip(dialog.ExplanationId());
    w.Hide();
  }});
  ShowOne<WinCancelClose>();
  EXPECT_EQ(reported, lead + path) << "the dialog still knows the whole path";
  EXPECT_EQ(tip, path);
  ASSERT_TRUE(shown.starts_with(lead + "/home/player/")) << shown;
  EXPECT_TRUE(shown.ends_with("/セーブデータ.sav")) << shown;
  EXPECT_NE(shown.find("…"), std::string::npos) << shown;
  EXPECT_LT(shown.size(), (lead + path).size());
}

}  // namespace
