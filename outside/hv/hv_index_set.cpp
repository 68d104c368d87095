#include "hv_index_set.h"

#include <new>
#include <vector>

HVIndexSet* HVIndexSet::Create() noexcept {
  return new (std::nothrow) HVIndexSet;
}

HRESULT HVIndexSet::SetCollection(IHVCollection* collection) {
  if (collection == nullptr) return E_POINTER;
  return GuardedCall([&] {
    std::vector<char> name(64);
    auto size = static_cast<unsigned>(name.size());
    HRESULT result = collection->GetName(name.data(), &size);
    if (result == HV_S_BUFFER_TOO_SMALL && size > name.size()) {
      name.resize(size);
      result = collection->GetName(name.data(), &size);
    }
    if (result != S_OK) return FAILED(result) ? result : E_UNEXPECTED;
    collection_ = std::string(name.data());
    return S_OK;
  });
}
