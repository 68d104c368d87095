/*
 * Hands the records of a finished search to the caller. The enumerator owns the records and a
 * position; each successful Next copies one record into a new HVHit and moves on. A hit answers
 * from its own copy, so it does not depend on the enumerator that made it.
 */
#include "hv_hits.h"

#include <algorithm>
#include <ctime>
#include <new>

#include "string_out.h"

namespace {

constexpr int kFirstYear = 1980;
// std::tm counts years from 1900 and months from 0.
constexpr int kTmYearBase = 1900;
constexpr int kTmFirstMonth = 1;
// The latest year an HVDateTime's byte holds.
constexpr int kLastYearOffset = 255;

}  // namespace

HVDateTime DateTimeOf(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // A time that gmtime_r cannot express, or one before 1980, becomes midnight on 1 January 1980;
  // month and day are 1 there because they count from 1.
  if (gmtime_r(&time, &parts) == nullptr || parts.tm_year + kTmYearBase < kFirstYear) {
    return {0, 1, 1, 0, 0, 0};
  }
  // 5 March 2024 gives year 44 (124 + 1900 - 1980), month 3 (2 + 1) and day 5. Years after 2235
  // stay at 255, while the other fields keep their real values.
  return {static_cast<std::uint8_t>(
              std::min(parts.tm_year + kTmYearBase - kFirstYear, kLastYearOffset)),
          static_cast<std::uint8_t>(parts.tm_mon + kTmFirstMonth),
          static_cast<std::uint8_t>(parts.tm_mday),
          static_cast<std::uint8_t>(parts.tm_hour),
          static_cast<std::uint8_t>(parts.tm_min),
          static_cast<std::uint8_t>(parts.tm_sec)};
}

HVHit* HVHit::Create(HitRecord record) noexcept {
  // The record parameter is built on the caller's side, so a copy that throws does so inside
  // Next's GuardedCall and not in this noexcept function.
  return new (std::nothrow) HVHit(std::move(record));
}

HRESULT HVHit::GetScore(INT* score) {
  if (score == nullptr) return E_POINTER;
  *score = static_cast<INT>(record_.score);
  return S_OK;
}

HRESULT HVHit::GetDateTime(HVDateTime* dateTime) {
  if (dateTime == nullptr) return E_POINTER;
  *dateTime = DateTimeOf(record_.modifiedSeconds);
  return S_OK;
}

HRESULT HVHit::GetNumbers(INT* first, INT* second) {
  // Both pointers are checked before either is written, so a refused call changes nothing.
  if (first == nullptr || second == nullptr) return E_POINTER;
  *first = record_.collectionNumber;
  *second = record_.size;
  return S_OK;
}

HRESULT HVHit::GetLanguage(std::uint16_t* language) {
  if (language == nullptr) return E_POINTER;
  *language = static_cast<std::uint16_t>(record_.language);
  return S_OK;
}

HRESULT HVHit::GetLocation(char16_t* buffer, std::uint16_t* length) {
  return CopyOut(record_.location, buffer, length);
}

HRESULT HVHit::GetTitle(char16_t* buffer, std::uint16_t* length) {
  return CopyOut(record_.title, buffer, length);
}

HRESULT HVHit::GetSummary(char16_t* buffer, std::uint16_t* length) {
  return CopyOut(record_.summary, buffer, length);
}

HRESULT HVHit::GetAuthor(char16_t* buffer, std::uint16_t* length) {
  return CopyOut(record_.author, buffer, length);
}

HRESULT HVHit::GetTopics(char16_t* buffer, std::uint16_t* length) {
  return CopyOut(record_.topics, buffer, length);
}

HVHitEnum* HVHitEnum::Create(std::vector<HitRecord> hits) noexcept {
  return new (std::nothrow) HVHitEnum(std::move(hits));
}

HRESULT HVHitEnum::Next(ULONG count, IHVHit** out, ULONG* fetched) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // The outputs are cleared before the count and the end are tested, so those returns leave null
  // and 0 behind.
  if (fetched != nullptr) *fetched = 0;
  if (count == 0) return E_INVALIDARG;
  if (next_ >= hits_.size()) return HV_S_END;
  return GuardedCall([&] {
    *out = HVHit::Create(hits_[next_]);
    if (*out == nullptr) return E_OUTOFMEMORY;
    // After a failed creation the position stays, and the next call tries the same hit again.
    ++next_;
    if (fetched != nullptr) *fetched = 1;
    return S_OK;
  });
}
