/*
 * Checks the report on required settings, which CheckSetting::Check gathers from two places: a
 * flag on the generator and values in the registry's FILE and GLBL parts. The table below pairs
 * each setting's name with a function that fills it in, so a test can set all of them, none, or
 * all but one. The result is empty when nothing is missing, otherwise a heading followed by one
 * name per line.
 */
#include "compiler/CheckSetting.h"

#include <gtest/gtest.h>

#include <string>

#include "codegen/CplCmd.h"
#include "files/MemoryMgr.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace checksettingtest {

// The seven items in their listed order, each with a way to set it.
struct Item {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing; each gets both objects
  // and touches only the one that holds its setting.
  void (*set)(CplCmd& gen, MemoryMgr& ram);
};

const Item kItems[] = {
    {"*WindowSize", [](CplCmd& g, MemoryMgr&) { g.SettingWindowSize = true; }},
    {"*Define.StartScenario", [](CplCmd&, MemoryMgr& r) { r.FILE->Start = "start.txt"; }},
    {"*Menu.TitleScenario", [](CplCmd&, MemoryMgr& r) { r.FILE->Title = "title.txt"; }},
    {"*Game.Author", [](CplCmd&, MemoryMgr& r) { r.GLBL->Author = "作者"; }},
    {"*Game.Title", [](CplCmd&, MemoryMgr& r) { r.GLBL->Title = "題名"; }},
    {"*Game.ID", [](CplCmd&, MemoryMgr& r) { r.GLBL->Pwd = "id"; }},
    {"*Game.Version", [](CplCmd&, MemoryMgr& r) { r.GLBL->Vers = {0, 0, 0, 1}; }},
};

// Stands once before the names and is absent when nothing is missing, so a complete setting gives
// an empty string.
const std::string kHeading = "以下の必須項目がありません\n";

TEST(CheckSettingTest, EverythingSetGivesNothing) {
  CplCmd gen;
  MemoryMgr ram;
  for (const Item& item : kItems) item.set(gen, ram);
  EXPECT_EQ(CheckSetting::Check(gen, &ram), "");
}

TEST(CheckSettingTest, NothingSetListsAllSevenInOrder) {
  // Both objects are const, so this also compiles only while Check can read them without changing
  // them.
  const CplCmd gen;
  const MemoryMgr ram;
  EXPECT_EQ(CheckSetting::Check(gen, &ram),
            kHeading +
                "*WindowSize\n*Define.StartScenario\n*Menu.TitleScenario\n*Game.Author\n"
                "*Game.Title\n*Game.ID\n*Game.Version\n");
}

TEST(CheckSettingTest, EachItemLeftOutIsTheOnlyOneListed) {
  for (const Item& left : kItems) {
    CplCmd gen;
    MemoryMgr ram;
    for (const Item& item : kItems) {
      // Items are told apart by address, which works because both loops take references into the
      // same array.
      if (&item != &left) item.set(gen, ram);
    }
    EXPECT_EQ(CheckSetting::Check(gen, &ram), kHeading + left.name + "\n") << left.name;
  }
}

TEST(CheckSettingTest, AVersionCountsOnlyWhenItsPartsDoNotAddUpToZero) {
  struct Case {
    std::array<int32_t, 4> parts;
    bool missing;
  };
  // The sum decides, not the single parts: 1 + -1 + 0 + 0 is 0 and counts as missing, though two
  // parts are set.
  const Case cases[] = {
      {{0, 0, 0, 0}, true}, {{1, -1, 0, 0}, true}, {{0, 0, 0, 255}, false}, {{2, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    CplCmd gen;
    MemoryMgr ram;
    for (const Item& item : kItems) item.set(gen, ram);
    // Has to follow the loop, which sets the version to 0, 0, 0, 1 along with the rest.
    ram.GLBL->Vers = c.parts;
    const std::string want = c.missing ? kHeading + "*Game.Version\n" : "";
    EXPECT_EQ(CheckSetting::Check(gen, &ram), want) << c.parts[0] << "." << c.parts[1];
  }
}

// The window size is a flag on the generator, so it can be found without a registry. The other six
// live in the registry, and a null pointer lists them as missing instead of failing.
TEST(CheckSettingTest, WithoutARegistryOnlyTheWindowSizeCanBePresent) {
  CplCmd gen;
  gen.SettingWindowSize = true;
  EXPECT_EQ(CheckSetting::Check(gen, nullptr),
            kHeading +
                "*Define.StartScenario\n*Menu.TitleScenario\n*Game.Author\n*Game.Title\n"
                "*Game.ID\n*Game.Version\n");
}

}  // namespace checksettingtest
}  // namespace
