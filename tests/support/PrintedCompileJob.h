#pragma once

// One compile job run to its end with its errors printed on the standard error: for the
// command-line tools that package games as the author's packaging command does.

#include <cstdint>
#include <cstdio>
#include <string>

#include "compiler/CompileEvents.h"
#include "compiler/DevelopMgr.h"
#include "compiler/ThreadCompile.h"

namespace testsupport {

class PrintedErrors : public CompileEvents {
 public:
  void Error(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// "" or the job's error text. `file` names the one scenario of a one-file job, else null.
inline std::string RunPrintedCompileJob(DevelopMgr& develop, int32_t mode, PackageWriter* writer,
                                        const char* file) {
  PrintedErrors events;
  ThreadCompile job(develop, events);
  std::string error = job.Init();
  if (!error.empty()) return error;
  job.RunMode = mode;
  job.Package = writer;
  if (file) job.Files.emplace_back(file);
  job.RunToEnd();
  return job.ErrorText();
}

}  // namespace testsupport
