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
  // Reads the file again for its global variables alone: every stored name is created when
  // missing and gets its stored value. The read flags and the player's preferences in memory
  // stay as they are, so nothing read or set since the last save is lost.
  void LoadGlobals();

 private:
  // The three blocks of a file that passed its checks; false when it is missing or damaged.
  static bool ReadBlocks(std::string& pref, std::string& read, std::string& gv);

  bool loaded_ = false;  // Load has run in this run
};
