// Calls a module's entry points the way a registrar does, for tests that register servers into
// a registry of their own.
#pragma once

#include <string>

#include "platform/types.h"

// Loads the module (a bare name is found beside the platform library) just long enough to call
// one of its entries that take no argument, such as DllRegisterServer. E_FAIL when the module
// or the entry is missing.
HRESULT CallModuleEntry(const std::string& module, const char* entry);
