#pragma once

#include <string>

class CompileEvents;

// The package files of a packaging run, written after every scenario file compiled into the
// main bank: src.vkd from the bank, the variable stores and the resource list, and in a full
// packaging arc.vkd from the resources. A compile job without a writer compiles the whole
// data folder and writes nothing.
class PackageWriter {
 public:
  virtual ~PackageWriter() = default;

  // Before anything is compiled in a scenario-only packaging: takes the resource list of the
  // previous package (src.bak), so that resources keep the numbers the existing arc.vkd
  // gives them. "" or the error text.
  virtual std::string RestoreResourceList() = 0;
  // Writes src.vkd; "" or the error text.
  virtual std::string SaveSRCD(CompileEvents& events) = 0;
  // Writes arc.vkd; "" or the error text.
  virtual std::string SaveARCD(CompileEvents& events) = 0;
};
