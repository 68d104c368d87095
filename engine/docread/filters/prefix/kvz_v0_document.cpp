// The passes of the generation-5 documents and of the type-58 documents.
#include "kvz_v0_document.h"

#include "api/word_records.h"
#include "filter_results.h"

namespace {

KvzV0DocumentState* State(FilterContext* context) {
  return PrivateState<KvzV0DocumentState>(context);
}

// The reader moves to the document area before the break is reported, so a reporter that looks
// ahead sees the first body text. The body pass then starts reading from there.
void EndSummaryPass(FilterContext* context, const KvzV0DocumentText& text) {
  KvzSkipTo(context, State(context)->summary.documentArea);
  text.report(context, BYTE_SECTION_END);
  context->filterFlags &= ~KVZ_PASS_SUMMARY;
  context->word->fieldId = static_cast<std::uint32_t>(DocumentFieldId::FIELD_BODY);
}

// Takes one step and returns, so the main loop can test the word flags between steps. The step,
// the field index and the field's end live in the private state, which lets a summary field that
// yields many words go on over many main calls.
void SummaryStep(FilterContext* context, const KvzV0DocumentText& text) {
  KvzV0Summary* summary = &State(context)->summary;
  switch (summary->step) {
    case KvzSummaryStep::kLocate:
      if (!FindKvzV0Packet(context, kKvzPrefixHeaderSize, kKvzV0SummaryPacket, &summary->packet)) {
        EndSummaryPass(context, text);
        return;
      }
      summary->fieldIndex = -1;
      summary->step = KvzSummaryStep::kNextField;
      return;
    case KvzSummaryStep::kNextField:
      if (!text.nextField(context, summary)) {
        EndSummaryPass(context, text);
        return;
      }
      summary->step = KvzSummaryStep::kReadField;
      return;
    case KvzSummaryStep::kReadField:
      // While this is false the step stays kReadField, and the next call continues in the same
      // field up to the same fieldEnd.
      if (text.readRange(context, summary->fieldEnd)) {
        text.report(context, BYTE_FIELD_END);
        summary->step = KvzSummaryStep::kNextField;
      }
      return;
  }
}

}  // namespace

int KvzV0OpenDocument(FilterContext* context) {
  ResetFilterState(context);
  KvzStartPasses(context);
  KvzPrefixHeader header{};
  // The seek also leaves the reader where the body starts, which is what the body pass relies on
  // when no summary pass runs before it.
  if (!ReadKvzPrefixHeader(context, &header) || !KvzSeek(context, header.documentArea)) {
    return FILTER_UNREADABLE_HEADER;
  }
  auto* state =
      static_cast<KvzV0DocumentState*>(AllocatePrivateState(context, sizeof(KvzV0DocumentState)));
  if (state == nullptr) return FILTER_NO_MEMORY;
  state->summary.documentArea = header.documentArea;
  state->summary.step = KvzSummaryStep::kLocate;
  return FILTER_OPENED;
}

void KvzV0DocumentMain(FilterContext* context, const KvzV0DocumentText& text) {
  FilterWord* word = context->word;
  KvzClearWord(word);
  // A step may end without setting a word flag, for example when a pass merely finishes, so the
  // passes are chosen anew each time round. With only the body asked for, the end of the data
  // clears the body flag, and if no word flag was set, the next round finds no pass left and marks
  // the end of the document.
  while (word->flags == 0) {
    if (KvzNoPassLeft(context)) return;
    // Tested first because the flag can be raised in the middle of the body, while the body flag
    // is still set; the body resumes once the queue is empty.
    if ((context->filterFlags & KVZ_PASS_SUBDOCUMENTS) != 0) {
      KvzReadSubDocuments(context, &State(context)->subDocuments, text.readRange, text.report);
    } else if ((context->filterFlags & KVZ_PASS_SUMMARY) != 0) {
      SummaryStep(context, text);
    } else if (text.readBody(context)) {
      KvzEndBodyPass(context);
    }
  }
}

void KvzV0CloseDocument(FilterContext* context) {
  FreePrivateState(context);
}
