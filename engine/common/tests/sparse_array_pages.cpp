/*
 * Puts wrappers around the sparse arrays' page allocation and free, which count calls and can
 * refuse an allocation before the real function is reached. The counter and failure objects hold
 * no data and only switch the shared state below, so two live instances of one class would disturb
 * each other.
 */
#include "sparse_array_pages.h"

namespace {

bool counting = false;
int allocatedPages = 0;
int freedPages = 0;
std::vector<std::size_t> pageSizes;

bool failing = false;
int successesLeft = 0;

}  // namespace

// The linker's names for SparseArrayAllocatePage (size_t) and SparseArrayFreePage (void*).
extern "C" void* __real__Z23SparseArrayAllocatePagem(std::size_t bytes);
extern "C" void __real__Z19SparseArrayFreePagePv(void* page);

extern "C" void* __wrap__Z23SparseArrayAllocatePagem(std::size_t bytes) {
  // The allowance is used up only while failing is on. With one success allowed, the first call
  // sees 1 and goes through, and the next sees 0 and returns null uncounted.
  if (failing && successesLeft-- <= 0) return nullptr;
  void* page = __real__Z23SparseArrayAllocatePagem(bytes);
  if (counting && page != nullptr) {
    ++allocatedPages;
    pageSizes.push_back(bytes);
  }
  return page;
}

extern "C" void __wrap__Z19SparseArrayFreePagePv(void* page) {
  if (counting && page != nullptr) ++freedPages;
  __real__Z19SparseArrayFreePagePv(page);
}

PageCounter::PageCounter() {
  counting = true;
  allocatedPages = 0;
  freedPages = 0;
  pageSizes.clear();
}

PageCounter::~PageCounter() {
  counting = false;
}

int PageCounter::allocated() const {
  return allocatedPages;
}

int PageCounter::freed() const {
  return freedPages;
}

const std::vector<std::size_t>& PageCounter::sizes() const {
  return pageSizes;
}

PageFailure::PageFailure(int successes) {
  failing = true;
  successesLeft = successes;
}

PageFailure::~PageFailure() {
  failing = false;
}
