// The word list read entry by entry for the checks that walk it. An entry that decodes but
// breaks a rule of the list (its posting list outside section 6, or not where the one before
// ended) is still handed out, and the walk goes on after it; an entry that cannot be decoded
// ends the walk, because every later entry builds on the word before it.
#pragma once

#include <memory>

#include "common/index_file_descriptor.h"
#include "common/word_list.h"
#include "verification.h"
#include "verify_report.h"

enum class WordStep {
  kRead,     // a sound entry
  kDamaged,  // decoded, but it breaks a rule of the list
  kLost,     // nothing more can be read
};

struct WordListWalk {
  WordListState state;
  ULONG sectionOffset = 0;
};

// What the word-list readers answer for bytes that break the format, as against a stream that
// fails.
bool IsWordListDamage(HRESULT hr);

// A walk from the first entry of the index's word list, through `stream`. The first posting
// list must begin at 0.
HRESULT StartWordListWalk(const IndexDescriptor& descriptor, BufferedStream* stream,
                          WordListWalk* walk);

// The next entry into walk->state.entry; failures of the stream itself are returned.
HRESULT NextWordEntry(WordListWalk* walk, WordStep* step);

// Reads up to `entries` entries and hands each one read to `judge` (an HRESULT function of the
// entry, its number and whether it broke a rule of the list). An entry that breaks a rule is
// also a finding at its number, progress goes out every interval, and a list that cannot be
// read further ends the walk with a finding. S_OK when the walk went through; otherwise what
// ended it.
template <typename Judge>
HRESULT WalkWordEntries(WordListWalk* walk, ULONG entries, VerificationReporter* report,
                        Judge&& judge) {
  for (ULONG number = 1; number != 0 && number <= entries; ++number) {
    WordStep step = WordStep::kRead;
    HRESULT hr = NextWordEntry(walk, &step);
    if (FAILED(hr)) return hr;
    if (step != WordStep::kRead) {
      hr = report->FindingAt(number, VERIFY_WORD_ENTRY);
      if (hr != S_OK || step == WordStep::kLost) return hr;
    }
    hr = report->ProgressOf(number, entries);
    if (hr == S_OK) hr = judge(walk->state.entry, number, step == WordStep::kDamaged);
    if (hr != S_OK) return hr;
  }
  return S_OK;
}
