#pragma once

// The player's single instances that the screen benchmarks need, wired into the globals as
// start-up wires them and unwired when the scene goes.

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"

namespace benchscreen {

struct WiredPlayer {
  MemoryMgr ram;
  FileMgr files;
  AudioMgr audio;
  WinMain window;
  ScreenMgr screen;
  ControlMgr controls;

  WiredPlayer() {
    Globals::RAM = &ram;
    Globals::DSK = &files;
    Globals::AUD = &audio;
    Globals::WND = &window;
    Globals::SCR = &screen;
    Globals::CTL = &controls;
  }
  ~WiredPlayer() {
    Globals::RAM = nullptr;
    Globals::DSK = nullptr;
    Globals::AUD = nullptr;
    Globals::WND = nullptr;
    Globals::SCR = nullptr;
    Globals::CTL = nullptr;
    Globals::MGW = {};
  }
  WiredPlayer(const WiredPlayer&) = delete;
  WiredPlayer& operator=(const WiredPlayer&) = delete;
};

}  // namespace benchscreen
