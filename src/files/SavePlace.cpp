#include "files/SavePlace.h"

#include "vm/ScenBank.h"

bool SavePlace::Of(const ScenBank& bank, int32_t index, SavePlace& place) {
  if (index < 0 || index >= bank.Count()) return false;
  // Every file opens with the anchor whose key is its path and "@" alone: the nearest one at
  // or before the point opens the file that holds it.
  const std::string* opener = nullptr;
  int32_t first = -1;
  for (const auto& [key, at] : bank.Anc) {
    if (key.ends_with('@') && at <= index && at > first) {
      first = at;
      opener = &key;
    }
  }
  if (!opener) return false;
  place.file = opener->substr(0, opener->size() - 1);
  place.first = first;
  place.line = index - first;
  place.digest = DigestAt(bank, first, place.line);
  return true;
}

uint16_t SavePlace::DigestAt(const ScenBank& bank, int32_t first, int32_t line) {
  return bank.WordsDigest(first, first + line + 1, bank.FileEnd(first));
}

uint16_t SavePlace::OpDigestAt(const ScenBank& bank, int32_t first, int32_t line) {
  return bank.OpDigest(first, first + line + 1);
}

int32_t SavePlace::In(const ScenBank& bank) const {
  int32_t first = 0;
  if (!Holds(bank, file, line, first)) return -1;
  return DigestAt(bank, first, line) == digest ? first + line : -1;
}

bool SavePlace::Holds(const ScenBank& bank, const std::string& file, int32_t line,
                      int32_t& first) {
  int32_t end = 0;
  if (file.empty() || !bank.FileSpan(file, first, end)) return false;
  return line >= 0 && int64_t(first) + line < end;
}
