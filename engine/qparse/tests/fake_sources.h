// Query sources for the tests: each hands out a first and a second enumerator over numbered
// items, and every call is recorded.
#pragma once

#include <memory>
#include <vector>

#include "api/host.h"
#include "api/query.h"

// Items are only counted and compared: a test never calls them.
inline IDataItem* ItemNumber(std::uintptr_t number) {
  return reinterpret_cast<IDataItem*>(number);
}

class FakeResultEnum final : public IQueryResultEnum {
 public:
  FakeResultEnum(std::uintptr_t firstItem, ULONG count) : first_(firstItem), count_(count) {}

  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT Next(ULONG count, IDataItem** items, ULONG* fetched) override {
    ULONG given = 0;
    while (given < count && next_ < count_) items[given++] = ItemNumber(first_ + next_++);
    *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override {
    ++resets;
    next_ = 0;
    return resetResult;
  }
  HRESULT Clone(IQueryResultEnum**) override { return E_NOTIMPL; }

  // A source hands out its enumerators from the start each time it is asked.
  void Rewind() { next_ = 0; }

  ULONG references = 0;
  int resets = 0;
  HRESULT resetResult = S_OK;

 private:
  std::uintptr_t first_;
  ULONG count_;
  ULONG next_ = 0;
};

class FakeSource final : public IQuerySource {
 public:
  // Items of the first enumerator are numbered from `base`, those of the second from base + 100.
  // A count below 0 leaves that enumerator out.
  FakeSource(std::uintptr_t base, int firstCount, int secondCount) {
    if (firstCount >= 0) first = std::make_unique<FakeResultEnum>(base, firstCount);
    if (secondCount >= 0) second = std::make_unique<FakeResultEnum>(base + 100, secondCount);
  }

  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT ReservedSlot3() override { return E_NOTIMPL; }
  HRESULT GetResultEnums(IQuery* query, IQueryResultEnum** firstOut,
                         IQueryResultEnum** secondOut) override {
    askedBy = query;
    ++asked;
    if (FAILED(answer)) return answer;
    *firstOut = Give(first.get());
    *secondOut = Give(second.get());
    return answer;
  }

  std::unique_ptr<FakeResultEnum> first;
  std::unique_ptr<FakeResultEnum> second;
  ULONG references = 0;
  int asked = 0;
  IQuery* askedBy = nullptr;
  HRESULT answer = S_OK;

 private:
  static IQueryResultEnum* Give(FakeResultEnum* result) {
    if (result == nullptr) return nullptr;
    result->Rewind();
    result->AddRef();
    return result;
  }
};
