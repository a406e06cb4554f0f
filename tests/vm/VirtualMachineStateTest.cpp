#include "vm/VirtualMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/LoadBufferRecord.h"
#include "files/RecordBlock.h"
#include "files/VlkrIni.h"
#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"
#include "screen/TextPen.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "vm/Opcodes.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace virtualmachinestatetest {

using std::string_literals::operator""s;

const std::string kDamaged(RecordBlock::kDamaged);

// The payload of the state container for the values SetKnownFields gives, byte by byte.
const std::string kKnownPayload =
    "\x04\x03\x02\x01"s  // resume point 0x01020304
    "\x45\x23"s          // random range 0x12345, low 16 bits
    "\x00"s              // VoiceStop off
    "\x2C"s              // PanelValue 300, low 8 bits
    "\x14"s              // SkpAutoWait 20
    "\x01\x01\x00"s      // SkpAutoAsLen, SkpResetAuto on; SkpResetNext off
    "\x01\x00\x01\x01"s  // load on, save off, title on, back log off
    "\x03\x02"s          // TxtAutoLen 0x10203, low 16 bits
    "\x01\x00\x01"s      // TxtAuto on, ThumbMes off, DateIsCJK on
    "\x01"s              // written by a development run (no package loaded)
    "\x00\x00"s          // reserved
    "\xE5\x90\x8D\x03" "a.txt@b\x03" "T\x03" "\x03" "R\x03" "Y"s;  // 名, position, title,
                                                                // no author, rights, format

std::string Le16(size_t v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string Le32(size_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

class VirtualMachineStateTest : public testsupport::GameFixture {
 protected:
  void SetKnownFields() {
    ram.SAVE->sPtr = 0x01020304;
    ram.VMAC->RndMax = 0x12345;
    ram.PREF->VoiceStop = false;
    ram.PREF->PanelValue = 300;
    ram.MENU->SkpAutoWait = 20;
    ram.MENU->SkpAutoAsLen = true;
    ram.MENU->SkpResetAuto = true;
    ram.MENU->SkpResetNext = false;
    ram.MENU->LoadEnabled = true;
    ram.MENU->SaveEnabled = false;
    ram.MENU->TitleEnabled = true;
    ram.MENU->BackDisabled = true;
    ram.SaveSet->TxtAutoLen = 0x10203;
    ram.SaveSet->TxtAuto = true;
    ram.SaveSet->ThumbMes = false;
    ram.SaveSet->DateIsCJK = true;
    ram.VMAC->Inputed = "名";
    vm.SNA.CurPtr.Anc = "a.txt@b";
    ram.GLBL->Title = "T";
    ram.GLBL->Author = "";
    ram.GLBL->Rights = "R";
    ram.SaveSet->DateFormat = "Y";
  }

  // Every field the section carries away from its default, the record blocks included.
  void SetEveryField() {
    SetKnownFields();
    ram.TEXT->HeadMode = 1;
    ram.TEXT->MesEfx = {3, 40, 5, 60};
    ram.TEXT->Wrap = "、。";
    screen.CSS.fSize = 31;
    screen.CSS.fColor = {1, 2, 3};
    screen.CSS.pRight = 9;
    ram.PLYR->LstName = {"山田", "佐藤"};
    ram.PLYR->Replaceable = false;
    ram.SCRN->SFXShake = 17;
    ram.SCRN->SelOpacity = {1, 2, 3, 4};
    ram.TEXT->LineCol = {{"ミナ", {255, 204, 204}}, {"太郎", {1, 2, 3}}};
    ram.SAVE->LBufName = "slot1";
  }

  // Back to fresh records, as a game that has just started holds them.
  void ResetRecords() {
    *ram.VMAC = PrVMSetting();
    *ram.PREF = PrAppPrefs();
    *ram.MENU = PrMenuItem();
    *ram.SaveSet = PrSaveSetting();
    *ram.GLBL = PrGameGlobal();
    *ram.TEXT = PrText();
    *ram.PLYR = PrPlayer();
    *ram.SCRN = PrScreen();
    *ram.SAVE = SaveLocal();
    screen.CSS = CSStext();
    vm.SNA.CurPtr = ScenPtr();
  }

  std::string Encode() {
    std::string section;
    EXPECT_EQ(vm.SaveEncode(section), "");
    return section;
  }

  // The four record blocks as the live records give them, the body's running values at the
  // resume point (the body style's while none were recorded), the random range and the
  // comment length whole, the speakers' colours and the save the load preview holds.
  std::string Blocks() { return ColourBlocks() + LoadBufferRecord::Encode(ram.SAVE->LBufName); }
  // The blocks as saves written before the load preview's save was kept end.
  std::string ColourBlocks() { return WholeBlocks() + ram.TEXT->LineColEnc(); }
  // The blocks as saves written before the speakers' colours were kept end.
  std::string WholeBlocks() {
    return PenBlocks() + Whole(ram.VMAC->RndMax, ram.SaveSet->TxtAutoLen);
  }
  // The blocks as saves written before the whole numbers were kept end.
  std::string PenBlocks() {
    return OldBlocks() + ram.SAVE->sPen.value_or(TextPen::Of(screen.LT[0].CSS)).SaveEnc();
  }
  static std::string Whole(int32_t range, int32_t length) {
    const std::string payload = Le32(uint32_t(range)) + Le32(uint32_t(length));
    return EncodingLib::EnSave(MemoryBlock::FromBytes(payload));
  }
  // The blocks as saves written before those running values were kept end.
  std::string OldBlocks() {
    return ram.TEXT->SaveEnc() + screen.CSS.SaveEnc() + ram.PLYR->SaveEnc() + ram.SCRN->SaveEnc();
  }

  // A section around a hand-made payload and the given record blocks.
  static std::string Section(const std::string& payload, const std::string& blocks) {
    const std::string body = EncodingLib::EnSave(MemoryBlock::FromBytes(payload)) + blocks;
    return Le16(2 + body.size()) + body;
  }

  // The offsets of the nine 32-bit length fields of a section.
  static std::vector<size_t> LengthFields(const std::string& section) {
    const MemoryBlock m = MemoryBlock::FromBytes(section);
    std::vector<size_t> at{2};
    for (int i = 0; i < 8; ++i) at.push_back(at.back() + m.UInt32Value(at.back()));
    return at;
  }
};

TEST_F(VirtualMachineStateTest, KnownSection) {
  SetKnownFields();
  const std::string section = Encode();
  const std::string container = EncodingLib::EnSave(MemoryBlock::FromBytes(kKnownPayload));
  ASSERT_EQ(container.size(), 8u + 24u + 18u);
  EXPECT_EQ(section, Le16(section.size()) + container + Blocks());
}

TEST_F(VirtualMachineStateTest, SixEmptyTextsJoinToFiveSeparators) {
  ram.SaveSet->DateFormat.clear();
  const std::string section = Encode();
  const MemoryBlock payload = EncodingLib::EnLoad(std::string_view(section).substr(2, 8 + 29));
  ASSERT_EQ(payload.Size(), 29u);
  EXPECT_EQ(payload.Bytes().substr(24), "\x03\x03\x03\x03\x03");

  ram.VMAC->Inputed = ram.GLBL->Title = ram.GLBL->Author = ram.GLBL->Rights = "x";
  ram.SaveSet->DateFormat = vm.SNA.CurPtr.Anc = "x";
  ASSERT_EQ(vm.SaveDecode(section), "");
  for (const std::string* text : {&ram.VMAC->Inputed, &vm.SNA.CurPtr.Anc, &ram.GLBL->Title,
                                  &ram.GLBL->Author, &ram.GLBL->Rights, &ram.SaveSet->DateFormat}) {
    EXPECT_EQ(*text, "");
  }
}

// Everything but the player's preferences comes back; those stay as the player has them
// (ALoadLeavesThePlayersPreferences), here as they were when the save was made.
TEST_F(VirtualMachineStateTest, RoundTripRestoresEveryField) {
  SetEveryField();
  std::string section = Encode();
  const std::string blocks = Blocks();
  const std::string players = VlkrIni::PackedPref();
  ResetRecords();
  VlkrIni::ApplyPref(players);
  vm.tLine = 5;
  section[0] = section[1] = '\0';  // the decoder does not need the total
  ASSERT_EQ(vm.SaveDecode(section), "");

  EXPECT_EQ(ram.SAVE->sPtr, 0x01020304);
  EXPECT_EQ(vm.tLine, 0x01020304);
  EXPECT_EQ(ram.VMAC->RndMax, 0x12345);
  EXPECT_TRUE(ram.MENU->LoadEnabled);
  EXPECT_FALSE(ram.MENU->SaveEnabled);
  EXPECT_TRUE(ram.MENU->TitleEnabled);
  EXPECT_TRUE(ram.MENU->BackDisabled);
  EXPECT_EQ(ram.SaveSet->TxtAutoLen, 0x10203);
  EXPECT_TRUE(ram.SaveSet->TxtAuto);
  EXPECT_FALSE(ram.SaveSet->ThumbMes);
  EXPECT_TRUE(ram.SaveSet->DateIsCJK);
  EXPECT_EQ(ram.VMAC->Inputed, "名");
  EXPECT_EQ(vm.SNA.CurPtr.Anc, "a.txt@b");
  EXPECT_EQ(ram.GLBL->Title, "T");
  EXPECT_EQ(ram.GLBL->Author, "");
  EXPECT_EQ(ram.GLBL->Rights, "R");
  EXPECT_EQ(ram.SaveSet->DateFormat, "Y");
  // The record blocks: the font name may be mapped to an installed font, so the text block
  // is compared by its other fields.
  EXPECT_EQ(ram.TEXT->HeadMode, 1);
  EXPECT_EQ(ram.TEXT->MesEfx, (std::array<int32_t, 4>{3, 40, 5, 60}));
  EXPECT_EQ(ram.TEXT->Wrap, "、。");
  EXPECT_EQ(screen.CSS.fSize, 31);
  EXPECT_EQ(screen.CSS.pRight, 9);
  EXPECT_EQ(ram.PLYR->LstName.Value, "佐藤");
  EXPECT_EQ(ram.SCRN->SFXShake, 17);
  EXPECT_EQ(ram.TEXT->LineCol, (std::map<std::string, platform::Color>{
                                   {"ミナ", {255, 204, 204}}, {"太郎", {1, 2, 3}}}));
  EXPECT_EQ(ram.SAVE->LBufName, "slot1");
  // The other three blocks come back byte for byte.
  const auto afterText = [](const std::string& b) {
    return b.substr(MemoryBlock::FromBytes(b).UInt32Value(0));
  };
  EXPECT_EQ(afterText(Blocks()), afterText(blocks));
  // The section of the restored records is the original one but for the text block.
  EXPECT_EQ(Encode().substr(2, 50), section.substr(2, 50));
}

// The random range and the comment length, which the scenario sets to any number, come back
// whole although the fixed fields keep only their low 16 bits.
TEST_F(VirtualMachineStateTest, NumbersComeBackInTheWidthsPlayKeepsThem) {
  struct Case { int32_t* field; int32_t value, back; };
  const Case cases[] = {
      {&ram.VMAC->RndMax, 70000, 70000},
      {&ram.VMAC->RndMax, 100000, 100000},
      {&ram.VMAC->RndMax, -1, -1},
      {&ram.VMAC->RndMax, INT32_MAX, INT32_MAX},
      {&ram.VMAC->RndMax, INT32_MIN, INT32_MIN},
      {&ram.SaveSet->TxtAutoLen, 65539, 65539},
      {&ram.SaveSet->TxtAutoLen, 65535, 65535},
      {&ram.SaveSet->TxtAutoLen, -2, -2},
  };
  for (const Case& c : cases) {
    *c.field = c.value;
    const std::string section = Encode();
    *c.field = 12;
    ASSERT_EQ(vm.SaveDecode(section), "");
    EXPECT_EQ(*c.field, c.back) << c.value;
  }
}

// The shake's size, the flashes, the message window's effects and times and the name's place,
// written by the scenario at the edges of what their records keep and past them: each is
// bounded where the line sets it, and a load gives back what the play had.
TEST_F(VirtualMachineStateTest, ScenarioNumbersLoadAsTheyPlayed) {
  struct Field {
    uint16_t op;
    int32_t* field;
    int32_t high;  // the greatest value the line keeps
  };
  const Field fields[] = {
      {Opcodes::kShakeSize, &ram.SCRN->SFXShake, 4096},
      {Opcodes::kFlashSize, &ram.SCRN->SFXFlash, 64},
      {Opcodes::kMesShowEffect, &ram.TEXT->MesEfx[0], 65535},
      {Opcodes::kMesShowTime, &ram.TEXT->MesEfx[1], 65535},
      {Opcodes::kMesHideEffect, &ram.TEXT->MesEfx[2], 65535},
      {Opcodes::kMesHideTime, &ram.TEXT->MesEfx[3], 65535},
      {Opcodes::kAutoNameMode, &ram.TEXT->HeadMode, 65535},
  };
  for (const Field& f : fields) {
    for (const int64_t value : {int64_t{INT32_MIN}, int64_t{-3}, int64_t{-1}, int64_t{0},
                                int64_t{1}, int64_t{f.high}, int64_t{f.high} + 1,
                                int64_t{65535}, int64_t{65536}, int64_t{65537}, int64_t{65546},
                                int64_t{INT32_MAX}}) {
      SCOPED_TRACE(testing::Message() << "op " << std::hex << f.op << std::dec << " = " << value);
      ASSERT_EQ(RunAlone(f.op, asmb::Num(int32_t(value))), std::vector<std::string>{});
      const int32_t played = *f.field;
      EXPECT_EQ(played, std::clamp<int64_t>(value, 0, f.high));
      const std::string section = Encode();
      *f.field = 12;
      ASSERT_EQ(vm.SaveDecode(section), "");
      EXPECT_EQ(*f.field, played);
    }
  }
}

// The player's preferences that the section's records hold are written where an earlier
// release reads them (KnownSection), but a load leaves them as the player has them now: they
// are the player's, kept in Vlkr.ini, and no scenario line writes them.
TEST_F(VirtualMachineStateTest, ALoadLeavesThePlayersPreferences) {
  struct Setting {
    const char* name;
    int32_t* number;
    bool* truth;
    int32_t saved, players;
  };
  const Setting settings[] = {
      {"text speed", &ram.TEXT->TextSpeed, nullptr, 7, 3},
      {"bold", nullptr, &ram.TEXT->FontBold, 1, 0},
      {"auto speed", &ram.MENU->SkpAutoWait, nullptr, 33, 5},
      {"auto by length", nullptr, &ram.MENU->SkpAutoAsLen, 1, 0},
      {"a choice ends auto", nullptr, &ram.MENU->SkpResetAuto, 1, 0},
      {"a choice ends skipping", nullptr, &ram.MENU->SkpResetNext, 0, 1},
      {"transition length", &ram.SCRN->DrawEffRate, nullptr, 40, 90},
      {"back log darkened", nullptr, &ram.SCRN->BackMask, 0, 1},
      {"blinks", &ram.SCRN->SelBlink, nullptr, 5, 1},
      {"voice stop", nullptr, &ram.PREF->VoiceStop, 0, 1},
      {"tab shown last", &ram.PREF->PanelValue, nullptr, 3, 1},
  };
  const auto set = [](const Setting& s, int32_t v) {
    if (s.number) *s.number = v;
    if (s.truth) *s.truth = v != 0;
  };
  for (const Setting& s : settings) set(s, s.saved);
  const std::string section = Encode();
  for (const Setting& s : settings) set(s, s.players);
  ASSERT_EQ(vm.SaveDecode(section), "");
  for (const Setting& s : settings) {
    EXPECT_EQ(s.number ? *s.number : int32_t(*s.truth), s.players) << s.name;
  }
}

TEST_F(VirtualMachineStateTest, AnyNonZeroTruthByteReadsTrue) {
  const std::vector<bool*> truths = {
      &ram.MENU->LoadEnabled,  &ram.MENU->SaveEnabled, &ram.MENU->TitleEnabled,
      &ram.MENU->BackDisabled, &ram.SaveSet->TxtAuto,  &ram.SaveSet->ThumbMes,
      &ram.SaveSet->DateIsCJK};
  const size_t offsets[] = {12, 13, 14, 15, 18, 19, 20};
  for (const uint8_t byte : {0x00, 0x01, 0x02, 0x80, 0xFF}) {
    std::string payload(24, '\0');
    for (size_t at : offsets) payload[at] = char(byte);
    payload += "\x03\x03\x03\x03\x03";
    for (bool* t : truths) *t = byte == 0;
    ASSERT_EQ(vm.SaveDecode(Section(payload, Blocks())), "");
    for (size_t i = 0; i < truths.size(); ++i) {
      EXPECT_EQ(*truths[i], byte != 0) << "offset " << offsets[i] << ", byte " << int(byte);
    }
  }
}

TEST_F(VirtualMachineStateTest, TextFieldsAreCountedFromTheFirst) {
  struct Case { std::string texts; std::vector<std::string> want; };
  const Case cases[] = {
      {"", {"", "", "", "", "", ""}},
      {"in\x03" "f@a", {"in", "f@a", "", "", "", ""}},
      {"1\x03" "2\x03" "3\x03" "4\x03" "5\x03" "6\x03" "7", {"1", "2", "3", "4", "5", "6"}},
  };
  for (const Case& c : cases) {
    ram.VMAC->Inputed = ram.GLBL->Title = "old";
    ASSERT_EQ(vm.SaveDecode(Section(std::string(24, '\0') + c.texts, Blocks())), "");
    const std::vector<std::string> got = {ram.VMAC->Inputed, vm.SNA.CurPtr.Anc,
                                          ram.GLBL->Title,   ram.GLBL->Author,
                                          ram.GLBL->Rights,  ram.SaveSet->DateFormat};
    EXPECT_EQ(got, c.want) << c.texts;
  }
}

TEST_F(VirtualMachineStateTest, SeparatorInsideATextDoesNotShiftTheOthers) {
  ram.GLBL->Title = "a\x03" "b";
  ram.GLBL->Author = "Auth";
  ram.GLBL->Rights = "\x03";
  const std::string section = Encode();
  ResetRecords();
  ASSERT_EQ(vm.SaveDecode(section), "");
  EXPECT_EQ(ram.GLBL->Title, "ab");
  EXPECT_EQ(ram.GLBL->Author, "Auth");
  EXPECT_EQ(ram.GLBL->Rights, "");
  EXPECT_EQ(ram.SaveSet->DateFormat, PrSaveSetting().DateFormat);
}

TEST_F(VirtualMachineStateTest, DamagedFramesRestoreNothing) {
  SetEveryField();
  const std::string good = Encode();
  std::vector<std::string> damaged;
  // Cut short anywhere but right after the fifth to the eighth container, where sections of
  // earlier releases end (ReadsSectionsOfEarlierReleases).
  const std::vector<size_t> at = LengthFields(good);
  for (size_t n = 0; n < good.size(); ++n) {
    if (n != at[5] && n != at[6] && n != at[7] && n != at[8]) damaged.push_back(good.substr(0, n));
  }
  // Every length field one too long, below its own width, and as large as it gets.
  for (size_t at : LengthFields(good)) {
    const uint32_t length = MemoryBlock::FromBytes(good).UInt32Value(at);
    for (const uint32_t wrong : {length + 1, 0u, 3u, 0xFFFFFFFFu}) {
      damaged.push_back(good.substr(0, at) + Le32(wrong) + good.substr(at + 4));
    }
  }
  std::string flipped = good;
  flipped[2 + 8 + 30] ^= 0x10;  // a byte of the state container's texts
  damaged.push_back(flipped);
  // A sound container whose payload lacks fixed fields.
  damaged.push_back(Section(std::string(23, '\x01'), Blocks()));

  ResetRecords();
  vm.tLine = 77;
  const std::string before = Encode();
  for (const std::string& section : damaged) {
    EXPECT_EQ(vm.SaveDecode(section), kDamaged) << testing::PrintToString(section);
    EXPECT_EQ(Encode(), before) << testing::PrintToString(section);
    EXPECT_EQ(vm.tLine, 77);
  }
}

TEST_F(VirtualMachineStateTest, AFailingBlockKeepsWhatCameBefore) {
  SetEveryField();
  const std::string good = Encode();
  const std::vector<size_t> at = LengthFields(good);
  for (size_t failing = 1; failing <= 4; ++failing) {
    std::string section = good;
    section[at[failing] + 8] ^= 0x10;  // the block's first payload byte fails its sum
    ResetRecords();
    EXPECT_EQ(vm.SaveDecode(section), kDamaged) << failing;
    // The state container is always restored.
    EXPECT_EQ(vm.tLine, 0x01020304);
    EXPECT_EQ(ram.GLBL->Rights, "R");
    EXPECT_TRUE(ram.MENU->BackDisabled);
    EXPECT_EQ(ram.TEXT->HeadMode == 1, failing > 1);
    EXPECT_EQ(screen.CSS.fSize == 31, failing > 2);
    EXPECT_EQ(ram.PLYR->LstName.Value == "佐藤", failing > 3);
    EXPECT_EQ(ram.SCRN->SFXShake, PrScreen().SFXShake);
  }
}

// The body's running colour and size recorded with the resume point travel in the section's
// sixth container, the size unsigned; a section written before they were kept ends after the
// fifth and gives none, so that the load begins the page in the body style's values.
TEST_F(VirtualMachineStateTest, TheRunningValuesAtTheResumePointComeBack) {
  const TextPen pens[] = {
      {{255, 0, 0}, 30}, {{0, 0, 255}, 1}, {{0, 9, 0}, 40000}, {{7, 7, 7}, 65535}};
  for (const TextPen& pen : pens) {
    ram.SAVE->sPen = pen;
    const std::string section = Encode();
    ram.SAVE->sPen.reset();
    ASSERT_EQ(vm.SaveDecode(section), "");
    EXPECT_EQ(ram.SAVE->sPen, pen) << pen.Size;
  }
  ram.SAVE->sPen.reset();
  screen.LT[0].CSS.fColor = {1, 2, 3};
  screen.LT[0].CSS.fSize = 17;
  ASSERT_EQ(vm.SaveDecode(Encode()), "");
  EXPECT_EQ(ram.SAVE->sPen, (TextPen{{1, 2, 3}, 17})) << "none recorded: the body style's";
}

// The sixth container as a file holds it, in a section that ends after it as an earlier
// release's does: the size's two bytes are read unsigned, so the bits an earlier release wrote
// signed for a size past 32,767 give that size back; a size of 0 (a page drawn without a pixel)
// or a payload without the size is damaged, refused whole and restoring nothing.
TEST_F(VirtualMachineStateTest, SavedPenSizesOutsideWhatPlayDrawsAreRefused) {
  const struct {
    std::string size;  // the payload's bytes after the colour
    int32_t back;      // 0: refused
  } cases[] = {
      {Le16(0), 0},      {"\x05"s, 0},      {Le16(1), 1},
      {Le16(32767), 32767}, {Le16(0x9C40), 40000}, {Le16(65535), 65535},
  };
  const TextPen kept{{0, 255, 0}, 9};
  for (const auto& c : cases) {
    const std::string pen =
        EncodingLib::EnSave(MemoryBlock::FromBytes("\x00\x00\xFF\x00"s + c.size));
    const std::string section = Section(kKnownPayload, OldBlocks() + pen);
    ram.SAVE->sPen = kept;
    vm.tLine = 77;
    EXPECT_EQ(VirtualMachine::SavedIsWhole(section), c.back != 0) << c.back;
    if (c.back == 0) {
      EXPECT_EQ(vm.SaveDecode(section), kDamaged);
      EXPECT_EQ(ram.SAVE->sPen, kept);
    } else {
      ASSERT_EQ(vm.SaveDecode(section), "");
      EXPECT_EQ(ram.SAVE->sPen, (TextPen{{255, 0, 0}, c.back}));
    }
  }
}

// Sections of earlier releases: one ending after the fifth container keeps no running values,
// one ending after the sixth keeps them; both give the random range and the comment length as
// the fixed fields hold them, their low 16 bits. A later container that fails its sum is
// damaged, not read as an earlier release's section.
TEST_F(VirtualMachineStateTest, ReadsSectionsOfEarlierReleases) {
  SetEveryField();
  const TextPen red{{255, 0, 0}, 30};
  ram.SAVE->sPen = red;
  const std::string section = Encode();
  const struct {
    const char* what;
    std::string section;
    std::optional<TextPen> pen;
    int32_t range = 0x2345;  // the fixed fields' low bits, without the whole numbers
    int32_t length = 0x0203;
    size_t colours = 1;  // the running game's one, without the speakers' colours
  } cases[] = {
      {"before the running values", Section(kKnownPayload, OldBlocks()), std::nullopt},
      {"before the whole numbers", Section(kKnownPayload, PenBlocks()), red},
      {"before the speakers' colours", Section(kKnownPayload, WholeBlocks()), red, 0x12345,
       0x10203},
      {"before the load preview's save", Section(kKnownPayload, ColourBlocks()), red, 0x12345,
       0x10203, 2},
  };
  for (const auto& c : cases) {
    ResetRecords();
    ram.SAVE->sPen = TextPen{{0, 255, 0}, 9};
    // A save that holds no speakers' colours leaves the running game's; one that names no
    // save of the load preview empties it, as a start has it.
    ram.TEXT->LineCol = {{"ユイ", {4, 5, 6}}};
    ram.SAVE->LBufName = "played";
    ASSERT_EQ(vm.SaveDecode(c.section), "") << c.what;
    EXPECT_EQ(ram.SAVE->LBufName, std::nullopt) << c.what;
    EXPECT_EQ(ram.SAVE->sPen, c.pen) << c.what;
    EXPECT_EQ(vm.tLine, 0x01020304) << c.what;
    EXPECT_EQ(ram.SCRN->SFXShake, 17) << c.what << ": the blocks before read as ever";
    EXPECT_EQ(ram.VMAC->RndMax, c.range) << c.what;
    EXPECT_EQ(ram.SaveSet->TxtAutoLen, c.length) << c.what;
    EXPECT_TRUE(VirtualMachine::SavedIsWhole(c.section)) << c.what;
    EXPECT_EQ(ram.TEXT->LineCol.size(), c.colours) << c.what;
  }
  EXPECT_TRUE(VirtualMachine::SavedIsWhole(section));
  const std::vector<size_t> at = LengthFields(section);
  for (const size_t container : {at[5], at[6], at[7], at[8]}) {
    std::string flipped = section;
    flipped[container + 8] ^= 0x10;
    EXPECT_FALSE(VirtualMachine::SavedIsWhole(flipped)) << container;
  }
}

// The ninth container names the save the load preview holds: none before any *loadbuffer, a
// name (the empty one too) after it. A record that cannot be such is damaged: refused whole by
// the check made before the scene is left, and by the decoder, the preview's save untouched.
TEST_F(VirtualMachineStateTest, TheLoadPreviewsSaveComesBackAndADamagedOneIsRefused) {
  for (const std::optional<std::string>& name :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("slot1"), std::optional<std::string>("セーブ/二")}) {
    ram.SAVE->LBufName = name;
    const std::string section = Encode();
    ram.SAVE->LBufName = "other";
    ASSERT_EQ(vm.SaveDecode(section), "");
    EXPECT_EQ(ram.SAVE->LBufName, name) << name.value_or("(none)");
  }
  const auto record = [](std::string_view payload) {
    return EncodingLib::EnSave(MemoryBlock::FromBytes(payload));
  };
  std::string failingSum = LoadBufferRecord::Encode("slot1");
  failingSum[8] ^= 0x10;
  const std::string damaged[] = {record(""), record("\x02slot1"s), record("\x00slot1"s),
                                 record("\xFF"s), failingSum};
  for (const std::string& preview : damaged) {
    const std::string section = Section(kKnownPayload, ColourBlocks() + preview);
    EXPECT_FALSE(VirtualMachine::SavedIsWhole(section)) << testing::PrintToString(preview);
    ram.SAVE->LBufName = "kept";
    EXPECT_EQ(vm.SaveDecode(section), kDamaged) << testing::PrintToString(preview);
    EXPECT_EQ(ram.SAVE->LBufName, "kept");
  }
}

TEST_F(VirtualMachineStateTest, SectionMustFitItsSixteenBitTotal) {
  const size_t base = Encode().size();
  ram.GLBL->Rights = std::string(65535 - base, 'r');
  std::string section;
  ASSERT_EQ(vm.SaveEncode(section), "");
  EXPECT_EQ(section.size(), 65535u);
  EXPECT_EQ(section.substr(0, 2), "\xFF\xFF");

  ram.GLBL->Rights += 'r';
  EXPECT_EQ(vm.SaveEncode(section), "セーブデータが大きすぎてセーブできません(VM:SaveEncode)");
  EXPECT_TRUE(section.empty());
}

TEST_F(VirtualMachineStateTest, WithoutTheRecordsNothingIsTouched) {
  const std::string good = Encode();
  Globals::RAM = nullptr;
  std::string section = "x";
  EXPECT_NE(vm.SaveEncode(section), "");
  EXPECT_TRUE(section.empty());
  vm.tLine = 3;
  EXPECT_NE(vm.SaveDecode(good), "");
  EXPECT_EQ(vm.tLine, 3);
}

}  // namespace virtualmachinestatetest
}  // namespace
