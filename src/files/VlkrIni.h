#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/IniChanges.h"
#include "files/WriteSpacing.h"
#include "platform/FilePin.h"
#include "platform/FolderItem.h"
#include "vm/ReadShape.h"

class VirtualMachine;

// The game's preference file Vlkr.ini in the game root: the player's preferences, the
// already-read flags and the global variables, kept between runs. Reading and writing report
// nothing: a missing, foreign or damaged file is simply not used. While the file cannot be
// written, what the run holds in memory is newer than the file, and no read takes the file's
// older values over it: an assignment holds until the file is written again.
class VlkrIni {
 public:
  // The largest file read, checked before any of it is; a larger one is ignored as a damaged
  // one is. The read flags take a bit for each instruction of the scenario, so this covers
  // over 500 million instructions, far past any game; the preferences and the global
  // variables take at most 64 KB each, the shape a few bytes for each scenario file.
  static constexpr int64_t kMaxFile = int64_t(64) << 20;
  // The packed preferences: single bytes of the settings and the tracks' volumes and mutes,
  // then at kPrefFontLength the font name's 16-bit length, and from kPrefFixed the name.
  static constexpr size_t kPrefFontLength = IniChanges::kSettings;
  static constexpr size_t kPrefFixed = 28;

  std::string Pref;  // the packed preferences
  std::string gVar;  // the global variables' values block
  std::string Read;  // the read flags in their stored, scrambled form
  std::string Head;  // the header line
  // The shape of the scenario that Read was kept for (ReadShape's stored form): a packaged
  // game applies only the flags that still fit its scenario; a development run, which keeps
  // no flags of its own, passes flags and shape through unchanged.
  std::string Shape;

  // Packs the preferences in force into Pref, and records each one that differs from what the
  // open preferences window showed (else from what the file held) as set by the player.
  void EncPref();
  void DecPref();
  // While the preferences window is open, what it shows is tried, not chosen: the font, the
  // boldness and the mutes act at once and Cancel puts them back. Held, a write keeps only what
  // the player set before the window opened, so a quit under the window (a signal) keeps the
  // player's last choice, not the one being tried. Released (at OK or Cancel), what the window
  // leaves set is the player's (EncPref), and the file's values are put in force for the rest:
  // another copy's change made while the window was open acts from then on.
  void HoldPref(bool held);
  // The player's preferences as they stand, packed as the file keeps them; "" without the
  // settings or the audio manager.
  static std::string PackedPref();
  // Sets the player's preferences from a packed block (as DecPref does from Pref); nothing
  // without the settings or the audio manager, or for a block shorter than its fixed part.
  // What the tracks play follows their volumes and mutes at once, as after Preferences.
  static void ApplyPref(std::string_view pref);
  // "" when written or when there is nothing to write yet; else the file's path and the
  // system's reason why it could not be written. When another copy of the game wrote the file
  // since this run last read or wrote it, the write keeps what that copy wrote but for what
  // this run changed since (IniChanges, IniMerge): the lines either read, and for each global
  // variable this run assigned and each preference its player set this run's value, else the
  // file's; this run takes the result in force as a read would.
  std::string Save();
  // Records the global variable of this full name ("%!x") as assigned by this run: the next
  // write keeps its value, whatever another copy wrote, even a value the file already held.
  void Assigned(std::string name) { changes_.NoteGlobal(std::move(name)); }
  // A packaged game yields after a line, one it had not read before when `grew`: the read
  // flags are written now when they changed since the last write, unless the last write took
  // long and was recent (WriteSpacing); they then wait for a later yield, another write or
  // the quit.
  void SaveRead(bool grew);
  // What spaces those writes: the times of the last write (a test gives it a long one).
  WriteSpacing& Spacing() { return spacing_; }
  // Takes the file's preferences, read flags and global variables, but for what this run
  // changed since its last write (as a write keeps them); the lines this run read stay read.
  // The file is read again only when it is not the one last read or written in this run
  // (another file in its place, another size or modification time): memory already holds
  // what that one held, so a game that reads a global in a loop does not parse a large file
  // at every read. The first read, after the configuration, takes the file's globals over the
  // configuration's assignments.
  void Load();
  // For a window about to show what the file keeps (the preferences window, the development
  // window): a read, as Load makes it. Before the first read (while the configuration runs)
  // only the file's preferences are taken, for the window to show them; the globals and the
  // flags wait for that read.
  void Refresh();
  // How many times the file was read and parsed in this run.
  int64_t Parses() const { return parses_; }
  // The file is the one last read or written, unchanged since: Load would not read it.
  bool Unchanged() const;

 private:
  bool prefHeld_ = false;
  // The blocks of a file that passed its checks (the flags' shape empty in a file written
  // before it was kept); false when the file is missing or damaged.
  bool ReadBlocks(std::string& pref, std::string& read, std::string& gv, std::string& shape);
  // Installs the stored flags of a packaged game where they fit its scenario, and notes the
  // scenario's shape for the next save.
  void FitRead(VirtualMachine& vm, std::string_view storedShape);
  // Takes a file's blocks in force (a read or a write's), but for what this run changed: its
  // read flags (added to this run's, unless `first`), its globals and its preferences.
  void Take(VirtualMachine& vm, std::string pref, std::string read, std::string_view gv,
            std::string shape, bool first);
  // Puts the file's preferences (wasPref_) in force but for what the player set.
  void PutInForce();
  // Notes the file as the one this run read: its stamp, and the file held.
  void Pin();
  // Installs the file's read flags (Read) as a read does.
  void TakeRead(VirtualMachine& vm, std::string read, std::string shape);
  // Before a write: when the file is not the one this run last read or wrote, merges what it
  // holds into the run's flags, variables and preferences (Save).
  void TakeOthers(VirtualMachine& vm);
  // The file's contents, in the order written: the header, the length block, the preferences,
  // the read flags, the global variables, the flags' shape and the tail. Views of this object,
  // of the blocks it was made from and of its own length block: a file of millions of globals
  // is never copied whole.
  struct Pieces {
    Pieces() = default;
    Pieces(const Pieces&) = delete;  // the views may point into lengths
    Pieces& operator=(const Pieces&) = delete;
    std::string lengths;
    std::array<std::string_view, 7> views;
  };
  // The pieces from what the run holds, packing the preferences and the global variables into
  // `pref` and `gv` when they are not packed yet; false when there is nothing to write yet.
  bool Contents(std::string& pref, std::string& gv, Pieces& out);
  // Whether `file` already holds the pieces: their bytes, or, when the load found no usable
  // file, the contents of a run that changed nothing since.
  bool Holds(const platform::FolderItem& file, const Pieces& data) const;

  // The preferences as the file held them when this run last read or wrote it.
  std::string wasPref_;
  // The preferences in force as the open preferences window showed them.
  std::string shown_;
  // What this run changed since its last write.
  IniChanges changes_;
  bool loaded_ = false;  // Load has run in this run
  bool readOffered_ = true;  // no read flag was set since the last write (or its attempt)
  WriteSpacing spacing_;
  bool unwritten_ = false;  // the last write failed: the file is older than memory
  ReadShape scenario_;   // a packaged game's scenario, whose stored form Shape holds
  std::string fresh_;    // the contents at the load that found no usable file
  // The file as last read or written: its stamp. Unknown until the first read, and after a
  // failed write.
  bool known_ = false;
  platform::FolderItem::Stamp stamp_;
  platform::FilePin pin_;  // that file, held: its stamp is no later file's
  int64_t parses_ = 0;
};
