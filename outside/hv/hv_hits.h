// The hits of one search and the enumerator that hands them out one by one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/language_id.h"
#include "bridges/outside_library.h"
#include "host_object.h"
#include "placeholder_slots.h"

struct HitRecord {
  std::u16string location;  // the document's absolute path
  std::u16string title;     // its file name
  std::u16string author;
  std::u16string summary;
  std::u16string topics;
  std::uint32_t score = 0;
  std::int64_t modifiedSeconds = 0;  // since 1970, UTC
  INT collectionNumber = 0;          // in the order the collections were searched
  INT size = 0;                      // bytes, at most INT_MAX
  LanguageId language = LANGUAGE_NONE;
};

// The six bytes of a time of change, in UTC; before 1980 counts as 1980.
HVDateTime DateTimeOf(std::int64_t seconds);

class HVHit final : public HostObject<HVHit, HVHitSlots> {
 public:
  static HVHit* Create(HitRecord record) noexcept;

  HRESULT GetScore(INT* score) override;
  HRESULT GetDateTime(HVDateTime* dateTime) override;
  HRESULT GetNumbers(INT* first, INT* second) override;
  HRESULT GetLanguage(std::uint16_t* language) override;
  HRESULT GetLocation(char16_t* buffer, std::uint16_t* length) override;
  HRESULT GetTitle(char16_t* buffer, std::uint16_t* length) override;
  HRESULT GetSummary(char16_t* buffer, std::uint16_t* length) override;
  HRESULT GetAuthor(char16_t* buffer, std::uint16_t* length) override;
  HRESULT GetTopics(char16_t* buffer, std::uint16_t* length) override;

 private:
  friend class HostObject<HVHit, HVHitSlots>;
  explicit HVHit(HitRecord record) : record_(std::move(record)) {}
  ~HVHit() = default;

  HitRecord record_;
};

class HVHitEnum final : public HostObject<HVHitEnum, IHVHitEnum> {
 public:
  static HVHitEnum* Create(std::vector<HitRecord> hits) noexcept;

  // One hit a call, whatever the count asks for beyond 0.
  HRESULT Next(ULONG count, IHVHit** out, ULONG* fetched) override;

 private:
  friend class HostObject<HVHitEnum, IHVHitEnum>;
  explicit HVHitEnum(std::vector<HitRecord> hits) : hits_(std::move(hits)) {}
  ~HVHitEnum() = default;

  std::vector<HitRecord> hits_;
  std::size_t next_ = 0;
};
