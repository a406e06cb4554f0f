// Reading Vlkr.ini again for its global variables alone.

#include <gtest/gtest.h>

#include "files/PackagedIniFixture.h"
#include "files/VlkrIni.h"

namespace {

using VlkrIniGlobalsTest = testsupport::PackagedIniFixture;

TEST_F(VlkrIniGlobalsTest, OnlyTheGlobalsComeBackFromTheFile) {
  vm.Ini.Load();
  vm.gV.vInt.at(size_t(vm.gV.vIndex("%!clear", true))) = 3;
  vm.gV.vStr.at(size_t(vm.gV.vIndex("$!hero", true))) = "太郎";
  ram.TEXT->TextSpeed = 4;
  vm.Read.SetBit(2);
  vm.Ini.EncPref();
  vm.Ini.Save();
  // Since the save: the game read more, the player changed a preference, a global changed
  // and a new one came.
  vm.Read.SetBit(9);
  ram.TEXT->TextSpeed = 1;
  vm.gV.vInt.at(0) = 50;
  vm.gV.vStr.at(0) = "次郎";
  const int32_t fresh = vm.gV.vIndex("%!fresh", true);
  vm.gV.vInt.at(size_t(fresh)) = 8;
  vm.Ini.LoadGlobals();
  EXPECT_EQ(vm.gV.vInt.at(0), 3);
  EXPECT_EQ(vm.gV.vStr.at(0), "太郎");
  EXPECT_EQ(vm.gV.vInt.at(size_t(fresh)), 8);  // not in the file: kept
  EXPECT_TRUE(vm.Read.GetBit(9));
  EXPECT_EQ(ram.TEXT->TextSpeed, 1);
}

TEST_F(VlkrIniGlobalsTest, AMissingOrDamagedFileChangesNothing) {
  vm.gV.vInt.at(size_t(vm.gV.vIndex("%!clear", true))) = 5;
  vm.Ini.LoadGlobals();
  EXPECT_EQ(vm.gV.vInt.at(0), 5);
  root.Write("Vlkr.ini", std::string(64, 'x'));
  vm.Ini.LoadGlobals();
  EXPECT_EQ(vm.gV.vInt.at(0), 5);
}

}  // namespace
