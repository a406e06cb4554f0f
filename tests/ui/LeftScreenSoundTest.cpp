// The sound of the play that the game's own load and save screens hold: left without a load,
// every track stands as it stood when the screen opened (its sound, level and looping), a
// fade in progress goes on to its end as it would have without the screen, and nothing the
// screen itself set of a track stays; a load chosen there gives the loaded save's sound.
// The real main window plays the compiled game under the test clock, in the development
// form and packaged; what is heard is mixed from the tracks' players.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compiler/DriverFixture.h"
#include "compiler/PackageFiles.h"
#include "compiler/PackagedStart.h"
#include "player/PresentStatus.h"
#include "player/SuparMovPlayer.h"
#include "support/LoopFixture.h"
#include "support/MediaFiles.h"
#include "support/PrintedCompileJob.h"
#include "ui/PrMenuItem.h"

namespace {
namespace leftscreensoundtest {

using Rows = std::vector<std::string>;
using testsupport::RunPrintedCompileJob;

constexpr int32_t kMusic = 0, kEffects = 1;
// The tone's peak in the mix at the player's volume v (254 is full volume at full gain).
constexpr int kTonePeak = 8000;
int PeakAt(int32_t volume) { return kTonePeak * volume / 256; }
// Both tracks' players at fader 50, gain 100: trunc(50 x 2.55).
constexpr int32_t kFullLevel = 127;

int Loudest(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// One way of a scene through the screen: what the play runs up to the page it waits at,
// what the screen runs before its own page (the screen is left by a click there), and how
// track `track` must sound once the play has gone on long enough for any fade to end.
struct Case {
  const char* name;
  std::string play;
  std::string screen;
  int32_t track;
  // The player's volume in the end; 0 for a track that is stopped.
  int32_t level;
  // A fade of the play runs as the screen opens.
  bool fades = false;
  // The screen loads the save "quick" in place of being left.
  bool loads = false;
};

const std::string kFadeIn = "*bgm.play.fade = 100\n*ezbgm = theme.wav\nはじまり。\n";
const std::string kMusicPlays = "*ezbgm = theme.wav\nはじまり。\n";

const Case kCases[] = {
    {"AFadeInReachesItsLevel", kFadeIn, "", kMusic, kFullLevel, true},
    {"AFadeOutFallsSilentAndStops", kMusicPlays + "*bgm.stop = 100\nつぎ。\n", "", kMusic, 0,
     true},
    {"TheScreensVolumeGoes", kMusicPlays, "*bgm.volume = 30\n", kMusic, kFullLevel},
    {"TheScreensVolumeGoesOnTheEffectsTrack", "*ezse = theme.wav\nはじまり。\n",
     "*se.volume = 30\n", kEffects, kFullLevel},
    {"TheScreensFadeOutGoes", kMusicPlays, "*bgm.stop = 30\n", kMusic, kFullLevel},
    {"AStoppedTrackTheScreenPlaysStaysStopped", kMusicPlays + "*bgm.stop = 0\nつぎ。\n",
     "*bgm.play\n", kMusic, 0},
    {"AFadeInGoesOnOverTheScreensVolume", kFadeIn, "*bgm.volume = 30\n", kMusic, kFullLevel,
     true},
    // The save holds the music at 40 %: trunc(50 x 0.4 x 2.55).
    {"ALoadGivesTheSavesLevel",
     "*ezbgm = theme.wav\n*bgm.volume = 40\nはじまり。\n*savelocal = quick\n"
     "*bgm.volume = 100\nつぎ。\n",
     "*loadlocal = quick\n", kMusic, 51, false, true},
};

enum class Form { Development, Packaged };
enum class Screen { Load, Save };

struct Way {
  Case what;
  Form form;
};

void PrintTo(const Way& way, std::ostream* out) { *out << way.what.name; }

std::vector<Way> Ways() {
  std::vector<Way> ways;
  for (const Case& c : kCases) {
    for (const Form form : {Form::Development, Form::Packaged}) ways.push_back({c, form});
  }
  return ways;
}

std::string WayName(const testing::TestParamInfo<Way>& info) {
  const Way& way = info.param;
  const char* form = way.form == Form::Development ? "_Development" : "_Packaged";
  return std::string(way.what.name) + form;
}

// The screens share a file, each at its anchor; each shows a page before it is left.
std::string MenuFile(const std::string& screen) {
  return "VlkrUTF8\n@load\n" + screen + "ロード画面。\n*dialogfileend\n@save\n" + screen +
         "セーブ画面。\n*dialogfileend\n";
}

constexpr std::string_view kSetting =
    "VlkrUTF8\n"
    "*window.size = 64, 48\n"
    "*define.startscenario = start.txt\n"
    "*menu.titlescenario = start.txt\n"
    "*menu.loadscenario = menu.txt@load\n"
    "*menu.savescenario = menu.txt@save\n"
    "*game.author = Author\n"
    "*game.title = Title\n"
    "*game.id = ID\n"
    "*game.version = 1.0.0.0\n";

class LeftScreenSoundTest : public testsupport::LoopFixture,
                            public testing::WithParamInterface<Way> {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    ASSERT_EQ(dev.InitDevMode(), "");
    Globals::DEV = &dev;
    const Case& c = GetParam().what;
    dir.Write("data/setting.txt", kSetting);
    dir.Write("data/start.txt", "VlkrUTF8\n*ezloadok\n" + c.play + "おわり。\n");
    dir.Write("data/menu.txt", MenuFile(c.screen));
    // A tenth of a second, going round as the tracks loop.
    ASSERT_EQ(testsupport::WriteToneWav(dir.Write("data/theme.wav", "").string(), 4410), "");
    ASSERT_EQ(driver::OpenInDevelopment(dir.Path(), files, dev, vm, events), "");
    ram.TEXT->TextSpeed = 0;
  }
  void TearDown() override {
    packaged.reset();
    Globals::DEV = nullptr;
    LoopFixture::TearDown();
  }

  // The game started in the way's form, at its first page.
  void Start() {
    VirtualMachine* machine = &vm;
    ASSERT_EQ(vm.Jump("setting.txt"), "");
    machine->Main();  // the settings, which make the game's key, up to the start scenario
    if (GetParam().form == Form::Packaged) {
      PackageFiles writer(*dev.pVKD);
      ASSERT_EQ(RunPrintedCompileJob(dev, ThreadCompile::kFullPackage, &writer, nullptr), "");
      packaged = std::make_unique<driver::PackagedStart>();
      ASSERT_EQ(packaged->Start(App::Root), "");
      packaged->settings.TEXT->TextSpeed = 0;
      machine = &packaged->player;
      machine->Main();
    }
    machine->Main();
    ASSERT_TRUE(TickUntilClickWait()) << "the first page";
  }

  bool TickUntilClickWait() {
    for (int ms = 0; ms < 5000 && errors.empty(); ++ms) {
      if (loop.Status == PresentStatus::ClickWaitCursor) return true;
      TickAfter(1);
    }
    return false;
  }
  // Clicks through the play's pages to its last.
  void PlayToItsLastPage() {
    const std::string& play = GetParam().what.play;
    int pages = 0;
    for (size_t at = play.find("。\n"); at != std::string::npos; at = play.find("。\n", at + 1)) {
      ++pages;
    }
    for (int page = 1; page < pages; ++page) {
      loop.UsrClickLeft();
      ASSERT_TRUE(TickUntilClickWait()) << "page " << page + 1;
    }
  }
  // The player's menu command for the screen, its page shown for a tenth of a second, and a
  // click that leaves it; or, for a screen that loads, the load played to the loaded page.
  // Right at the leave the track stands as the screen found it when the screen's scenario did
  // not touch it, its fade having gone on meanwhile, or else as it stood at the opening.
  void ThroughTheScreen(Screen screen) {
    const Case& c = GetParam().what;
    PrMenuItem& menu = *Globals::RAM->MENU;
    const int32_t command = screen == Screen::Load ? PrMenuItem::kCmdLoad : PrMenuItem::kCmdSaveAs;
    ASSERT_TRUE(menu.IsEnabled(command));
    const int32_t openingLevel = Player(c.track).Volume();
    const bool openingPlays = audio.Playing(c.track);
    EXPECT_FALSE(menu.DoMenu(command)) << "the screen runs";
    ASSERT_FALSE(Globals::RAM->SAVE->BufTemp.empty()) << "the screen holds the play";
    ASSERT_TRUE(TickUntilClickWait()) << "the screen's page";
    if (!c.loads) {
      RunFor(100);
      const bool untouched = c.screen.empty();
      const int32_t level = untouched ? Player(c.track).Volume() : openingLevel;
      const bool plays = untouched ? audio.Playing(c.track) : openingPlays;
      loop.UsrClickLeft();
      EXPECT_EQ(Player(c.track).Volume(), level) << "the level right at the leave";
      EXPECT_EQ(audio.Playing(c.track), plays) << "right at the leave";
      ASSERT_TRUE(TickUntilClickWait()) << "the play's page again";
    }
    EXPECT_TRUE(Globals::RAM->SAVE->BufTemp.empty()) << "the screen is left";
  }

  SuparMovPlayer& Player(int32_t t) { return loop.MP1[size_t(t)]; }

  DevelopMgr dev;
  driver::EventLog events;
  testsupport::TempDir dir;
  std::unique_ptr<driver::PackagedStart> packaged;
};

TEST_P(LeftScreenSoundTest, TheTrackEndsAsItWouldWithoutTheScreen) {
  const Case& c = GetParam().what;
  Start();
  PlayToItsLastPage();
  // The load screen, the save screen, and the load screen the second time, each while a fade
  // of the play runs: its hundred steps, 10 ms apart, begin as the last page shows.
  RunFor(150);
  int opening = 0;
  for (const Screen screen : {Screen::Load, Screen::Save, Screen::Load}) {
    SCOPED_TRACE("opening " + std::to_string(++opening) + " of the " +
                 (screen == Screen::Load ? "load" : "save") + " screen");
    // Only a track that ends stopped without fading out is silent at the opening.
    ASSERT_EQ(audio.Playing(c.track), c.level != 0 || c.fades) << "as the screen opens";
    EXPECT_EQ(audio.Tr[size_t(c.track)].aEna != AudioTrack::kNoFade, c.fades);
    ThroughTheScreen(screen);
    RunFor(150);
  }
  RunFor(1000);  // past the end of every fade of the play
  EXPECT_EQ(errors, Rows{});
  EXPECT_EQ(cautions, Rows{});

  const AudioTrack& track = audio.Tr[size_t(c.track)];
  EXPECT_EQ(track.aEna, AudioTrack::kNoFade) << "a fade is still running";
  const int heard = Loudest(testsupport::MixFrames(4000));
  if (c.level == 0) {
    EXPECT_FALSE(audio.Playing(c.track)) << "the track sounds on";
    EXPECT_EQ(heard, 0);
  } else {
    EXPECT_TRUE(audio.Playing(c.track));
    EXPECT_EQ(Player(c.track).Volume(), c.level);
    EXPECT_NEAR(heard, PeakAt(c.level), 40) << "the recorded mix";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeftScreenSoundTest, testing::ValuesIn(Ways()), WayName);

}  // namespace leftscreensoundtest
}  // namespace
