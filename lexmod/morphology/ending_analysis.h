// The ending analysis: inflected endings of the ending table are stripped from a word and
// replaced by their base strings, and each stem the lexicon holds with an admitted paradigm
// class becomes a candidate reading. It is resumable: a next call goes on where the last
// candidate was found.
#pragma once

#include <cstddef>
#include <cstdint>

#include "instance_state.h"

// LXM_ST_OK with a candidate (the stem in the analysis state, the lexicon's current item
// the reading, the ending value in the state), LXM_ST_NO_MORE when there is none left, or
// the status of a failed read. A next call continues on the word of the first.
std::uint16_t EndingAnalysis(InstanceState& state, const std::uint8_t* word, std::size_t length,
                             bool next);

// The context of the instance's lexicon readers.
LexiconContext LexiconOf(InstanceState& state);

// The lexicon's readers with the instance's ending analysis behind them.
inline EndingCandidates* EndingsOf(InstanceState& state) {
  return &state.analysis.endings;
}
