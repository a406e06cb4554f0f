#pragma once

// The program's single instances. Start-up makes them in a fixed order and quit releases
// them in reverse; between the two every part reaches its neighbours through these.
class VirtualMachine;
class MemoryMgr;
class FileMgr;
class WinMain;
class Random;

namespace Globals {

inline VirtualMachine* CPU = nullptr;
inline MemoryMgr* RAM = nullptr;
inline FileMgr* DSK = nullptr;
inline WinMain* WND = nullptr;
inline Random* Rndm = nullptr;

}  // namespace Globals
