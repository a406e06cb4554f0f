#pragma once

#include <functional>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "player/AudioMgr.h"
#include "vm/VirtualMachine.h"

namespace testsupport {

// Another copy of the game a test plays, on the same folder: its own machine, settings and
// tracks, the same game's identity. The test's own copy is the one the globals name.
class OtherCopy {
 public:
  // Runs `act` as this copy, started (the configuration ran, the file was read) at the first
  // run; the globals name the test's own copy again afterwards.
  void Run(const std::function<void()>& act) {
    VirtualMachine* const cpu = Globals::CPU;
    MemoryMgr* const ram = Globals::RAM;
    AudioMgr* const aud = Globals::AUD;
    Globals::CPU = &vm;
    Globals::RAM = &this->ram;
    Globals::AUD = &audio;
    if (!started_) {
      this->ram.GLBL->Author = ram->GLBL->Author;
      this->ram.GLBL->Title = ram->GLBL->Title;
      this->ram.GLBL->Pwd = ram->GLBL->Pwd;
      this->ram.GLBL->CreateID();
      vm.Ini.Load();
      started_ = true;
    }
    act();
    Globals::CPU = cpu;
    Globals::RAM = ram;
    Globals::AUD = aud;
  }

  VirtualMachine vm;
  MemoryMgr ram;
  AudioMgr audio;

 private:
  bool started_ = false;
};

}  // namespace testsupport
