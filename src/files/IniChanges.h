#pragma once

#include <bitset>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

// What this copy of the game itself changed since it last wrote Vlkr.ini: each global variable
// it assigned, whatever the value, and each preference the player set. A write or a read keeps
// these and takes the file's values for everything else, so another copy's change is never
// mistaken for this copy's, nor this copy's assignment of a value the file already held lost.
class IniChanges {
 public:
  // The packed preferences' single bytes before the font (VlkrIni::kPrefFontLength), each
  // recorded alone; the font, its length and name, as a whole.
  static constexpr size_t kSettings = 26;

  // Records each setting and the font whose value in the packed preferences `now` is not the
  // one in `before`; nothing when either is shorter than its fixed part.
  void NotePrefs(std::string_view before, std::string_view now);
  // Records the global variable of this full name ("%!x", "$!name") as assigned.
  void NoteGlobal(std::string name) { globals_.insert(std::move(name)); }

  bool SetPref(size_t at) const { return at < kSettings && prefs_.test(at); }
  bool SetFont() const { return font_; }
  bool AnyPref() const { return font_ || prefs_.any(); }
  bool Assigned(const std::string& name) const { return globals_.count(name) > 0; }

  // Assignments made before the file was first read yield to it.
  void ForgetGlobals() { globals_.clear(); }
  // After a write: the file holds all of it.
  void Clear();

 private:
  std::bitset<kSettings> prefs_;
  bool font_ = false;
  std::set<std::string> globals_;
};
