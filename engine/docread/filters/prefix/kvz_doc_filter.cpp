// The generation-5 document filter: the summary packet's fields (when asked), the body, then the
// sub-documents the body referred to.
#include <cstdint>
#include <iterator>

#include "api/word_records.h"
#include "kvz_v0_document.h"
#include "kvz_v0_text.h"
#include "prefix_filters.h"

namespace {

using Field = DocumentFieldId;

// The summary fields in the order they are stored, for format 2 and for format 3.
constexpr Field kLaterFields[] = {Field::CREATION_DATE, Field::DESCRIPTIVE_NAME, Field::SUBJECT,
                                  Field::AUTHOR,        Field::TYPIST,           Field::ABSTRACT};
constexpr Field kEarlyFields[] = {
    Field::CREATION_DATE, Field::DESCRIPTIVE_NAME, Field::DESCRIPTIVE_TYPE,
    Field::SUBJECT,       Field::AUTHOR,           Field::TYPIST,
    Field::ABSTRACT,      Field::ACCOUNT,          Field::KEYWORDS};
// Format 3 keeps the descriptive name and type in fixed places of the packet.
constexpr std::uint32_t kEarlyNameStart = 26;
constexpr std::uint32_t kEarlyNameEnd = 94;
constexpr std::uint32_t kEarlyTypeEnd = 115;

bool IsEarly(const FilterContext* context) {
  return (context->filterFlags & FILTER_EARLY_PREFIX_DOCUMENT) != 0;
}

// Positions the reader at the next field and sets its end; false when there is none. The
// creation date is only stepped over: its field ends where its string does.
bool KvzV0NextSummaryField(FilterContext* context, KvzV0Summary* summary) {
  const bool early = IsEarly(context);
  const Field* fields = early ? kEarlyFields : kLaterFields;
  const int count =
      early ? static_cast<int>(std::size(kEarlyFields)) : static_cast<int>(std::size(kLaterFields));
  if (++summary->fieldIndex >= count) return false;
  const Field field = fields[summary->fieldIndex];
  context->word->fieldId = static_cast<std::uint32_t>(field);
  const std::uint32_t start = summary->packet.start;
  if (field == Field::CREATION_DATE) {
    KvzSkipTo(context, start);
    SkipZeroTerminated(context);
    summary->fieldEnd = KvzTell(context);
  } else if (early && field == Field::DESCRIPTIVE_NAME) {
    KvzSkipTo(context, static_cast<std::uint64_t>(start) + kEarlyNameStart);
    summary->fieldEnd = start + kEarlyNameEnd;
  } else if (early && field == Field::DESCRIPTIVE_TYPE) {
    KvzSkipTo(context, static_cast<std::uint64_t>(start) + kEarlyNameEnd);
    summary->fieldEnd = start + kEarlyTypeEnd;
  } else {
    summary->fieldEnd = summary->packet.end;
  }
  return true;
}

constexpr KvzV0DocumentText kText{KvzV0NextSummaryField, KvzV0ReadRange, KvzV0ReadBody,
                                  KvzV0ReportBreak};

void MainKvzDoc(FilterContext* context) {
  KvzV0DocumentMain(context, kText);
}

}  // namespace

const FilterCallbacks kKvzDocFilter{KvzV0OpenDocument, KvzV0CloseDocument, MainKvzDoc};
