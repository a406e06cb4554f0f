#pragma once

#include <optional>
#include <string>

#include "compiler/PackageWriter.h"

// The package files written as one: when arc.vkd cannot be written after src.vkd was, the
// src.vkd of before is put back (or the new one removed when there was none), so that a
// failed packaging never leaves a scenario file without the archive it numbers its
// resources by. Each file itself is already replaced whole or not at all.
class WholePackage : public PackageWriter {
 public:
  // The writer must outlive this one.
  explicit WholePackage(PackageWriter& writer) : writer_(writer) {}

  std::string RestoreResourceList() override { return writer_.RestoreResourceList(); }
  std::string SaveSRCD(CompileEvents& events) override;
  std::string SaveARCD(CompileEvents& events) override;

 private:
  void PutBackEarlierSrc() const;

  PackageWriter& writer_;
  // The bytes of the src.vkd that the packaging replaced; none when there was none.
  std::optional<std::string> earlier_;
  bool written_ = false;
};
