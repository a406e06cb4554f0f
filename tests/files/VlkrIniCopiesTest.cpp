// Two copies of one game played at once on one folder share one Vlkr.ini. A copy's write keeps
// what the other wrote since this copy last read or wrote the file, but for what this copy
// changed since: each global variable, each preference and the font, and the lines either
// read; the copy takes the result in force, and what its tracks play follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/VlkrIni.h"
#include "lib/FontsLib.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"

namespace {
namespace vlkrinicopiestest {

// One running copy of the game: its machine, its settings and its tracks.
struct Copy {
  VirtualMachine vm;
  MemoryMgr ram;
  AudioMgr audio;
};

// The globals every case assigns; a packaged game knows them all from the start, a game in
// making only those its copy compiled.
const char* const kGlobals[] = {"%!x", "%!fromA", "%!fromB", "%!both", "$!name"};

// The player's choice in A's Preferences: none of it the value a game starts with.
struct Choice {
  const char* name;
  int32_t (*in)(Copy&);
  void (*set)(Copy&, int32_t);
  int32_t chosen;
};

#define SETTING(field, value)                                              \
  Choice {                                                                 \
    #field, [](Copy& c) { return int32_t(c.field); },                      \
        [](Copy& c, int32_t v) { c.field = decltype(c.field)(v); }, value \
  }

const Choice kChoices[] = {
    SETTING(ram.TEXT->FontBold, 1),       SETTING(ram.TEXT->TextSpeed, 3),
    SETTING(ram.MENU->SkpReadWait, 1),    SETTING(ram.MENU->SkpAutoWait, 7),
    SETTING(ram.MENU->SkpAutoAsLen, 1),   SETTING(ram.MENU->SkpResetAuto, 1),
    SETTING(ram.MENU->SkpResetNext, 0),   SETTING(ram.SCRN->DrawEffRate, 40),
    SETTING(ram.SCRN->BackMask, 0),       SETTING(ram.SCRN->SelBlink, 4),
    SETTING(ram.PREF->TimerMode, 1),      SETTING(ram.PREF->CMMWait, 2),
    SETTING(ram.PREF->PanelValue, 2),     SETTING(ram.PREF->VoiceStop, 0),
    SETTING(audio.Tr[0].cFader, 0),       SETTING(audio.Tr[0].cMute, 1),
    SETTING(audio.Tr[1].cFader, 20),      SETTING(audio.Tr[2].cFader, 100),
    SETTING(audio.Tr[3].cFader, 30),      SETTING(audio.Tr[3].cMute, 1),
};

#undef SETTING

class VlkrIniCopiesTest : public testsupport::GameFixture,
                          public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Globals::WND = nullptr;  // the tracks' records only: no player sounds here
    App::Root = platform::FolderItem(root.Path());
    files.IsVKD = GetParam();
    for (Copy* c : {&a, &b}) Start(*c);
  }

  void Use(Copy& c) {
    Globals::CPU = &c.vm;
    Globals::RAM = &c.ram;
    Globals::AUD = &c.audio;
  }

  // The copy started: the configuration ran, then the file was read.
  void Start(Copy& c) {
    Use(c);
    c.ram.GLBL->Author = "Author";
    c.ram.GLBL->Title = "Title";
    c.ram.GLBL->Pwd = "ID";
    c.ram.GLBL->CreateID();
    asmb::Program p;
    for (int i = 0; i < 20; ++i) p.Rec(0x1002);
    p.Into(c.vm.SNA.sMain());
    if (files.IsVKD) {
      for (const char* name : kGlobals) c.vm.gV.vIndex(name, true);
    }
    c.vm.Ini.Load();
  }

  // `%!name = value` as the machine runs it: the value set, the globals packed, the file
  // written; a text global when the name says so.
  void Assign(Copy& c, const std::string& name, const std::string& value) {
    Use(c);
    Var& g = c.vm.gV;
    const size_t at = size_t(g.vIndex(name, true));
    if (name[0] == '$') {
      g.vStr.at(at) = value;
    } else {
      g.vInt.at(at) = std::stoi(value);
    }
    c.vm.Ini.Assigned(name);
    ASSERT_EQ(g.SaveEncode(c.vm.Ini.gVar), "");
    ASSERT_EQ(c.vm.Ini.Save(), "");
  }
  // A read of a global, as an expression makes it.
  void ReadGlobal(Copy& c) {
    Use(c);
    c.vm.Ini.Load();
  }
  // Preferences' OK.
  void Ok(Copy& c) {
    Use(c);
    c.vm.Ini.EncPref();
    ASSERT_EQ(c.vm.Ini.Save(), "");
  }

  // The file's globals and preferences as a new start reads them.
  std::string Filed(const std::string& name) {
    Copy reader;
    Start(reader);
    const std::string value = Value(reader, name);
    Use(a);
    return value;
  }
  static std::string Value(Copy& c, const std::string& name) {
    const Var& g = c.vm.gV;
    const int32_t at = c.vm.gV.vIndex(name, false);
    if (at < 0) return "(none)";
    return name[0] == '$' ? g.vStr.at(size_t(at)) : std::to_string(g.vInt.at(size_t(at)));
  }
  // Each choice as "name value", then the font.
  static std::vector<std::string> Settings(Copy& c) {
    std::vector<std::string> lines;
    for (const Choice& s : kChoices) {
      lines.push_back(std::string(s.name) + " " + std::to_string(s.in(c)));
    }
    lines.push_back("font " + c.ram.TEXT->GetFont());
    return lines;
  }
  std::vector<std::string> FiledSettings() {
    Copy reader;
    Start(reader);
    std::vector<std::string> lines = Settings(reader);
    Use(a);
    return lines;
  }
  // A's player sets every choice and a font that is not the one the game starts with, where
  // the system has another.
  void Choose(Copy& c) {
    Use(c);
    for (const Choice& s : kChoices) s.set(c, s.chosen);
    for (int n = 0; n < FontsLib::FontCount(); ++n) {
      const std::string font = FontsLib::FontCnvUTF8(n);
      if (font.empty() || font[0] == '@' || font == c.ram.TEXT->GetFont()) continue;
      c.ram.TEXT->FontSetFromUTF8(font);
      break;
    }
  }

  testsupport::TempDir root;
  Copy a, b;
};

TEST_P(VlkrIniCopiesTest, AWriteKeepsTheOtherCopysPreferencesButForItsOwnChanges) {
  const std::vector<std::string> started = Settings(b);
  Choose(a);
  Ok(a);
  const std::vector<std::string> chosen = Settings(a);
  ASSERT_NE(chosen, started);

  Assign(b, "%!x", "1");  // B has not read the file since A wrote it
  EXPECT_EQ(FiledSettings(), chosen) << "B's write keeps A's choice";
  EXPECT_EQ(Filed("%!x"), "1");
  EXPECT_EQ(Settings(b), chosen) << "B takes A's choice in force";

  ReadGlobal(a);
  EXPECT_EQ(Settings(a), chosen) << "A's choice after its read of the global";
  Assign(a, "%!fromA", "1");  // the quit's write is the same
  EXPECT_EQ(FiledSettings(), chosen) << "at A's next write";

  // B's player changes one setting; A, which changed none since, keeps it at its write and
  // takes it in force.
  Use(b);
  b.ram.TEXT->TextSpeed = 9;
  Ok(b);
  Assign(a, "%!fromA", "2");
  std::vector<std::string> both = chosen;
  both[1] = "ram.TEXT->TextSpeed 9";
  EXPECT_EQ(FiledSettings(), both);
  EXPECT_EQ(Settings(a), both);
}

TEST_P(VlkrIniCopiesTest, AWriteKeepsTheOtherCopysGlobalsButForItsOwnChanges) {
  Assign(b, "%!fromB", "1");
  Assign(a, "%!fromA", "1");
  EXPECT_EQ(Filed("%!fromB"), "1") << "B's global after A's write";
  EXPECT_EQ(Filed("%!fromA"), "1");
  EXPECT_EQ(Value(a, "%!fromB"), "1") << "A takes B's global";

  // Both change one: the later write's change stands, and stays at the earlier copy's next
  // write, which did not change it again.
  Assign(a, "%!both", "2");
  Assign(b, "%!both", "3");
  Assign(a, "$!name", "太郎");
  EXPECT_EQ(Filed("%!both"), "3");
  EXPECT_EQ(Filed("$!name"), "太郎");
  EXPECT_EQ(Value(a, "%!both"), "3");
  Assign(b, "%!fromB", "2");
  EXPECT_EQ(Filed("$!name"), "太郎") << "B's write keeps A's text";
  EXPECT_EQ(Filed("%!fromA"), "1");
  EXPECT_EQ(Filed("%!fromB"), "2");
}

// B assigns a value it already holds, from its start or from its own read, after A wrote
// another: the assignment is B's change all the same. B's next read and the file keep it,
// and A takes it at its next read.
TEST_P(VlkrIniCopiesTest, AnAssignmentOfAValueTheCopyHoldsStands) {
  struct Case {
    const char* name;
    const char* global;
    const char* held;   // what B holds and assigns again
    const char* other;  // what A writes meanwhile
    bool readFirst;     // B read the held value from A's earlier write
  };
  const Case cases[] = {
      {"a number held from the start", "%!x", "0", "5", false},
      {"a number B read", "%!x", "5", "7", true},
      {"a text held from the start", "$!s", "", "太郎", false},
      {"a text B read", "$!s", "太郎", "次郎", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Assign(a, c.global, c.held);
    Assign(b, c.global, c.held);
    if (c.readFirst) ReadGlobal(b);
    Assign(a, c.global, c.other);
    Assign(b, c.global, c.held);  // B has not read since A's write
    ReadGlobal(b);
    EXPECT_EQ(Value(b, c.global), c.held) << "B's next line reads its own value";
    EXPECT_EQ(Filed(c.global), c.held);
    ReadGlobal(a);
    EXPECT_EQ(Value(a, c.global), c.held);
  }
}

// The lines each copy of a packaged game read are read in the file whichever writes last (a
// game in making keeps no read marks).
using PackagedCopiesTest = VlkrIniCopiesTest;

TEST_P(PackagedCopiesTest, TheLinesEitherCopyReadStayRead) {
  a.vm.Read.SetBit(3);
  b.vm.Read.SetBit(9);
  Assign(a, "%!fromA", "1");
  Assign(b, "%!fromB", "1");
  Copy reader;
  Start(reader);
  EXPECT_TRUE(reader.vm.Read.GetBit(3)) << "A's line after B's write";
  EXPECT_TRUE(reader.vm.Read.GetBit(9));
  EXPECT_FALSE(reader.vm.Read.GetBit(4));
  EXPECT_TRUE(b.vm.Read.GetBit(3)) << "B knows A's line as read";
}

// While A's Preferences is open the tried boldness is not the player's choice: the quit's write
// under the window keeps the choice as the window opened, and B's change made meanwhile.
TEST_P(VlkrIniCopiesTest, AWriteUnderTheWindowKeepsTheOtherCopysChangeAndNotTheTried) {
  const bool bold = a.ram.TEXT->FontBold;
  Use(a);
  a.vm.Ini.HoldPref(true);
  a.ram.TEXT->FontBold = !bold;  // tried in the window
  Use(b);
  b.ram.TEXT->TextSpeed = 9;
  Ok(b);
  Use(a);
  ASSERT_EQ(a.vm.Ini.Save(), "");  // a signal's quit under the window
  Copy reader;
  Start(reader);
  EXPECT_EQ(reader.ram.TEXT->FontBold, bold) << "the tried boldness";
  EXPECT_EQ(reader.ram.TEXT->TextSpeed, 9) << "B's change";
  EXPECT_EQ(a.ram.TEXT->FontBold, !bold) << "the window's trial is left as it is";
  Use(a);
  a.vm.Ini.HoldPref(false);
}

std::string FormName(const testing::TestParamInfo<bool>& info) {
  return info.param ? "Packaged" : "InMaking";
}

INSTANTIATE_TEST_SUITE_P(Forms, VlkrIniCopiesTest, testing::Values(false, true), FormName);
INSTANTIATE_TEST_SUITE_P(Forms, PackagedCopiesTest, testing::Values(true), FormName);

}  // namespace vlkrinicopiestest
}  // namespace
