#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/PrFiles.h"
#include "files/PrGameGlobal.h"
#include "lib/FileLib.h"
#include "platform/DesktopOpener.h"
#include "platform/DialogWindow.h"
#include "support/TempDir.h"
#include "ui/WinHelp.h"

namespace {

namespace fs = std::filesystem;
using platform::DesktopRequest;
using platform::FolderItem;
using std::string_literals::operator""s;

// Records what would have gone to the desktop instead of launching anything.
class DesktopRecorder : public testing::Test {
 protected:
  void SetUp() override {
    App::Root = {};
    platform::DesktopOpener = [this](const DesktopRequest& request) {
      requests.push_back(request);
      return true;
    };
  }
  void TearDown() override {
    CloseHelp();
    App::CautionWindow = nullptr;
    platform::DesktopOpener = platform::OpenWithDesktop;
    App::Root = {};
  }

  // Closes the help window as the player would; the text it showed, "" when none was open.
  static std::string CloseHelp() {
    WinHelp* window = WinHelp::Current();
    if (!window) return "";
    std::string text = window->Window().ViewText();
    window->Window().PressCloseBox();
    platform::DialogWindow::DeliverPending();
    EXPECT_EQ(WinHelp::Current(), nullptr);
    return text;
  }

  // The one target handed over since the last call, or "" when nothing was.
  std::string Taken(DesktopRequest::Kind kind) {
    std::string target;
    for (const DesktopRequest& r : requests) {
      EXPECT_EQ(r.kind, kind);
      target = r.target;
    }
    EXPECT_LE(requests.size(), 1u);
    requests.clear();
    return target;
  }

  std::vector<DesktopRequest> requests;
};

using PrGameGlobalHelpURL = DesktopRecorder;

// Every form of the page's address: what reaches the browser, and the caution that says why
// nothing does.
TEST_F(PrGameGlobalHelpURL, OnlyWebAddressesReachTheBrowserAndAnyOtherIsSaid) {
  std::vector<std::string> cautions;
  App::CautionWindow = [&cautions](const std::string& text) { cautions.push_back(text); };
  const std::string maker(PrGameGlobal::kMakerURL);
  const auto refused = [](const std::string& url) {
    return "サイトのアドレス " + url +
           " は http:// か https:// で始まるウェブのアドレスではないため、開けません";
  };
  struct Case {
    std::string url, author, opened, caution;
  };
  const Case cases[] = {
      {"https://example.jp/game/", "作者", "https://example.jp/game/", ""},
      {"http://example.jp", "作者", "http://example.jp", ""},
      {"HTTPS://EXAMPLE.JP/", "作者", "HTTPS://EXAMPLE.JP/", ""},
      // As a browser's address bar reads it.
      {"www.example.com/minato/", "作者", "https://www.example.com/minato/", ""},
      {"WWW.Example.com", "作者", "https://WWW.Example.com", ""},
      // The game's page needs both its author and its address; else the maker's.
      {"https://example.jp/", "", maker, ""},
      {"www.example.com/", "", maker, ""},
      {"", "作者", maker, ""},
      {"", "", maker, ""},
      // Anything but an http or https address with a host is never handed over.
      {"javascript:alert(1)", "作者", "", refused("javascript:alert(1)")},
      {"file:///etc/passwd", "作者", "", refused("file:///etc/passwd")},
      {"https:///etc/passwd", "作者", "", refused("https:///etc/passwd")},
      {"https://", "作者", "", refused("https://")},
      {"ftp://example.jp/", "作者", "", refused("ftp://example.jp/")},
      {"//example.jp/", "作者", "", refused("//example.jp/")},
      {"example.jp", "作者", "", refused("example.jp")},
      {"/home/player/index.html", "作者", "", refused("/home/player/index.html")},
      {"www", "作者", "", refused("www")},
      {"wwwx.example.jp", "作者", "", refused("wwwx.example.jp")},
      {"www.exa mple.jp", "作者", "", refused("www.exa mple.jp")},
      {"https://exa mple.jp/", "作者", "", refused("https://exa mple.jp/")},
      {"https://example.jp/\n", "作者", "", refused("https://example.jp/\n")},
      {"https://example.jp/\x7f", "作者", "", refused("https://example.jp/\x7f")},
      {"httpx://example.jp/", "作者", "", refused("httpx://example.jp/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " / " + c.author);
    PrGameGlobal game;
    game.URL = c.url;
    game.Author = c.author;
    game.OpenHelpURL();
    EXPECT_EQ(Taken(DesktopRequest::Kind::WebAddress), c.opened);
    EXPECT_EQ(cautions, c.caution.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{c.caution});
    cautions.clear();
  }
  // A desktop that takes no web address is said as well.
  platform::DesktopOpener = [](const DesktopRequest&) { return false; };
  PrGameGlobal game;
  game.URL = "www.example.com/minato/";
  game.Author = "作者";
  game.OpenHelpURL();
  EXPECT_EQ(cautions, std::vector<std::string>{
                          "サイト https://www.example.com/minato/ をブラウザで開けませんでした"});
}

using PrFilesOpenHelp = DesktopRecorder;

TEST_F(PrFilesOpenHelp, OnlyDocumentsBelowTheRootAreOpened) {
  testsupport::TempDir root, outside;
  for (const char* name : {"man/index.html", "page.htm", "guide.pdf", "man/readme.TXT", "a.exe",
                           "notes.md", "noextension", "man/sub/deep.html"}) {
    root.Write(name, "x");
  }
  fs::create_directories(root.Path() / "folder.html");
  outside.Write("x.html", "x");
  ASSERT_EQ(symlink((outside.Path() / "x.html").c_str(), (root.Path() / "link.html").c_str()), 0);
  ASSERT_EQ(symlink(outside.Path().c_str(), (root.Path() / "ext").c_str()), 0);
  ASSERT_EQ(symlink((root.Path() / "man/index.html").c_str(), (root.Path() / "inner.html").c_str()),
            0);
  App::Root = FolderItem(root.Path());
  const fs::path real = fs::canonical(root.Path());
  struct Case {
    std::string help;
    std::string opened;  // below the root's real path, "" for nothing
  };
  const Case cases[] = {
      {"man/index.html", "man/index.html"},
      {" man/index.html ", "man/index.html"},
      {"page.htm", "page.htm"},
      {"guide.pdf", "guide.pdf"},
      {"man/readme.TXT", "man/readme.TXT"},
      {"man/sub/deep.html", "man/sub/deep.html"},
      {"inner.html", "man/index.html"},  // a link that stays inside is followed
      {"../x.html", ""},
      {"man/../page.htm", ""},
      {"/etc/passwd", ""},
      {(outside.Path() / "x.html").string(), ""},
      {"link.html", ""},
      {"ext/x.html", ""},
      {"a.exe", ""},
      {"notes.md", ""},
      {"noextension", ""},
      {"man", ""},
      {"folder.html", ""},
      {"missing.html", ""},
      {"", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.help);
    PrFiles files;
    files.Help = c.help;
    files.OpenHelp();
    const std::string want = c.opened.empty() ? "" : (real / c.opened).string();
    EXPECT_EQ(Taken(DesktopRequest::Kind::File), want);
  }
}

TEST_F(PrFilesOpenHelp, TheHelpWindowShowsTheTextFileOrElseItsBuiltInHelp) {
  testsupport::TempDir root, outside;
  root.Write("man/index.html", "x");
  root.Write("a.exe", "x");
  root.Write("help/help.txt", "\x83\x77\x83\x8B\x83\x76\r\n"s);  // "ヘルプ" in Shift_JIS
  fs::create_directories(root.Path() / "help/folder.txt");
  outside.Write("secret.txt", "secret");
  ASSERT_EQ(symlink((outside.Path() / "secret.txt").c_str(), (root.Path() / "link.txt").c_str()),
            0);
  App::Root = FolderItem(root.Path());
  const std::string builtIn(WinHelp::kBuiltInHelp);
  struct Case {
    std::string help, helpAs;
    std::string opened;  // below the root's real path, "" for nothing
    std::string window;  // its text, "" for no window
  };
  const Case cases[] = {
      {"missing.html", "help/help.txt", "", "ヘルプ\n"},
      {"a.exe", "help/help.txt", "", "ヘルプ\n"},  // never handed over: the next one is tried
      {"", "help/help.txt", "", "ヘルプ\n"},
      {"", "", "", builtIn},
      {"", "missing.txt", "", builtIn},
      {"", "help/folder.txt", "", builtIn},
      {"", "../secret.txt", "", builtIn},
      {"", "link.txt", "", builtIn},
      {"man/index.html", "help/help.txt", "man/index.html", ""},
  };
  const fs::path real = fs::canonical(root.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.help + " / " + c.helpAs);
    PrFiles files;
    files.Help = c.help;
    files.HelpAs = c.helpAs;
    files.OpenHelp();
    const std::string want = c.opened.empty() ? "" : (real / c.opened).string();
    EXPECT_EQ(Taken(DesktopRequest::Kind::File), want);
    if (!c.window.empty()) {
      ASSERT_NE(WinHelp::Current(), nullptr);
      EXPECT_TRUE(WinHelp::Current()->Window().Visible());
    }
    EXPECT_EQ(CloseHelp(), c.window);
  }
}

TEST_F(PrFilesOpenHelp, AnOpenHelpWindowTakesTheNewTextWhereItStands) {
  testsupport::TempDir root;
  root.Write("help.txt", "first");
  root.Write("other.txt", "second");
  App::Root = FolderItem(root.Path());
  PrFiles files;
  files.OpenHelp();
  WinHelp* const window = WinHelp::Current();
  ASSERT_NE(window, nullptr);
  for (const char* name : {"help.txt", "other.txt"}) {
    files.HelpAs = name;
    files.OpenHelp();
    EXPECT_EQ(WinHelp::Current(), window);
  }
  EXPECT_EQ(window->Window().ViewText(), "second\n");
  // Without a text file the open window only comes to the front and keeps its text.
  files.HelpAs.clear();
  files.OpenHelp();
  EXPECT_EQ(WinHelp::Current(), window);
  EXPECT_EQ(CloseHelp(), "second\n");
}

TEST_F(PrFilesOpenHelp, NothingWithoutAGameRoot) {
  testsupport::TempDir dir;
  dir.Write("index.html", "x");
  PrFiles files;
  files.Help = (dir.Path() / "index.html").string();
  files.OpenHelp();
  files.Help = "index.html";
  files.OpenHelp();
  EXPECT_TRUE(requests.empty());
  // The help window takes the command instead.
  EXPECT_EQ(CloseHelp(), std::string(WinHelp::kBuiltInHelp));
}

class PrGameGlobalAboutImg : public testing::Test {
 protected:
  void SetUp() override {
    dir.Write("data/about.ppm", "P6\n3 2\n255\n"s + std::string(18, '\x40'));
    ASSERT_EQ(files.Init(FolderItem(dir.Path())), "");
    Globals::DSK = &files;
  }
  void TearDown() override { Globals::DSK = nullptr; }

  testsupport::TempDir dir;
  FileMgr files;
};

TEST_F(PrGameGlobalAboutImg, ThePictureComesThroughTheFileManager) {
  struct Case {
    std::string name;
    int width;         // 0: no picture
    int32_t code;      // FileLib::LastErrorCode after the call
  };
  const Case cases[] = {
      {"about.ppm", 3, 0},
      {"missing.png", 0, 2},
      {"", 0, 99},  // no name: the file manager is not asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrGameGlobal game;
    game.AboutImg = c.name;
    FileLib::LastErrorCode = 99;
    const platform::Picture picture = game.GetAboutImg();
    EXPECT_EQ(picture.IsNull() ? 0 : picture.Width(), c.width);
    EXPECT_EQ(FileLib::LastErrorCode, c.code);
  }
  Globals::DSK = nullptr;
  PrGameGlobal game;
  game.AboutImg = "about.ppm";
  EXPECT_TRUE(game.GetAboutImg().IsNull());
}

// The setting keeps the name as the author wrote it; the picture is the file the compiler
// registered for that name, with the default extension or without the leading ":".
TEST_F(PrGameGlobalAboutImg, TheNameAsWrittenOpensTheFileRegisteredForIt) {
  files.Arc.Apd("about.ppm");
  for (const char* written : {"about", ":about.ppm", "about.ppm"}) {
    PrGameGlobal game;
    game.AboutImg = written;
    const platform::Picture picture = game.GetAboutImg();
    EXPECT_EQ(picture.IsNull() ? 0 : picture.Width(), 3) << written;
  }
}

}  // namespace
