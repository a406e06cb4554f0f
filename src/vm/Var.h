#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vm/VarNames.h"

// The scenario's variables: integers named "%key" and texts named "$key", each kind numbered
// from 0 in the order of creation. The bytecode refers to a variable by its index, so an index
// never changes while the names stand; only VarsDecode renumbers. Values are read and written
// in place, but only vIndex and the decoders add variables, keeping each value beside its key.
// Errors come back as texts ("" for success) for the virtual machine to report.
class Var {
 public:
  std::vector<int32_t> vInt;      // integer values; index = position
  std::vector<std::string> vStr;  // text values (UTF-8)
  std::string Err;                // the error of the last vIndex; "" on success

  // The keys (names without the sigil) in index order.
  const std::vector<std::string>& IntKeys() const { return intNames_.Keys(); }
  const std::vector<std::string>& StrKeys() const { return strNames_.Keys(); }

  // The index of "%key" or "$key", created with value 0 or "" when asked; -1 with Err set for
  // an illegal or (without create) unknown name. A name without a sigil is not a variable: it
  // gives 0 and creates nothing.
  int32_t vIndex(std::string_view name, bool create);

  // Assign to a variable with an operator code; the error text, "" on success.
  std::string CalcInt(int32_t op, int32_t index, int32_t value);
  std::string CalcStr(int32_t op, int32_t index, std::string_view value);
  // Compare a variable (on the left) with a value; `result` is false whenever an error returns.
  std::string IfInt(int32_t cmp, int32_t index, int32_t value, bool& result) const;
  std::string IfStr(int32_t cmp, int32_t index, std::string_view value, bool& result) const;

  // The values as "name=value" records, for saved games. Decoding merges into the present
  // variables, creating unknown names.
  // A block of more than kMaxBlock bytes is refused with an error text (and left empty).
  static constexpr size_t kMaxBlock = 65535;
  std::string SaveEncode(std::string& block) const;
  // "" or "整合性のないセーブファイルです" for a block that ends inside a count or an entry;
  // the entries before the damage are merged all the same. A block that is its length alone
  // holds no variables.
  std::string SaveDecode(std::string_view block);
  // Whether SaveDecode would take the block without finding damage, read as it reads it;
  // changes nothing, so a load can refuse a damaged save before it restores anything.
  static bool SavedIsWhole(std::string_view block);
  // The names alone, in index order. Decoding replaces every variable with these names and
  // zero values, so the indexes match the bytecode that was compiled with them.
  std::string VarsEncode() const;
  void VarsDecode(std::string_view block);

 private:
  void Restore(std::string_view entry, char sigil);

  VarNames intNames_;
  VarNames strNames_;
};
