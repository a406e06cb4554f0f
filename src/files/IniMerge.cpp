#include "files/IniMerge.h"

#include <string>
#include <vector>

#include "files/VlkrIni.h"
#include "vm/Var.h"

namespace {

// The packed preferences' single bytes, each merged alone; the font after them as a whole.
constexpr size_t kSettings = VlkrIni::kPrefFontLength;
constexpr size_t kFixed = VlkrIni::kPrefFixed;

// A variable's value in `store` by its full name, or the start value when it has none.
template <typename T>
T ValueIn(Var& store, const std::string& name, const std::vector<T>& values) {
  const int32_t at = store.vIndex(name, false);
  return at < 0 ? T() : values[size_t(at)];
}

// Each variable of one kind in the file (`keys`, `filed`) that `ours` holds as `was` held it
// takes the file's value.
template <typename T>
void TakeUnchanged(Var& ours, std::vector<T>& mine, Var& was, const std::vector<T>& before,
                   const std::vector<std::string>& keys, const std::vector<T>& filed, char sigil) {
  for (size_t k = 0; k < keys.size(); ++k) {
    const std::string name = sigil + keys[k];
    if (ValueIn(ours, name, mine) != ValueIn(was, name, before)) continue;
    const int32_t at = ours.vIndex(name, true);
    if (at >= 0) mine[size_t(at)] = filed[k];
  }
}

}  // namespace

std::string IniMerge::Prefs(std::string_view was, std::string_view ours, std::string_view theirs) {
  if (was.size() < kFixed || ours.size() < kFixed || theirs.size() < kFixed) {
    return std::string(ours);
  }
  std::string merged(theirs.substr(0, kSettings));
  for (size_t at = 0; at < kSettings; ++at) {
    if (ours[at] != was[at]) merged[at] = ours[at];
  }
  const std::string_view font = ours.substr(kSettings) != was.substr(kSettings)
                                    ? ours.substr(kSettings)
                                    : theirs.substr(kSettings);
  return merged + std::string(font);
}

void IniMerge::Globals(Var& ours, std::string_view was, std::string_view theirs) {
  Var before, filed;
  // Damage ends a block where it starts: the entries before it are taken, as a read takes them.
  (void)before.SaveDecode(was);
  (void)filed.SaveDecode(theirs);
  TakeUnchanged(ours, ours.vInt, before, before.vInt, filed.IntKeys(), filed.vInt, '%');
  TakeUnchanged(ours, ours.vStr, before, before.vStr, filed.StrKeys(), filed.vStr, '$');
}
