// Word decomposition: the ways in which a word the lexicon does not hold can still be built
// from known words, by language. Results are handed out one per call like the roots.
#pragma once

#include <cstdint>

#include "instance_state.h"
#include "roots.h"

// A status: LXM_ST_OK with a reading handed out (or, in verification mode, the word
// accepted), LXM_ST_BAD_WORD when there is no (further) decomposition, LXM_ST_NO_MORE at the
// end of a Spanish, Italian or truncated German sequence, LXM_ST_BUFFER_TOO_SMALL,
// LXM_ST_NO_MEMORY, or the status of a failed read.
std::uint16_t Decompose(InstanceState& state, const RootsCall& call);

// Verification's question: is the instance's current word acceptable by decomposition?
// LXM_ST_OK when it is, LXM_ST_BAD_WORD when not, or the status of a failed read.
std::uint16_t DecomposeForVerification(InstanceState& state, std::uint16_t options);
