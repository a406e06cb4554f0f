// The package played back: the minimal game, with a picture, a colour fill and a resource
// shorter than an entry's head added to a copy of it, is compiled in a full packaging run;
// a fresh file manager on the game root then runs it packaged. A JPEG carrying EXIF data is
// lightened on the way. The packaged machine must stop
// where the development run stops, with the same error and the same variables, and every
// resource must come out of the archive as it went in.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PackageTestSupport.h"
#include "PackagedStart.h"
#include "files/MemoryMgr.h"
#include "platform/Picture.h"
#include "platform/PictureTools.h"
#include "screen/PictureLib.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace packageroundtriptest {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// A 2 x 2 PNG: red and blue pixels on two rows.
const std::string kPng =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x02\x08\x02\x00\x00\x00\xFD\xD4\x9A\x73\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9C\x63"
    "\xF8\xCF\x00\x04\xFF\x19\x20\x14\x00\x1B\xF2\x03\xFD\xD6\x96\xF2\x2B\x00\x00\x00\x00\x49"
    "\x45\x4E\x44\xAE\x42\x60\x82"s;
const std::string kTiny = "tiny\x00\x01\x02"s;

// The JPEG with an EXIF segment spliced in after its start marker, as cameras write them.
std::string WithExif(const std::string& jpeg) {
  const std::string exif = "\xFF\xE1\x00\x0C" "Exif\x00\x00" "MM\x00\x2A"s;
  return jpeg.substr(0, 2) + exif + jpeg.substr(2);
}

// A small JPEG with an EXIF segment.
std::string JpegWithExif() {
  return WithExif(
      platform::PictureTools::Encode(platform::Picture::Create(8, 8, {200, 40, 40}), "JPEG"));
}

// Where a run stopped, counted from the top of start.txt so that the development bank (which
// holds start.txt alone) and the packaged one (which holds every file) compare; the error
// without the byte offset that leads it; the variables by name.
struct Outcome {
  int32_t line = -1;
  std::string error;
  std::map<std::string, std::string> variables;

  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  out << "line " << o.line << ", error " << o.error << ", variables";
  for (const auto& [name, value] : o.variables) out << " " << name << "=" << value;
  return out;
}

void AddStore(const Var& store, std::string_view scope, Outcome& o) {
  for (size_t i = 0; i < store.IntKeys().size(); ++i) {
    if (store.vInt[i] != 0) o.variables[std::string(scope) + "%" + store.IntKeys()[i]] =
        StringLib::StrInt(store.vInt[i]);
  }
  for (size_t i = 0; i < store.StrKeys().size(); ++i) {
    if (!store.vStr[i].empty()) o.variables[std::string(scope) + "$" + store.StrKeys()[i]] =
        store.vStr[i];
  }
}

class PackageRoundTripTest : public driver::DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    ASSERT_EQ(driver::CopyFixtureGame("minimal", dir.Path()), "");
    dir.Write("data/cg/pict.png", kPng);
    dir.Write("data/tiny.dat", kTiny);
    dir.Write("data/cg/photo.jpg", kJpeg);
    ASSERT_EQ(OpenInDevelopment(dir.Path()), "");
  }

  // Runs the machine from instruction 0 through the settings and five waits of the window:
  // both messages shown, the voice waited for twice and the first click, so that it stands
  // inside the start scenario at the second click wait (or at an error).
  Outcome Run(VirtualMachine& machine) {
    machine.tLine = 0;
    for (int turn = 0; turn < 6 && errors.empty(); ++turn) machine.Main();
    Outcome o;
    const ScenBank& main = machine.SNA.sMain();
    const auto top = main.Anc.find("start.txt@");
    if (top != main.Anc.end()) o.line = machine.tLine - top->second;
    if (errors.size() == 1) {
      const size_t text = errors[0].find(" :");
      o.error = text == std::string::npos ? errors[0] : errors[0].substr(text);
    }
    AddStore(machine.gV, "global ", o);
    AddStore(machine.cV, "", o);
    return o;
  }

  // The development run, as the author plays the game before packaging it.
  Outcome DevelopmentRun() {
    EXPECT_EQ(vm.Jump("setting.txt"), "");
    Outcome o = Run(vm);
    return o;
  }

  testsupport::TempDir dir;
  const std::string kJpeg = JpegWithExif();
};

TEST_F(PackageRoundTripTest, ThePackagedGameStopsWhereTheDevelopmentRunStops) {
  const Outcome development = DevelopmentRun();
  ASSERT_EQ(development.error, "");
  ASSERT_EQ(window.calls, (Lines{"mMesText", "mWait 2 3", "mClick 1", "mMesText", "mWait 2 3"}));
  ASSERT_EQ(development.variables.at("%count"), "5");

  files.Arc.Apd("cg/pict.png");
  files.Arc.Apd("f:red");
  files.Arc.Apd("tiny.dat");
  files.Arc.Apd("cg/photo.jpg");
  dev.pVKD->JpegOmit = true;
  PackageFiles writer(*dev.pVKD);
  std::unique_ptr<ThreadCompile> packaging = Package(ThreadCompile::kFullPackage, &writer);
  ASSERT_EQ(packaging->ErrorText(), "");
  ASSERT_EQ(events.lines.back(), "CompletedAll");
  EXPECT_EQ(events.With("SetFiles -1"),
            (Lines{"SetFiles -1 src.vkdの暗号化", "SetFiles -1 src.vkdに書き込み"}));
  EXPECT_EQ(events.With("SetFiles 1 コピー"), Lines{"SetFiles 1 コピー :cg/pict.png"});
  // No temporary file is left beside the package.
  Lines root;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    root.push_back(entry.path().filename().string());
  std::sort(root.begin(), root.end());
  EXPECT_EQ(root, (Lines{"arc.vkd", "data", "src.vkd"}));

  errors.clear();
  driver::PackagedStart game;
  ASSERT_EQ(game.Start(App::Root), "");
  VirtualMachine& player = game.player;
  const MemoryMgr& settings = game.settings;
  FileMgr& packaged = game.packaged;
  EXPECT_EQ(packaged.Arc.Path, (Lines{"", "cg/pict.png", "f:red", "tiny.dat", "cg/photo.jpg"}));

  EXPECT_EQ(Run(player), development);
  EXPECT_EQ(window.calls,
            (Lines{"mMesText", "mWait 2 3", "mClick 1", "mMesText", "mWait 2 3", "mMesText",
                   "mWait 2 3", "mClick 1", "mMesText", "mWait 2 3"}))
      << "the packaged game showed what the development run showed";
  EXPECT_EQ(settings.GLBL->Title, "最小のゲーム");

  // The key is the one the packaged settings derive, as on a player's machine.
  ASSERT_EQ(App::GameID.Size(), 16u);
  struct Resource {
    std::string name;
    std::string bytes;
  };
  const Resource resources[] = {
      {"cg/pict.png", kPng},
      {"tiny.dat", kTiny + std::string(16 - kTiny.size(), '\0')},  // completed to its head
      {"cg/photo.jpg", PictureLib::JpgClean(kJpeg)},                 // without its EXIF data
  };
  ASSERT_LT(PictureLib::JpgClean(kJpeg).size(), kJpeg.size());
  for (const Resource& r : resources) {
    const std::shared_ptr<AudioFile> copy = packaged.OpenSnd(r.name);
    ASSERT_TRUE(copy && copy->File) << r.name;
    std::string bytes;
    ASSERT_TRUE(copy->File.ReadAt(0, 100000, bytes));
    EXPECT_EQ(bytes, r.bytes) << r.name;
  }
  const platform::Picture picture = packaged.OpenPct("cg/pict.png");
  EXPECT_EQ(picture.Width(), 2);
  EXPECT_EQ(packaged.OpenPct("cg/photo.jpg").Width(), 8);
}

// A CMYK JPEG of one red (200, 40, 40), as ImageMagick writes it: its Adobe segment tells
// that the inks are stored inverted. Lightened, it must still show that red.
TEST_F(PackageRoundTripTest, ALightenedCmykJpegKeepsItsColours) {
  ASSERT_EQ(DevelopmentRun().error, "");  // the settings give the game its key
  const std::string cmyk = WithExif(testsupport::ReadFile(
      std::filesystem::path(VELKOR_TESTS_DIR) / "fixtures" / "pictures" / "cmyk_red.jpg"));
  ASSERT_LT(PictureLib::JpgClean(cmyk).size(), cmyk.size()) << "the EXIF segment goes";
  dir.Write("data/cg/cmyk.jpg", cmyk);
  const platform::Picture before = files.OpenPct("cg/cmyk.jpg");
  ASSERT_EQ(before.Width(), 8);
  files.Arc.Apd("cg/cmyk.jpg");
  dev.pVKD->JpegOmit = true;
  PackageFiles writer(*dev.pVKD);
  std::unique_ptr<ThreadCompile> packaging = Package(ThreadCompile::kFullPackage, &writer);
  ASSERT_EQ(packaging->ErrorText(), "");
  EXPECT_EQ(events.With("SetFiles 1 軽量化"), Lines{"SetFiles 1 軽量化 :cg/cmyk.jpg"});

  driver::PackagedStart game;
  ASSERT_EQ(game.Start(App::Root), "");
  ASSERT_EQ(Run(game.player).error, "");  // the packaged settings give the key to the archive
  const platform::Picture after = game.packaged.OpenPct("cg/cmyk.jpg");
  ASSERT_EQ(after.Width(), 8);
  ASSERT_EQ(after.Height(), 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
  }
  const uint32_t red = before.Pixel(4, 4);
  EXPECT_GT(red >> 16 & 0xFF, 180u);
  EXPECT_LT(red >> 8 & 0xFF, 70u);
}

}  // namespace packageroundtriptest
}  // namespace
