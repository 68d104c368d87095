#include "testing/allocation_faults.h"

#include "platform/memory.h"

namespace {

bool failing = false;
int successesLeft = 0;

}  // namespace

// The linker's names for GlobalAlloc (UINT, size_t) behind and in front of the wrapper.
extern "C" HGLOBAL __real__Z11GlobalAllocjm(UINT flags, std::size_t size);

extern "C" HGLOBAL __wrap__Z11GlobalAllocjm(UINT flags, std::size_t size) {
  if (failing && successesLeft-- <= 0) return nullptr;
  return __real__Z11GlobalAllocjm(flags, size);
}

AllocationFailure::AllocationFailure(int successes) {
  failing = true;
  successesLeft = successes;
}

AllocationFailure::~AllocationFailure() {
  failing = false;
}
