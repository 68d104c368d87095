// Keeps the component runtime started while a command runs.
#pragma once

#include "platform/com.h"

class RuntimeScope {
 public:
  RuntimeScope() { CoInitialize(nullptr); }
  RuntimeScope(const RuntimeScope&) = delete;
  RuntimeScope& operator=(const RuntimeScope&) = delete;
  ~RuntimeScope() { CoUninitialize(); }
};
