// Masks that several parser passes share.
#pragma once

#include "topiceng_api/phrase_bits.h"

// The start and head bits of noun phrases and verb groups: a mark or a hidden word that takes
// the phrase bits of a neighbour takes them without these.
inline constexpr PhraseBits kStartAndHeadBits = PB_NP_START | PB_NP_HEAD | PB_VG_START | PB_VG_HEAD;
