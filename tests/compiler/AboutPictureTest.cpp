// The About picture named as the manual names it, shown by the About window when the game runs
// from its folder and when it runs packaged. With the default image extension png, "about" and
// ":about.png" both name about.png, and "pics/about" names pics/about.png; "about.png" names
// about.png.png, which the folder does not hold, so the window shows the title instead and
// packaging stops at the missing file. The folder holds about.jpg as well, of another size:
// "about" still names about.png when a line above registers about.jpg. The setting's record
// keeps the name as written, as packages of every release carry it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "PackagedStart.h"
#include "PackageTestSupport.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"
#include "support/ModalDriver.h"
#include "ui/WinAbout.h"
#include "vm/Opcodes.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace aboutpicturetest {

constexpr int kWidth = 320;
constexpr int kHeight = 48;
const platform::Color kColour = {30, 140, 90};

struct Spelling {
  std::string name;           // as *game.aboutimg has it
  bool shows;                 // the picture is found in both forms
  std::string packageError;   // what packaging stops with ("" when it packages)
  std::string above = "";     // setting lines above *game.aboutimg
};

void PrintTo(const Spelling& s, std::ostream* out) {
  *out << s.above << "*game.aboutimg = " << s.name;
}

class AboutPictureTest : public driver::DriverFixture,
                         public testing::WithParamInterface<Spelling> {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    ASSERT_EQ(App::CreateAppleAbout(), "");
    dir.Write("data/setting.txt", "VlkrUTF8\n*format.image = png\n" +
                                      std::string(driver::kCompleteSetting) +
                                      GetParam().above + "*game.aboutimg = " + GetParam().name +
                                      "\n");
    dir.Write("data/start.txt", "VlkrUTF8\nはじめ\n");
    dir.Write("data/title.txt", "VlkrUTF8\nタイトル\n");
    const std::string png =
        platform::PictureTools::Encode(platform::Picture::Create(kWidth, kHeight, kColour), "PNG");
    dir.Write("data/about.png", png);
    dir.Write("data/pics/about.png", png);
    // The same stem, another picture: the About window must not take it for about.png.
    dir.Write("data/about.jpg", platform::PictureTools::Encode(
                                    platform::Picture::Create(kWidth / 2, kHeight, {200, 40, 40}),
                                    "JPEG"));
    ASSERT_EQ(OpenInDevelopment(dir.Path()), "");
  }

  // Runs the machine through setting.txt to the first wait of the start scenario.
  void Play(VirtualMachine& machine) {
    machine.tLine = 0;
    for (int turn = 0; turn < 3 && errors.empty(); ++turn) machine.Main();
    EXPECT_EQ(errors, std::vector<std::string>{});
  }

  // What the About window shows as the game's picture: its size and its middle pixel, or
  // nothing (0 x 0) when it shows the title and the version instead.
  struct Seen {
    int width = 0, height = 0;
    uint32_t middle = 0;
    bool operator==(const Seen&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
      return out << s.width << " x " << s.height << ", middle 0x" << std::hex << s.middle;
    }
  };
  Seen OpenAbout() {
    Seen seen;
    testsupport::ModalDriver driver({[&seen](platform::DialogWindow& w) {
      const auto pictures = w.Pictures();
      // The "Powered by" picture is always the last one.
      if (pictures.size() == 2) {
        const platform::Picture& p = pictures[0].picture;
        seen = {p.Width(), p.Height(), p.Pixel(p.Width() / 2, p.Height() / 2) & 0xFFFFFF};
      }
      w.PressMouse(5, 5);
    }});
    WinAbout::Run();
    EXPECT_EQ(driver.Shown(), 1u);
    return seen;
  }

  // The records of the About picture among a bank's.
  static std::vector<std::string> AboutRecords(const std::vector<std::string>& records) {
    std::vector<std::string> about;
    for (const std::string& record : records) {
      if (driver::OpcodeOf(record) == Opcodes::kGameAboutImg) about.push_back(record);
    }
    return about;
  }

  Seen Expected() const {
    if (!GetParam().shows) return {};
    return {kWidth, kHeight, (uint32_t(kColour.Red) << 16) | (uint32_t(kColour.Green) << 8) | kColour.Blue};
  }

  testsupport::TempDir dir;
};

TEST_P(AboutPictureTest, ShowsTheSamePictureFromTheFolderAndPackaged) {
  vm.Jump("setting.txt");
  Play(vm);
  EXPECT_EQ(OpenAbout(), Expected()) << "development form";

  PackageFiles writer(*dev.pVKD);
  std::unique_ptr<ThreadCompile> packaging = Package(ThreadCompile::kFullPackage, &writer);
  if (!GetParam().packageError.empty()) {
    EXPECT_NE(packaging->ErrorText().find(GetParam().packageError), std::string::npos)
        << packaging->ErrorText();
    return;
  }
  ASSERT_EQ(packaging->ErrorText(), "");
  errors.clear();
  driver::PackagedStart game;
  ASSERT_EQ(game.Start(App::Root), "");
  const ScenBank& packed = game.player.SNA.sMain();
  EXPECT_EQ(AboutRecords(driver::RecordsOf(packed.Dat, packed.Idx)),
            std::vector<std::string>{
                driver::Rec(Opcodes::kGameAboutImg, asmb::Expr(asmb::Text(GetParam().name)))});
  Play(game.player);
  EXPECT_EQ(OpenAbout(), Expected()) << "packaged form";
}

std::string SpellingName(const testing::TestParamInfo<Spelling>& info) {
  constexpr const char* kNames[] = {"WithoutExtension", "WithColon", "InAFolder", "WithExtension",
                                    "BelowAnotherOfItsStem", "WithColonBelowAnotherOfItsStem"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, AboutPictureTest,
    testing::Values(Spelling{"about", true, ""}, Spelling{":about.png", true, ""},
                    Spelling{"pics/about", true, ""},
                    Spelling{"about.png", false, "ファイルエラー(存在なし): about.png.png"},
                    Spelling{"about", true, "", "*meshead.img = :about.jpg\n"},
                    Spelling{":about.png", true, "", "*meshead.img = :about.jpg\n"}),
    SpellingName);

}  // namespace aboutpicturetest
}  // namespace
