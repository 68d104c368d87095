#include "framework/module_state.h"

HMODULE ModuleHandle = nullptr;
std::atomic<LONG> LiveObjectCount{0};
std::atomic<LONG> LockCount{0};
