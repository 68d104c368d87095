// What a server module knows about itself: its handle, and the counts from
// which it decides whether it may be unloaded.
//
// The framework is a static library and every module compiles with hidden
// visibility, so each module that links it has a set of its own.
#pragma once

#include <atomic>

#include "platform/module.h"

// Stored by DllMain when the module is attached to the process.
extern HMODULE ModuleHandle;
// Component objects and class factories constructed and not yet destroyed.
// Objects of several apartments share it, so it changes atomically.
extern std::atomic<LONG> LiveObjectCount;
// LockServer(TRUE) calls minus LockServer(FALSE) calls.
extern std::atomic<LONG> LockCount;
