// A save holds the whole scene: a game is brought to a scene, saved, everything on screen is
// changed, and the load brings back the same composed picture and the same sections. Damaged
// saves are refused before anything of the running game changes. A load leaves the message
// font as a new game has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "files/PrText.h"
#include "files/RecordBlock.h"
#include "files/SaveLocal.h"
#include "lib/EncodingLib.h"
#include "lib/FontsLib.h"
#include "lib/MemoryBlock.h"
#include "platform/Clock.h"
#include "screen/CombinedLayers.h"
#include "screen/TextRenderingLib.h"
#include "support/ArcLayout.h"
#include "support/FileOpens.h"
#include "support/MediaFiles.h"
#include "support/ScenarioAsm.h"
#include "support/ScreenFixture.h"
#include "support/WindowSizes.h"

namespace {

using namespace testsupport;

constexpr std::string_view kDamagedSave = RecordBlock::kDamaged;

// Every pixel of the picture, row by row.
std::vector<uint32_t> Pixels(const platform::Picture& p) {
  std::vector<uint32_t> out;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) out.push_back(p.Pixel(x, y));
  }
  return out;
}

// How many pixels of two pictures of the same size differ.
size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  size_t n = 0;
  for (size_t k = 0; k < a.size() && k < b.size(); ++k) n += a[k] != b[k];
  return n;
}

std::string WithLength(std::string section) {
  MemoryBlock m = MemoryBlock::FromBytes(section);
  m.SetUInt16(0, uint16_t(section.size()));
  return m.TakeBytes();
}

void SetUInt32At(std::string& bytes, size_t at, uint32_t v) {
  MemoryBlock m = MemoryBlock::FromBytes(bytes);
  m.SetUInt32(at, v);
  bytes = m.TakeBytes();
}

// A save body cut into its blocks: date and thumbnail, the six sections, the current file.
struct SaveBody {
  explicit SaveBody(std::string_view body) {
    const MemoryBlock m = MemoryBlock::FromBytes(body);
    size_t pos = m.UInt16Value(0);
    pos += m.UInt32Value(pos);
    head = body.substr(0, pos);
    for (std::string& s : sections) {
      s = body.substr(pos, m.UInt16Value(pos));
      pos += s.size();
    }
    tail = body.substr(pos);
  }
  std::string Join() const {
    std::string out = head;
    for (const std::string& s : sections) out += s;
    return out + tail;
  }
  std::string head;
  std::array<std::string, SaveSection::kCount> sections;
  std::string tail;
};

// A section of records found by their 32-bit lengths behind a head of `headSize` bytes.
struct Records {
  Records(std::string_view section, size_t headSize) : head(section.substr(0, headSize)) {
    const MemoryBlock m = MemoryBlock::FromBytes(section);
    for (size_t at = headSize; at < section.size();) {
      list.emplace_back(section.substr(at, m.UInt32Value(at)));
      at += list.back().size();
    }
  }
  std::string Join() const {
    std::string out = head;
    for (const std::string& r : list) out += r;
    return WithLength(out);
  }
  std::string head;
  std::vector<std::string> list;
};

std::string Wrapped(const MemoryBlock& payload) { return EncodingLib::EnSave(payload); }

// Where two save bodies differ, their date (year, month, day, hour, minute, second) aside:
// "" when nowhere, else their sizes and the first offset that differs.
std::string UndatedDifference(const std::string& a, const std::string& b) {
  const std::string sizes =
      "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
    const bool date = k >= 2 && k < SaveLocal::kDateBlock;
    if (!date && a[k] != b[k]) return sizes + ", first at " + std::to_string(k);
  }
  return a.size() == b.size() ? "" : sizes;
}

class SaveWholeGameTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
    // The scenario file the game runs, which its saves name and are placed in. It stands on
    // disk as it runs: a save chosen from a file places its point in it as compiled anew.
    asmb::Program().Anchor("scene.txt@").Rec(Opcodes::kNop).Into(vm.SNA.sMain());
    vm.MeasureFile = [this](std::string_view, ScenBank& bank) {
      bank = vm.SNA.sMain();
      return std::string();
    };
    Picture("bg.ppm", Ppm(kWidth, kHeight, [](int x, int y) {
              return platform::Color{uint8_t(x * 15), uint8_t(y * 20), 90};
            }));
    Picture("red.ppm", Plain(4, 3, kRed));
    Picture("green.ppm", Plain(5, 2, kGreen));
    Picture("sheet.ppm", Ppm(6, 4, [](int x, int y) {
              if (x < 3) return kBlue;
              return y < 2 ? kBlack : platform::Color{128, 128, 128};
            }));
    dir.Write("outside.ppm", Plain(2, 2, kWhite));
  }

  // The scene: a background, a half-transparent picture at a negative place, a masked
  // sheet, an animation, a scroll, a hidden layer, two framed message windows with a page,
  // a cursor, a title, a click-jump target, menu buttons and variables.
  void PlayToScene() {
    audio.Tr[0].cFIn = 5;  // a fade-in the scenario set on the music track
    PlayPictures();
    ObjLayer& anim = screen.Lay[3];
    anim.pTrs = false;
    ASSERT_EQ(anim.mLoad(0, "green.ppm"), "");
    ASSERT_EQ(anim.mLoad(1, "red.ppm"), "");
    anim.Pos.Top = 8;
    anim.An.fTime = 100;
    anim.An.iMx = anim.Img.iMax();
    anim.An.NextRate = 100;
    anim.An.Looping = true;
    anim.An.Ena = true;
    ObjLayer& scroll = screen.Lay[4];
    scroll.pTrs = false;
    ASSERT_EQ(scroll.mLoad(0, "green.ppm"), "");
    scroll.Pos.Left = 6;
    scroll.mScrollInit();
    scroll.Ar.ScrX = 1;
    scroll.Ar.iMx = 3;
    scroll.Ar.Looping = true;
    scroll.Ar.Ena = true;
    scroll.Scale = 1.5;
    ASSERT_EQ(screen.Lay[5].mLoad(0, "red.ppm"), "");
    screen.Lay[5].pVis = false;
    screen.ActLay = 4;

    ObjTxtLayer& body = screen.LT[0];
    body.EzBGFile = "f:16,5";
    body.EzBGColor = {20, 30, 40};
    body.EzBGTrans = {100, 100, 100};
    body.EzBorderColor = {200, 200, 0};
    body.EzBorderWidth = 1;
    ASSERT_EQ(body.mNew(), "");
    body.Top = 7;
    body.Opacity = 30;
    ObjTxtLayer& name = screen.LT[1];
    name.EzBGFile = "f:6,3";
    ASSERT_EQ(name.mNew(), "");
    name.Left = 1;
    name.Top = 4;
    TextRenderingLib::TSeqApd(body.Seq, body.CSS, "Hello");
    body.VisTxt = true;
    body.Vis = name.Vis = true;  // the message is on screen
    ASSERT_EQ(screen.Cur.Construct(body.CSS.fSize), "");
    screen.Cur.Left = 12;
    screen.Cur.Top = 9;

    window.SetTitle("第一章");
    vm.SNA.ClkJmpEnabled = true;
    vm.SNA.ClkJmpTo = "scene.txt@skip";
    controls.MenB.resize(3);
    controls.MenB[1].Vis = true;
    vm.cV.vInt[size_t(vm.cV.vIndex("%x", true))] = 7;
  }

  // The game packaged: its pictures read from its archive, the data folder gone.
  void UsePackagedForm() {
    std::vector<ArcResource> resources;
    for (const char* name : {"bg.ppm", "red.ppm", "green.ppm", "sheet.ppm"}) {
      resources.push_back({name, ReadFile(dir.Path() / "data" / name)});
    }
    packaged.Write("src.vkd", "scenario");
    packaged.Write("arc.vkd", ArcBytes(resources, App::GameID.Bytes()));
    std::filesystem::remove_all(dir.Path() / "data");
    ASSERT_EQ(files.Init(platform::FolderItem(packaged.Path())), "");
    for (const ArcResource& r : resources) files.Arc.Apd(r.name);
    ASSERT_TRUE(files.IsVKD);
  }
  TempDir packaged;

  // A background, a half-transparent picture at a negative place and a masked sheet.
  void PlayPictures() {
    ASSERT_EQ(screen.Lay[0].mLoad(0, "bg.ppm"), "");
    ObjLayer& picture = screen.Lay[1];
    picture.pTrs = false;
    ASSERT_EQ(picture.mLoad(0, "red.ppm"), "");
    picture.Pos.Left = -2;
    picture.Pos.Top = 3;
    picture.mOpac(100);
    ObjLayer& sheet = screen.Lay[2];
    ASSERT_EQ(sheet.mLoad(0, "sheet.ppm"), "");
    sheet.Pos.Left = 9;
    sheet.Pos.Top = 1;
  }

  void ChangeEverything() {
    audio.Tr[0].cFIn = 9;
    screen.LsMain(1, 0, 255);
    ASSERT_EQ(screen.Lay[0].mLoad(0, "red.ppm"), "");
    ASSERT_EQ(screen.Lay[7].mLoad(0, "sheet.ppm"), "");
    screen.Lay[7].Pos.Left = 3;
    screen.ActLay = 7;
    screen.LT[0].EzBGFile = "f:4,4";
    ASSERT_EQ(screen.LT[0].mNew(), "");
    screen.LT[1].EzBGFile = "";
    ASSERT_EQ(screen.LT[1].mNew(), "");
    screen.LT[0].Left = 5;
    screen.Cur.Left = 0;
    window.SetTitle("other");
    vm.SNA.ClkJmpEnabled = false;
    controls.MenB[1].Vis = false;
    controls.MenB[2].Vis = true;
    vm.cV.vInt[size_t(vm.cV.vIndex("%x", true))] = 99;
  }

  std::vector<uint32_t> Layers() {
    screen.RefLay(0, 0, kWidth, kHeight);
    return Pixels(screen.GWLays);
  }
  // The screen with the windows' frames, as the message shows them again.
  std::vector<uint32_t> WithWindows() {
    screen.LT[0].Vis = screen.LT[1].Vis = true;
    screen.RefLay(0, 0, kWidth, kHeight);
    screen.RefTxt(Globals::MGW, false);
    return Pixels(Globals::MGW);
  }

  // Saves, clears every layer, loads the save and expects the same composed layers; the save
  // body goes to `saved`.
  void ExpectLayersBackAfterClearing(std::string& saved) {
    const std::vector<uint32_t> layersAtSave = Layers();
    saved = Save();
    screen.LsMain(1, 0, 255);
    ASSERT_NE(Layers(), layersAtSave);
    ASSERT_EQ(Load(saved), "");
    EXPECT_EQ(Layers(), layersAtSave);
  }

  // Runs the commands in the file the saves name, to the halt behind them, without error;
  // its saves resume at its first command.
  void Play(asmb::Program p) {
    NewRun();
    p.Rec(Opcodes::kHalt);
    Run(p);
    ASSERT_EQ(errors, std::vector<std::string>{});
    ram.SAVE->SetResume(0);
  }
  std::string Save() {
    EXPECT_EQ(ram.SAVE->SaveMemToBuf(), "");
    return ram.SAVE->BufSave;
  }
  std::string Load(const std::string& body) {
    ram.SAVE->BufLoad = MemoryBlock::FromBytes(body);
    return ram.SAVE->LoadBufToMem(false);
  }
};

TEST_F(SaveWholeGameTest, ALoadedSceneLooksExactlyAsItWasSaved) {
  PlayToScene();
  // Tracks as a game leaves them once it has cleared them (gain 100), which is what a load
  // that finds no sound to reload leaves too; a track never touched saves gain 0.
  audio.ClearAll();
  const std::vector<uint32_t> layersAtSave = Layers();
  const std::vector<uint32_t> screenAtSave = WithWindows();
  const SaveBody saved(Save());
  for (size_t k = 0; k < SaveSection::kCount; ++k) EXPECT_GT(saved.sections[k].size(), 2u) << k;

  ChangeEverything();
  ASSERT_NE(Layers(), layersAtSave);
  ASSERT_EQ(Load(saved.Join()), "");

  EXPECT_FALSE(screen.LT[0].Vis) << "the windows come back hidden with empty pages";
  EXPECT_TRUE(screen.LT[0].Seq.Char.empty());
  EXPECT_EQ(Layers(), layersAtSave);
  EXPECT_EQ(WithWindows(), screenAtSave);
  EXPECT_EQ(screen.ActLay, 4);
  EXPECT_EQ(screen.Lay[3].Img.iMax(), 1);
  EXPECT_TRUE(screen.Lay[3].An.Ena);
  EXPECT_TRUE(screen.Lay[4].Ar.Ena);
  EXPECT_EQ(window.Title, "第一章");
  EXPECT_FALSE(screen.Cur.IsNil());
  EXPECT_TRUE(controls.MenB[1].Vis);
  EXPECT_FALSE(controls.MenB[2].Vis);

  const SaveBody again(Save());
  const char* names[] = {"machine", "window", "audio", "layers", "messages", "variables"};
  for (size_t k = 0; k < SaveSection::kCount; ++k) {
    EXPECT_EQ(again.sections[k], saved.sections[k]) << names[k];
  }
  EXPECT_TRUE(errors.empty());
}

// A load over the scene it was saved from takes the pictures already on screen, and only
// those made exactly as the save asks: the same file, mask mode and opacity for a layer, the
// same source, colours and border for a window's frame.
TEST_F(SaveWholeGameTest, ALoadOverTheSameSceneTakesOnlyPicturesMadeTheSameWay) {
  PlayToScene();
  audio.ClearAll();
  const std::vector<uint32_t> layersAtSave = Layers();
  const std::vector<uint32_t> screenAtSave = WithWindows();
  const std::string saved = Save();

  screen.Lay[1].mOpac(40);  // the same file at another opacity
  ObjLayer& sheet = screen.Lay[2];
  sheet.pTrs = false;  // the same file without its mask
  ASSERT_EQ(sheet.mLoad(0, "sheet.ppm"), "");
  // The body window's frame is drawn in another colour; the name window's too, and then its
  // colour is set back without drawing, so its fields match the save but its frame does not.
  ObjTxtLayer& body = screen.LT[0];
  const platform::Color bodyColour = body.EzBGColor;
  body.EzBGColor = {200, 0, 0};
  ASSERT_EQ(body.mNew(), "");
  body.EzBGColor = bodyColour;
  ObjTxtLayer& name = screen.LT[1];
  const platform::Color nameColour = name.EzBGColor;
  name.EzBGColor = {0, 200, 0};
  ASSERT_EQ(name.mNew(), "");
  name.EzBGColor = nameColour;
  // The green picture is now only on screen: the load can take it from nowhere else.
  std::filesystem::remove(dir.Path() / "data" / "green.ppm");

  ASSERT_EQ(Load(saved), "");
  EXPECT_EQ(Layers(), layersAtSave);
  EXPECT_EQ(WithWindows(), screenAtSave);
  EXPECT_TRUE(errors.empty());
}

// One file shown by several layers, each its own way, comes back right in each of them when
// the load finds the layers empty and reads the file for the first.
TEST_F(SaveWholeGameTest, APictureSeveralLayersShowComesBackAsEachShowedIt) {
  ASSERT_EQ(screen.Lay[0].mLoad(0, "red.ppm"), "");
  struct Shown {
    size_t layer;
    const char* file;
    bool masked;
    int32_t opacity;
    int32_t left;
  };
  const Shown shown[] = {
      {1, "red.ppm", false, 100, 0}, {2, "red.ppm", false, 0, 6},   {3, "sheet.ppm", true, 0, 0},
      {4, "sheet.ppm", false, 0, 8}, {5, "sheet.ppm", true, 60, 4},
  };
  for (const Shown& s : shown) {
    ObjLayer& layer = screen.Lay[s.layer];
    layer.pTrs = s.masked;
    ASSERT_EQ(layer.mLoad(0, s.file), "") << s.layer;
    layer.mOpac(s.opacity);
    layer.Pos.Left = s.left;
    layer.Pos.Top = int32_t(s.layer);
  }
  std::string saved;
  ExpectLayersBackAfterClearing(saved);
}

// Plain boxes keep no picture file: the load makes each again, of its size, its colour and its
// own mask, also when the layer's opacity or mask mode changed after the box was made.
TEST_F(SaveWholeGameTest, BoxLayersComeBackAsTheyWereSaved) {
  ASSERT_EQ(screen.Lay[0].mLoad(0, "bg.ppm"), "");
  ObjLayer& plain = screen.Lay[1];
  plain.pTrs = false;
  plain.mNewRect(7, 4);
  plain.mFill(kRed);
  plain.Pos.Left = 2;
  plain.Pos.Top = 1;
  ObjLayer& faded = screen.Lay[2];  // masked, made opaque and faded afterwards
  faded.mNewRect(5, 6);
  faded.mFill(kGreen);
  faded.mOpac(120);
  faded.Pos.Left = 6;
  faded.Pos.Top = 3;
  ObjLayer& halfMasked = screen.Lay[3];  // made at half opacity, then shown opaque unmasked
  halfMasked.mOpac(128);
  halfMasked.mNewRect(4, 4);
  halfMasked.mOpac(0);
  halfMasked.pTrs = false;
  halfMasked.Pos.Left = 11;
  halfMasked.Pos.Top = 5;
  ObjLayer& boxThenPicture = screen.Lay[4];  // a box with a picture frame behind it
  boxThenPicture.pTrs = false;
  boxThenPicture.mNewRect(3, 2);
  boxThenPicture.mFill(kBlue);
  ASSERT_EQ(boxThenPicture.mLoad(1, "red.ppm"), "");
  boxThenPicture.Pos.Top = 9;
  std::string saved;
  ASSERT_NO_FATAL_FAILURE(ExpectLayersBackAfterClearing(saved));
  EXPECT_EQ(boxThenPicture.Img.iMax(), 1);
  EXPECT_EQ(boxThenPicture.Img.Width(), 3);
  EXPECT_TRUE(SaveBody(Save()).sections[SaveSection::kLayers] ==
              SaveBody(saved).sections[SaveSection::kLayers])
      << "a loaded box saves as it was saved";
}

TEST_F(SaveWholeGameTest, ALoadedBackgroundIsPaddedEvenWhenALayerShowsItsPicture) {
  screen.Lay[3].pTrs = false;
  ASSERT_EQ(screen.Lay[3].mLoad(0, "red.ppm"), "");
  ASSERT_EQ(screen.Lay[0].mLoad(0, "red.ppm"), "");
  const std::vector<uint32_t> layersAtSave = Layers();
  const std::string saved = Save();
  ASSERT_EQ(screen.Lay[0].mLoad(0, "bg.ppm"), "");

  ASSERT_EQ(Load(saved), "");
  EXPECT_EQ(screen.Lay[0].Img.Width(), kWidth);
  EXPECT_EQ(Layers(), layersAtSave);
}

TEST_F(SaveWholeGameTest, DamagedSavesLeaveTheRunningGameUntouched) {
  PlayToScene();
  const SaveBody good(Save());
  ChangeEverything();
  const SaveBody before(Save());
  const std::string comment = ram.SAVE->ComSave;

  using Damage = std::function<void(SaveBody&)>;
  using Edit = std::function<void(std::string&)>;
  const auto layerRecord = [](size_t layer, size_t which, const Edit& f) {
    return [=](SaveBody& b) {
      Records r(b.sections[SaveSection::kLayers], 4);
      f(r.list[layer * 3 + which]);
      b.sections[SaveSection::kLayers] = r.Join();
    };
  };
  const auto layerPayload = [&](size_t at, uint16_t v) {
    return layerRecord(7, 2, [=](std::string& rec) {
      MemoryBlock p = EncodingLib::EnLoad(rec);
      p.SetUInt16(at, v);
      rec = Wrapped(p);
    });
  };
  const auto messageRecord = [](size_t which, const Edit& f) {
    return [=](SaveBody& b) {
      Records r(b.sections[SaveSection::kMessages], 2);
      f(r.list[which]);
      b.sections[SaveSection::kMessages] = r.Join();
    };
  };
  const auto truncated = [](size_t k, size_t by) {
    return [=](SaveBody& b) {
      std::string& s = b.sections[k];
      s = WithLength(s.substr(0, s.size() - by));
    };
  };
  struct Case {
    const char* what;
    Damage damage;
  };
  const Case cases[] = {
      {"position record length past the section",
       layerRecord(7, 0, [](std::string& r) { SetUInt32At(r, 0, 0x7FFFFFFF); })},
      {"style record length below a container's head",
       layerRecord(7, 1, [](std::string& r) { SetUInt32At(r, 0, 4); })},
      {"layer record length cut by one",
       layerRecord(7, 2, [](std::string& r) { SetUInt32At(r, 0, uint32_t(r.size() - 1)); })},
      {"layer record byte flipped", layerRecord(7, 2, [](std::string& r) { r[20] ^= 0x11; })},
      {"position payload too short", layerRecord(7, 0, [](std::string& r) {
         const std::string payload(EncodingLib::EnLoad(r).Bytes());
         r = Wrapped(MemoryBlock::FromBytes(payload.substr(0, 10)));
       })},
      {"frame list offset at 10 out of range", layerPayload(10, 0xFFFF)},
      {"text offset at 12 out of range", layerPayload(12, 0xFFFF)},
      {"end offset at 14 out of range", layerPayload(14, 0xFFFF)},
      {"text offset before the frame list", layerPayload(12, 100)},
      {"visibility record counting more than it holds",
       layerRecord(256, 0, [](std::string& r) {
         MemoryBlock p(3);
         p.SetUInt16(0, 9);
         r = Wrapped(p);
       })},
      {"layer section truncated", truncated(SaveSection::kLayers, 30)},
      {"body window record with a frame name past its end", messageRecord(0, [](std::string& r) {
         MemoryBlock p = EncodingLib::EnLoad(r);
         p.SetUInt16(28, 500);
         r = Wrapped(p);
       })},
      {"name window record with an icon name past its end", messageRecord(2, [](std::string& r) {
         MemoryBlock p = EncodingLib::EnLoad(r);
         p.SetUInt16(30, 1);
         r = Wrapped(p);
       })},
      {"cursor record length past the section",
       messageRecord(4, [](std::string& r) { SetUInt32At(r, 0, 4000); })},
      {"body size 0, at which the built-in cursor has no pixel", messageRecord(1, [](std::string& r) {
         MemoryBlock p = EncodingLib::EnLoad(r);
         p.SetUInt16(0, 0);
         r = Wrapped(p);
       })},
      {"message section truncated", truncated(SaveSection::kMessages, 5)},
      {"window container length past the section",
       [](SaveBody& b) { SetUInt32At(b.sections[SaveSection::kWindow], 2, 0xFFFF); }},
      {"window section truncated", truncated(SaveSection::kWindow, 3)},
      {"last audio track's record byte flipped",
       [](SaveBody& b) { b.sections[SaveSection::kAudio].back() ^= 0x11; }},
      {"audio section truncated", truncated(SaveSection::kAudio, 3)},
      {"date block length past the body", [](SaveBody& b) { b.head[0] = b.head[1] = '\xFF'; }},
      {"thumbnail length past the body",
       [](SaveBody& b) {
         SetUInt32At(b.head, MemoryBlock::FromBytes(b.head).UInt16Value(0), 0x7FFFFFF0);
       }},
      {"current file block past the body", [](SaveBody& b) { b.tail = "\xFF\x7F"; }},
  };
  for (const Case& c : cases) {
    SaveBody damaged = good;
    c.damage(damaged);
    ASSERT_NE(damaged.Join(), good.Join()) << c.what;
    EXPECT_EQ(Load(damaged.Join()), kDamagedSave) << c.what;
    const SaveBody after(Save());
    for (size_t k = 0; k < SaveSection::kCount; ++k) {
      EXPECT_EQ(after.sections[k], before.sections[k]) << c.what << ", section " << k;
    }
    EXPECT_EQ(ram.SAVE->ComSave, comment) << c.what;
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(cautions.empty());
}

// The local variables' section is checked as the others are: a save whose entries do not fit
// their section, every container of the other sections whole, is refused by the whole-file
// check with the caution, and its restore changes nothing, the variables included.
TEST_F(SaveWholeGameTest, ADamagedLocalVariablesSectionIsRefusedBeforeAnythingIsRestored) {
  PlayToScene();
  const SaveBody good(Save());
  ChangeEverything();
  const SaveBody before(Save());
  // The section: its length, the integers' count at 2, the entry "%x=7" with its length at 6,
  // then the texts' count.
  const std::string& vars = good.sections[SaveSection::kLocalVars];
  ASSERT_EQ(vars.size(), 2 + 4 + (4 + 4) + 4u);
  const auto replaced = [&](size_t at, std::string_view bytes) {
    std::string s = vars;
    return s.replace(at, bytes.size(), bytes);
  };
  struct Case {
    const char* what;
    std::string section;
  };
  const Case cases[] = {
      {"an entry longer than its block", replaced(6, "\xFF\xFF\xFF\xFF")},
      {"an entry cut short", WithLength(vars.substr(0, 12))},
      {"the texts' count missing", WithLength(vars.substr(0, vars.size() - 4))},
      {"more integers counted than held", replaced(2, "\x05\x00\x00\x00")},
      {"a count cut short", WithLength(vars.substr(0, 4))},
  };
  const platform::FolderItem file(dir.Path() / "vars.sav");
  for (const Case& c : cases) {
    SaveBody damaged = good;
    damaged.sections[SaveSection::kLocalVars] = c.section;
    ASSERT_NE(damaged.Join(), good.Join()) << c.what;
    ram.SAVE->BufSave = damaged.Join();
    ASSERT_TRUE(ram.SAVE->SaveBufToFile(file)) << c.what;
    cautions.clear();
    EXPECT_FALSE(ram.SAVE->LoadFileWhole(file)) << c.what;
    EXPECT_EQ(cautions,
              std::vector<std::string>{"ファイル vars.sav は壊れているため、ロードできません"})
        << c.what;
    EXPECT_EQ(Load(damaged.Join()), kDamagedSave) << c.what;
    const SaveBody after(Save());
    for (size_t k = 0; k < SaveSection::kCount; ++k) {
      EXPECT_EQ(after.sections[k], before.sections[k]) << c.what << ", section " << k;
    }
    EXPECT_EQ(vm.cV.vInt[size_t(vm.cV.vIndex("%x", false))], 99) << c.what;
  }
  cautions.clear();
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveWholeGameTest, SectionsThatAreTheirLengthAloneRestoreNothing) {
  PlayToScene();
  SaveBody old(Save());
  for (size_t k : {SaveSection::kWindow, SaveSection::kLayers, SaveSection::kMessages}) {
    old.sections[k] = SaveSection::Empty();
  }
  ChangeEverything();
  const SaveBody before(Save());
  ASSERT_EQ(Load(old.Join()), "");
  const SaveBody after(Save());
  for (size_t k : {SaveSection::kWindow, SaveSection::kLayers, SaveSection::kMessages}) {
    EXPECT_EQ(after.sections[k], before.sections[k]) << k;
  }
  EXPECT_EQ(vm.cV.vInt[size_t(vm.cV.vIndex("%x", false))], 7) << "the variables were restored";
}

TEST_F(SaveWholeGameTest, SavedLayerIndexIsKeptWithinTheLayers) {
  SaveBody body(Save());
  std::string& layers = body.sections[SaveSection::kLayers];
  layers[2] = layers[3] = '\xFF';
  ASSERT_EQ(Load(body.Join()), "");
  EXPECT_EQ(screen.ActLay, 255);
}

TEST_F(SaveWholeGameTest, ASavedNameNeverReachesOutsideTheGameData) {
  ASSERT_EQ(screen.Lay[6].mLoad(0, "red.ppm"), "");
  screen.Lay[6].Img.Pct[0].fRaw = "n:../outside.ppm";
  const std::string body = Save();
  screen.Lay[6].mNil();
  ASSERT_EQ(screen.Lay[7].mLoad(0, "red.ppm"), "");
  EXPECT_EQ(Load(body), kDamagedSave) << "the picture outside is none the save can show";
  EXPECT_EQ(screen.Lay[6].Img.iMax(), -1);
  EXPECT_EQ(screen.Lay[7].Img.iMax(), 0) << "the scene is left as it was";
}

// A game update may remove or rename a picture or sound that a player's save names. Every
// file the scene's save names (its table taken from the scene, which uses every kind: pictures
// on the background and on layers with and without mask, an animation's later frame, both
// windows' frame pictures, the body window's face icon, the cursor's sheet and a track's
// sound) is removed in turn after the save, and in turn damaged (there, but no longer a
// picture or sound): the load is refused as damaged before the scene changes, and with the file
// back the same save loads.
class SaveNamedPicturesTest : public SaveWholeGameTest {
 protected:
  void SetUp() override {
    SaveWholeGameTest::SetUp();
    Picture("frame.ppm", Plain(8, 4, kGreen));
    Picture("nameframe.ppm", Plain(6, 2, kRed));
    Picture("face.ppm", Plain(4, 2, kBlue));
    Picture("cur.ppm", Plain(6, 8, kBlack));
    Picture("later.ppm", Plain(3, 3, kWhite));
    Picture("other.ppm", Plain(kWidth, kHeight, kBlack));
    ASSERT_EQ(WriteToneWav((dir.Path() / "data" / "ping.wav").string(), 4410), "");
  }

  void PlayNamedScene() {
    ASSERT_EQ(screen.Lay[0].mLoad(0, "bg.ppm"), "");
    screen.Lay[1].pTrs = false;
    ASSERT_EQ(screen.Lay[1].mLoad(0, "red.ppm"), "");
    ASSERT_EQ(screen.Lay[2].mLoad(0, "sheet.ppm"), "");
    ASSERT_EQ(screen.Lay[3].mLoad(0, "green.ppm"), "");
    ASSERT_EQ(screen.Lay[3].mLoad(1, "later.ppm"), "");
    screen.LT[0].EzBGFile = "frame.ppm";
    screen.LT[1].EzBGFile = "nameframe.ppm";
    for (ObjTxtLayer& window : screen.LT) ASSERT_EQ(window.mNew(), "");
    screen.LT[0].Ico.Trsp = true;
    ASSERT_EQ(screen.LT[0].Ico.Load("face.ppm"), "");
    screen.Cur.FileName = "cur.ppm";
    screen.Cur.Maximum = 4;
    ASSERT_EQ(screen.Cur.Construct(screen.LT[0].CSS.fSize), "");
    audio.ClearAll();
    ASSERT_EQ(audio.Load(1, "ping.wav"), "");
  }

  // Every file the scene shows, by the names the save keeps.
  std::vector<std::string> NamedFiles() const {
    std::vector<std::string> files;
    for (const ObjLayer& layer : screen.Lay) {
      for (const PictureEx& frame : layer.Img.Pct) {
        if (frame.IsFileFrame()) files.push_back(frame.fRaw.substr(2));
      }
    }
    for (const ObjTxtLayer& window : screen.LT) files.push_back(window.EzBGFile);
    files.push_back(screen.LT[0].Ico.File);
    files.push_back(screen.Cur.FileName);
    for (const AudioTrack& track : audio.Tr) {
      if (!track.Snd->path.empty()) files.push_back(track.Snd->path);
    }
    return files;
  }

  // A scene that shows none of those files: a load can take none of them from the screen.
  void ShowOthers() {
    screen.LsMain(1, 0, 255);
    ASSERT_EQ(screen.Lay[0].mLoad(0, "other.ppm"), "");
    for (ObjTxtLayer& window : screen.LT) {
      window.EzBGFile = "f:4,4";
      ASSERT_EQ(window.mNew(), "");
    }
    screen.LT[0].Ico.mNil();
    screen.Cur.FileName.clear();
    ASSERT_EQ(screen.Cur.Construct(10), "");
    audio.ClearAll();
  }
};

TEST_F(SaveNamedPicturesTest, ASaveWhosePictureIsGoneOrDamagedIsRefusedBeforeTheSceneChanges) {
  PlayNamedScene();
  const std::vector<std::string> files = NamedFiles();
  ASSERT_EQ(files.size(), 10u) << "every kind of file is in the scene";
  const std::string saved = Save();
  ShowOthers();
  const SaveBody before(Save());
  const platform::FolderItem file(dir.Path() / "named.sav");
  ram.SAVE->BufSave = saved;
  ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
  const std::filesystem::path data = dir.Path() / "data";
  for (const bool damaged : {false, true}) {
    for (const std::string& name : files) {
      SCOPED_TRACE(name + (damaged ? " damaged" : " gone"));
      std::filesystem::rename(data / name, data / "away");
      if (damaged) dir.Write("data/" + name, "P6\n40 40\n255\ncut short");
      cautions.clear();
      EXPECT_FALSE(ram.SAVE->LoadFileWhole(file));
      EXPECT_EQ(cautions,
                std::vector<std::string>{"ファイル named.sav は壊れているため、ロードできません"});
      EXPECT_EQ(Load(saved), kDamagedSave);
      const SaveBody after(Save());
      for (size_t k = 0; k < SaveSection::kCount; ++k) {
        EXPECT_EQ(after.sections[k], before.sections[k]) << "section " << k;
      }
      std::filesystem::rename(data / "away", data / name);
      cautions.clear();
      EXPECT_EQ(Load(saved), "") << "with the file back";
      EXPECT_EQ(NamedFiles(), files);
      ShowOthers();
    }
  }
  EXPECT_TRUE(cautions.empty());
  EXPECT_TRUE(errors.empty());
}

// A load over the scene it was saved from reads no file again: every picture the save names
// is on screen, made the same way (a layer's, a window's frame, the face icon), and every
// sound is held by its track; the watch sees the game's data folder. The scene's cursor is the
// built-in one, whose sheet a load does not read.
TEST_F(SaveNamedPicturesTest, ALoadOverTheSceneItWasSavedFromOpensNoFile) {
  PlayNamedScene();
  screen.Cur.FileName.clear();
  ASSERT_EQ(screen.Cur.Construct(screen.LT[0].CSS.fSize), "");
  const std::vector<uint32_t> screenAtSave = WithWindows();
  const std::string saved = Save();
  testsupport::FileOpens opens({dir.Path() / "data"});
  ASSERT_EQ(Load(saved), "");
  EXPECT_EQ(opens.Take(), std::vector<std::string>{});
  EXPECT_EQ(WithWindows(), screenAtSave);
  EXPECT_EQ(audio.Tr[1].Snd->path, "ping.wav");

  // The icon on screen was cut with its mask; a save made after the game turned the mask off
  // asks for the whole picture without one, which is cut again.
  ASSERT_EQ(screen.LT[0].Ico.Img.Width(), 2);
  screen.LT[0].Ico.Trsp = false;
  ASSERT_EQ(Load(Save()), "");
  EXPECT_EQ(opens.Take(), std::vector<std::string>{"opened data/face.ppm"});
  EXPECT_EQ(screen.LT[0].Ico.Img.Width(), 4);
  EXPECT_TRUE(screen.LT[0].Ico.Mask.IsNull());
}

// A save whose resume point has no place in the game's scenario is refused for that before a
// file it names is read, when it is chosen as when it is restored: its pictures and sounds
// are made only for a save that can load.
TEST_F(SaveNamedPicturesTest, ASaveRefusedForItsPlaceOpensNoFile) {
  PlayNamedScene();
  const std::string saved = Save();
  ShowOthers();
  const platform::FolderItem file(dir.Path() / "moved.sav");
  ram.SAVE->BufSave = saved;
  ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
  // A game update took the scene's file out of the scenario.
  asmb::Program().Anchor("other.txt@").Rec(Opcodes::kNop).Into(vm.SNA.sMain());
  testsupport::FileOpens opens({dir.Path() / "data"});
  EXPECT_FALSE(ram.SAVE->LoadFileWhole(file));
  EXPECT_EQ(Load(saved), kDamagedSave);
  EXPECT_EQ(opens.Take(), std::vector<std::string>{});
  EXPECT_EQ(cautions, std::vector<std::string>{"ファイル moved.sav は" +
                                               std::string(SaveLocal::kChangedReason) +
                                               "ため、ロードできません"});
}

// A new game names a font that no machine here has. The page it shows again after a load of
// its save is drawn to the same pixels, and the same state saved after the load is the same
// file, but for its date.
class SaveMessageFontTest : public SaveWholeGameTest {
 protected:
  static constexpr int32_t kPageW = 320;
  static constexpr int32_t kPageH = 240;

  void SetUp() override {
    SaveWholeGameTest::SetUp();
    ASSERT_EQ(screen.Init(kPageW, kPageH), "");  // room for a line of text
    ASSERT_EQ(FontsLib::InitFontsLib(), "");
    // The thumbnail shows the message too, so that the file holds the page's pixels.
    ram.SaveSet->ThumbMes = true;
    ram.SaveSet->ThumbW = kPageW / 2;
    ram.SaveSet->ThumbH = kPageH / 2;
  }
  void TearDown() override {
    FontsLib::CloseFontsLib();
    SaveWholeGameTest::TearDown();
  }

  // The page at the save point, laid out and shown whole in a framed window, as the
  // presentation shows it; the composed screen is handed back.
  std::vector<uint32_t> ShowPage() {
    ObjTxtLayer& body = screen.LT[0];
    body.EzBGFile = "f:300,90";
    body.EzBGColor = {20, 20, 60};
    EXPECT_EQ(body.mNew(), "");
    body.Left = 10;
    body.Top = 140;
    TextRenderingLib::TSeqApd(body.Seq, body.CSS, "森の奥で、Velkorは待っていた。");
    body.Ena = true;
    screen.MesCalcPos();
    body.TxtPtr = TextRenderingLib::TSeqGetLen(&body.Seq);
    body.VisTxt = body.Vis = true;
    screen.RefLay(0, 0, kPageW, kPageH);
    screen.RefTxt(Globals::MGW, true);
    return Pixels(Globals::MGW);
  }
};

TEST_F(SaveMessageFontTest, APageShownAgainAfterALoadIsDrawnAsBefore) {
  ASSERT_EQ(ram.TEXT->GetFont(), PrText::kDefaultFont) << "a new game";
  // A game as it runs: its click-wait cursor made, its tracks cleared (as a load that finds
  // no sound to reload leaves them).
  ASSERT_EQ(screen.Cur.Construct(screen.LT[0].CSS.fSize), "");
  audio.ClearAll();
  const std::vector<uint32_t> before = ShowPage();
  const std::string saved = Save();
  ASSERT_EQ(Load(saved), "");
  EXPECT_EQ(ram.TEXT->GetFont(), PrText::kDefaultFont) << "the name is kept as stored";
  const std::vector<uint32_t> after = ShowPage();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(Differing(before, after), 0u) << "pixels drawn otherwise after the load";
  // The thumbnail holds the page's pixels too.
  EXPECT_EQ(UndatedDifference(Save(), saved), "");
  EXPECT_TRUE(errors.empty());
}

// A negative letter spacing and padding come back from a save as the author set them, so the
// page after the load is drawn where it was, not off the screen.
TEST_F(SaveMessageFontTest, ANegativeSpacingAndPaddingComeBackAsSet) {
  ASSERT_EQ(screen.Cur.Construct(screen.LT[0].CSS.fSize), "");
  audio.ClearAll();
  CSStext& style = screen.LT[0].CSS;
  style.fSpacing = -2;
  style.pLeft = -4;
  style.pTop = -3;
  const std::vector<uint32_t> before = ShowPage();
  const std::string saved = Save();
  style.fSpacing = style.pLeft = style.pTop = 0;
  ASSERT_EQ(Load(saved), "");
  EXPECT_EQ(screen.LT[0].CSS.fSpacing, -2);
  EXPECT_EQ(screen.LT[0].CSS.pLeft, -4);
  EXPECT_EQ(screen.LT[0].CSS.pTop, -3);
  const std::vector<uint32_t> after = ShowPage();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(Differing(before, after), 0u) << "the page is drawn elsewhere after the load";
  EXPECT_TRUE(errors.empty());
}

// A line height set past what a save holds is drawn after the load as it was in play, not
// pushed off the screen by the number the save would otherwise have kept of it.
TEST_F(SaveMessageFontTest, ALineHeightPastWhatASaveHoldsIsDrawnAfterALoadAsPlayed) {
  ASSERT_EQ(screen.Cur.Construct(screen.LT[0].CSS.fSize), "");
  audio.ClearAll();
  constexpr uint16_t kBodyLineHeight = 0xA100 | Opcodes::kStyleLineHeight;
  for (const int32_t height : {-1, 65536, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(height);
    screen.LT[0].mCLS();
    Play(asmb::Program().Anchor("scene.txt@").Rec(kBodyLineHeight, asmb::Num(height)));
    const std::vector<uint32_t> before = ShowPage();
    const std::string saved = Save();
    screen.LT[0].CSS.lHeight = 36;
    ASSERT_EQ(Load(saved), "");
    const std::vector<uint32_t> after = ShowPage();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(Differing(before, after), 0u) << "the page is drawn elsewhere after the load";
  }
  EXPECT_TRUE(errors.empty());
}

// A game saves what it set and shows, and loads its own save again: every value a command
// takes, among those the load checks (the cursor's frame count and sheet, the body's line
// height and drawn frame, a layer's box), comes back from the save the game wrote after it.
// A save naming a cursor the load could not cut is refused before the scene is left.
class SaveWhatTheGameSetTest : public SaveWholeGameTest {
 protected:
  static constexpr uint16_t kBodyLineHeight = 0xA100 | Opcodes::kStyleLineHeight;

  void SetUp() override {
    SaveWholeGameTest::SetUp();
    Picture("cur.ppm", Plain(6, 64, kBlack));
    Picture("tall.ppm", Plain(6, 1024, kBlack));
  }
  std::string Item(std::string_view name) { return asmb::RawInt(files.Arc.Apd(name)); }
  asmb::Program CursorOf(const char* sheet, int32_t framesBefore) {
    asmb::Program p;
    p.Anchor("scene.txt@").Rec(Opcodes::kCursorFrames, asmb::Num(framesBefore));
    p.Rec(Opcodes::kCursorImage, *sheet ? Item(sheet) : asmb::RawInt(0));
    return p;
  }
  // Saves, puts another cursor, line height, frame and box in place, and loads the save.
  std::string SaveAndLoad() {
    const std::string saved = Save();
    screen.Cur.FileName.clear();
    EXPECT_EQ(screen.Cur.Construct(10), "");
    screen.LT[0].CSS.lHeight = 36;
    screen.LT[0].EzBGFile = "f:4,4";
    EXPECT_EQ(screen.LT[0].mNew(), "");
    screen.Lay[9].mNil();
    return Load(saved);
  }
};

// A frame count set after the cursor's picture waits for the next picture: the save keeps
// the frames on screen, and the game loads its own save whatever the count waiting.
TEST_F(SaveWhatTheGameSetTest, ACountSetAfterTheCursorKeepsItsFramesInTheSave) {
  for (const int32_t later : {0, 2000, -1, 65536, INT32_MIN, INT32_MAX, 1, 1024}) {
    SCOPED_TRACE(later);
    asmb::Program p = CursorOf("cur.ppm", 4);
    p.Rec(Opcodes::kCursorFrames, asmb::Num(later)).Rec(kBodyLineHeight, asmb::Num(4000));
    Play(p);
    ASSERT_EQ(screen.Cur.Frames.size(), 4u);
    ASSERT_EQ(SaveAndLoad(), "");
    EXPECT_EQ(screen.Cur.FileName, "cur.ppm");
    EXPECT_EQ(screen.Cur.Frames.size(), 4u) << "the frames that were shown";
    EXPECT_EQ(screen.Cur.FrameHeight(), 16);
    EXPECT_EQ(screen.LT[0].CSS.lHeight, 4000);
  }
  EXPECT_TRUE(cautions.empty());
}

// The checked values at the edges of what the commands take: each is set as the game sets
// it, saved, and comes back from its save as it was shown.
TEST_F(SaveWhatTheGameSetTest, EveryCheckedValueTheGameTakesLoadsAgain) {
  struct Case {
    std::string what;
    std::function<void()> set;
    std::function<void()> expect;
  };
  std::vector<Case> cases;
  const struct {
    const char* sheet;
    int32_t frames;
    size_t cut;
  } cursors[] = {{"cur.ppm", 1, 1},      {"cur.ppm", 64, 64},  {"tall.ppm", 1024, 1024},
                 {"", 0, 8},             {"", 5000, 8}};
  for (const auto& c : cursors) {
    cases.push_back({std::string("cursor ") + c.sheet + " in " + std::to_string(c.frames),
                     [this, c] { Play(CursorOf(c.sheet, c.frames)); },
                     [this, c] {
                       EXPECT_EQ(screen.Cur.FileName, c.sheet);
                       EXPECT_EQ(screen.Cur.Frames.size(), c.cut);
                     }});
  }
  // A line height is kept within what the record holds, 0 to 65,535.
  for (const int32_t height : {INT32_MIN, -1, 0, 1, 4000, 32767, 65535}) {
    cases.push_back({"line height " + std::to_string(height),
                     [this, height] {
                       Play(asmb::Program().Anchor("scene.txt@").Rec(kBodyLineHeight,
                                                                     asmb::Num(height)));
                     },
                     [this, height] {
                       EXPECT_EQ(screen.LT[0].CSS.lHeight, std::clamp(height, 0, 65535));
                     }});
  }
  for (const char* frame : {"f:1,1", "f:-3,4", "f:2,2", "f:640,2"}) {
    cases.push_back({std::string("drawn frame ") + frame,
                     [this, frame] {
                       Play(asmb::Program().Anchor("scene.txt@")
                                .Rec(Opcodes::kBodyFrame, Item(frame))
                                .Rec(Opcodes::kBodyRebuild));
                     },
                     [this, frame] { EXPECT_EQ(screen.LT[0].EzBGFile, frame); }});
  }
  const std::vector<std::pair<int32_t, int32_t>> boxes = {{0, 0}, {-1, 5}, {1, 1}, {4096, 2}};
  for (const auto& [w, h] : boxes) {
    cases.push_back({"box " + std::to_string(w) + "x" + std::to_string(h),
                     [this, w, h] { screen.Lay[9].mNewRect(w, h); },
                     [this, w, h] {
                       const bool made = w > 0 && h > 0;
                       ASSERT_EQ(screen.Lay[9].Img.iMax(), made ? 0 : -1);
                       if (made) {
                         EXPECT_EQ(screen.Lay[9].Img.Width(), w);
                       }
                     }});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    ASSERT_EQ(SaveAndLoad(), "");
    c.expect();
  }
  EXPECT_TRUE(cautions.empty());
}

// Boxes fill what a save holds of them together, four of the largest: a box past that is not
// made, as one past its own bound is not, so the game's save loads again. A layer's own box
// makes room for the one that replaces it.
TEST_F(SaveWhatTheGameSetTest, ABoxPastWhatASaveHoldsOfBoxesTogetherIsNotMade) {
  ASSERT_EQ(ObjLayer::BoxPixels(), 4096 * 4096);
  ASSERT_EQ(ObjLayer::kSavedBoxesFactor, 4);
  asmb::Program p;
  p.Anchor("scene.txt@");
  const auto box = [&p](int32_t layer, int32_t w, int32_t h) {
    p.Rec(Opcodes::kLayerSelect, asmb::Num(layer)).Rec(Opcodes::kLayerMask, asmb::Num(0));
    p.Rec(Opcodes::kEvalA, asmb::Num(w)).Rec(Opcodes::kEvalB, asmb::Num(h));
    p.Rec(Opcodes::kLayerNewBox);
  };
  for (const int32_t layer : {11, 12, 13}) box(layer, 4096, 4096);
  box(14, 4096, 4095);
  box(15, 4096, 2);  // one row past
  box(16, 4096, 1);  // the last row
  box(16, 1, 1);
  box(14, 4096, 4095);
  Play(p);
  EXPECT_EQ(screen.Lay[15].Img.iMax(), -1) << "past the boxes a save holds";
  EXPECT_EQ(screen.Lay[16].Img.Width(), 1);
  EXPECT_EQ(screen.Lay[14].Img.Height(), 4095) << "its own box made room";
  const std::string saved = Save();
  screen.LsMain(11, 0, 255);
  ASSERT_EQ(Load(saved), "");
  for (const int32_t layer : {11, 12, 13, 14}) {
    EXPECT_EQ(screen.Lay[size_t(layer)].Img.Width(), 4096);
  }
  EXPECT_EQ(screen.Lay[15].Img.iMax(), -1);
  EXPECT_EQ(screen.Lay[16].Img.Width(), 1);
  EXPECT_TRUE(errors.empty());
}

// The numbers a save holds in fewer bits than the game keeps them: each text style's, the
// message windows' places and border, the cursor's frame time (the built-in cursor's too) and
// placing, a layer's place and its animation's and scroll's numbers. Each is set from the
// scenario past what its record holds, saved, changed and loaded: the game after the load
// has the value it played with.
TEST_F(SaveWhatTheGameSetTest, NumbersPastWhatTheirRecordHoldsLoadAsTheyWerePlayed) {
  struct Field {
    std::string what;
    std::function<asmb::Program(int32_t)> set;
    std::function<int32_t&()> value;
  };
  const auto command = [](asmb::Program p, uint16_t op) {
    return [p, op](int32_t v) {
      asmb::Program q = p;
      q.Rec(op, asmb::Num(v));
      return q;
    };
  };
  asmb::Program scene;
  scene.Anchor("scene.txt@");
  asmb::Program layer9 = scene;
  layer9.Rec(Opcodes::kLayerSelect, asmb::Num(9));
  std::vector<Field> fields;
  const struct {
    const char* what;
    uint8_t sub;
    int32_t CSStext::*field;
  } numbers[] = {{"size", Opcodes::kStyleSize, &CSStext::fSize},
                 {"look", Opcodes::kStyleLook, &CSStext::fStyle},
                 {"spacing", Opcodes::kStyleSpacing, &CSStext::fSpacing},
                 {"line height", Opcodes::kStyleLineHeight, &CSStext::lHeight},
                 {"align", Opcodes::kStyleAlignH, &CSStext::AlignH},
                 {"vertical align", Opcodes::kStyleAlignV, &CSStext::AlignV},
                 {"direction", Opcodes::kStyleDirection, &CSStext::Dir},
                 {"line break", Opcodes::kStyleLineBreak, &CSStext::lBreak},
                 {"padding left", Opcodes::kStylePadLeft, &CSStext::pLeft},
                 {"padding top", Opcodes::kStylePadTop, &CSStext::pTop},
                 {"padding right", Opcodes::kStylePadRight, &CSStext::pRight},
                 {"padding bottom", Opcodes::kStylePadBottom, &CSStext::pBottom}};
  const struct {
    const char* what;
    uint16_t group;
    asmb::Program before;
    std::function<CSStext&()> style;
  } owners[] = {{"body ", 0xA100, scene, [this]() -> CSStext& { return screen.LT[0].CSS; }},
                {"name ", 0xA200, scene, [this]() -> CSStext& { return screen.LT[1].CSS; }},
                {"layer ", 0x8100, layer9, [this]() -> CSStext& { return screen.Lay[9].CSS; }}};
  for (const auto& o : owners) {
    for (const auto& n : numbers) {
      fields.push_back({std::string(o.what) + n.what, command(o.before, o.group | n.sub),
                        [o, n]() -> int32_t& { return o.style().*n.field; }});
    }
  }
  const auto window = [&](const char* what, uint16_t op, std::function<int32_t&()> value) {
    fields.push_back({what, command(scene, op), std::move(value)});
  };
  window("body border", Opcodes::kBodyBorderWidth,
         [this]() -> int32_t& { return screen.LT[0].EzBorderWidth; });
  window("body left", Opcodes::kBodyLeft, [this]() -> int32_t& { return screen.LT[0].Left; });
  window("body top", Opcodes::kBodyTop, [this]() -> int32_t& { return screen.LT[0].Top; });
  window("icon left", Opcodes::kFaceLeft, [this]() -> int32_t& { return screen.LT[0].Ico.Left; });
  window("icon top", Opcodes::kFaceTop, [this]() -> int32_t& { return screen.LT[0].Ico.Top; });
  window("name left", Opcodes::kNameLeft, [this]() -> int32_t& { return screen.LT[1].Left; });
  window("name top", Opcodes::kNameTop, [this]() -> int32_t& { return screen.LT[1].Top; });
  // A named sheet keeps the frame time set after it; the built-in cursor sets its own.
  const asmb::Program cursor = CursorOf("cur.ppm", 4);
  fields.push_back({"cursor frame time", command(cursor, Opcodes::kCursorInterval),
                    [this]() -> int32_t& { return screen.Cur.Interval; }});
  fields.push_back({"cursor place", command(cursor, Opcodes::kCursorPlace),
                    [this]() -> int32_t& { return screen.Cur.Place; }});
  // The built-in cursor is cut again by the load, which keeps the frame time set after it.
  fields.push_back({"built-in cursor frame time",
                    command(CursorOf("", 4), Opcodes::kCursorInterval),
                    [this]() -> int32_t& { return screen.Cur.Interval; }});
  // A layer's place, its animation's and scroll's step times, the scroll's step count and
  // step sizes; a step size is written with its sign apart, which holds no -2^31.
  const auto signedCommand = [](asmb::Program p, uint16_t op) {
    return [p, op](int32_t v) {
      asmb::Program q = p;
      q.Rec(op, asmb::SignedBaseHundred(std::max(v, -INT32_MAX)));
      return q;
    };
  };
  using LayerNumber = int32_t& (*)(ObjLayer&);
  const auto layerField = [&](const char* what, std::function<asmb::Program(int32_t)> set,
                              LayerNumber value) {
    fields.push_back({what, std::move(set),
                      [this, value]() -> int32_t& { return value(screen.Lay[9]); }});
  };
  asmb::Program placed = layer9;
  placed.Rec(Opcodes::kEvalA, asmb::Num(0));
  layerField("layer left", command(placed, Opcodes::kLayerLeft),
             [](ObjLayer& l) -> int32_t& { return l.Pos.Left; });
  layerField("layer top", command(placed, Opcodes::kLayerTop),
             [](ObjLayer& l) -> int32_t& { return l.Pos.Top; });
  layerField("animation frame time", command(layer9, Opcodes::kAnimFrameTime),
             [](ObjLayer& l) -> int32_t& { return l.An.fTime; });
  layerField("scroll step time", command(layer9, Opcodes::kScrollStepTime),
             [](ObjLayer& l) -> int32_t& { return l.Ar.fTime; });
  layerField("scroll steps", command(layer9, Opcodes::kScrollSteps),
             [](ObjLayer& l) -> int32_t& { return l.Ar.iMx; });
  layerField("scroll dx", signedCommand(layer9, Opcodes::kScrollDx),
             [](ObjLayer& l) -> int32_t& { return l.Ar.ScrX; });
  layerField("scroll dy", signedCommand(layer9, Opcodes::kScrollDy),
             [](ObjLayer& l) -> int32_t& { return l.Ar.ScrY; });

  for (const Field& f : fields) {
    for (const int32_t v : {-1, 0, 65536, INT32_MIN, INT32_MAX, 32768, -32769, 256}) {
      SCOPED_TRACE(f.what + " = " + std::to_string(v));
      Play(f.set(v));
      const int32_t played = f.value();
      const std::string saved = Save();
      f.value() = played == 7 ? 8 : 7;
      EXPECT_EQ(Load(saved), "");
      EXPECT_EQ(f.value(), played);
    }
  }
  EXPECT_TRUE(cautions.empty());
}

// A box with a side longer than a save holds (65,535) is not made, as one past the bound of
// boxes is not, so that the game after a load shows the boxes it played with.
TEST_F(SaveWhatTheGameSetTest, ABoxSideLongerThanASaveHoldsIsNotMade) {
  const std::vector<std::pair<int32_t, int32_t>> boxes = {
      {65536, 1}, {1, 65536}, {65535, 1}, {1, 65535}, {INT32_MAX, 1}, {2, 2}};
  for (const auto& [w, h] : boxes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Play(asmb::Program()
             .Anchor("scene.txt@")
             .Rec(Opcodes::kLayerSelect, asmb::Num(9))
             .Rec(Opcodes::kEvalA, asmb::Num(w))
             .Rec(Opcodes::kEvalB, asmb::Num(h))
             .Rec(Opcodes::kLayerNewBox));
    const bool kept = w <= 65535 && h <= 65535;
    ASSERT_EQ(screen.Lay[9].Img.iMax(), kept ? 0 : -1);
    const std::string saved = Save();
    screen.Lay[9].mNewRect(3, 3);
    ASSERT_EQ(Load(saved), "");
    ASSERT_EQ(screen.Lay[9].Img.iMax(), kept ? 0 : -1);
    if (kept) {
      EXPECT_EQ(screen.Lay[9].Img.Width(), w);
    }
  }
  EXPECT_TRUE(errors.empty());
}

// Saves whose cursor could not be cut again, the count within 1 to 1,024: more frames than
// the sheet's rows, a sheet of one column, a sheet gone. Each is refused as damaged before
// anything is restored, and the play in progress goes on as it was.
TEST_F(SaveWhatTheGameSetTest, ASaveNamingACursorThatCannotBeCutIsRefusedBeforeTheSceneIsLeft) {
  Picture("thin.ppm", Plain(1, 64, kBlack));
  Play(CursorOf("cur.ppm", 4));
  audio.ClearAll();  // as a load that finds no sound to reload leaves the tracks
  const SaveBody good(Save());
  ASSERT_EQ(screen.Lay[7].mLoad(0, "sheet.ppm"), "");
  screen.LT[0].Left = 5;
  screen.Cur.FileName.clear();
  ASSERT_EQ(screen.Cur.Construct(10), "");
  const SaveBody before(Save());
  const auto forged = [&](uint16_t frames, std::string_view sheet) {
    SaveBody b = good;
    Records r(b.sections[SaveSection::kMessages], 2);
    MemoryBlock p = EncodingLib::EnLoad(r.list[4]);
    MemoryBlock q(10 + sheet.size());
    q.SetString(0, p.Bytes().substr(0, 10));
    q.SetUInt16(0, frames);
    q.SetString(10, sheet);
    r.list[4] = Wrapped(q);
    b.sections[SaveSection::kMessages] = r.Join();
    return b.Join();
  };
  ASSERT_EQ(Load(forged(4, "cur.ppm")), "") << "the forgery itself is sound";
  ASSERT_EQ(screen.Cur.Frames.size(), 4u);
  ASSERT_EQ(Load(before.Join()), "");
  const struct {
    uint16_t frames;
    const char* sheet;
  } cases[] = {{65, "cur.ppm"}, {1024, "cur.ppm"}, {1, "thin.ppm"}, {4, "none.png"}};
  const platform::FolderItem file(dir.Path() / "forged.sav");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sheet) + " in " + std::to_string(c.frames));
    cautions.clear();
    ram.SAVE->BufSave = forged(c.frames, c.sheet);
    ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
    EXPECT_FALSE(ram.SAVE->LoadFileWhole(file));
    EXPECT_EQ(cautions, std::vector<std::string>{"ファイル forged.sav は壊れているため、ロードできません"});
    EXPECT_EQ(Load(forged(c.frames, c.sheet)), kDamagedSave);
    const SaveBody after(Save());
    for (size_t k = 0; k < SaveSection::kCount; ++k) {
      EXPECT_EQ(after.sections[k], before.sections[k]) << "section " << k;
    }
    EXPECT_EQ(screen.Cur.Frames.size(), 8u) << "the cursor on screen stands";
  }
  cautions.clear();
  EXPECT_TRUE(errors.empty());
}

// The moving parts of a scene go on after a load from where the save found them: the frame on
// show, the place of an animation in its run and of a scroll in its pass, and the time to each
// one's next step. A scene is played on the test clock and saved at a moment, then played on
// over some ticks; the clock is put back to the moment, the save loaded over the scene as it
// has become, and the same ticks must show the same screens, pixel for pixel.
class SaveMotionTest : public SaveWhatTheGameSetTest {
 protected:
  static constexpr double kStart = 1e9;  // microseconds; far from 0 so that no time is negative
  static constexpr int32_t kAnimLayer = 3;
  static constexpr int32_t kScrollLayer = 4;

  void SetUp() override {
    SaveWhatTheGameSetTest::SetUp();
    platform::TestClock::Set(kStart);
    const platform::Color colours[] = {kRed, kGreen, kBlue, kWhite};
    for (int k = 0; k < 4; ++k) Picture("f" + std::to_string(k) + ".ppm", Plain(4, 3, colours[k]));
  }
  void TearDown() override {
    platform::TestClock::Release();
    SaveWhatTheGameSetTest::TearDown();
  }

  // A scene on the background: four frames of 4 x 3 on the animation's layer at (2, 2), one
  // frame on the scroll's layer at (6, 7); `set` selects a layer and sets its motion.
  void PlayScene(const asmb::Program& set) {
    ASSERT_EQ(screen.Lay[0].mLoad(0, "bg.ppm"), "");
    for (const int32_t n : {kAnimLayer, kScrollLayer}) {
      screen.Lay[size_t(n)].mClear();
      screen.Lay[size_t(n)].pTrs = false;
    }
    ObjLayer& anim = screen.Lay[kAnimLayer];
    for (int k = 0; k < 4; ++k) ASSERT_EQ(anim.mLoad(k, "f" + std::to_string(k) + ".ppm"), "");
    anim.Pos.Left = anim.Pos.Top = 2;
    ObjLayer& scroll = screen.Lay[kScrollLayer];
    ASSERT_EQ(scroll.mLoad(0, "green.ppm"), "");
    scroll.Pos.Left = 6;
    scroll.Pos.Top = 7;
    Play(set);
    Layers();
  }
  static asmb::Program Animation(int32_t frameTime, bool looping, bool reverse) {
    asmb::Program p;
    p.Anchor("scene.txt@").Rec(Opcodes::kLayerSelect, asmb::Num(kAnimLayer));
    p.Rec(Opcodes::kAnimFrameTime, asmb::Num(frameTime))
        .Rec(Opcodes::kAnimLoop, asmb::Num(looping))
        .Rec(Opcodes::kAnimStartChance, asmb::Num(100))
        .Rec(Opcodes::kAnimReverse, asmb::Num(reverse))
        .Rec(Opcodes::kAnimReset)
        .Rec(Opcodes::kAnimPlay, asmb::Num(1));
    return p;
  }
  static asmb::Program Scroll(int32_t stepTime, bool looping, int32_t dx, int32_t steps) {
    asmb::Program p;
    p.Anchor("scene.txt@").Rec(Opcodes::kLayerSelect, asmb::Num(kScrollLayer));
    p.Rec(Opcodes::kScrollStepTime, asmb::Num(stepTime))
        .Rec(Opcodes::kScrollLoop, asmb::Num(looping))
        .Rec(Opcodes::kScrollDx, asmb::SignedBaseHundred(dx))
        .Rec(Opcodes::kScrollDy, asmb::SignedBaseHundred(-1))
        .Rec(Opcodes::kScrollSteps, asmb::Num(steps))
        .Rec(Opcodes::kScrollReset)
        .Rec(Opcodes::kScrollPlay, asmb::Num(1));
    return p;
  }

  // Moves the clock on by `ms` milliseconds and steps the layers as the player's tick does,
  // composing again only where they changed.
  void Tick(double ms) {
    platform::TestClock::Advance(ms * 1000);
    screen.tEvent(App::Time());
  }
  // The layer picture after each tick of `ticks` (milliseconds apart).
  std::vector<std::vector<uint32_t>> Screens(const std::vector<double>& ticks) {
    std::vector<std::vector<uint32_t>> screens;
    for (const double ms : ticks) {
      Tick(ms);
      screens.push_back(Pixels(screen.GWLays));
    }
    return screens;
  }
  // Saves now and plays on over `ticks`; then, after `beforeLoad`, loads the save at the same
  // time of the clock and expects the screen of the moment and of every tick after it as played.
  void ExpectGoesOnAsPlayed(const std::vector<double>& ticks,
                            const std::function<void()>& beforeLoad = [] {}) {
    const double moment = App::Time();
    const std::vector<uint32_t> atSave = Layers();
    const std::string saved = Save();
    const std::vector<std::vector<uint32_t>> played = Screens(ticks);
    beforeLoad();
    platform::TestClock::Set(moment);
    ASSERT_EQ(Load(saved), "");
    EXPECT_EQ(Differing(Layers(), atSave), 0u) << "pixels apart at the load";
    const std::vector<std::vector<uint32_t>> loaded = Screens(ticks);
    for (size_t k = 0; k < ticks.size(); ++k) {
      EXPECT_EQ(Differing(loaded[k], played[k]), 0u) << "pixels apart after tick " << k + 1;
    }
  }
};

// An animation played once ends on its last frame, whatever its frame time (a negative one
// is 0); a scroll whose step time is long (10 s, or one past what a save holds, kept as
// 65.535 s) has taken no step yet. After a load the last frame is on show, and the scroll
// still waits for its first step.
TEST_F(SaveMotionTest, AFinishedAnimationAndAnUnsteppedScrollLoadAsPlayed) {
  struct Case {
    std::string what;
    asmb::Program set;
    int ticksBefore;
    std::vector<double> after;
  };
  std::vector<Case> cases;
  for (const int32_t frameTime : {5, 0, -1, INT32_MIN}) {
    cases.push_back({"animation once, frame time " + std::to_string(frameTime),
                     Animation(frameTime, false, false), 40, {1, 60, 60, 1000}});
  }
  const std::vector<double> untilTheStep = {1, 4000, 5998, 1, 1};
  cases.push_back({"scroll of 10 s", Scroll(1000, false, 10, 3), 1, untilTheStep});
  const std::vector<double> clampStep = {1, 65534998, 1, 1};
  cases.push_back({"scroll past 65.535 s", Scroll(70000, false, 10, 3), 1, clampStep});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayScene(c.set);
    for (int k = 0; k < c.ticksBefore; ++k) Tick(60);
    if (c.what.starts_with("animation")) {
      ASSERT_FALSE(screen.Lay[kAnimLayer].An.Ena) << "the run has ended";
      ASSERT_EQ(screen.Lay[kAnimLayer].Img.Idx, 3) << "on its last frame";
    }
    ExpectGoesOnAsPlayed(c.after);
  }
  EXPECT_TRUE(errors.empty());
}

// Saves made at several moments of each kind of motion: an animation of every mode (looping,
// once, forward and back, forward and back once, a frame time of 0) and scrolls (looping, once,
// to the left, a step time of 0), all load to the screen of their moment and go on as played.
TEST_F(SaveMotionTest, EveryMotionSavedAtAnyMomentGoesOnAsPlayed) {
  const struct {
    const char* what;
    asmb::Program set;
  } kinds[] = {
      {"animation looping", Animation(3, true, false)},
      {"animation once", Animation(3, false, false)},
      {"animation forward and back", Animation(3, true, true)},
      {"animation forward and back once", Animation(3, false, true)},
      {"animation at every tick", Animation(0, true, true)},
      {"scroll looping", Scroll(2, true, 2, 3)},
      {"scroll once", Scroll(2, false, 2, 3)},
      {"scroll to the left", Scroll(1, true, -3, 2)},
      {"scroll at every tick", Scroll(0, true, 1, 4)},
  };
  // Ticks of the player's clock, unevenly apart, some falling just on a step time.
  const std::vector<double> ticks = {7, 13, 1, 30, 10, 20, 3, 17, 40, 1};
  for (const auto& kind : kinds) {
    for (const size_t moment : {size_t(0), size_t(1), size_t(2), size_t(4), size_t(7)}) {
      SCOPED_TRACE(std::string(kind.what) + " saved after " + std::to_string(moment) + " ticks");
      PlayScene(kind.set);
      for (size_t k = 0; k < moment; ++k) Tick(ticks[k]);
      ExpectGoesOnAsPlayed(ticks);
    }
  }
  EXPECT_TRUE(errors.empty());
}

// A save written before the motion was kept (zeros behind the box's shape) loads as it did:
// the first frame on show and a step due at once. A motion that no game writes is refused as
// damaged, and the scene in play stays.
TEST_F(SaveMotionTest, AnEarlierSaveLoadsAsItDidAndADamagedMotionIsRefused) {
  PlayScene(Animation(3, false, false));
  for (int k = 0; k < 40; ++k) Tick(60);
  ASSERT_EQ(screen.Lay[kAnimLayer].Img.Idx, 3);
  const SaveBody good(Save());
  constexpr size_t kMotionAt = 45;  // behind the box's six bytes in the reserved section
  const auto forged = [&](std::function<void(MemoryBlock&)> change) {
    SaveBody b = good;
    Records r(b.sections[SaveSection::kLayers], 4);
    std::string& record = r.list[size_t(kAnimLayer) * 3 + 2];
    MemoryBlock p = EncodingLib::EnLoad(record);
    change(p);
    record = Wrapped(p);
    b.sections[SaveSection::kLayers] = r.Join();
    return b.Join();
  };
  ASSERT_EQ(Load(forged([](MemoryBlock&) {})), "") << "the forgery itself is sound";
  ASSERT_EQ(screen.Lay[kAnimLayer].Img.Idx, 3);
  ASSERT_EQ(Load(forged([](MemoryBlock& p) {
              for (size_t k = kMotionAt; k < 78; ++k) p.SetUInt8(k, 0);
            })),
            "");
  EXPECT_EQ(screen.Lay[kAnimLayer].Img.Idx, 0) << "an earlier save shows the first frame";
  EXPECT_EQ(screen.Lay[kAnimLayer].An.CountLast, -1);
  EXPECT_EQ(screen.Lay[kAnimLayer].An.LastSec, 0) << "a step due at once";

  ASSERT_EQ(Load(good.Join()), "");
  const std::vector<uint32_t> before = Layers();
  const struct {
    const char* what;
    size_t at;
    uint32_t value;
    size_t width;
  } damages[] = {
      {"neither kept nor not", 0, 2, 1},
      {"kept as none but not empty", 0, 0, 1},
      {"a frame below none", 1, uint32_t(-2), 4},
      {"a next frame below 0", 5, uint32_t(-1), 4},
      {"a last frame below none", 9, uint32_t(-2), 4},
      {"a direction of 2", 13, 2, 2},
      {"a direction of -2", 13, 0xFFFE, 2},
      {"an animation step past the longest", 15, 65535002, 4},
      {"a scroll step past the longest", 23, 65535002, 4},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    const std::string save = forged([&](MemoryBlock& p) {
      if (d.width == 1) p.SetUInt8(kMotionAt + d.at, uint8_t(d.value));
      if (d.width == 2) p.SetUInt16(kMotionAt + d.at, uint16_t(d.value));
      if (d.width == 4) p.SetUInt32(kMotionAt + d.at, d.value);
    });
    EXPECT_EQ(Load(save), kDamagedSave);
    EXPECT_EQ(Layers(), before);
  }
  EXPECT_TRUE(errors.empty());
}

// The built-in click-wait cursor is cut at the body's font size when it is made (the
// configuration's end). A size the scenario sets afterwards changes the text, not the cursor
// on screen, and a load draws the very cursor that play drew, however far the size moved
// since. A save written before the cursor's size was kept loads at the body's size, as it
// always did.
class SaveBuiltInCursorTest : public SaveWhatTheGameSetTest {
 protected:
  static constexpr uint16_t kBodyFontSize = 0xA100 | Opcodes::kStyleSize;
  static constexpr int32_t kSizeAtSettingsEnd = 22;

  // The configuration ends at size 22 with the built-in cursor; the scene sets the body's size.
  void PlayBodySize(int32_t size) {
    screen.Cur.FileName.clear();
    screen.LT[0].CSS.fSize = kSizeAtSettingsEnd;
    ASSERT_EQ(screen.Cur.Construct(screen.LT[0].CSS.fSize), "");
    asmb::Program p;
    p.Anchor("scene.txt@").Rec(kBodyFontSize, asmb::Num(size));
    Play(p);
    ASSERT_EQ(screen.LT[0].CSS.fSize, size);
  }
  // Every frame of the cursor as it is drawn over a grey picture, pixel for pixel.
  std::vector<std::vector<uint32_t>> CursorDrawn() {
    std::vector<std::vector<uint32_t>> frames;
    ObjCursor& cursor = screen.Cur;
    cursor.Left = cursor.Top = 0;
    for (int32_t k = 0; k < int32_t(cursor.Frames.size()); ++k) {
      platform::Picture under = platform::Picture::Create(
          cursor.FrameWidth(), cursor.FrameHeight(), platform::Color{90, 90, 90});
      cursor.SetBG(under);
      cursor.Draw(k, &under, nullptr, 0, 0);
      frames.push_back(Pixels(under));
    }
    return frames;
  }
};

TEST_F(SaveBuiltInCursorTest, ALoadDrawsTheCursorPlayDrewWhateverTheBodysSizeSince) {
  for (const int32_t size : {30, 300}) {
    SCOPED_TRACE(size);
    PlayBodySize(size);
    const std::vector<std::vector<uint32_t>> played = CursorDrawn();
    ASSERT_EQ(played.size(), 8u);
    ASSERT_EQ(screen.Cur.FrameWidth(), kSizeAtSettingsEnd);
    ASSERT_EQ(SaveAndLoad(), "");
    EXPECT_EQ(screen.Cur.FrameWidth(), kSizeAtSettingsEnd);
    EXPECT_EQ(screen.Cur.FrameHeight(), kSizeAtSettingsEnd);
    EXPECT_TRUE(CursorDrawn() == played) << "the cursor differs from the one played";
    EXPECT_EQ(screen.LT[0].CSS.fSize, size) << "the text keeps the size set";
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveBuiltInCursorTest, ALoadOfThePackagedGameDrawsTheCursorPlayDrew) {
  UsePackagedForm();
  PlayBodySize(300);
  const std::vector<std::vector<uint32_t>> played = CursorDrawn();
  ASSERT_EQ(SaveAndLoad(), "");
  EXPECT_TRUE(CursorDrawn() == played) << "the cursor differs from the one played";
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveBuiltInCursorTest, AnEarlierSaveDrawsItsBuiltInCursorAtTheBodysSize) {
  PlayBodySize(30);
  SaveBody b(Save());
  Records r(b.sections[SaveSection::kMessages], 2);
  // The record as it was written before the size was kept: the ten fixed bytes alone.
  const MemoryBlock kept = EncodingLib::EnLoad(r.list[4]);
  ASSERT_EQ(kept.Size(), 13u);
  r.list[4] = Wrapped(MemoryBlock::FromBytes(kept.Bytes().substr(0, 10)));
  b.sections[SaveSection::kMessages] = r.Join();
  ASSERT_EQ(Load(b.Join()), "");
  EXPECT_EQ(screen.Cur.FrameWidth(), 30);
  // The kept size that no game writes (0) is refused as damaged.
  MemoryBlock zero = MemoryBlock::FromBytes(kept.Bytes());
  zero.SetUInt16(11, 0);
  r.list[4] = Wrapped(zero);
  b.sections[SaveSection::kMessages] = r.Join();
  EXPECT_EQ(Load(b.Join()), kDamagedSave);
  EXPECT_EQ(screen.Cur.FrameWidth(), 30) << "the cursor on screen stands";
}

// *layercombine flattens the layers into a picture of layer 0 that no file holds. A save made
// after it loads to the screen as played: the picture is composed again from the layers it was
// made of, also when later commands changed the layers, layer 0 among them, and when the
// flattened screen was flattened again. A picture it was made of that is gone since refuses
// the save before the load leaves the scene; a flattening nested too deep to be kept refuses
// the save where it is made.
class SaveCombinedLayersTest : public SaveWholeGameTest {
 protected:
  // The pictures of PlayPictures and a layer of two frames showing its second.
  void PlayLayers() {
    PlayPictures();
    ObjLayer& frames = screen.Lay[3];
    frames.pTrs = false;
    for (const char* name : {"green.ppm", "red.ppm"}) ASSERT_EQ(frames.mLoad(1, name), "");
    frames.Img.Idx = 1;
    frames.Pos.Top = 8;
  }
  void Combine() {
    asmb::Program p;
    p.Anchor("scene.txt@").Rec(Opcodes::kLayersCombine);
    Play(p);
  }
  void ExpectFlattenedScreensLoadAsPlayed();
};

void SaveCombinedLayersTest::ExpectFlattenedScreensLoadAsPlayed() {
  const struct {
    const char* what;
    std::function<void()> after;
  } cases[] = {
      {"right after", [] {}},
      {"layers changed since",
       [this] {
         ASSERT_EQ(screen.Lay[1].mLoad(0, "green.ppm"), "");
         screen.Lay[1].Pos.Left = 4;
         screen.Lay[1].mOpac(60);
         screen.Lay[0].pTrs = true;
       }},
      {"a frame added to layer 0",
       [this] {
         ASSERT_EQ(screen.Lay[0].mLoad(1, "green.ppm"), "");
         screen.Lay[0].Img.Idx = 1;
       }},
      {"flattened again",
       [this] {
         ASSERT_EQ(screen.Lay[4].mLoad(0, "sheet.ppm"), "");
         screen.Lay[4].Pos.Top = 5;
         screen.Lay[0].pTrs = true;  // held another way than plainly: one level deeper
         Combine();
         ASSERT_EQ(screen.Lay[5].mLoad(0, "green.ppm"), "");
       }},
      {"flattened as deep as is kept",
       [this] {
         for (int32_t k = 1; k < CombinedLayers::kDepthMax; ++k) {
           ASSERT_EQ(screen.Lay[size_t(k)].mLoad(0, "green.ppm"), "");
           screen.Lay[size_t(k)].Pos.Left = k;
           screen.Lay[0].pTrs = true;  // held another way than plainly: one level deeper
           Combine();
         }
       }},
      {"flattened scene after scene",
       [this] {
         for (int32_t k = 1; k <= 3 * CombinedLayers::kDepthMax; ++k) {
           ASSERT_EQ(screen.Lay[size_t(k)].mLoad(0, k % 2 ? "green.ppm" : "sheet.ppm"), "");
           screen.Lay[size_t(k)].Pos.Left = k % kWidth;
           screen.Lay[size_t(k)].Pos.Top = k % kHeight;
           Combine();
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen.LsMain(1, 0, 255);
    PlayLayers();
    const std::vector<uint32_t> beforeCombine = Layers();
    Combine();
    ASSERT_EQ(Layers(), beforeCombine) << "the flattening shows the same screen";
    c.after();
    const std::vector<uint32_t> played = Layers();
    std::string saved;
    ExpectLayersBackAfterClearing(saved);
    EXPECT_EQ(Differing(Layers(), played), 0u);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveCombinedLayersTest, AFlattenedScreenLoadsAsPlayed) {
  ExpectFlattenedScreensLoadAsPlayed();
}

TEST_F(SaveCombinedLayersTest, AFlattenedScreenOfThePackagedGameLoadsAsPlayed) {
  UsePackagedForm();
  ExpectFlattenedScreensLoadAsPlayed();
}

TEST_F(SaveCombinedLayersTest, AFlatteningWhosePictureIsGoneOrTooDeepIsRefused) {
  PlayLayers();
  Combine();
  const std::string saved = Save();
  ASSERT_EQ(screen.Lay[1].mLoad(0, "green.ppm"), "");
  const std::vector<uint32_t> shown = Layers();
  std::filesystem::remove(dir.Path() / "data" / "red.ppm");
  EXPECT_EQ(Load(saved), kDamagedSave);
  EXPECT_EQ(Layers(), shown) << "the scene stands";

  for (int32_t k = 0; k < CombinedLayers::kDepthMax; ++k) {
    screen.Lay[0].pTrs = true;  // held another way than plainly: one level deeper
    Combine();
  }
  const std::vector<uint32_t> deep = Layers();
  EXPECT_EQ(ram.SAVE->SaveMemToBuf(), CombinedLayers::kTooDeep);
  EXPECT_EQ(Layers(), deep);
}

// A save whose flattened screen no game writes is refused as damaged before the load leaves
// the scene: the kept layers cut off or deeper than is kept, and a flattened frame on another
// layer than the background, or two in one layer.
TEST_F(SaveCombinedLayersTest, AForgedFlatteningIsRefusedBeforeTheSceneChanges) {
  PlayLayers();
  Combine();
  const SaveBody good(Save());
  ASSERT_EQ(screen.Lay[1].mLoad(0, "green.ppm"), "");
  const std::vector<uint32_t> shown = Layers();
  // The background's layer record unwrapped; the kept layers follow its text record.
  const Records layers(good.sections[SaveSection::kLayers], 4);
  const MemoryBlock background = EncodingLib::EnLoad(layers.list[2]);
  const size_t textEnd = background.UInt16Value(14);
  const std::string_view kept = background.Bytes().substr(textEnd);
  const auto withKept = [&](std::string_view tail) {
    return Wrapped(MemoryBlock::FromBytes(std::string(background.Bytes().substr(0, textEnd)) +
                                          std::string(tail)));
  };
  MemoryBlock deeper = EncodingLib::EnLoad(kept);
  deeper.SetUInt8(0, uint8_t(CombinedLayers::kDepthMax + 1));
  // A second flattened frame in the frame list (scrambled as a whole), its layers kept too.
  const size_t framesAt = background.UInt16Value(10);
  const size_t textAt = background.UInt16Value(12);
  const std::string list =
      EncodingLib::EnStr(background.Bytes().substr(framesAt, textAt - framesAt));
  const std::string longer = EncodingLib::EnStr(list + "\x1e" "c:" "\x1e");
  const size_t grown = longer.size() - list.size();
  MemoryBlock two = MemoryBlock::FromBytes(
      std::string(background.Bytes().substr(0, framesAt)) + longer +
      std::string(background.Bytes().substr(textAt, textEnd - textAt)) + std::string(kept) +
      std::string(kept));
  two.SetUInt16(12, uint16_t(textAt + grown));
  two.SetUInt16(14, uint16_t(textEnd + grown));
  const struct {
    const char* what;
    size_t record;
    std::string bytes;
  } cases[] = {
      {"kept layers cut off", 2, withKept("")},
      {"kept layers deeper than is kept", 2, withKept(Wrapped(deeper))},
      {"two flattened frames", 2, Wrapped(two)},
      {"a flattened frame on layer 1", 5, layers.list[2]},
  };
  ASSERT_EQ(Load(good.Join()), "") << "the save itself loads";
  ASSERT_EQ(screen.Lay[1].mLoad(0, "green.ppm"), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveBody b = good;
    Records r = layers;
    r.list[c.record] = c.bytes;
    b.sections[SaveSection::kLayers] = r.Join();
    EXPECT_EQ(Load(b.Join()), kDamagedSave);
    EXPECT_EQ(Layers(), shown) << "the scene stands";
  }
  EXPECT_TRUE(errors.empty());
}

// A save of a running animation on the four frames of its layer (its last frame 3), with one
// of its motion's 32-bit fields forged and the container's sum made right. Past what a game
// can leave on that layer, each is refused as damaged when the file is chosen, and the screen
// and every section of the game in play stay as they were; at the edge, each loads and shows
// what it holds. The frame on show lies within the layer's frames, whatever frame the
// animation showed last; the frame last shown may be any an animation record can end on, and
// a scroll's count reaches one past its longest pass.
TEST_F(SaveMotionTest, ForgedMotionPastTheLayersFramesAndStepsIsRefusedBeforeTheSceneIsLeft) {
  PlayScene(Animation(3, true, false));
  for (int k = 0; k < 2; ++k) Tick(60);
  ASSERT_TRUE(screen.Lay[kAnimLayer].An.Ena) << "the animation runs";
  ASSERT_EQ(screen.Lay[kAnimLayer].An.iMx, 3);
  const SaveBody good(Save());
  constexpr size_t kMotionAt = 45;  // behind the box's six bytes in the reserved section
  struct Field {
    size_t at;
    int32_t value;
  };
  const auto forged = [&](std::vector<Field> fields) {
    SaveBody b = good;
    Records r(b.sections[SaveSection::kLayers], 4);
    std::string& record = r.list[size_t(kAnimLayer) * 3 + 2];
    MemoryBlock p = EncodingLib::EnLoad(record);
    for (const Field& f : fields) p.SetInt32(kMotionAt + f.at, f.value);
    record = Wrapped(p);
    b.sections[SaveSection::kLayers] = r.Join();
    return b.Join();
  };
  constexpr size_t kShown = 1, kNext = 5, kLast = 9, kScrollSteps = 19;
  const struct {
    const char* what;
    std::vector<Field> fields;
  } damages[] = {
      {"a frame on show past the last of four", {{kShown, 4}}},
      {"the largest frame on show", {{kShown, INT32_MAX}}},
      {"the largest next frame", {{kNext, INT32_MAX}}},
      {"a next frame past the animation's last", {{kNext, 4}}},
      {"a frame last shown past any last frame", {{kLast, 65536}}},
      {"a frame on show and last shown past any last frame", {{kShown, 65536}, {kLast, 65536}}},
      {"a frame past the layer's, shown last", {{kShown, 5}, {kLast, 5}}},
      {"a scroll count below 0", {{kScrollSteps, -1}}},
      {"a scroll count past the end of every pass", {{kScrollSteps, 65537}}},
  };
  ASSERT_EQ(Load(good.Join()), "");
  const std::vector<uint32_t> screenBefore = Layers();
  const SaveBody before(Save());
  const platform::FolderItem file(dir.Path() / "forged.sav");
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    cautions.clear();
    ram.SAVE->BufSave = forged(d.fields);
    ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
    EXPECT_FALSE(ram.SAVE->LoadFileWhole(file));
    EXPECT_EQ(cautions, std::vector<std::string>{"ファイル forged.sav は壊れているため、ロードできません"});
    EXPECT_EQ(Load(forged(d.fields)), kDamagedSave);
    EXPECT_EQ(Differing(Layers(), screenBefore), 0u);
    const SaveBody after(Save());
    for (size_t k = 0; k < SaveSection::kCount; ++k) {
      EXPECT_EQ(after.sections[k], before.sections[k]) << "section " << k;
    }
  }
  cautions.clear();
  // The play goes on: the running animation moves on from the frame it showed.
  const std::vector<std::vector<uint32_t>> goingOn = Screens({60, 60, 60, 60});
  EXPECT_TRUE(std::any_of(goingOn.begin(), goingOn.end(),
                          [&](const std::vector<uint32_t>& s) { return s != screenBefore; }));

  const struct {
    const char* what;
    std::vector<Field> fields;
    int32_t shown, next, last, scrollSteps;
  } edges[] = {
      {"the last of four frames on show", {{kShown, 3}}, 3, -2, -2, -2},
      {"no frame on show", {{kShown, -1}}, -1, -2, -2, -2},
      {"the animation's last frame next", {{kNext, 3}}, -2, 3, -2, -2},
      {"the highest frame last shown", {{kLast, 65535}}, -2, -2, 65535, -2},
      {"a scroll count at the end of every pass", {{kScrollSteps, 65536}}, -2, -2, -2, 65536},
  };
  for (const auto& e : edges) {
    SCOPED_TRACE(e.what);
    ASSERT_EQ(Load(forged(e.fields)), "");
    const ObjLayer& layer = screen.Lay[kAnimLayer];
    if (e.shown != -2) { EXPECT_EQ(layer.Img.Idx, e.shown); }
    if (e.next != -2) { EXPECT_EQ(layer.An.Idx, e.next); }
    if (e.last != -2) { EXPECT_EQ(layer.An.CountLast, e.last); }
    if (e.scrollSteps != -2) { EXPECT_EQ(layer.Ar.Idx, e.scrollSteps); }
    for (int k = 0; k < 8; ++k) Tick(60);
    EXPECT_GE(layer.An.Idx, 0) << "the run goes on within its frames";
    EXPECT_LE(layer.An.Idx, 3);
  }
  EXPECT_TRUE(cautions.empty());
  EXPECT_TRUE(errors.empty());
}

// The background can show a frame past its frames: `*ly.load` replaces its frames while its
// animation goes on, so an animation set on four frames runs past the two loaded since, and
// its last frame is set again afterwards. The save of that screen loads, the same frame (none
// to draw) on show.
TEST_F(SaveMotionTest, AFramePastTheBackgroundsFramesThatTheAnimationShowedLoads) {
  ASSERT_EQ(screen.Lay[0].mLoad(0, "bg.ppm"), "");
  const auto load = [this](asmb::Program& p, int frames) {
    p.Anchor("scene.txt@").Rec(Opcodes::kLayerSelect, asmb::Num(0));
    p.Rec(Opcodes::kLayerLoad, Item("f0.ppm"));
    for (int k = 1; k < frames; ++k) {
      p.Rec(Opcodes::kLayerAddFrame, Item("f" + std::to_string(k) + ".ppm"));
    }
  };
  asmb::Program four;
  load(four, 4);
  four.Rec(Opcodes::kAnimFrameTime, asmb::Num(3))
      .Rec(Opcodes::kAnimStartChance, asmb::Num(100))
      .Rec(Opcodes::kAnimReset)
      .Rec(Opcodes::kAnimPlay, asmb::Num(1));
  Play(four);
  for (int k = 0; k < 40; ++k) Tick(60);
  ObjLayer& bg = screen.Lay[0];
  ASSERT_FALSE(bg.An.Ena);
  ASSERT_EQ(bg.Img.Idx, 3);
  asmb::Program two;
  load(two, 2);
  Play(two.Rec(Opcodes::kAnimPlay, asmb::Num(1)));
  ASSERT_EQ(bg.Img.iMax(), 1);
  for (int k = 0; k < 40; ++k) Tick(60);
  ASSERT_FALSE(bg.An.Ena);
  ASSERT_EQ(bg.Img.Idx, 3) << "past the two frames";
  asmb::Program reset;
  reset.Anchor("scene.txt@").Rec(Opcodes::kLayerSelect, asmb::Num(0));
  Play(reset.Rec(Opcodes::kAnimReset));
  ASSERT_EQ(bg.An.iMx, 1);
  const std::vector<uint32_t> atSave = Layers();
  const std::string saved = Save();
  bg.mNil();
  ASSERT_EQ(Load(saved), "");
  EXPECT_EQ(bg.Img.Idx, 3);
  EXPECT_EQ(Differing(Layers(), atSave), 0u);
  EXPECT_TRUE(errors.empty());
}

// A save of the animation on the four frames of a layer other than the background, with its
// last frame (the animation record's 16 bits), its next frame or its frame on show forged past
// those frames, whatever the other fields say: only `*anim` sets the last frame, to the frames
// less one, and `*ly.load` starts the animation afresh. Each is refused as damaged when the
// file is chosen, before the scene is left, and the play goes on; the last of the four frames
// loads in each field.
TEST_F(SaveMotionTest, ForgedFramesPastTheLayersFramesAreRefusedWhateverTheOtherFieldsSay) {
  constexpr size_t kMotionAt = 45;  // behind the box's six bytes in the reserved section
  constexpr size_t kAnimAt = 78;    // the animation record
  constexpr size_t kShown = kMotionAt + 1, kNext = kMotionAt + 5, kLast = kMotionAt + 9;
  constexpr size_t kLastFrame = kAnimAt + 5, kRunning = kAnimAt + 10;
  struct Field {
    size_t at;
    int64_t value;
    size_t width;
  };
  const auto forged = [](const SaveBody& good, const std::vector<Field>& fields) {
    SaveBody b = good;
    Records r(b.sections[SaveSection::kLayers], 4);
    std::string& record = r.list[size_t(kAnimLayer) * 3 + 2];
    MemoryBlock p = EncodingLib::EnLoad(record);
    for (const Field& f : fields) {
      if (f.width == 1) p.SetUInt8(f.at, uint8_t(f.value));
      if (f.width == 2) p.SetUInt16(f.at, uint16_t(f.value));
      if (f.width == 4) p.SetInt32(f.at, int32_t(f.value));
    }
    record = Wrapped(p);
    b.sections[SaveSection::kLayers] = r.Join();
    return b.Join();
  };
  const struct {
    const char* what;
    bool running;  // saved while the animation runs, else after its one run ended
    std::vector<Field> fields;
  } damages[] = {
      {"the highest last frame", true, {{kLastFrame, 65535, 2}}},
      {"a last frame one past the frames", true, {{kLastFrame, 4, 2}}},
      {"the highest last and next frames", true, {{kLastFrame, 65535, 2}, {kNext, 65535, 4}}},
      {"a stopped layer's frame on show and shown last, the highest",
       false, {{kShown, 65535, 4}, {kLast, 65535, 4}}},
      {"a frame on show and shown last past the frames, the last frame with them",
       false, {{kShown, 4, 4}, {kLast, 4, 4}, {kLastFrame, 4, 2}}},
      {"a stopped layer's next frame past the frames", false,
       {{kLastFrame, 9, 2}, {kNext, 9, 4}, {kRunning, 0, 1}}},
      {"the highest last frame in a save written before the motion was kept", true,
       {{kLastFrame, 65535, 2}, {kMotionAt, 0, 1}, {kShown, 0, 4}, {kNext, 0, 4},
        {kLast, 0, 4}, {kMotionAt + 13, 0, 2}, {kMotionAt + 15, 0, 4}, {kMotionAt + 19, 0, 4},
        {kMotionAt + 23, 0, 4}}},
  };
  const platform::FolderItem file(dir.Path() / "forged.sav");
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    PlayScene(Animation(3, d.running, false));
    for (int k = 0; k < (d.running ? 2 : 40); ++k) Tick(60);
    ASSERT_EQ(screen.Lay[kAnimLayer].An.Ena, d.running);
    const SaveBody good(Save());
    ASSERT_EQ(Load(good.Join()), "");
    const std::vector<uint32_t> shown = Layers();
    const SaveBody before(Save());
    cautions.clear();
    ram.SAVE->BufSave = forged(good, d.fields);
    ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
    EXPECT_FALSE(ram.SAVE->LoadFileWhole(file));
    EXPECT_EQ(cautions, std::vector<std::string>{"ファイル forged.sav は壊れているため、ロードできません"});
    EXPECT_EQ(Load(forged(good, d.fields)), kDamagedSave);
    EXPECT_EQ(Differing(Layers(), shown), 0u) << "the scene stands";
    const SaveBody after(Save());
    for (size_t k = 0; k < SaveSection::kCount; ++k) {
      EXPECT_EQ(after.sections[k], before.sections[k]) << "section " << k;
    }
    if (d.running) {
      const std::vector<std::vector<uint32_t>> goingOn = Screens({60, 60, 60, 60});
      EXPECT_TRUE(std::any_of(goingOn.begin(), goingOn.end(),
                              [&](const std::vector<uint32_t>& s) { return s != shown; }))
          << "the animation in play goes on";
    }
    cautions.clear();
    // At the edge: the layer's last frame in each field loads and shows it.
    const std::string edge = forged(good, {{kLastFrame, 3, 2}, {kNext, 3, 4}, {kShown, 3, 4}});
    ASSERT_EQ(Load(edge), "");
    EXPECT_EQ(screen.Lay[kAnimLayer].Img.Idx, 3);
  }
  EXPECT_TRUE(cautions.empty());
  EXPECT_TRUE(errors.empty());
}

// The configuration sizes the window; a scenario sizes it anew in play (the screen cleared, as
// a second size instruction clears it). A save keeps the size, and a load gives back the window
// that play had, in both forms, however the game that loads sized it; a save that keeps no size
// (one of an earlier release) loads at the configuration's size.
class SaveWindowSizeTest : public SaveWholeGameTest {
 protected:
  static constexpr int32_t kPlayedWidth = 20;
  static constexpr int32_t kPlayedHeight = 15;

  // The size instruction, as the configuration runs it (`setting`) or as a scenario does.
  void SizeWindow(int32_t width, int32_t height, bool setting) {
    vm.SettingEnded = !setting;
    asmb::Program p;
    p.Anchor("scene.txt@")
        .Rec(Opcodes::kLoadA, asmb::RawInt(width))
        .Rec(Opcodes::kLoadB, asmb::RawInt(height))
        .Rec(Opcodes::kWindowSize);
    Play(p);
    vm.SettingEnded = true;
  }
  // The configuration of a new start: 16 x 12.
  void Configure() { SizeWindow(kWidth, kHeight, true); }
  // The window's size, the screen's and the window picture's, as "w x h" each.
  std::string Sizes() const { return testsupport::WindowSizes(window, screen); }
  static std::string Sizes(int32_t w, int32_t h) { return testsupport::WindowSizes(w, h); }
  // The whole screen as the window shows it, the message windows' frames on it.
  std::vector<uint32_t> Shown() {
    screen.LT[0].Vis = screen.LT[1].Vis = true;
    screen.RefLay(0, 0, screen.Width, screen.Height);
    screen.RefTxt(Globals::MGW, false);
    return Pixels(Globals::MGW);
  }
  // The background's picture, padded to the screen it was loaded for.
  std::string BackgroundSize() const {
    const ImageSequence& frames = screen.Lay[0].Img;
    return std::to_string(frames.Width()) + " x " + std::to_string(frames.Height());
  }
  // The window section of a save with its size container replaced by `size` ("" for none).
  static std::string WithWindowSize(const std::string& body, const std::string& size) {
    SaveBody b(body);
    std::string& window = b.sections[SaveSection::kWindow];
    const size_t payload = MemoryBlock::FromBytes(window).UInt32Value(2);
    window = WithLength(window.substr(0, 2 + payload) + size);
    return b.Join();
  }
  static std::string SizeContainer(int32_t w, int32_t h) {
    MemoryBlock m(8);
    m.SetInt32(0, w);
    m.SetInt32(4, h);
    return Wrapped(m);
  }

  void ExpectThePlayedWindowBack() {
    Configure();
    SizeWindow(kPlayedWidth, kPlayedHeight, false);
    ASSERT_EQ(Sizes(), Sizes(kPlayedWidth, kPlayedHeight));
    PlayToScene();
    audio.ClearAll();
    const std::vector<uint32_t> played = Shown();
    const std::string background = BackgroundSize();
    const std::string saved = Save();
    // The second time: a load over the very window it restores changes nothing of it.
    for (const bool newStart : {true, false}) {
      SCOPED_TRACE(newStart ? "after a new start" : "over the played window");
      if (newStart) Configure();
      ChangeEverything();
      ASSERT_EQ(Load(saved), "");
      EXPECT_EQ(Sizes(), Sizes(kPlayedWidth, kPlayedHeight));
      EXPECT_EQ(Differing(Shown(), played), 0u) << "pixels apart from play";
      EXPECT_EQ(BackgroundSize(), background) << "the background padded to the screen";
      EXPECT_EQ(UndatedDifference(Save(), saved), "") << "the save made again";
    }
    EXPECT_TRUE(errors.empty());
  }
};

TEST_F(SaveWindowSizeTest, AWindowSizedInPlayComesBackAfterALoad) { ExpectThePlayedWindowBack(); }

TEST_F(SaveWindowSizeTest, AWindowSizedInPlayOfThePackagedGameComesBackAfterALoad) {
  UsePackagedForm();
  ExpectThePlayedWindowBack();
}

// A save without the size, made before the scenario's size instruction, loads in the window
// that the scenario sized since at the configuration's size, its scene as it was saved; a
// forged size that no configuration could give is refused before the scene is left.
TEST_F(SaveWindowSizeTest, AnEarlierSaveLoadsAtTheSettingsSizeAndAForgedSizeIsRefused) {
  Configure();
  PlayToScene();
  audio.ClearAll();
  const std::vector<uint32_t> atSetting = Shown();
  const std::string earlier = WithWindowSize(Save(), "");
  SizeWindow(kPlayedWidth, kPlayedHeight, false);
  PlayPictures();
  ASSERT_EQ(Load(earlier), "");
  EXPECT_EQ(Sizes(), Sizes(kWidth, kHeight));
  EXPECT_EQ(Differing(Shown(), atSetting), 0u) << "pixels apart from the scene saved";

  SizeWindow(kPlayedWidth, kPlayedHeight, false);
  PlayPictures();
  const std::string good = Save();
  ASSERT_EQ(Load(WithWindowSize(good, SizeContainer(24, 18))), "") << "a size within bounds";
  EXPECT_EQ(Sizes(), Sizes(24, 18));
  ASSERT_EQ(Load(good), "");
  const std::vector<uint32_t> shown = Shown();
  const SaveBody before(Save());
  const platform::FolderItem file(dir.Path() / "forged.sav");
  const struct {
    int32_t w, h;
  } forged[] = {{0, 12}, {16, 0}, {-16, 12}, {16, -1}, {8193, 1}, {1, 8193},
                {8192, 8192}, {INT32_MAX, INT32_MAX}};
  for (const auto& f : forged) {
    SCOPED_TRACE(std::to_string(f.w) + " x " + std::to_string(f.h));
    const std::string save = WithWindowSize(good, SizeContainer(f.w, f.h));
    cautions.clear();
    ram.SAVE->BufSave = save;
    ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
    EXPECT_FALSE(ram.SAVE->LoadFileWhole(file));
    EXPECT_EQ(cautions, std::vector<std::string>{"ファイル forged.sav は壊れているため、ロードできません"});
    EXPECT_EQ(Load(save), kDamagedSave);
    EXPECT_EQ(Sizes(), Sizes(kPlayedWidth, kPlayedHeight));
    EXPECT_EQ(Differing(Shown(), shown), 0u) << "the scene stands";
    const SaveBody after(Save());
    for (size_t k = 0; k < SaveSection::kCount; ++k) {
      EXPECT_EQ(after.sections[k], before.sections[k]) << "section " << k;
    }
  }
  // A size container cut short, or bytes behind it, is damage as well.
  EXPECT_EQ(Load(WithWindowSize(good, SizeContainer(24, 18).substr(0, 12))), kDamagedSave);
  EXPECT_EQ(Load(WithWindowSize(good, SizeContainer(24, 18) + "x")), kDamagedSave);
  EXPECT_EQ(Sizes(), Sizes(kPlayedWidth, kPlayedHeight));
  cautions.clear();
  EXPECT_TRUE(errors.empty());
}

// Beneath the background the screen is black, in play as after a load: a background moved,
// fully transparent, hidden, or showing a frame past its frames (an animation set while it
// held four frames, played again over the two loaded since) shows black where it leaves the
// screen. Saved at such a moment and played on, then loaded over another scene, the screen at
// the load and after each tick is the one played.
class SaveUncoveredBackgroundTest : public SaveMotionTest {
 protected:
  void ExpectUncoveredBackgroundsLoadAsPlayed();
  asmb::Program OnBackground() {
    asmb::Program p;
    p.Anchor("scene.txt@").Rec(Opcodes::kLayerSelect, asmb::Num(0));
    p.Rec(Opcodes::kLayerLoad, Item("bg.ppm"));
    return p;
  }
  // Four frames animated once to the last, then two loaded in their place and played again:
  // the frame on show is the third, past the two.
  void PlayPastTheFrames() {
    asmb::Program p = OnBackground();
    for (const char* name : {"red.ppm", "green.ppm", "sheet.ppm"}) {
      p.Rec(Opcodes::kLayerAddFrame, Item(name));
    }
    p.Rec(Opcodes::kAnimFrameTime, asmb::Num(3))
        .Rec(Opcodes::kAnimLoop, asmb::Num(0))
        .Rec(Opcodes::kAnimStartChance, asmb::Num(100))
        .Rec(Opcodes::kAnimReset)
        .Rec(Opcodes::kAnimPlay, asmb::Num(1));
    Play(p);
    for (int k = 0; k < 40; ++k) Tick(60);
    asmb::Program again;
    again.Anchor("scene.txt@").Rec(Opcodes::kLayerSelect, asmb::Num(0));
    again.Rec(Opcodes::kLayerMask, asmb::Num(0))
        .Rec(Opcodes::kLayerLoad, Item("red.ppm"))
        .Rec(Opcodes::kLayerAddFrame, Item("green.ppm"))
        .Rec(Opcodes::kAnimPlay, asmb::Num(1));
    Play(again);
    for (int k = 0; k < 40 && screen.Lay[0].Img.Idx < 2; ++k) Tick(60);
    ASSERT_EQ(screen.Lay[0].Img.Idx, 2);
    ASSERT_EQ(screen.Lay[0].Img.iMax(), 1);
  }
};

void SaveUncoveredBackgroundTest::ExpectUncoveredBackgroundsLoadAsPlayed() {
  const struct {
    const char* what;
    std::function<void()> play;
  } cases[] = {
      {"moved",
       [this] {
         Play(OnBackground().Rec(Opcodes::kLoadA, asmb::RawInt(0))
                  .Rec(Opcodes::kLayerLeft, asmb::Num(3))
                  .Rec(Opcodes::kLayerTop, asmb::Num(2)));
       }},
      {"fully transparent",
       [this] { Play(OnBackground().Rec(Opcodes::kLayerOpacity, asmb::Num(255))); }},
      {"hidden", [this] { Play(OnBackground().Rec(Opcodes::kLayerVisible, asmb::Num(0))); }},
      {"past its frames", [this] { PlayPastTheFrames(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen.LsMain(1, 0, 255);
    c.play();
    EXPECT_EQ(Layers()[0], Argb(kBlack)) << "the corner left uncovered in play";
    ExpectGoesOnAsPlayed({1, 60, 60, 1000}, [this] {
      screen.LsMain(1, 0, 255);
      ASSERT_EQ(screen.Lay[0].mLoad(0, "bg.ppm"), "");
      Layers();  // another scene on the screen
    });
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveUncoveredBackgroundTest, AnUncoveredBackgroundLoadsAsPlayed) {
  ExpectUncoveredBackgroundsLoadAsPlayed();
}

TEST_F(SaveUncoveredBackgroundTest, AnUncoveredBackgroundOfThePackagedGameLoadsAsPlayed) {
  UsePackagedForm();
  ExpectUncoveredBackgroundsLoadAsPlayed();
}

}  // namespace
