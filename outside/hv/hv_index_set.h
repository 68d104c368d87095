// The collection a search runs over when its query names none.
#pragma once

#include <optional>
#include <string>

#include "bridges/outside_library.h"
#include "host_object.h"

class HVIndexSet final : public HostObject<HVIndexSet, IHVIndexSet> {
 public:
  static HVIndexSet* Create() noexcept;

  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  // The collection is known by its name; E_POINTER without one.
  HRESULT SetCollection(IHVCollection* collection) override;

  const std::optional<std::string>& CollectionName() const { return collection_; }

 private:
  friend class HostObject<HVIndexSet, IHVIndexSet>;
  HVIndexSet() = default;
  ~HVIndexSet() = default;

  std::optional<std::string> collection_;
};
