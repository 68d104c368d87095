// Filling the request blocks of the analysis requests that the word lookup and the morphology
// services send.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lexmod_api/request.h"

// Statuses that count as an answer.
inline bool LexmodSucceeded(std::uint16_t status) {
  return status == LXM_ST_OK || status == LXM_ST_FOUND;
}

// LXM_RQ_ANALYZE over a whole 16-bit word of `characters` characters.
inline void PrepareAnalyze(LxmRequest& request, const char16_t* word, std::size_t characters,
                           std::uint16_t options, LxmTagRecord* record, char16_t* output = nullptr,
                           std::uint16_t size = 0, std::uint16_t unreadWord = 0) {
  request.analyze.span.text = word;
  request.analyze.span.start = 0;
  request.analyze.span.unused = unreadWord;
  request.analyze.span.options = options;
  request.analyze.end = static_cast<std::uint16_t>(characters * 2);
  request.analyze.record = record;
  request.analyze.output = output;
  request.analyze.size = size;
}

// A next-result request into `record`.
inline void PrepareNext(LxmRequest& request, LxmTagRecord* record, char16_t* output = nullptr,
                        std::uint16_t size = 0) {
  request.next.output = output;
  request.next.size = size;
  request.next.record = record;
}
