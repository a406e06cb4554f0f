#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The names of one kind of variable: the keys in index order (the encoders write them in that
// order) and a hash index over them for the scenario's lookups. The index holds each key's
// position, not a second copy of the key: a Vlkr.ini may bring millions of names.
class VarNames {
 public:
  VarNames();
  VarNames(const VarNames& other);
  VarNames& operator=(const VarNames& other);

  // The index of the key; -1 when there is none.
  int32_t Find(std::string_view key) const;
  // Records the key as the next index and returns it; the caller has checked it is new.
  int32_t Add(std::string_view key);
  void Clear();
  const std::vector<std::string>& Keys() const { return keys_; }

 private:
  // Hashes and compares positions by the keys they hold, and looks a string_view up among them
  // without building a string first.
  struct Hash {
    using is_transparent = void;
    const std::vector<std::string>* keys;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    size_t operator()(int32_t i) const { return (*this)((*keys)[size_t(i)]); }
  };
  struct Equal {
    using is_transparent = void;
    const std::vector<std::string>* keys;
    std::string_view At(int32_t i) const { return (*keys)[size_t(i)]; }
    bool operator()(int32_t a, int32_t b) const { return a == b; }
    bool operator()(std::string_view s, int32_t i) const { return s == At(i); }
    bool operator()(int32_t i, std::string_view s) const { return s == At(i); }
  };
  using Index = std::unordered_set<int32_t, Hash, Equal>;
  // An empty index over this object's keys.
  Index NewIndex() const;

  std::vector<std::string> keys_;
  Index index_;
};
