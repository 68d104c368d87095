// Reading one document's word records into the batch: case folding, the rule on numbers,
// weights from formatting, meta fields, n-grams and sub-words, and the units the breaks end.
#include <algorithm>

#include "batch_state.h"

namespace {

constexpr DWORD kWordStreamFailed = 22;
constexpr DWORD kWordStreamFailureLevel = 3;
constexpr ULONG kFieldSummary = FieldNumber(DocumentFieldId::FIELD_SUMMARY);
constexpr ULONG kFieldMetaName = FieldNumber(DocumentFieldId::FIELD_META_NAME);
constexpr ULONG kFieldMetaValue = FieldNumber(DocumentFieldId::FIELD_META_VALUE);
constexpr char16_t kMetaSeparator = 0xE000;
constexpr ULONG kStreamEndFlags = TOKEN_END | TOKEN_DOCUMENT_END;

// Weight classes from formatting: the first test that matches decides.
struct WeightRule {
  ULONG attributes;
  ULONG weight;
};
constexpr WeightRule kWeightRules[] = {
    {ATTR_TITLE | ATTR_HEADING_1, 7},
    {0x5801, 6},
    {0x8204, 5},
    {0x270118, 4},
    {0x180000, 3},
    {0x1C00000, 0},
    {0x18000002, 2},
    {0x60000E0, 1},
};

ULONG WeightFlags(ULONG attributes) {
  for (const WeightRule& rule : kWeightRules) {
    if ((attributes & rule.attributes) != 0) return rule.weight << kWeightShift;
  }
  return 0;
}

void FoldCase(ICharacterInfo* characters, TokenBuffer* token) {
  if (characters == nullptr) return;
  for (ULONG k = 0; k < token->length; ++k) {
    WORD lower = token->text[k];
    if (SUCCEEDED(characters->ToLower(token->text[k], &lower))) token->text[k] = lower;
  }
}

// How a token's words were added: on, skipped, or a failure that ends the document.
HRESULT AddOne(Batch* batch, const BatchWord& word) {
  const HRESULT hr = BatchAddToken(batch, word, nullptr);
  if (hr == BATCH_E_EMPTY_WORD) return S_OK;
  return hr;
}

HRESULT AddNgrams(Batch* batch, const BatchWord& word) {
  const ULONG longest =
      batch->settings.ngramLength == 0 ? word.length : batch->settings.ngramLength;
  for (ULONG start = 0; start < word.length; ++start) {
    BatchWord gram = word;
    gram.text = word.text + start;
    for (ULONG length = std::min(word.length - start, longest); length > 0; --length) {
      gram.length = length;
      const HRESULT hr = AddOne(batch, gram);
      if (FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

HRESULT AddWithSubWords(Batch* batch, const BatchWord& word, const TokenBuffer& token) {
  HRESULT hr = AddOne(batch, word);
  if (FAILED(hr)) return hr;
  const ULONG spans = std::min<ULONG>(token.spanCount, kTokenMaxSpans);
  for (ULONG k = 0; k < spans; ++k) {
    const TokenSpan& span = token.spans[k];
    if (span.length == word.length || span.start >= word.length) continue;
    BatchWord part = word;
    part.text = word.text + span.start;
    part.length = std::min<ULONG>(span.length, word.length - span.start);
    part.flags |= WORD_SUB_WORD;
    hr = AddOne(batch, part);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// A meta value is indexed as one word: separator, the field's name, separator, the value, cut
// to the longest word an index holds.
HRESULT AddMetaValue(Batch* batch, const BatchWord& word) {
  std::array<char16_t, kTokenTextCapacity> joined{};
  ULONG length = 0;
  auto append = [&](char16_t character) {
    if (length < kTokenMaxLength) joined[length++] = character;
  };
  append(kMetaSeparator);
  for (char16_t character : batch->metaName) append(character);
  append(kMetaSeparator);
  for (ULONG k = 0; k < word.length; ++k) append(word.text[k]);
  BatchWord meta = word;
  meta.text = joined.data();
  meta.length = length;
  return AddOne(batch, meta);
}

bool LeftOutAsNumber(Batch* batch, TokenBuffer* token, bool firstOfField) {
  if (firstOfField || token->digitCount != token->length) return false;
  if (batch->settings.numberMode != kNumbersIndexed) return true;
  const ULONG digits = batch->settings.numberDigits;
  if (digits != 0 && token->length > digits) token->length = static_cast<std::uint16_t>(digits);
  return false;
}

HRESULT AddWordToken(Batch* batch, TokenBuffer* token, ULONG field, bool firstOfField) {
  token->length = std::min<std::uint16_t>(token->length, kTokenMaxLength);
  FoldCase(batch->settings.characterInfo, token);
  if (LeftOutAsNumber(batch, token, firstOfField)) return S_OK;
  BatchWord word{.text = token->text,
                 .length = token->length,
                 .field = field,
                 .flags = WeightFlags(token->attributes),
                 .position = token->position,
                 .wordNumber = token->wordNumber};
  if (field == kFieldMetaValue) return AddMetaValue(batch, word);
  if (field == kFieldMetaName) {
    batch->metaName.assign(token->text, token->text + token->length);
  } else {
    batch->metaName.clear();
  }
  if ((token->charClass & CHARCLASS_NGRAM) != 0) return AddNgrams(batch, word);
  return AddWithSubWords(batch, word, *token);
}

// One token of either stream. A break that meets the unit level ends the unit, unless it ends
// a stream: the document's last unit is closed once, after its last stream.
HRESULT TakeToken(Batch* batch, TokenBuffer* token, ULONG field, bool streamEnd) {
  const bool firstOfField = !batch->haveField || batch->previousField != field;
  batch->haveField = true;
  batch->previousField = field;
  HRESULT hr = S_OK;
  if ((token->flags & TOKEN_WORD_COMPLETE) != 0) {
    if (token->length > 0) hr = AddWordToken(batch, token, field, firstOfField);
  } else if (!streamEnd && !batch->EveryWordAUnit() &&
             (token->flags & batch->settings.unitLevel) != 0) {
    hr = WriteUnitEnd(batch, batch->settings.unitLevel);
    if (SUCCEEDED(hr)) hr = WriteDocumentRecord(batch, token->position);
  }
  batch->lastPosition = token->position;
  return hr;
}

HRESULT ReadPlainStream(Batch* batch, IWordStream* stream, TokenBuffer* token) {
  for (;;) {
    const HRESULT answer = stream->Next();
    if (answer == S_OK) {
      HRESULT hr = TakeToken(batch, token, kFieldSummary, (token->flags & kStreamEndFlags) != 0);
      if (FAILED(hr)) return hr;
      continue;
    }
    // The last record of the plain stream may still hold a word; its end is no unit break.
    if (answer == WORDSTREAM_S_END) return TakeToken(batch, token, kFieldSummary, true);
    return S_OK;
  }
}

HRESULT ReportStreamFailure(Batch* batch, HRESULT failure) {
  if (batch->settings.sink == nullptr) return S_OK;
  const HRESULT answer =
      batch->settings.sink->Status(kWordStreamFailed, failure, 0, kWordStreamFailureLevel);
  return FAILED(answer) ? answer : S_OK;
}

HRESULT ReadFullStream(Batch* batch, IWordStream* stream, TokenBuffer* token) {
  for (;;) {
    const HRESULT answer = stream->Next();
    if (answer == E_FAIL) {
      token->flags |= TOKEN_DOCUMENT_END;
      return S_OK;
    }
    if (FAILED(answer)) return ReportStreamFailure(batch, answer);
    // Only the document's last record carries the end flags (a compound document keeps them off
    // the ends of its inner streams), and that record opens no unit.
    const bool end = answer != S_OK || (token->flags & TOKEN_DOCUMENT_END) != 0;
    HRESULT hr = TakeToken(batch, token, token->fieldId, (token->flags & kStreamEndFlags) != 0);
    if (FAILED(hr) || end) return hr;
  }
}

HRESULT ReadWords(Batch* batch, const DocumentBlock& document, TokenBuffer* plainToken,
                  TokenBuffer* fullToken) {
  if (document.plain != nullptr && plainToken != nullptr) {
    HRESULT hr = ReadPlainStream(batch, document.plain, plainToken);
    if (FAILED(hr)) return hr;
  }
  if (document.full != nullptr && fullToken != nullptr) {
    return ReadFullStream(batch, document.full, fullToken);
  }
  return S_OK;
}

// The last unit end of a document; with every word its own unit the next document starts on
// a block of its own, at least a gap away, and every block gets its record.
HRESULT CloseDocument(Batch* batch) {
  if (!batch->EveryWordAUnit()) return WriteUnitEnd(batch, batch->settings.unitLevel);
  HRESULT hr = WriteUnitEnd(batch, kUnitLevelDocument);
  if (FAILED(hr)) return hr;
  const DocumentStart start = NextDocumentStart(batch->unitCounter);
  if (start.skipsBlock) {
    hr = WriteDocumentRecord(batch, batch->lastPosition);
    if (FAILED(hr)) return hr;
  }
  batch->unitCounter = start.next;
  return S_OK;
}

bool BatchIsFull(const Batch& batch) {
  return (batch.memoryBudget != 0 && batch.bytesAllocated > batch.memoryBudget) || batch.full;
}

}  // namespace

HRESULT BatchAddDocument(Batch* batch, const DocumentBlock& document, TokenBuffer* plainToken,
                         TokenBuffer* fullToken) {
  batch->document = document.document;
  batch->itemOffset = document.itemOffset;
  batch->lastPosition = 0;
  batch->haveField = false;
  batch->metaName.clear();
  batch->poolFailed = false;
  if (!batch->EveryWordAUnit()) {
    HRESULT hr = WriteDocumentRecord(batch, 0);
    if (FAILED(hr)) return hr;
  }
  const HRESULT loop = ReadWords(batch, document, plainToken, fullToken);
  HRESULT hr = CloseDocument(batch);
  if (FAILED(hr)) return hr;
  // A document cut short because the pool had no more memory is a failure, not a flush: the
  // rest of its words would be lost without a word said.
  if (batch->poolFailed) return BATCH_E_OUT_OF_MEMORY;
  // Nor is any other failure, a refusal of the sink among them, turned into a flush by a full
  // batch.
  if (SUCCEEDED(loop) && BatchIsFull(*batch)) {
    batch->flushAsked = batch->words > 0;
    return batch->flushAsked ? BATCH_E_FLUSH : BATCH_S_OK;
  }
  if (plainToken != nullptr) plainToken->length = 0;
  if (fullToken != nullptr) fullToken->length = 0;
  return loop;
}
