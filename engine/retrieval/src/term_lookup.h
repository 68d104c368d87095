// Term lookup: the words of an index's word list that one query term matches, exactly or as a
// pattern with `*` and `?`, filtered by entry flags, field value and field mask, each made into
// a hit list of the index's kind and united with Or into one list.
//
// One lookup state serves one evaluation of a query against one index: it is opened before the
// first term and closed after the last, and keeps the word-list cursor (with the block index it
// has read) between the terms.
#pragma once

#include <memory>

#include "api/host.h"
#include "doc_table.h"
#include "hit_list.h"
#include "open_index_info.h"
#include "rank_settings.h"
#include "word_list_cursor.h"

struct TermLookupState {
  TermLookupState();
  ~TermLookupState();
  TermLookupState(const TermLookupState&) = delete;
  TermLookupState& operator=(const TermLookupState&) = delete;

  std::unique_ptr<WordListCursor> cursor;
  OpenIndexInfo* info = nullptr;
  DocTable* documents = nullptr;
  RankSettings* rank = nullptr;
  // Folds the terms to lower case as the indexer folded the words; null takes the term as
  // the compiler gave it.
  ICharacterInfo* characters = nullptr;
};

// Keeps the pointers (none of them owned; `characters` may be null) and opens the cursor on
// the index of `info`. RETR_E_OUT_OF_MEMORY when the cursor cannot be had; a failure of the
// index readers is returned.
HRESULT OpenTermLookup(OpenIndexInfo* info, DocTable* documents, RankSettings* rank,
                       ICharacterInfo* characters, TermLookupState* state);

// Frees the cursor. Harmless on a state that is closed or was never opened.
void CloseTermLookup(TermLookupState* state);

// The hit list of the zero-terminated `term`: every word it matches whose entry has
// `fieldValue` (kAnyFieldValue for any) and the flags and field mask that `termFlags`
// (TermFlags of api/compiled_query.h) ask for. On success *out is a new list (reference count
// 1) owned by the caller, empty when nothing matches. On failure *out holds the list merged so
// far, or null, and the caller releases it. A negative answer of the status sink ends the
// lookup with that answer.
HRESULT LookupTerm(TermLookupState* state, const char16_t* term, LONG fieldValue, ULONG termFlags,
                   HitList** out, ULONG ordering);
