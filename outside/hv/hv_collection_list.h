// The walk over the known collections: Open and Prepare take the list as it stands, Next hands
// out one collection per call.
#pragma once

#include <vector>

#include "bridges/outside_library.h"
#include "collections.h"
#include "host_object.h"

class HVCollectionList final : public HostObject<HVCollectionList, IHVCollectionList> {
 public:
  static HVCollectionList* Create() noexcept;

  HRESULT Open(INT reserved) override;
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Next(IHVCollection** out) override;
  HRESULT Prepare() override;

 private:
  friend class HostObject<HVCollectionList, IHVCollectionList>;
  HVCollectionList() = default;
  ~HVCollectionList() = default;

  std::vector<CollectionEntry> entries_;
  std::size_t next_ = 0;
  bool prepared_ = false;
};
