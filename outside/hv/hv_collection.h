// One collection as the configuration bridge reads it: its name and description (the index
// folder), and the index's settings.
#pragma once

#include <string>

#include "bridges/outside_library.h"
#include "collections.h"
#include "host_object.h"
#include "placeholder_slots.h"

struct CollectionSettings {
  HRESULT readResult = S_OK;  // what reading the index answered; the settings' getters repeat it
  bool hasRoots = false;
  INT indexLevel = 0;  // kIndexLevelDocument or kIndexLevelPosition
};

inline constexpr INT kIndexLevelDocument = 0;
inline constexpr INT kIndexLevelPosition = 1;
// How many entries each of the client's lists shows, as the command line's searches do.
inline constexpr INT kClientListLength = 20;

CollectionSettings ReadCollectionSettings(const std::string& folder);

class HVCollection final : public HostObject<HVCollection, HVCollectionSlots> {
 public:
  static HVCollection* Create(CollectionEntry entry) noexcept;

  HRESULT GetName(char* buffer, unsigned* size) override;
  HRESULT GetDescription(char* buffer, unsigned* size) override;
  HRESULT GetIndexLevel(INT* value) override;
  HRESULT GetLinguisticsPath(char* buffer, unsigned* size) override;
  HRESULT GetHasRoots(INT* flag) override;
  HRESULT GetItemCountA(INT* value) override { return ListLength(value); }
  HRESULT GetItemCountB(INT* value) override { return ListLength(value); }
  HRESULT GetItemCountC(INT* value) override { return ListLength(value); }
  HRESULT GetItemCountD(INT* value) override { return ListLength(value); }
  HRESULT GetItemCountE(INT* value) override { return ListLength(value); }
  HRESULT GetItemCountF(INT* value) override { return ListLength(value); }
  HRESULT GetRootPath(char* buffer, unsigned* size) override;

 private:
  friend class HostObject<HVCollection, HVCollectionSlots>;
  HVCollection(CollectionEntry entry, CollectionSettings settings)
      : entry_(std::move(entry)), settings_(settings) {}
  ~HVCollection() = default;
  HRESULT ListLength(INT* value);

  CollectionEntry entry_;
  CollectionSettings settings_;
};
