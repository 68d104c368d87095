#include "query_result_enum.h"

#include <algorithm>
#include <vector>

#include "framework/com_class.h"
#include "framework/guarded.h"
#include "query_object.h"

namespace {

enum ResultPhase : WORD {
  kNoPhase = 0,      // before a Reset that succeeded
  kFirstEnums = 1,   // taking from the sources' first enumerators
  kSecondEnums = 2,  // taking from the sources' second enumerators
};

struct EnumPair {
  ComPtr<IQueryResultEnum> first;
  ComPtr<IQueryResultEnum> second;
};

class QueryResultEnum final
    : public ComClass<QueryResultEnum, Exposes<IQueryResultEnum, IID_IQueryResultEnum>> {
 public:
  explicit QueryResultEnum(Query* query) : ComClass(nullptr), query_(query) {}

  HRESULT Next(ULONG count, IDataItem** items, ULONG* fetched) override;
  HRESULT Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT Reset() override;
  HRESULT Clone(IQueryResultEnum**) override { return E_NOTIMPL; }

 private:
  HRESULT ObtainPair(std::size_t index);
  // Takes what the enumerator gives into the items from `*fetched` on; drains it when it runs
  // short.
  HRESULT Drain(ComPtr<IQueryResultEnum>& from, ULONG count, IDataItem** items, ULONG* fetched);
  HRESULT StartSecondPhase();

  WORD phase_ = kNoPhase;
  Query* query_;  // not AddRef-ed
  std::vector<ComPtr<IQuerySource>> sources_;
  std::size_t current_ = 0;
  std::vector<EnumPair> pairs_;
  std::size_t pairCount_ = 0;
};

HRESULT QueryResultEnum::ObtainPair(std::size_t index) {
  EnumPair& pair = pairs_[index];
  const HRESULT result = sources_[index]->GetResultEnums(static_cast<IQuery*>(query_),
                                                         pair.first.Out(), pair.second.Out());
  if (SUCCEEDED(result)) pairCount_ = index + 1;
  return result;
}

HRESULT QueryResultEnum::Reset() {
  return Guarded([&]() -> HRESULT {
    phase_ = kNoPhase;
    sources_.assign(query_->Sources().begin(), query_->Sources().end());
    current_ = 0;
    pairs_.clear();
    pairCount_ = 0;
    if (sources_.empty()) return E_UNEXPECTED;
    pairs_.resize(sources_.size());
    const HRESULT result = ObtainPair(0);
    if (FAILED(result)) return result;
    phase_ = pairs_[0].first ? kFirstEnums : kSecondEnums;
    return result;
  });
}

HRESULT QueryResultEnum::Drain(ComPtr<IQueryResultEnum>& from, ULONG count, IDataItem** items,
                               ULONG* fetched) {
  if (!from) return S_OK;
  ULONG got = 0;
  const HRESULT result = from->Next(count - *fetched, items + *fetched, &got);
  if (FAILED(result)) return result;
  *fetched += std::min(got, count - *fetched);
  if (*fetched < count) from.Reset();
  return S_OK;
}

HRESULT QueryResultEnum::StartSecondPhase() {
  phase_ = kSecondEnums;
  current_ = 0;
  if (!pairs_[0].second) return S_OK;
  return pairs_[0].second->Reset();
}

// The items keep the references the sources' enumerators gave them.
HRESULT QueryResultEnum::Next(ULONG count, IDataItem** items, ULONG* fetched) {
  ULONG taken = 0;
  if (fetched == nullptr) fetched = &taken;
  *fetched = 0;
  if (count == 0) return S_OK;
  if (items == nullptr) return E_INVALIDARG;
  if (phase_ == kNoPhase) return E_UNEXPECTED;
  while (*fetched < count) {
    EnumPair& pair = pairs_[current_];
    ComPtr<IQueryResultEnum>& from = phase_ == kFirstEnums ? pair.first : pair.second;
    const HRESULT drained = Drain(from, count, items, fetched);
    if (FAILED(drained)) return drained;
    if (*fetched == count) return S_OK;
    if (current_ + 1 < sources_.size()) {
      ++current_;
      // A source whose pair was not asked for yet (the first pair had no first enumerator)
      // is asked now, so that its results are not lost.
      if (current_ >= pairCount_) {
        const HRESULT obtained = ObtainPair(current_);
        if (FAILED(obtained)) return obtained;
      }
    } else if (phase_ == kFirstEnums) {
      const HRESULT started = StartSecondPhase();
      if (FAILED(started)) return started;
    } else {
      return S_FALSE;
    }
  }
  return S_OK;
}

}  // namespace

ComPtr<IQueryResultEnum> NewQueryResultEnum(Query* query) {
  QueryResultEnum* made = NewComObject<QueryResultEnum>(query);
  return ComPtr<IQueryResultEnum>::Share(made);
}
