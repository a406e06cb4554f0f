#include "vm/VarNames.h"

VarNames::VarNames() : index_(NewIndex()) {}

// The index refers to this object's own keys, so a copy builds an index of its own.
VarNames::VarNames(const VarNames& other) : VarNames() { *this = other; }

VarNames& VarNames::operator=(const VarNames& other) {
  if (this == &other) return *this;
  index_ = NewIndex();
  keys_ = other.keys_;
  for (int32_t i = 0; i < int32_t(keys_.size()); ++i) index_.insert(i);
  return *this;
}

VarNames::Index VarNames::NewIndex() const { return Index(0, Hash{&keys_}, Equal{&keys_}); }

int32_t VarNames::Find(std::string_view key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? -1 : *it;
}

int32_t VarNames::Add(std::string_view key) {
  const int32_t index = int32_t(keys_.size());
  keys_.emplace_back(key);
  index_.insert(index);
  return index;
}

void VarNames::Clear() {
  index_.clear();
  keys_.clear();
}
