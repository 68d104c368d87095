// Sound-alike words: the lexicon words whose spelling can produce the phonetic key of a typed
// word. The search walks the lexicon from the spellings with which the key's first sound can
// begin, and matches each candidate against the key letter by letter, with backtracking over
// the alternative spellings of each consonant class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "instance_state.h"

enum PhoneticOutcome : int {
  kPhoneticWritten = 0,       // a word was written (or waits: see `written`)
  kPhoneticNone = -1,         // no further sound-alike word
  kPhoneticReadFailure = -2,  // a read of the data file failed; the search ends
};

struct PhoneticAnswer {
  int outcome = kPhoneticNone;
  WriteAnswer written;  // when a word was written: LXM_ST_OK, or the bytes it needs
};

// Typed words whose key is shorter than this get no phonetic suggestions.
inline constexpr std::size_t kMinSuggestionKey = 5;

// Starts the search for `typed` (zero-terminated 16-bit text) and writes its first word. The
// caller (the lookup family) keeps the suggestion phase and hands a waiting result out first.
PhoneticAnswer PhoneticSuggest(InstanceState& state, const char16_t* typed, char16_t* output,
                               std::size_t size);
// The next sound-alike word of the search that PhoneticSuggest started.
PhoneticAnswer PhoneticNext(InstanceState& state, char16_t* output, std::size_t size);

// 0 when the letters of `word` (internal codes, zero-terminated) can produce the search's
// target key, the first class taking its spellings from `offset` on; -1 otherwise. `furthest`
// is the furthest word position the match reached.
int PhoneticMatch(const MorTables& tables, PhoneticSearchState& search, const std::uint8_t* word,
                  std::size_t offset, std::size_t& furthest);
