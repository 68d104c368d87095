// A module for the loader's tests: exports by name and by ordinal, a DllMain
// that reports to an observer, and state that a real unload resets.
#include "platform/module.h"

namespace {

using Observer = void (*)(DWORD reason);

Observer observer = nullptr;
int attachCount = 0;
int calls = 0;

}  // namespace

extern "C" BOOL DllMain(HMODULE module, DWORD reason, void* reserved) {
  if (reason == DLL_PROCESS_ATTACH) ++attachCount;
  if (observer != nullptr) observer(reason);
  return TRUE;
}

TESSARY_EXPORT int SampleAdd(int a, int b) {
  return a + b;
}

// Counts its calls since the module was loaded.
TESSARY_EXPORT int SampleCount() {
  return ++calls;
}

TESSARY_EXPORT int SampleAttachCount() {
  return attachCount;
}

TESSARY_EXPORT void SampleSetObserver(Observer function) {
  observer = function;
}

// Defined but not exported: GetProcAddress must not find it.
extern "C" int SampleHidden() {
  return 7;
}
