// The generation-6 document filter (summary fields, body, sub-documents from index packets) and
// the filter of bare generation-6 text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "api/word_records.h"
#include "common/buffered_stream.h"
#include "filter_results.h"
#include "kvz_passes.h"
#include "kvz_v0_text.h"
#include "kvz_v6_text.h"
#include "prefix_filters.h"
#include "prefix_header.h"

namespace {

// Summary field flags: the value is not text.
constexpr std::uint16_t kValueNotText = 0x0004;
// A non-text field of this tag is skipped whole, any other by its 10-byte value.
constexpr std::uint16_t kSkippedWholeTag = 39;
constexpr std::uint32_t kNonTextValueSize = 10;
constexpr std::uint8_t kSummaryHyphen = 0xA9;

// kLocate finds the packet once; after that kNextField and kReadField alternate until no field is
// left. A field whose value is not text leaves the step at kNextField.
enum class SummaryStep { kLocate, kNextField, kReadField };

struct KvzDoc2State {
  KvzV6Text text;  // first: the shared text reader finds it there
  SummaryStep summaryStep;
  std::uint32_t summaryEnd;
  std::uint32_t fieldEnd;
  KvzSubDocumentPass subDocuments;
};
static_assert(offsetof(KvzDoc2State, text) == 0);

KvzDoc2State* State(FilterContext* context) {
  return PrivateState<KvzDoc2State>(context);
}

// Leaves the reader at the document area, where the body pass starts reading. The field id goes
// back to the body here; otherwise body words would carry the tag of the last summary field.
void EndSummaryPass(FilterContext* context) {
  KvzSkipTo(context, context->limits[kKvzDocumentAreaLimit]);
  KvzV6ReportBreak(context, BYTE_SECTION_END);
  context->filterFlags &= ~KVZ_PASS_SUMMARY;
  context->word->fieldId = static_cast<std::uint32_t>(DocumentFieldId::FIELD_BODY);
}

// Steps over a zero-terminated name of 16-bit units. A name without its zero stops at `end`, and a
// unit is read only when both its bytes lie before it.
void SkipName(FilterContext* context, std::uint32_t end) {
  while (KvzTell(context) + 1 < end && ReadU16LE(context) != 0) {
  }
}

// Reads the next field's head; false when the summary has no more fields.
bool NextSummaryField(FilterContext* context) {
  KvzDoc2State* state = State(context);
  const std::uint32_t start = KvzTell(context);
  // Six bytes are the field's head: length, tag and flags, two bytes each.
  if (start >= state->summaryEnd || start + 6 > KvzStreamSize(context)) return false;
  const std::uint16_t length = ReadU16LE(context);
  const std::uint16_t tag = ReadU16LE(context);
  const std::uint16_t flags = ReadU16LE(context);
  // The length counts from the start of the head: a field at 100 with length 40 ends at 140. With
  // length 0 the name is not read and the field end becomes 106, just behind the head.
  const std::uint32_t declaredEnd = start + length;
  SkipName(context, std::min(declaredEnd, state->summaryEnd));
  // A length that does not reach past the field's head still moves on.
  state->fieldEnd = std::max(declaredEnd, KvzTell(context));
  context->word->fieldId = tag;
  if ((flags & kValueNotText) != 0) {
    // The next field is looked for wherever this leaves the reader. For tags other than 39 that is
    // 10 bytes behind the name, whatever the declared length says.
    KvzSkipTo(context, tag == kSkippedWholeTag
                           ? state->fieldEnd
                           : static_cast<std::uint64_t>(KvzTell(context)) + kNonTextValueSize);
    return true;
  }
  state->summaryStep = SummaryStep::kReadField;
  return true;
}

// The joiner rule on 16-bit summary text: the next unit decides.
void SummaryJoiner(FilterContext* context, std::uint8_t joiner, ByteClass byteClass) {
  // Only looks ahead: the reader returns to this position afterwards, so the unit is read again as
  // ordinary text. At the end of the stream `next` stays kNone.
  const std::uint32_t behind = KvzTell(context);
  NextCharacter next = NextCharacter::kNone;
  if (behind + 2 <= KvzStreamSize(context)) {
    const std::uint16_t unit = ReadU16LE(context);
    const auto character = static_cast<std::uint8_t>(unit);
    const auto set = static_cast<std::uint8_t>(unit >> 8);
    if (set == 0) {
      next = NextCharacterOfClass(KvzV6ClassOf(character));
    } else {
      next = IsWordCode(set, character) ? NextCharacter::kLetter : NextCharacter::kOther;
    }
    KvzSkipTo(context, behind);
  }
  ApplyJoinerRule(context, joiner == kSummaryHyphen ? '-' : joiner, byteClass, next,
                  KvzV6ReportBreak);
}

// One unit {character, set} of summary text.
void SummaryUnit(FilterContext* context, std::uint8_t character, std::uint8_t set) {
  // A nonzero set makes the unit a character code, which either joins the word or ends it. The
  // byte classes below apply to set 0 alone.
  if (set != 0) {
    if (IsWordCode(set, character)) {
      EmitCodePair(context, set, character, 2);
    } else {
      KvzEndPendingWord(context);
    }
    return;
  }
  // The tests run in order, so a byte with several class bits takes the first branch that fits. A
  // byte that fits none is dropped without ending the pending word.
  const ByteClass byteClass = KvzV6ClassOf(character);
  if ((byteClass & BYTE_LETTER) != 0) {
    EmitByte(context, character);
  } else if ((byteClass & BYTE_DIGIT) != 0) {
    EmitDigit(context, character);
  } else if ((byteClass & BYTE_JOINER) != 0 || character == kSummaryHyphen) {
    // BYTE_JOINER is added because the hyphen code gets here by its value, even if its class lacks
    // that bit.
    SummaryJoiner(context, character, byteClass | BYTE_JOINER);
  } else if ((byteClass & (BYTE_SEPARATOR | BYTE_ENDS_WORD)) != 0) {
    // The word is ended before the break is reported, so that the break follows the word it
    // closes.
    KvzEndPendingWord(context);
    KvzV6ReportBreak(context, byteClass);
    if ((byteClass & BYTE_SEPARATOR) != 0) KvzV6CodeAfterSeparator(context, character);
  }
}

// Reads the field's text; true at its end.
bool ReadSummaryText(FilterContext* context) {
  KvzDoc2State* state = State(context);
  // Set flags mean that a word is ready. Returning false then keeps the step at kReadField, and
  // the next call goes on from the reader's position.
  while (context->word->flags == 0) {
    // A unit needs two bytes; a single byte left over is passed by the skip to the field's end.
    if (KvzTell(context) + 1 >= state->fieldEnd || KvzTell(context) + 1 >= KvzStreamSize(context)) {
      KvzEndPendingWord(context);
      KvzSkipTo(context, state->fieldEnd);
      return true;
    }
    const std::uint8_t character = static_cast<std::uint8_t>(KvzReadByte(context));
    const std::uint8_t set = static_cast<std::uint8_t>(KvzReadByte(context));
    // A zero unit ends the text early, and what remains of the field is skipped.
    if (character == 0 && set == 0) {
      KvzEndPendingWord(context);
      KvzSkipTo(context, state->fieldEnd);
      return true;
    }
    SummaryUnit(context, character, set);
  }
  return false;
}

// Does one step per call and may return without a word; MainKvzDoc2 calls again while the word
// flags are clear and the pass bit is set.
void KvzV6Summary(FilterContext* context) {
  KvzDoc2State* state = State(context);
  switch (state->summaryStep) {
    case SummaryStep::kLocate: {
      KvzV6Entry entry{};
      // A missing packet, an unreadable index and a failed seek all end just the summary pass, so
      // the body is still read.
      if (FindKvzV6Packet(context, context->limits[kKvzIndexAreaLimit],
                          context->limits[kKvzDocumentAreaLimit], KVZ_V6_SUMMARY, &entry,
                          nullptr) != KvzIndexSearch::kFound ||
          !KvzSeek(context, entry.dataOffset)) {
        EndSummaryPass(context);
        return;
      }
      state->summaryEnd = entry.dataOffset + entry.dataSize;
      state->summaryStep = SummaryStep::kNextField;
      return;
    }
    case SummaryStep::kNextField:
      if (!NextSummaryField(context)) EndSummaryPass(context);
      return;
    case SummaryStep::kReadField:
      if (ReadSummaryText(context)) {
        KvzV6ReportBreak(context, BYTE_FIELD_END);
        state->summaryStep = SummaryStep::kNextField;
      }
      return;
  }
}

// Reads the body; at the end of the data the body pass ends.
void BodyStep(FilterContext* context) {
  if (KvzV6ReadBody(context)) KvzEndBodyPass(context);
}

// Loads the document's character map, or map A when it has none.
int LoadDocumentMap(FilterContext* context) {
  KvzV6Text* text = KvzV6TextOf(context);
  KvzV6Entry entry{};
  const KvzIndexSearch search = FindKvzV6Packet(context, context->limits[kKvzIndexAreaLimit],
                                                context->limits[kKvzDocumentAreaLimit],
                                                KVZ_V6_CHARACTER_MAP, &entry, nullptr);
  // Unlike in the summary search, an unreadable index fails the open. Only a map that is really
  // absent falls back to map A.
  if (search == KvzIndexSearch::kUnreadable) return FILTER_UNREADABLE_HEADER;
  if (search == KvzIndexSearch::kNotFound) {
    KvzV6LoadMapA(text);
    return FILTER_OPENED;
  }
  // The size is checked against the bytes behind the offset before it sizes the vector: with 1000
  // bytes in the stream and an offset of 900, a size above 100 is refused.
  if (!KvzSeek(context, entry.dataOffset) ||
      entry.dataSize > KvzStreamSize(context) - entry.dataOffset) {
    return FILTER_UNREADABLE_HEADER;
  }
  std::vector<std::uint8_t> data(entry.dataSize);
  ULONG read = 0;
  if (FAILED(BufferedStreamRead(context->reader, data.data(), entry.dataSize, &read)) ||
      read != entry.dataSize || !KvzV6LoadMap(text, data.data(), entry.dataSize)) {
    return FILTER_UNREADABLE_HEADER;
  }
  return FILTER_OPENED;
}

// The order matters: LoadDocumentMap searches between the two limits and stores the map in the
// private state, so both must be set up before it. It also moves the reader, hence the final seek
// to the document area.
int OpenKvzDoc2Guarded(FilterContext* context) {
  ResetFilterState(context);
  KvzStartPasses(context);
  KvzPrefixHeader header{};
  if (!ReadKvzPrefixHeader(context, &header)) return FILTER_UNREADABLE_HEADER;
  if (KvzStreamSize(context) < header.documentArea) return FILTER_UNREADABLE;
  context->limits[kKvzDocumentAreaLimit] = header.documentArea;
  context->limits[kKvzIndexAreaLimit] = KvzIndexArea(header);
  auto* state = static_cast<KvzDoc2State*>(AllocatePrivateState(context, sizeof(KvzDoc2State)));
  if (state == nullptr) return FILTER_NO_MEMORY;
  state->summaryStep = SummaryStep::kLocate;
  const int loaded = LoadDocumentMap(context);
  if (loaded != FILTER_OPENED) return loaded;
  return KvzSeek(context, header.documentArea) ? FILTER_OPENED : FILTER_UNREADABLE_HEADER;
}

// The vector in LoadDocumentMap can throw; the exception is turned into a result here so that it
// does not leave the callback.
int OpenKvzDoc2(FilterContext* context) {
  try {
    return OpenKvzDoc2Guarded(context);
  } catch (const std::bad_alloc&) {
    return FILTER_NO_MEMORY;
  }
}

void MainKvzDoc2(FilterContext* context) {
  FilterWord* word = context->word;
  KvzClearWord(word);
  while (word->flags == 0) {
    if (KvzNoPassLeft(context)) return;
    // When several passes are set, the order of these tests decides: sub-documents, then summary,
    // then body.
    if ((context->filterFlags & KVZ_PASS_SUBDOCUMENTS) != 0) {
      KvzReadSubDocuments(context, &State(context)->subDocuments, KvzV6ReadRange, KvzV6ReportBreak);
    } else if ((context->filterFlags & KVZ_PASS_SUMMARY) != 0) {
      KvzV6Summary(context);
    } else {
      BodyStep(context);
    }
  }
}

void CloseKvzDoc2(FilterContext* context) {
  FreePrivateState(context);
}

// Bare text has no header or index, so both limits are 0, and map B is used without a search. No
// summary pass is set up here, so a request without UNIT_BODY yields no text.
int OpenKvzDoc2Text(FilterContext* context) {
  ResetFilterState(context);
  if ((context->unitFlags & UNIT_BODY) != 0) context->filterFlags |= KVZ_PASS_BODY;
  context->limits[kKvzDocumentAreaLimit] = 0;
  context->limits[kKvzIndexAreaLimit] = 0;
  auto* text = static_cast<KvzV6Text*>(AllocatePrivateState(context, sizeof(KvzV6Text)));
  if (text == nullptr) return FILTER_NO_MEMORY;
  KvzV6LoadMapB(text);
  return KvzSeek(context, 0) ? FILTER_OPENED : FILTER_UNREADABLE_HEADER;
}

void MainKvzDoc2Text(FilterContext* context) {
  FilterWord* word = context->word;
  KvzClearWord(word);
  while (word->flags == 0) {
    // When the range ends with a word ready, the cleared pass bit is noticed on the next call,
    // after that word has been delivered.
    if (KvzBodyOver(context)) return;
    // The end of its one range is the end of the text.
    if (KvzV6ReadRange(context, KvzStreamSize(context))) context->filterFlags &= ~KVZ_PASS_BODY;
  }
}

}  // namespace

const FilterCallbacks kKvzDoc2Filter{OpenKvzDoc2, CloseKvzDoc2, MainKvzDoc2};
const FilterCallbacks kKvzDoc2TextFilter{OpenKvzDoc2Text, CloseKvzDoc2, MainKvzDoc2Text};
