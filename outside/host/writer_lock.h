// The lock that lets one writer at a time change an index folder.
//
// It is an advisory lock on a file of the folder (flock), so the system lets it go when the
// process ends in any way, and readers, who never take it, are never held up.
#pragma once

#include <memory>
#include <string>

#include "platform/types.h"

class WriterLock {
 public:
  // Takes the lock of `folder` without waiting: HOST_E_INDEX_BUSY when another writer has it.
  static HRESULT Take(const std::string& folder, std::unique_ptr<WriterLock>* out);

  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;
  ~WriterLock();

 private:
  explicit WriterLock(int fd) : fd_(fd) {}

  int fd_;
};

// The lock file's name within the folder.
inline constexpr const char* kWriterLockFileName = "lock";
