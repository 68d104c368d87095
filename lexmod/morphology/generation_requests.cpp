// The form requests: 16/17 and 49/50 (the roots of a word and their forms), 28/29 and 47/48
// (the forms of a base form), and 34/35 (linked entries). 34 and 35 are not bracketed by the
// table acquire, so they check for themselves that the instance is open.
#include "dispatch.h"
#include "form_generation.h"
#include "tags.h"

namespace {

std::uint16_t WordForms(LxmRequest& request, InstanceBlock& block, bool filtered) {
  LxmSpanOutputParameters& p = request.spanOutput;
  WordFormsCall call;
  call.text = p.span.text;
  call.start = p.span.start;
  call.end = &p.end;
  call.options = p.span.options;
  call.output = p.output;
  call.size = p.size;
  call.reply = &request.reply.first;
  call.selector = filtered ? p.filter : kSelectAll;
  call.filtered = filtered;
  return FormsOfWord(OpenState(block), call);
}

std::uint16_t WordFormsNext(LxmRequest& request, InstanceBlock& block, bool filtered) {
  const LxmNextParameters& p = request.next;
  WordFormsCall call;
  call.output = p.output;
  call.size = p.size;
  call.reply = &request.reply.first;
  call.filtered = filtered;
  call.selector = OpenState(block).forms.wordForms.selector;
  call.next = true;
  return FormsOfWord(OpenState(block), call);
}

std::uint16_t Forms(LxmRequest& request, InstanceBlock& block) {
  return WordForms(request, block, false);
}
std::uint16_t FormsNext(LxmRequest& request, InstanceBlock& block) {
  return WordFormsNext(request, block, false);
}
std::uint16_t FormsFiltered(LxmRequest& request, InstanceBlock& block) {
  return WordForms(request, block, true);
}
std::uint16_t FormsFilteredNext(LxmRequest& request, InstanceBlock& block) {
  return WordFormsNext(request, block, true);
}

std::uint16_t GenerateFirst(LxmRequest& request, InstanceBlock& block, std::uint16_t selector) {
  const LxmSpanRecordParameters& p = request.spanRecord;
  GenerateCall call;
  call.text = p.span.text;
  call.start = p.span.start;
  call.end = p.end;
  call.options = p.span.options;
  call.output = p.output;
  call.size = p.size;
  call.reply = &request.reply.first;
  call.record = p.record;
  call.selector = selector;
  return GenerateForms(OpenState(block), call);
}

std::uint16_t Generate(LxmRequest& request, InstanceBlock& block) {
  return GenerateFirst(request, block, kSelectAll);
}
std::uint16_t GenerateEx(LxmRequest& request, InstanceBlock& block) {
  return GenerateFirst(request, block, request.spanRecord.selector);
}

std::uint16_t GenerateNext(LxmRequest& request, InstanceBlock& block) {
  const LxmNextParameters& p = request.next;
  GenerateCall call;
  call.output = p.output;
  call.size = p.size;
  call.reply = &request.reply.first;
  call.record = p.record;
  call.next = true;
  return GenerateForms(OpenState(block), call);
}

std::uint16_t LinkedEntries(LxmRequest& request, InstanceBlock& block) {
  InstanceState* state = block.State();
  if (state == nullptr) return LXM_ST_NO_MEMORY;
  const LxmLinkedEntriesParameters& p = request.linked;
  return LinkedEntriesOf(*state, p.record, p.output, p.size, &request.reply.first, false);
}

std::uint16_t LinkedEntriesNext(LxmRequest& request, InstanceBlock& block) {
  InstanceState* state = block.State();
  if (state == nullptr) return LXM_ST_NO_MEMORY;
  const LxmNextParameters& p = request.next;
  return LinkedEntriesOf(*state, nullptr, p.output, p.size, &request.reply.first, true);
}

}  // namespace

void AddGenerationHandlers(LxmDispatchTable& table) {
  table.Add(LXM_RQ_FORMS, Forms);
  table.Add(LXM_RQ_FORMS_NEXT, FormsNext);
  table.Add(LXM_RQ_FORMS_FILTERED, FormsFiltered);
  table.Add(LXM_RQ_FORMS_FILTERED_NEXT, FormsFilteredNext);
  table.Add(LXM_RQ_GENERATE, Generate);
  table.Add(LXM_RQ_GENERATE_EX, GenerateEx);
  table.Add(LXM_RQ_GENERATE_NEXT, GenerateNext);
  table.Add(LXM_RQ_GENERATE_EX_NEXT, GenerateNext);
  table.Add(LXM_RQ_LINKED_ENTRIES, LinkedEntries);
  table.Add(LXM_RQ_LINKED_ENTRIES_NEXT, LinkedEntriesNext);
}
