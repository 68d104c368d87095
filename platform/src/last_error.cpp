// The calling thread's last error, as the Win32 functions report it.
#include "platform/module.h"

namespace {
thread_local DWORD lastError = 0;
}  // namespace

DWORD GetLastError() {
  return lastError;
}

void SetLastError(DWORD error) {
  lastError = error;
}
