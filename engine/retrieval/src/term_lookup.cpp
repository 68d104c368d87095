#include "term_lookup.h"

#include <new>
#include <string>
#include <utility>

#include "api/compiled_query.h"
#include "framework/guarded.h"
#include "position_union.h"
#include "retrieval_results.h"
#include "wildcard.h"

namespace {

// LookupTerm reports progress after this many matching words.
constexpr ULONG kMatchesPerProgress = 50;

constexpr EntryGuard GuardedLookup{RETR_E_OUT_OF_MEMORY};

// What an entry must carry to match a term: the term's marker flags, each standing for one
// entry flag, restrict it to marked entries of the marked-field part of the index.
struct EntryRequirements {
  ULONG flagMask = 0;
  ULONG requiredFieldBits = kNoFieldBit;
};

struct MarkerFlag {
  ULONG termFlag;
  ULONG entryFlag;
};

constexpr MarkerFlag kMarkerFlags[] = {
    {TERM_MARKER_80, 0x10}, {TERM_MARKER_81, 0x20},  {TERM_MARKER_82, 0x40},
    {TERM_MARKER_83, 0x80}, {TERM_MARKER_84, 0x200}, {TERM_MARKER_85, 0x100},
};
constexpr ULONG kMarkedFieldBit = 0x10000;

EntryRequirements RequirementsOf(ULONG termFlags) {
  EntryRequirements requirements;
  if ((termFlags & TERM_MARKER_91) == 0) return requirements;
  requirements.requiredFieldBits = kMarkedFieldBit;
  for (const MarkerFlag& marker : kMarkerFlags) {
    if ((termFlags & marker.termFlag) != 0) requirements.flagMask |= marker.entryFlag;
  }
  return requirements;
}

bool IsWildcard(char16_t c) {
  return c == kWildcardAny || c == kWildcardOne;
}

// The term folded to lower case by the host, as the indexer folded the words it stored. A
// character the host cannot fold stays as it is; wildcards are left alone.
std::u16string FoldedTerm(const char16_t* term, ICharacterInfo* characters) {
  std::u16string folded(term);
  if (characters == nullptr) return folded;
  for (char16_t& c : folded) {
    if (IsWildcard(c)) continue;
    WORD lower = c;
    if (SUCCEEDED(characters->ToLower(c, &lower))) c = static_cast<char16_t>(lower);
  }
  return folded;
}

HRESULT EmptyListOfKind(const TermLookupState& state, ULONG ordering, HitList** out) {
  HitList* list = NewHitListOfKind(*state.info);
  if (list == nullptr) return RETR_E_OUT_OF_MEMORY;
  HRESULT hr =
      list->InitEmpty(PostingSectionOf(*state.info), state.documents, state.rank, ordering);
  if (FAILED(hr)) {
    list->Release();
    return hr;
  }
  *out = list;
  return S_OK;
}

// The matches of a lookup united into the first. Three or more lists of a position-level index
// are united in memory, which gives what a fold of `Or`s gives at the cost of one pass over
// each list; two lists, lists of another kind, and lists the union does not take are folded.
class MatchUnion {
 public:
  MatchUnion(HitList* first, RankSettings* rank) : first_(first), union_(rank) {}
  MatchUnion(const MatchUnion&) = delete;
  MatchUnion& operator=(const MatchUnion&) = delete;
  ~MatchUnion() {
    if (second_ != nullptr) second_->Release();
  }

  // Takes `next` over.
  HRESULT Add(HitList* next) {
    if (folding_ || first_->Kind() != INDEX_KIND_POSITION) {
      folding_ = true;
      return Fold(next);
    }
    if (!started_ && second_ == nullptr) {
      second_ = next;
      return S_OK;
    }
    if (!started_) {
      started_ = true;
      HitList* second = std::exchange(second_, nullptr);
      HRESULT hr = Take(first_, false);
      if (FAILED(hr)) {
        second->Release();
        next->Release();
        return hr;
      }
      hr = Take(second, true);
      if (FAILED(hr)) {
        next->Release();
        return hr;
      }
    }
    return Take(next, true);
  }

  HRESULT Finish() {
    if (second_ != nullptr) return Fold(std::exchange(second_, nullptr));
    if (started_ && !folding_) return union_.WriteInto(AsPositions(first_));
    return S_OK;
  }

 private:
  static PositionHitList* AsPositions(HitList* list) { return static_cast<PositionHitList*>(list); }

  HRESULT Fold(HitList* next) {
    const HRESULT hr = first_->Or(next);
    next->Release();
    return hr;
  }

  HRESULT Take(HitList* list, bool owned) {
    if (folding_) return owned ? Fold(list) : S_OK;
    HRESULT hr = union_.Add(AsPositions(list));
    if (hr == S_FALSE) {
      // The union so far goes back into the first list, and plain `Or`s follow.
      hr = union_.Empty() ? S_OK : union_.WriteInto(AsPositions(first_));
      folding_ = SUCCEEDED(hr);
      if (folding_) return owned ? Fold(list) : S_OK;
    }
    if (owned) list->Release();
    return hr;
  }

  HitList* first_;
  HitList* second_ = nullptr;
  bool started_ = false;
  bool folding_ = false;
  PositionUnion union_;
};

// Unites every further match into `*out`, which holds the first.
HRESULT UniteMatches(TermLookupState* state, HitList** out) {
  MatchUnion united(*out, state->rank);
  for (ULONG step = 1;; ++step) {
    if (step % kMatchesPerProgress == 0) {
      HRESULT answer = NotifyLookupProgress(state->info->sink);
      if (FAILED(answer)) return answer;
    }
    HitList* next = nullptr;
    HRESULT hr = state->cursor->NextMatch(&next);
    if (hr == RETR_S_END) return united.Finish();
    if (FAILED(hr)) return hr;
    hr = united.Add(next);
    if (FAILED(hr)) return hr;
  }
}

}  // namespace

TermLookupState::TermLookupState() = default;
TermLookupState::~TermLookupState() = default;

HRESULT OpenTermLookup(OpenIndexInfo* info, DocTable* documents, RankSettings* rank,
                       ICharacterInfo* characters, TermLookupState* state) {
  state->info = info;
  state->documents = documents;
  state->rank = rank;
  state->characters = characters;
  state->cursor.reset(new (std::nothrow) WordListCursor);
  if (state->cursor == nullptr) return RETR_E_OUT_OF_MEMORY;
  HRESULT hr = state->cursor->Open(info, documents, rank);
  if (FAILED(hr)) state->cursor.reset();
  return hr;
}

void CloseTermLookup(TermLookupState* state) {
  state->cursor.reset();
}

HRESULT LookupTerm(TermLookupState* state, const char16_t* term, LONG fieldValue, ULONG termFlags,
                   HitList** out, ULONG ordering) {
  *out = nullptr;
  if (state->cursor == nullptr) return E_UNEXPECTED;
  return GuardedLookup([&] {
    const std::u16string folded = FoldedTerm(term, state->characters);
    const EntryRequirements requirements = RequirementsOf(termFlags);
    HRESULT hr = state->cursor->Seek(folded.c_str(), fieldValue, requirements.flagMask,
                                     requirements.requiredFieldBits, termFlags, ordering);
    if (FAILED(hr)) return hr;
    hr = state->cursor->NextMatch(out);
    if (hr == RETR_S_END) return EmptyListOfKind(*state, ordering, out);
    if (FAILED(hr)) return hr;
    return UniteMatches(state, out);
  });
}
