// A search: the query's collections (or the index set's, or else every known one) searched
// through the retriever, their hits described, filtered and handed out; and highlighted copies.
#pragma once

#include "bridges/outside_library.h"
#include "host_object.h"
#include "platform/com_ptr.h"

class HVIndexSet;

class HVSearch final : public HostObject<HVSearch, IHVSearch> {
 public:
  static HVSearch* Create() noexcept;

  // Only this library's index sets and queries are understood; others are E_INVALIDARG.
  HRESULT SetIndexSet(IHVIndexSet* indexSet) override;
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Execute(IHVQuery* query, IHVHitEnum** out) override;
  HRESULT Highlight(const char* document, char* const* terms, INT termCount,
                    char* copyName) override;

 private:
  friend class HostObject<HVSearch, IHVSearch>;
  HVSearch() = default;
  ~HVSearch() = default;

  ComPtr<IHVIndexSet> indexSet_;
};
