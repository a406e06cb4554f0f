#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The names of one kind of variable: the keys in index order (the encoders write them in that
// order) and a hash index over them for the scenario's lookups.
class VarNames {
 public:
  // The index of the key; -1 when there is none.
  int32_t Find(std::string_view key) const;
  // Records the key as the next index and returns it; the caller has checked it is new.
  int32_t Add(std::string_view key);
  void Clear();
  const std::vector<std::string>& Keys() const { return keys_; }

 private:
  // Lets a string_view look up std::string keys without building a string first.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::vector<std::string> keys_;
  std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> index_;
};
