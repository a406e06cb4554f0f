#pragma once

// A running game's single instances wired into the globals, as start-up wires them, with a
// main window that records what the machine asks of it and an error window that records
// the fatal texts instead of showing them.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "platform/FileDialog.h"
#include "platform/Keyboard.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "support/ScenarioAsm.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

namespace testsupport {

// Records every display command as one line ("mDraw 3 100 0") and answers `answer`: false,
// as a window that starts a timed presentation, so that the machine yields at each one.
class RecordingWindow : public WinMain {
 public:
  void SetTitle(const std::string& title) override {
    WinMain::SetTitle(title);
    titles.push_back(title);
  }
  bool mMesText() override { return Call("mMesText"); }
  bool mMesHide() override { return Call("mMesHide"); }
  bool mClick(bool cursor) override { return Call("mClick " + std::to_string(cursor)); }
  bool mDraw(int32_t effect, int32_t time, bool useQT) override {
    return Call("mDraw " + std::to_string(effect) + " " + std::to_string(time) + " " +
                std::to_string(useQT));
  }
  void mScrEfx(int32_t kind) override { Call("mScrEfx " + std::to_string(kind)); }
  bool mWait(int32_t kind, int32_t value) override {
    return Call("mWait " + std::to_string(kind) + " " + std::to_string(value));
  }
  // One line for the whole erase, whose own redraw is part of it.
  void EraseUpperLayers() override {
    Call("EraseUpperLayers");
    muted = true;
    WinMain::EraseUpperLayers();
    muted = false;
  }
  void VoiceStop() override { Call("VoiceStop"); }
  void VideoApplyWindow() override { Call("VideoApplyWindow"); }
  void BackEntry() override { Call("BackEntry"); }
  void BackExit() override { Call("BackExit"); }
  void BackMain(int32_t direction) override { Call("BackMain " + std::to_string(direction)); }
  // Choices: the transition records its effect, time and the size of its end picture.
  void mDrawStart(int32_t effect, const platform::Picture&, const platform::Picture& to,
                  int32_t time) override {
    Call("mDrawStart " + std::to_string(effect) + " " + std::to_string(time) + " " +
         std::to_string(to.Width()) + "x" + std::to_string(to.Height()));
  }
  // -- The player's commands and the saves --
  void TimerStop() override { Call("TimerStop"); }
  void FullScreenWindow() override {
    WinMain::FullScreenWindow();
    Call("FullScreenWindow");
  }
  void RefWin() override { Call("RefWin"); }

  bool Call(std::string line) {
    if (!muted) calls.push_back(std::move(line));
    return answer;
  }

  std::vector<std::string> titles;
  std::vector<std::string> calls;
  bool answer = false;
  bool muted = false;
};

class GameFixture : public testing::Test {
 protected:
  void SetUp() override {
    Reset();
    App::ErrorWindow = [this](const std::string& text) { errors.push_back(text); };
    App::CautionWindow = [this](const std::string& text) { cautions.push_back(text); };
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::DSK = &files;
    Globals::WND = &window;
    Globals::AUD = &audio;
    Globals::Rndm = &random;
    Globals::SCR = &screen;
    Globals::CTL = &controls;
  }
  void TearDown() override {
    Reset();
    Globals::CPU = nullptr;
    Globals::RAM = nullptr;
    Globals::DSK = nullptr;
    Globals::WND = nullptr;
    Globals::AUD = nullptr;
    Globals::Rndm = nullptr;
    Globals::SCR = nullptr;
    Globals::CTL = nullptr;
  }

 public:
  // The application's own state as a fresh start has it.
  static void Reset() {
    App::Qing = false;
    App::Fatal = false;
    App::GameID = {};
    App::Root = {};
    App::ErrorWindow = nullptr;
    App::CautionWindow = nullptr;
    App::NoticeWindow = nullptr;
    WinMain::PendingTitle.clear();
    platform::FileDialog::WhenShown = nullptr;
    platform::Keyboard::AltForTest = nullptr;
  }

 protected:

  // Declares the game's identity, as the configuration part does, and derives its key.
  void DeclareGame(const std::string& author = "Author", const std::string& title = "Title",
                   const std::string& id = "ID") {
    ram.GLBL->Author = author;
    ram.GLBL->Title = title;
    ram.GLBL->Pwd = id;
    ram.GLBL->CreateID();
  }

  // -- Programs of records in the main bank --
  void Load(const asmb::Program& p) { p.Into(vm.SNA.sMain()); }
  // Runs from record `from` until the machine halts or yields.
  void Run(const asmb::Program& p, int32_t from = 0) {
    Load(p);
    vm.tLine = from;
    vm.Main();
  }
  // A failure ends the application, the main window's timer switched off for good; the next
  // case starts a new run.
  void NewRun() {
    errors.clear();
    vm.yErr.clear();
    vm.yErrLine = 0;
    App::Qing = false;
    if (Globals::WND) Globals::WND->TIME.Framework.SetEnabled(true);
  }
  // A new run of the one record `op` with `operand`, before a halt; the errors it ended with.
  std::vector<std::string> RunAlone(uint16_t op, std::string_view operand = {}) {
    NewRun();
    Run(asmb::Program().Rec(op, operand).Rec(Opcodes::kHalt));
    return errors;
  }
  // The error text of the undefined instruction `op` at byte `offset` of its bank.
  static std::string Undefined(int64_t offset, uint16_t op) {
    char text[64];
    std::snprintf(text, sizeof text, "%llX :未定義命令 %XH", static_cast<unsigned long long>(offset),
                  unsigned(op));
    return text;
  }

  VirtualMachine vm;
  MemoryMgr ram;
  FileMgr files;
  AudioMgr audio;
  RecordingWindow window;
  ScreenMgr screen;
  ControlMgr controls;
  Random random{7};
  std::vector<std::string> errors;
  std::vector<std::string> cautions;
};

}  // namespace testsupport
