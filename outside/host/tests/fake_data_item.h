// A data item that holds only its keys, for testing the document source without the component
// runtime.
#pragma once

#include <string>

#include "api/data_item.h"
#include "api_testing/data_item_stub.h"
#include "host_object.h"
class FakeDataItem final : public HostObject<FakeDataItem, DataItemStub> {
 public:
  static FakeDataItem* WithItemKey(std::string key) { return new FakeDataItem(std::move(key), {}); }
  static FakeDataItem* WithKeys(std::string group, std::string item) {
    return new FakeDataItem(std::move(item), std::move(group));
  }

  HRESULT GetItemKey(KeyBlob* key) override { return CopyOut(key_, key); }
  HRESULT GetGroupKey(KeyBlob* key) override { return CopyOut(group_, key); }

 private:
  friend class HostObject<FakeDataItem, DataItemStub>;
  FakeDataItem(std::string key, std::string group)
      : key_(std::move(key)), group_(std::move(group)) {}
  ~FakeDataItem() = default;

  // The KeyBlob protocol: 1 and the length when the buffer is too small or nothing is stored.
  static HRESULT CopyOut(const std::string& stored, KeyBlob* key) {
    const bool fits = key->bytes != nullptr && key->length >= stored.size() && !stored.empty();
    if (fits) std::copy(stored.begin(), stored.end(), key->bytes);
    key->length = static_cast<std::uint16_t>(stored.size());
    return fits ? S_OK : DATAITEM_S_BUFFER_TOO_SMALL;
  }

  std::string key_;
  std::string group_;
};
