// Building a save body and writing it into a .sav file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/SaveLocal.h"
#include "lib/EncodingLib.h"
#include "platform/Date.h"
#include "support/GameFixture.h"
#include "support/HeaderLine.h"
#include "support/SaveSupport.h"
#include "support/TempDir.h"

namespace {

using testsupport::Section;

// Red fills the layer picture and blue the window picture, so the first pixel of a thumbnail tells
// which of the two it was made from.
constexpr platform::Color kRed{255, 0, 0};
constexpr platform::Color kBlue{0, 0, 255};

class SaveLocalSaveTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
    ASSERT_EQ(screen.Init(320, 240), "");
    screen.GWLays.FillRect(0, 0, 320, 240, kRed);
    Globals::MGW.FillRect(0, 0, 320, 240, kBlue);
  }

  // The owners' sections as short payloads, so that their order shows.
  void InstallLetterSections() {
    // The letters follow the order of the first five entries of Sections. The sixth, the local
    // variables, keeps its real encoder.
    const char* letters[] = {"M", "W", "A", "L", "G"};
    for (int k = 0; k < 5; ++k) {
      const std::string section = Section(letters[k]);
      // The payload is captured by value because the encoder runs later, in SaveMemToBuf, when
      // this loop's string is gone. The returned "" means success.
      save.Sections[size_t(k)].Encode = [section](std::string& out) {
        out = section;
        return std::string();
      };
    }
  }

  MemoryBlock Body() const { return MemoryBlock::FromBytes(save.BufSave); }

  testsupport::TempDir dir;
  // Bound to the registry's own object, so what a test sets here is what the rest of the game
  // state sees.
  SaveLocal& save = *ram.SAVE;
};

// Seconds are left out because the saved date is rebuilt with second 0.
bool SameMinute(const platform::Date& a, const platform::Date& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour &&
         a.Minute == b.Minute;
}

TEST_F(SaveLocalSaveTest, TheBodyFollowsTheFileLayout) {
  // Two characters of three UTF-8 bytes each, which makes the first block 10 + 6 = 16 bytes long.
  save.ComSave = "あい";
  vm.SNA.CurPtr.Anc = "scene/a.txt@start";
  const int32_t x = vm.cV.vIndex("%x", true);
  vm.cV.vInt[size_t(x)] = 5;
  InstallLetterSections();
  // The clock is read on both sides of the save, since the minute may turn while the body is
  // built; the saved date has to match one of the two.
  const platform::Date before = platform::Date::Now();
  ASSERT_EQ(save.SaveMemToBuf(), "");
  const platform::Date after = platform::Date::Now();

  const MemoryBlock b = Body();
  // Date and comment: 10 bytes and the comment's 6, scrambled.
  ASSERT_EQ(b.UInt16Value(0), 16);
  // The year takes two bytes at 2; month, day, hour and minute take one each at 4 to 7.
  const platform::Date saved = platform::Date::At(b.UInt16Value(2), b.UInt8Value(4),
                                                  b.UInt8Value(5), b.UInt8Value(6),
                                                  b.UInt8Value(7), 0);
  EXPECT_TRUE(SameMinute(saved, before) || SameMinute(saved, after));
  EXPECT_LT(b.UInt8Value(8), 60);
  EXPECT_EQ(b.UInt8Value(9), 0);
  EXPECT_EQ(b.StringValue(10, 6), EncodingLib::EnStr("あい"));
  // The thumbnail: 320 x 240 layers reduced to 160 x 120, red stored as B, G, R, 0.
  EXPECT_EQ(b.UInt32Value(16), 76808u);
  // The block's length at 16 counts itself and the two sides: 4 + 2 + 2 + 160 x 120 x 4 = 76,808.
  // The pixels therefore start at 24.
  EXPECT_EQ(b.UInt16Value(20), 160);
  EXPECT_EQ(b.UInt16Value(22), 120);
  // The explicit length 4 is needed: without it the string would end at its first zero byte and be
  // empty.
  EXPECT_EQ(b.StringValue(24, 4), std::string("\x00\x00\xFF\x00", 4));
  // The sections in save order, the local variables encoded by their store.
  size_t pos = 16 + 76808;
  EXPECT_EQ(b.StringValue(pos, 15), Section("M") + Section("W") + Section("A") +
                                        Section("L") + Section("G"));
  pos += 15;
  std::string vars;
  ASSERT_EQ(vm.cV.SaveEncode(vars), "");
  EXPECT_EQ(b.StringValue(pos, vars.size()), vars);
  pos += vars.size();
  // The current file: the anchor key's file part.
  EXPECT_EQ(b.UInt16Value(pos), 13);
  // The block's length counts its own two bytes: 2 + 11 = 13. The label from "@" on is not stored.
  EXPECT_EQ(b.StringValue(pos + 2, 11), EncodingLib::EnStr("scene/a.txt"));
  EXPECT_EQ(b.Size(), pos + 13);
}

TEST_F(SaveLocalSaveTest, TheThumbnailFollowsTheSettings) {
  struct Case { bool withMessages; int32_t w, h; uint16_t wantW, wantH; platform::Color colour; };
  const Case cases[] = {
      {false, 160, 120, 160, 120, kRed},
      {true, 160, 120, 160, 120, kBlue},   // the window picture, message windows included
      {false, 80, 80, 80, 60, kRed},       // proportions kept
      {false, 1000, 1000, 320, 240, kRed}, // never enlarged
      {false, 0, 120, 0, 0, kRed},         // no picture: an empty thumbnail
  };
  // The settings change between saves of one object, so each save has to read them anew. For 80 x
  // 80 the width is the tighter limit: 320 / 4 = 80 and 240 / 4 = 60.
  for (const Case& c : cases) {
    ram.SaveSet->ThumbMes = c.withMessages;
    ram.SaveSet->ThumbW = c.w;
    ram.SaveSet->ThumbH = c.h;
    ASSERT_EQ(save.SaveMemToBuf(), "");
    const MemoryBlock b = Body();
    ASSERT_EQ(b.UInt16Value(0), 10) << "no comment: the date block alone";
    const size_t pixels = size_t(c.wantW) * c.wantH * 4;
    // With no comment the thumbnail starts at 10. For 80 x 60 its length is 8 + 19,200 = 19,208;
    // with no picture it is the 8 bytes alone.
    EXPECT_EQ(b.UInt32Value(10), 8 + pixels) << c.w << "x" << c.h;
    EXPECT_EQ(b.UInt16Value(14), c.wantW);
    EXPECT_EQ(b.UInt16Value(16), c.wantH);
    if (pixels > 0) {
      const std::string bgr0 = {char(c.colour.Blue), char(c.colour.Green), char(c.colour.Red), 0};
      EXPECT_EQ(b.StringValue(18, 4), bgr0);
    }
  }
}

TEST_F(SaveLocalSaveTest, AStateThatCannotBeReadBackIsRefused) {
  struct Case { size_t owner; std::string section, error; };
  const Case cases[] = {
      {SaveSection::kLayers, std::string(70000, 'x'),
       "セーブデータが大きすぎてセーブできません(SaveLocal:Layer)"},
      {SaveSection::kMachine, "\x05\x00ab", "セーブデータが大きすぎてセーブできません(SaveLocal:VM)"},
      {SaveSection::kAudio, "", "セーブデータが大きすぎてセーブできません(SaveLocal:Audio)"},
  };
  for (const Case& c : cases) {
    SaveLocal fresh;
    const std::string section = c.section;
    // The encoder reports success, so the refusal comes from SaveMemToBuf's own check of the bytes
    // it was handed.
    fresh.Sections[c.owner].Encode = [section](std::string& out) {
      out = section;
      return std::string();
    };
    // A refused save must also drop the previous body, or a later write would store an outdated
    // state.
    fresh.BufSave = "old";
    EXPECT_EQ(fresh.SaveMemToBuf(), c.error);
    EXPECT_EQ(fresh.BufSave, "");
  }
  // An owner's own refusal comes through as it is.
  for (int i = 0; i < 70000 / 8; ++i) vm.cV.vIndex("$v" + std::to_string(i), true);
  EXPECT_EQ(save.SaveMemToBuf(), "変数のデータが大きすぎてセーブできません(Variant:SaveEncode)");
}

TEST_F(SaveLocalSaveTest, AWrittenFileIsTheHeaderLineAndTheBody) {
  ASSERT_EQ(save.SaveMemToBuf(), "");
  // Both flags start opposite to what a successful write leaves, so that the checks below show it
  // changed them.
  save.Changed = true;
  ram.MENU->SkpAccept = false;
  const platform::FolderItem file(dir.Path() / "a.sav");
  ASSERT_TRUE(save.SaveBufToFile(file));
  const std::string header = testsupport::HeaderLine("Lsav0280", *ram.GLBL);
  ASSERT_EQ(header.size(), 32u);
  EXPECT_EQ(testsupport::ReadFile(file.Path()), header + save.BufSave);
  EXPECT_EQ(save.sFile.Path(), file.Path());
  EXPECT_FALSE(save.Changed);
  EXPECT_TRUE(ram.MENU->SkpAccept);
  EXPECT_TRUE(cautions.empty());
}

TEST_F(SaveLocalSaveTest, AFileThatCannotBeWrittenIsACaution) {
  const platform::FolderItem old(dir.Path() / "old.sav");
  // An earlier file and unsaved progress are set up to show that a failed write touches neither.
  save.sFile = old;
  save.Changed = true;
  const std::filesystem::path locked = dir.Write("locked.sav", "keep");
  chmod(locked.c_str(), 0444);
  ASSERT_EQ(save.SaveMemToBuf(), "");
  EXPECT_FALSE(save.SaveBufToFile(platform::FolderItem(locked)));
  // An item without a path fails with a caution of its own, the second one below.
  EXPECT_FALSE(save.SaveBufToFile(platform::FolderItem()));
  EXPECT_EQ(cautions, (std::vector<std::string>{"書込不可", "アクセスできません"}));
  EXPECT_EQ(testsupport::ReadFile(locked), "keep");
  EXPECT_EQ(save.sFile.Path(), old.Path());
  EXPECT_TRUE(save.Changed);
}

// The caution says what the Parts say; the standard error stream names the file and the
// system's reason, as it does for Vlkr.ini.
TEST_F(SaveLocalSaveTest, AFileThatCannotBeWrittenIsNamedWithItsReason) {
  const std::filesystem::path locked = dir.Write("locked.sav", "keep");
  chmod(locked.c_str(), 0444);
  // A folder nobody may make a file in, the superuser neither; the reason is what making a
  // file there gives.
  const std::filesystem::path refused = "/proc/s1.sav";
  // The expected reason is taken from the system itself; errno is read straight after the failed
  // open, before another call can overwrite it.
  const int probe = open("/proc/velkor-probe", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_LT(probe, 0);
  const std::string reason = std::strerror(errno);
  const struct {
    std::filesystem::path file;
    std::string caution, told;
  } cases[] = {
      {refused, "書込失敗", "Velkor caution: 書込失敗(/proc/s1.sav: " + reason + ")\n"},
      {locked, "書込不可",
       "Velkor caution: 書込不可(" + locked.string() + ": the file is read-only)\n"},
  };
  // Without a body the write would return false before it reached the file, and no caution could
  // be compared.
  ASSERT_EQ(save.SaveMemToBuf(), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    cautions.clear();
    // The capture encloses the one call, so nothing else printed mixes into the compared text.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save.SaveBufToFile(platform::FolderItem(c.file)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told);
    EXPECT_EQ(cautions, std::vector<std::string>{c.caution});
  }
}

TEST_F(SaveLocalSaveTest, WithoutABodyNothingIsWritten) {
  const platform::FolderItem file(dir.Path() / "a.sav");
  EXPECT_FALSE(save.SaveBufToFile(file));
  EXPECT_FALSE(file.Exists());
  // The refused write does not become the current save file either.
  EXPECT_FALSE(save.sFile);
}

}  // namespace
