#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vm/Var.h"

// The compiler's variable registry as the code generator sees it: a variable token as
// written ("%x", "%!x", "$x", "$!x") gets the slot index it has in the store the running
// machine will read, the global store when `global` is set. With `create` a new name is added
// on its first use, so one token always gets one index; without it an unknown name is an
// error. A name the store refuses gives -1 and the store's error text in `error`.
class VariantSink {
 public:
  virtual ~VariantSink() = default;
  virtual int32_t Append(bool global, std::string_view token, bool create,
                         std::string& error) = 0;
};

// The registry over two variable stores, local and global: the development manager uses it
// over the running machine's stores, a test over stores of its own.
class VarStoreSink : public VariantSink {
 public:
  VarStoreSink(Var& local, Var& global) : local_(local), global_(global) {}
  int32_t Append(bool global, std::string_view token, bool create,
                 std::string& error) override {
    Var& store = global ? global_ : local_;
    const int32_t index = store.vIndex(token, create);
    error = store.Err;
    return index;
  }

 private:
  Var& local_;
  Var& global_;
};

// The error of a generator or encoder that was given no registry.
inline constexpr std::string_view kNoVariantSink = "クラス初期化失敗(CplCmd.Variants)";

// Asks the registry, when there is one, for the index of a variable token; -1 and an error
// text otherwise. Every caller goes through here, so a refused name is never encoded.
inline int32_t AppendVariant(VariantSink* sink, bool global, std::string_view token,
                             std::string& error, bool create = true) {
  if (sink == nullptr) {
    error = std::string(kNoVariantSink);
    return -1;
  }
  error.clear();
  return sink->Append(global, token, create, error);
}
