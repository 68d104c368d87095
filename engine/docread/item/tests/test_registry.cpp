/*
 * Calls a module's own registration entry points, with a temporary registry set up during static
 * initialization, and reports any answer but S_OK as a test failure.
 */
#include "test_registry.h"

#include <gtest/gtest.h>

#include "platform/module.h"
#include "testing/module_entry.h"
#include "testing/temporary_registry.h"

namespace {

// Set before the first registry call.
const TemporaryRegistry temporaryRegistry;

void RunEntry(const char* module, const char* entry) {
  EXPECT_EQ(CallModuleEntry(module, entry), S_OK) << module << " " << entry;
}

}  // namespace

void RegisterModule(const char* module) {
  RunEntry(module, "DllRegisterServer");
}

void UnregisterModule(const char* module) {
  RunEntry(module, "DllUnregisterServer");
}
