#pragma once

#include <string>

// The game's preference file Vlkr.ini in the game root: the player's preferences, the
// already-read flags and the global variables, kept between runs. Reading and writing report
// nothing: a missing, foreign or damaged file is simply not used.
class VlkrIni {
 public:
  std::string Pref;  // the packed preferences
  std::string gVar;  // the global variables' values block
  std::string Read;  // the read flags in their stored, scrambled form
  std::string Head;  // the header line

  void EncPref();
  void DecPref();
  void Save();
  void Load();

 private:
  bool loaded_ = false;  // Load has run in this run
};
