#pragma once

// A running game's single instances wired into the globals, as start-up wires them, with a
// main window that records what the machine asks of it and an error window that records
// the fatal texts instead of showing them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "vm/VirtualMachine.h"

namespace testsupport {

class RecordingWindow : public WinMain {
 public:
  void SetTitle(const std::string& title) override {
    WinMain::SetTitle(title);
    titles.push_back(title);
  }
  std::vector<std::string> titles;
};

class GameFixture : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    App::ErrorWindow = [this](const std::string& text) { errors.push_back(text); };
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::DSK = &files;
    Globals::WND = &window;
    Globals::AUD = &audio;
    Globals::Rndm = &random;
  }
  void TearDown() override {
    Reset();
    Globals::CPU = nullptr;
    Globals::RAM = nullptr;
    Globals::DSK = nullptr;
    Globals::WND = nullptr;
    Globals::AUD = nullptr;
    Globals::Rndm = nullptr;
  }

  static void Reset() {
    App::Qing = false;
    App::GameID = {};
    App::Root = {};
    App::ErrorWindow = nullptr;
    WinMain::PendingTitle.clear();
  }

  // Declares the game's identity, as the configuration part does, and derives its key.
  void DeclareGame(const std::string& author = "Author", const std::string& title = "Title",
                   const std::string& id = "ID") {
    ram.GLBL->Author = author;
    ram.GLBL->Title = title;
    ram.GLBL->Pwd = id;
    ram.GLBL->CreateID();
  }

  VirtualMachine vm;
  MemoryMgr ram;
  FileMgr files;
  AudioMgr audio;
  RecordingWindow window;
  Random random{7};
  std::vector<std::string> errors;
};

}  // namespace testsupport
