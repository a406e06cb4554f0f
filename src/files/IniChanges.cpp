/*
 * Accumulates which preferences differ between two packed blocks, until a clear.
 */
#include "files/IniChanges.h"

#include "files/VlkrIni.h"

void IniChanges::NotePrefs(std::string_view before, std::string_view now) {
  if (before.size() < VlkrIni::kPrefFixed || now.size() < VlkrIni::kPrefFixed) return;
  // Bits are only set here, so a value changed and later restored still counts.
  for (size_t at = 0; at < kSettings; ++at) {
    if (before[at] != now[at]) prefs_.set(at);
  }
  // The font's length and name together.
  if (before.substr(kSettings) != now.substr(kSettings)) font_ = true;
}

void IniChanges::Clear() {
  prefs_.reset();
  font_ = false;
  globals_.clear();
}
