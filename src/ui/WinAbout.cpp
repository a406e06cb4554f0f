/*
 * Shows a modal window that names the running game. The constructor lays out empty labels and then
 * opens the window; Opening chooses between the game's picture and its text, and Paint places the
 * pictures for the size that results.
 */
#include "ui/WinAbout.h"

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"

namespace {

using AboutPlace = platform::DialogWindow::Place;
using AboutStyle = platform::DialogWindow::TextStyle;

constexpr int kAboutMinWidth = 300;
constexpr int kAboutFootHeight = 40;

}  // namespace

void WinAbout::Run() {
  WinAbout window;
  window.ShowModal();
  window.Close();
}

WinAbout::WinAbout() : WinTemplate(platform::DialogWindow::Kind::Modal) {
  platform::DialogWindow& w = Window();
  w.SetTitle("About");
  w.SetSize(kAboutMinWidth, 120);
  w.SetBackgroundWhite();
  AboutStyle title;
  title.points = 18;
  title.align = AboutStyle::Align::Center;
  StaticText2 = w.AddLabel(AboutPlace{10, 5, 280, 25}, "", title);
  AboutStyle lines;
  lines.points = 12;
  lines.align = AboutStyle::Align::Center;
  lines.multiLine = true;
  StaticText3 = w.AddLabel(AboutPlace{10, 40, 280, 40}, "", lines);
  AboutStyle hint;
  hint.align = AboutStyle::Align::Right;
  hint.rgb = 0x7F7F7F;
  StaticText0 = w.AddLabel(AboutPlace{200, 96, 90, 20}, "Click to close", hint);
  // Opening may enlarge the window for a picture, so the hint has to follow the corner.
  w.AnchorBottomRight(StaticText0);
  w.MousePressed = [this] { MouseDown(); };
  // Escape closes it as a press does, and as it closes the help.
  w.CloseOnEscape();
  // Open comes last, since Opening addresses the labels by the ids stored above.
  Open();
}

void WinAbout::Opening() {
  platform::DialogWindow& w = Window();
  const PrGameGlobal* game = Globals::RAM ? Globals::RAM->GLBL.get() : nullptr;
  p = game ? game->GetAboutImg() : platform::Picture();
  if (!p.IsNull()) {
    // A 200 by 150 picture gives a 300 by 190 window, a 400 by 150 one a 400 by 190 window.
    w.SetSize(p.Width() > kAboutMinWidth ? p.Width() : kAboutMinWidth, p.Height() + kAboutFootHeight);
    w.SetVisible(StaticText2, false);
    w.SetVisible(StaticText3, false);
  } else if (game) {
    // With neither picture nor game both labels stay empty.
    w.SetText(StaticText2, game->Title);
    std::string text = "Ver." + game->VersStr() + ", by " + game->Author;
    if (!game->Rights.empty()) text += std::string(kLineEnd) + game->Rights;
    w.SetText(StaticText3, text);
  }
  Paint();
}

// The picture sits centred at the top; the foot keeps the "Powered by" picture.
void WinAbout::Paint() {
  platform::DialogWindow& w = Window();
  std::vector<platform::DialogWindow::PlacedPicture> pictures;
  if (!p.IsNull()) {
    // In a window 300 wide, a picture 200 wide starts at x = 50.
    const int x = p.Width() >= kAboutMinWidth ? 0 : (w.Width() - p.Width()) / 2;
    pictures.push_back({p, x, 0});
  }
  // The foot is 40 high, so this starts 4 below the About picture: at 154 in a window 190 high.
  pictures.push_back({App::Copy, 10, w.Height() - 36});
  w.SetPictures(std::move(pictures));
}

void WinAbout::MouseDown() { Close(); }
