// The spelling check of one word (LXM_RQ_VERIFY, LXM_RQ_VERIFY_ONLY): the exception list and
// the lexicon, with the rules for capitals, dialects, abbreviations with a full stop and words
// that hold digits. A word that is not found becomes the instance's current word.
#pragma once

#include <cstdint>

#include "instance_state.h"
#include "lexmod_api/request.h"

// Bits of the verification options.
inline constexpr std::uint16_t kVerifyCheckMask = 0x00FF;
inline constexpr std::uint16_t kVerifyCheck = 0x0001;
inline constexpr std::uint16_t kVerifyAcceptDigits = 0x0200;
inline constexpr std::uint16_t kVerifyReportCase = 0x0400;
// kVerifyLexiconOnly (0x2000, lexicon.h): an exception hit does not end the check, and the
// lexicon check skips the ending analysis.

struct VerifyCall {
  const char16_t* text = nullptr;
  std::uint16_t start = 0;
  std::uint16_t end = 0;
  std::uint16_t options = 0;
};

// The status of the check (LXM_ST_OK, LXM_ST_FOUND, LXM_ST_BAD_CASE, LXM_ST_OTHER_DIALECT,
// LXM_ST_BAD_WORD, LXM_ST_BAD_SPAN, or the status of a failed read).
std::uint16_t VerifyWord(InstanceState& state, const VerifyCall& call);

// Whether a word whose capitals differ from its entry's is tolerated: LXM_ST_OK, or
// LXM_ST_BAD_CASE. `entry` are the candidate case masks, `word` the word's capitals.
std::uint16_t CaseAcceptable(CaseMasks entry, CaseMasks word, std::size_t length);
