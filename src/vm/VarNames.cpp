#include "vm/VarNames.h"

int32_t VarNames::Find(std::string_view key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? -1 : it->second;
}

int32_t VarNames::Add(std::string_view key) {
  const int32_t index = int32_t(keys_.size());
  keys_.emplace_back(key);
  index_.emplace(key, index);
  return index;
}

void VarNames::Clear() {
  keys_.clear();
  index_.clear();
}
