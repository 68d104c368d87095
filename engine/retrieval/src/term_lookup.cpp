#include "term_lookup.h"

#include <new>
#include <string>

#include "api/compiled_query.h"
#include "framework/guarded.h"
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

// Unites every further match into `*out`, which holds the first.
HRESULT UniteMatches(TermLookupState* state, HitList** out) {
  for (ULONG step = 1;; ++step) {
    if (step % kMatchesPerProgress == 0) {
      HRESULT answer = NotifyLookupProgress(state->info->sink);
      if (FAILED(answer)) return answer;
    }
    HitList* next = nullptr;
    HRESULT hr = state->cursor->NextMatch(&next);
    if (hr == RETR_S_END) return S_OK;
    if (FAILED(hr)) return hr;
    hr = (*out)->Or(next);
    next->Release();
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
