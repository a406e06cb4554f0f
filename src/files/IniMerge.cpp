#include "files/IniMerge.h"

#include <string>
#include <vector>

#include "files/IniChanges.h"
#include "files/VlkrIni.h"
#include "vm/Var.h"

namespace {

constexpr size_t kSettings = IniChanges::kSettings;
constexpr size_t kFixed = VlkrIni::kPrefFixed;

// Each variable of one kind in the file (`keys`, `filed`) that this copy did not assign takes
// the file's value.
template <typename T>
void TakeUnassigned(Var& ours, std::vector<T>& mine, const std::vector<std::string>& keys,
                    const std::vector<T>& filed, char sigil, const IniChanges& changes) {
  for (size_t k = 0; k < keys.size(); ++k) {
    const std::string name = sigil + keys[k];
    if (changes.Assigned(name)) continue;
    const int32_t at = ours.vIndex(name, true);
    if (at >= 0) mine[size_t(at)] = filed[k];
  }
}

}  // namespace

std::string IniMerge::Prefs(std::string_view ours, std::string_view theirs,
                            const IniChanges& changes) {
  if (theirs.size() < kFixed) return std::string(ours);
  if (ours.size() < kFixed) return std::string(theirs);
  std::string merged(theirs.substr(0, kSettings));
  for (size_t at = 0; at < kSettings; ++at) {
    if (changes.SetPref(at)) merged[at] = ours[at];
  }
  const std::string_view font =
      changes.SetFont() ? ours.substr(kSettings) : theirs.substr(kSettings);
  return merged + std::string(font);
}

void IniMerge::Globals(Var& ours, std::string_view theirs, const IniChanges& changes) {
  Var filed;
  // Damage ends a block where it starts: the entries before it are taken, as a read takes them.
  (void)filed.SaveDecode(theirs);
  TakeUnassigned(ours, ours.vInt, filed.IntKeys(), filed.vInt, '%', changes);
  TakeUnassigned(ours, ours.vStr, filed.StrKeys(), filed.vStr, '$', changes);
}
