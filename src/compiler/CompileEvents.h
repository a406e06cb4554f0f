#pragma once

#include <cstdint>
#include <string>

// What a compile job tells the one who runs it: the compile window shows it, a test records
// it. The job raises these between its steps; every run ends with exactly one of Completed,
// CompletedAll or Error. The defaults ignore an event, so a listener handles only what it
// shows.
class CompileEvents {
 public:
  virtual ~CompileEvents() = default;

  // The line progress of the current file, and its maximum.
  virtual void SetTrans(int32_t /*position*/) {}
  virtual void SetTransMax(int32_t /*maximum*/) {}
  // The file in hand (its index in the job's list; 0 while the folder is scanned) and a
  // status line; the last index of the list once it is complete.
  virtual void SetFiles(int32_t /*index*/, const std::string& /*status*/) {}
  virtual void SetFilesMax(int32_t /*lastIndex*/) {}
  // A one-file run ended without error.
  virtual void Completed() {}
  // A packaging run ended without error.
  virtual void CompletedAll() {}
  // The run ended with this error text (all error entries of the failing file together).
  virtual void Error(const std::string& /*text*/) {}
};
