#include "hv_index_set.h"

#include <new>
#include <vector>

HVIndexSet* HVIndexSet::Create() noexcept {
  return new (std::nothrow) HVIndexSet;
}

HRESULT HVIndexSet::SetCollection(IHVCollection* collection) {
  // Room for most names at the first ask; a longer one is asked for again at its size.
  constexpr std::size_t kFirstNameRoom = 64;
  if (collection == nullptr) return E_POINTER;
  return GuardedCall([&] {
    std::vector<char> name(kFirstNameRoom);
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
