// The advice placeholder of the query texts, replaced alike by the query preparation and the
// key-term output.
#pragma once

#include <string>

#include "api/topic_engine.h"
#include "topics/topic_output.h"

// A rule-base advice text marks where words join with 0x19: the query list joins them as one
// phrase (0x1B), every other mode with a space.
inline char PlaceholderFor(int mode) {
  return mode == MODE_QUERY_LIST || mode == MODE_WORD_CHECK ? kWordJoint : ' ';
}

inline void ReplacePlaceholders(std::string& text, int mode) {
  const char replacement = PlaceholderFor(mode);
  for (char& c : text) {
    if (c == kAdvicePlaceholder) c = replacement;
  }
}
