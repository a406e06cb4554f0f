// The About window: the game's picture with the size rule, or its texts; the "Powered by"
// picture at the foot; a press of the mouse or Escape closes it, as Escape closes the system
// report.

#include "ui/WinAbout.h"

#include <gtest/gtest.h>

#include "app/App.h"
#include "support/GameFixture.h"
#include "support/ModalDriver.h"
#include "support/PictureFiles.h"
#include "ui/WinGest.h"

namespace {

using platform::DialogWindow;

class WinAboutTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(App::CreateAppleAbout(), "");
    ram.GLBL->Title = "物語";
    ram.GLBL->Author = "作者";
    ram.GLBL->Vers = {1, 2, 0, 3};
  }

  struct Seen {
    int width = 0, height = 0;
    std::vector<DialogWindow::PlacedPicture> pictures;
    std::string title, lines;
    bool textsShown = false;
    DialogWindow::Place hint;
  };
  // Opens the window, notes what it shows and closes it with a press of the mouse.
  Seen Show() {
    Seen seen;
    testsupport::ModalDriver driver({[&](DialogWindow& w) {
      WinAbout& about = *current;
      seen = {w.Width(), w.Height(), w.Pictures(), w.Text(about.StaticText2),
              w.Text(about.StaticText3), w.ControlVisible(about.StaticText2),
              w.ControlPlace(about.StaticText0)};
      w.PressMouse(5, 5);
    }});
    WinAbout about;
    current = &about;
    about.ShowModal();
    about.Close();
    EXPECT_EQ(driver.Shown(), 1u);
    return seen;
  }
  void WithPicture(int w, int h) {
    ram.GLBL->AboutImg = "about.png";
    folder.Put("about.png", platform::Picture::Create(w, h, {10, 20, 30}));
  }

  testsupport::PictureFolder folder{files};
  WinAbout* current = nullptr;
};

TEST_F(WinAboutTest, ThePictureSetsTheSize) {
  struct Case {
    int w, h;
    int width, height, pictureX;
  };
  const Case cases[] = {
      {200, 150, 300, 190, 50},
      {480, 320, 480, 360, 0},
      {300, 100, 300, 140, 0},
      {201, 10, 300, 50, 49},  // the remainder of the halving is dropped
  };
  for (const Case& c : cases) {
    WithPicture(c.w, c.h);
    const Seen seen = Show();
    EXPECT_EQ(seen.width, c.width) << c.w;
    EXPECT_EQ(seen.height, c.height) << c.w;
    ASSERT_EQ(seen.pictures.size(), 2u);
    EXPECT_EQ(seen.pictures[0].left, c.pictureX) << c.w;
    EXPECT_EQ(seen.pictures[0].top, 0);
    EXPECT_EQ(seen.pictures[1].left, 10);
    EXPECT_EQ(seen.pictures[1].top, c.height - 36) << "the Powered by picture";
    EXPECT_EQ(seen.pictures[1].picture.Width(), 180);
    EXPECT_EQ(seen.hint.left, c.width - 100);
    EXPECT_EQ(seen.hint.top, c.height - 24);
    EXPECT_FALSE(seen.textsShown);
  }
}

TEST_F(WinAboutTest, WithoutAPictureTheTextsNameTheGame) {
  struct Case {
    std::string title, author, rights, lines;
  };
  const Case cases[] = {
      {"物語", "作者", "", "Ver.1.2.0.3, by 作者"},
      {"", "作者", "(c) 作者", "Ver.1.2.0.3, by 作者\n(c) 作者"},
      {"物語", "", "", "Ver.1.2.0.3, by "},
  };
  for (const Case& c : cases) {
    ram.GLBL->Title = c.title;
    ram.GLBL->Author = c.author;
    ram.GLBL->Rights = c.rights;
    const Seen seen = Show();
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.lines, c.lines);
    EXPECT_TRUE(seen.textsShown);
    EXPECT_EQ(seen.width, 300);
    EXPECT_EQ(seen.height, 120);
    EXPECT_EQ(seen.pictures.size(), 1u) << "only the Powered by picture";
  }
}

// Escape closes the About window as a press does, and the system report as its close box
// does, as it closes the help.
TEST_F(WinAboutTest, EscapeClosesTheAboutWindowAndTheSystemReport) {
  bool openUnderEscape = true;
  testsupport::ModalDriver driver({[&](DialogWindow& w) {
    w.PressKey(DialogWindow::Key::Escape);
    openUnderEscape = w.Visible();
  }});
  WinAbout::Run();
  EXPECT_EQ(driver.Shown(), 1u);
  EXPECT_FALSE(openUnderEscape) << "the About window";
  WinGest& report = WinGest::Instance();
  report.ShowReport();
  ASSERT_TRUE(report.Window().Visible());
  report.Window().PressKey(DialogWindow::Key::Escape);
  DialogWindow::DeliverPending();
  EXPECT_FALSE(report.Window().Visible()) << "the system report";
}

TEST_F(WinAboutTest, AnUnreadablePictureGivesTheTexts) {
  ram.GLBL->AboutImg = "missing.png";
  const Seen seen = Show();
  EXPECT_TRUE(seen.textsShown);
  EXPECT_EQ(seen.lines, "Ver.1.2.0.3, by 作者");
  EXPECT_EQ(seen.height, 120);
}

}  // namespace
