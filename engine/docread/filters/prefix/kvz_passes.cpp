// The passes of the prefix-header document filters.
#include "kvz_passes.h"

#include "api/word_records.h"
#include "prefix_header.h"

namespace {

constexpr ByteClass kBetweenSubDocuments = BYTE_LINE_END | BYTE_SENTENCE_END | BYTE_PARAGRAPH_END;

// The entry is popped, the reader moved and the field id set before `opened` can refuse the range,
// so a false return may leave all three changed. Both callers answer false with
// EndSubDocumentPass, which puts the reader and the field id back.
bool OpenNextRange(FilterContext* context, KvzSubDocumentPass* pass, KvzRangeOpened opened) {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::int32_t kind = 0;
  if (PopSubDocument(context, &start, &end, &kind) == 0) return false;
  KvzSkipTo(context, start);
  context->word->fieldId = static_cast<std::uint32_t>(kind);
  if (opened != nullptr && !opened(context, &end)) return false;
  pass->end = end;
  pass->open = true;
  return true;
}

void EndSubDocumentPass(FilterContext* context, KvzSubDocumentPass* pass) {
  pass->open = false;
  KvzSkipTo(context, pass->bodyPosition);
  context->word->fieldId = static_cast<std::uint32_t>(DocumentFieldId::FIELD_BODY);
  context->filterFlags &= ~KVZ_PASS_SUBDOCUMENTS;
}

}  // namespace

void KvzClearWord(FilterWord* word) {
  word->byteLength = 0;
  word->flags = 0;
  word->digitCount = 0;
  word->wordFlags = 0;
}

void KvzStartPasses(FilterContext* context) {
  if ((context->unitFlags & UNIT_SUMMARY) != 0) context->filterFlags |= KVZ_PASS_SUMMARY;
  if ((context->unitFlags & UNIT_BODY) != 0) context->filterFlags |= KVZ_PASS_BODY;
}

bool KvzNoPassLeft(FilterContext* context) {
  if ((context->filterFlags & kKvzAnyPass) != 0) return false;
  context->word->flags |= FILTER_DOCUMENT_END;
  return true;
}

bool KvzBodyOver(FilterContext* context) {
  if ((context->filterFlags & KVZ_PASS_BODY) != 0) return false;
  context->word->flags |= FILTER_DOCUMENT_END;
  return true;
}

// The sub-document flag is the same bit as FILTER_QUEUE_NEARLY_FULL, so it may already be set when
// the body ends. The else branch clears it: otherwise a pass would start that was not asked for or
// has nothing to read, and KvzNoPassLeft would not yet see the end.
void KvzEndBodyPass(FilterContext* context) {
  context->filterFlags &= ~KVZ_PASS_BODY;
  if ((context->unitFlags & UNIT_SUBDOCUMENTS) != 0 && context->queueWrite > context->queueRead) {
    context->filterFlags |= KVZ_PASS_SUBDOCUMENTS;
  } else {
    context->filterFlags &= ~KVZ_PASS_SUBDOCUMENTS;
  }
}

bool KvzSubDocumentsDue(const FilterContext* context) {
  return (context->filterFlags & FILTER_QUEUE_NEARLY_FULL) != 0 && context->word->byteLength == 0;
}

bool KvzReadBodyBytes(FilterContext* context, KvzByteAction act) {
  // A due queue ends the loop with false, just as a set word flag does; the caller tells the two
  // apart by looking at the flags again.
  while (context->word->flags == 0 && !KvzSubDocumentsDue(context)) {
    const int byte = KvzReadByte(context);
    if (byte < 0) {
      KvzEndPendingWord(context);
      return true;
    }
    act(context, static_cast<std::uint8_t>(byte), kKvzNoRangeEnd, false);
  }
  return false;
}

void KvzReadSubDocuments(FilterContext* context, KvzSubDocumentPass* pass, KvzRangeReader read,
                         BreakReporter report, KvzRangeOpened opened) {
  if (!pass->open) {
    // Saved once per pass: `open` stays true from one range to the next, so later calls do not
    // overwrite the body position with a place inside a sub-document.
    pass->bodyPosition = KvzTell(context);
    if (!OpenNextRange(context, pass, opened)) {
      EndSubDocumentPass(context, pass);
      return;
    }
  }
  // False means that the word flags were set inside the range. The range stays open, and the next
  // call reads on from the stream position with the same end.
  if (!read(context, pass->end)) return;
  if (OpenNextRange(context, pass, opened)) {
    // Reported after the next range is opened, so a reporter that looks ahead sees that range's
    // text and not the bytes behind the old one.
    report(context, kBetweenSubDocuments);
  } else {
    EndSubDocumentPass(context, pass);
  }
}
