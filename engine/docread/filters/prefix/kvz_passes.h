// The passes of the prefix-header document filters and the sub-document pass they share.
//
// The passes live in the context's filter flags: summary, body and sub-documents. The
// sub-document pass starts at the end of the body, or in the middle of it when the queue is
// nearly full (PushSubDocument then sets the same flag), and goes back to the body position it
// left.
#pragma once

#include <cstdint>

#include "callback_classes.h"

enum KvzPassFlags : std::uint32_t {
  KVZ_PASS_BODY = 0x001,
  KVZ_PASS_SUBDOCUMENTS = FILTER_QUEUE_NEARLY_FULL,
  KVZ_PASS_SUMMARY = 0x004,
  KVZ_WIDE_TEXT = 0x080,  // 16-bit text is being read
};
inline constexpr std::uint32_t kKvzAnyPass =
    KVZ_PASS_BODY | KVZ_PASS_SUBDOCUMENTS | KVZ_PASS_SUMMARY;

// Reads text up to `end`; true when the range has ended.
using KvzRangeReader = bool (*)(FilterContext* context, std::uint32_t end);

struct KvzSubDocumentPass {
  bool open;  // a range is being read
  std::uint32_t end;
  std::uint32_t bodyPosition;
};

// Clears what every main call starts without: the word's bytes, flags, digits and word flags.
void KvzClearWord(FilterWord* word);
// Turns on the summary and body passes that the unit flags ask for.
void KvzStartPasses(FilterContext* context);
// True, with the end of the document marked, when no pass is left.
bool KvzNoPassLeft(FilterContext* context);
// For the filters that read the body alone: true, with the end of the document marked, when
// the body pass is over. (Their text readers still queue sub-documents, which they never read.)
bool KvzBodyOver(FilterContext* context);
// The end of the body: the body pass ends and, when sub-documents are asked for and queued, their
// pass starts.
void KvzEndBodyPass(FilterContext* context);
// True when a nearly full queue is to be read now: at a word boundary of the body, so that no
// word takes in sub-document text.
bool KvzSubDocumentsDue(const FilterContext* context);
// The end to pass when no range bounds the reading.
inline constexpr std::uint32_t kKvzNoRangeEnd = UINT32_MAX;

// Acts on one byte of text; `end` bounds a range being read (`inRange`).
using KvzByteAction = void (*)(FilterContext* context, std::uint8_t byte, std::uint32_t end,
                               bool inRange);
// Reads body bytes through `act` until the word flags are set, the queue is due or the data ends;
// true at the end of the data (the pending word, if any, is then ended).
bool KvzReadBodyBytes(FilterContext* context, KvzByteAction act);

// Called when a range has been opened, the reader at its start, the queue's read index at its
// entry; it may move the range's `end`. False ends the sub-document pass.
using KvzRangeOpened = bool (*)(FilterContext* context, std::uint32_t* end);

// Reads the sub-documents: the current range, then each next one (a sentence and paragraph
// break between them, `report` being the filter's break reporter); after the last the reader
// goes back to the body position and the field id to the body.
void KvzReadSubDocuments(FilterContext* context, KvzSubDocumentPass* pass, KvzRangeReader read,
                         BreakReporter report, KvzRangeOpened opened = nullptr);
