#include "vm/Var.h"


#include "app/IntlError.h"
#include "app/IntlResources.h"
#include "files/RecordBlock.h"
#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"
#include "lib/StringLib.h"
#include "vm/ScenarioArith.h"

namespace {

// Characters of the scenario's arithmetic and labels: a name holding one could not be told
// apart from an expression.
constexpr std::string_view kIllegalNameChars = "()*+-/:";

// Assignment operator codes of CalcInt and CalcStr (CalcStr knows the first two).
enum CalcOp : int32_t {
  kSet = 0, kAdd = 1, kSub = 2, kMul = 3, kDivRound = 4, kPow = 5, kDiv = 6, kMod = 7,
};
// Comparison codes of IfInt and IfStr (IfStr knows the first two).
enum Cmp : int32_t {
  kEqual = 0, kNotEqual = 11, kGreater = 12, kLess = 13, kLessEqual = 14, kGreaterEqual = 15,
};

// The byte widths of a record's length: 2 in the names block, 4 in the values block.
constexpr size_t kNameLength = 2;
constexpr size_t kValueLength = 4;
// The values block opens with its 16-bit total length.
constexpr size_t kValuesHead = 2;

bool DividesByValue(int32_t op) { return op == kDivRound || op == kDiv || op == kMod; }

// The new value of v; an unknown code leaves it. Division by zero is refused beforehand.
int32_t Apply(int32_t op, int32_t v, int32_t x) {
  switch (op) {
    case kSet: return x;
    case kAdd: return ScenarioArith::Add(v, x);
    case kSub: return ScenarioArith::Sub(v, x);
    case kMul: return ScenarioArith::Mul(v, x);
    case kDivRound: return ScenarioArith::DivRound(v, x);
    case kPow: return ScenarioArith::Pow(v, x);
    case kDiv: return ScenarioArith::Div(v, x);
    case kMod: return ScenarioArith::Mod(v, x);
    default: return v;
  }
}

bool CompareInt(int32_t cmp, int32_t v, int32_t x) {
  switch (cmp) {
    case kEqual: return v == x;
    case kNotEqual: return v != x;
    case kGreater: return v > x;
    case kLess: return v < x;
    case kLessEqual: return v <= x;
    case kGreaterEqual: return v >= x;
    default: return false;
  }
}

bool CompareStr(int32_t cmp, std::string_view v, std::string_view x) {
  if (cmp == kEqual) return StringLib::StrCmp(v, x);
  if (cmp == kNotEqual) return !StringLib::StrCmp(v, x);
  return false;
}

// "" when the index names one of `size` values; else the text naming the last valid index.
std::string IndexError(std::string_view tag, int32_t index, size_t size) {
  if (index >= 0 && size_t(index) < size) return "";
  return IntlResources::ErrOutOfBounds(std::string(tag) + StringLib::StrInt(index) + "/" +
                                       StringLib::StrInt(int64_t(size) - 1));
}

// The index of the key in one kind of variable, appending a default value when asked to
// create it; -1 when it is absent and not created.
template <typename T>
int32_t Lookup(VarNames& names, std::vector<T>& values, std::string_view key, bool create) {
  const int32_t found = names.Find(key);
  if (found >= 0 || !create) return found;
  values.emplace_back();
  return names.Add(key);
}

// Builds a little-endian block front to back.
class Writer {
 public:
  explicit Writer(size_t head) : block_(head) {}

  void Int32(int32_t v) { block_.SetInt32(Grow(4), v); }
  // The text's byte length in `width` bytes, then the text scrambled.
  void Record(size_t width, std::string_view text) {
    const size_t at = Grow(width);
    if (width == kNameLength) {
      block_.SetUInt16(at, uint16_t(text.size()));
    } else {
      block_.SetUInt32(at, uint32_t(text.size()));
    }
    block_.SetString(Grow(text.size()), EncodingLib::EnStr(text));
  }
  MemoryBlock& Block() { return block_; }

 private:
  size_t Grow(size_t n) {
    const size_t at = block_.Size();
    block_.Resize(at + n);
    return at;
  }

  MemoryBlock block_;
};

// Reads a block front to back, in place: a Vlkr.ini's block may be tens of megabytes. A read
// that would run past the end fails, so damaged input is never overrun and nothing after the
// damage is misread from a wrong offset.
class Reader {
 public:
  Reader(std::string_view bytes, size_t at) : bytes_(bytes), at_(at) {}

  bool Int32(int32_t& v) {
    if (!Has(at_, 4)) return false;
    v = int32_t(Little(at_, 4));
    at_ += 4;
    return true;
  }
  // A record written by Writer::Record, unscrambled.
  bool Record(size_t width, std::string& text) {
    if (!Has(at_, width)) return false;
    const size_t n = size_t(Little(at_, width));
    if (!Has(at_ + width, n)) return false;
    text.assign(bytes_.substr(at_ + width, n));
    EncodingLib::EnStrInPlace(text);
    at_ += width + n;
    return true;
  }

 private:
  bool Has(size_t at, size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
  // The unsigned little-endian number of `width` bytes at `at`.
  uint32_t Little(size_t at, size_t width) const {
    uint32_t v = 0;
    for (size_t k = width; k-- > 0;) v = v << 8 | uint8_t(bytes_[at + k]);
    return v;
  }

  std::string_view bytes_;
  size_t at_;
};

// One kind of variable: its last index, then `count` records in index order.
template <typename RecordOf>
void WriteSection(Writer& out, size_t width, size_t count, RecordOf recordOf) {
  out.Int32(int32_t(int64_t(count) - 1));
  for (size_t i = 0; i < count; ++i) out.Record(width, recordOf(i));
}

// Hands every record of one section to `use`; false when the block ends inside it. Each record
// takes at least `width` bytes, so a damaged count cannot loop beyond the block's size.
template <typename Use>
bool ReadSection(Reader& in, size_t width, Use use) {
  int32_t last = 0;
  if (!in.Int32(last)) return false;
  std::string text;
  for (int64_t k = 0; k <= last; ++k) {
    if (!in.Record(width, text)) return false;
    use(text);
  }
  return true;
}

// Hands every entry of a values block to `use` with the sigil of its kind, the integers'
// first; false when the block ends inside a count or an entry. A block that is its length
// alone (the section of a game saved without a machine) holds none.
template <typename Use>
bool ReadValues(std::string_view block, Use use) {
  if (block.size() == kValuesHead) return true;
  Reader in(block, kValuesHead);
  const auto kind = [&use](char sigil) {
    return [&use, sigil](std::string_view entry) { use(entry, sigil); };
  };
  return ReadSection(in, kValueLength, kind('%')) && ReadSection(in, kValueLength, kind('$'));
}

}  // namespace

int32_t Var::vIndex(std::string_view name, bool create) {
  Err.clear();
  if (name.find_first_of(kIllegalNameChars) != std::string_view::npos) {
    Err = IntlError::ErrVarIlligalName(name);
    return -1;
  }
  int32_t index = 0;
  if (name.starts_with('%')) {
    index = Lookup(intNames_, vInt, name.substr(1), create);
  } else if (name.starts_with('$')) {
    index = Lookup(strNames_, vStr, name.substr(1), create);
  }
  if (index < 0) Err = IntlError::ErrVarNotFound(name);
  return index;
}

std::string Var::CalcInt(int32_t op, int32_t index, int32_t value) {
  std::string err = IndexError("Variant:CalcInt:", index, vInt.size());
  if (!err.empty()) return err;
  if (value == 0 && DividesByValue(op)) return IntlError::ErrDivisionByZero();
  int32_t& v = vInt[size_t(index)];
  v = Apply(op, v, value);
  return "";
}

std::string Var::CalcStr(int32_t op, int32_t index, std::string_view value) {
  std::string err = IndexError("Variant:CalcStr:", index, vStr.size());
  if (!err.empty()) return err;
  std::string& v = vStr[size_t(index)];
  if (op == kSet) v = value;
  if (op == kAdd) v += value;
  return "";
}

std::string Var::IfInt(int32_t cmp, int32_t index, int32_t value, bool& result) const {
  std::string err = IndexError("Variant:IfInt:", index, vInt.size());
  result = err.empty() && CompareInt(cmp, vInt[size_t(index)], value);
  return err;
}

std::string Var::IfStr(int32_t cmp, int32_t index, std::string_view value, bool& result) const {
  std::string err = IndexError("Variant:IfStr:", index, vStr.size());
  result = err.empty() && CompareStr(cmp, vStr[size_t(index)], value);
  return err;
}

std::string Var::SaveEncode(std::string& block) const {
  Writer out(kValuesHead);
  WriteSection(out, kValueLength, vInt.size(), [this](size_t i) {
    return "%" + IntKeys()[i] + "=" + StringLib::StrInt(vInt[i]);
  });
  WriteSection(out, kValueLength, vStr.size(),
               [this](size_t i) { return "$" + StrKeys()[i] + "=" + vStr[i]; });
  MemoryBlock& written = out.Block();
  // A saved game cuts its sections by this 16-bit length: a longer block cannot be saved.
  if (written.Size() > kMaxBlock) {
    block.clear();
    return "変数のデータが大きすぎてセーブできません(Variant:SaveEncode)";
  }
  written.SetUInt16(0, uint16_t(written.Size()));
  block = written.TakeBytes();
  return "";
}

std::string Var::SaveDecode(std::string_view block) {
  const bool whole =
      ReadValues(block, [this](std::string_view entry, char sigil) { Restore(entry, sigil); });
  return whole ? "" : std::string(RecordBlock::kDamaged);
}

bool Var::SavedIsWhole(std::string_view block) {
  return ReadValues(block, [](std::string_view, char) {});
}

// Splits at the first "=", so a text value may itself hold "=". Entries without one, of the
// other kind, or with an illegal name are skipped; unknown names are created.
void Var::Restore(std::string_view entry, char sigil) {
  const size_t eq = entry.find('=');
  if (eq == std::string_view::npos || !entry.starts_with(sigil)) return;
  const int32_t index = vIndex(entry.substr(0, eq), true);
  if (index < 0) return;
  const std::string_view value = entry.substr(eq + 1);
  if (sigil == '%') {
    vInt[size_t(index)] = StringLib::ValInt(value);  // stops at a ".", truncating toward zero
  } else {
    vStr[size_t(index)] = value;
  }
}

std::string Var::VarsEncode() const {
  Writer out(0);
  const auto keyOf = [](const std::vector<std::string>& keys) {
    return [&keys](size_t i) -> const std::string& { return keys[i]; };
  };
  WriteSection(out, kNameLength, IntKeys().size(), keyOf(IntKeys()));
  WriteSection(out, kNameLength, StrKeys().size(), keyOf(StrKeys()));
  return out.Block().TakeBytes();
}

void Var::VarsDecode(std::string_view block) {
  vInt.clear();
  vStr.clear();
  intNames_.Clear();
  strNames_.Clear();
  Reader in(block, 0);
  const auto create = [this](char sigil) {
    return [this, sigil](std::string_view key) { vIndex(sigil + std::string(key), true); };
  };
  if (ReadSection(in, kNameLength, create('%'))) ReadSection(in, kNameLength, create('$'));
}
