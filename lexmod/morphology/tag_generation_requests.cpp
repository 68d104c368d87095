// LXM_RQ_GENERATE_BY_TAGS (23, 24), LXM_RQ_GENERATE_BY_TAGS_EX (51, 52) and LXM_RQ_INFLECT
// (32, 33): the forms of a target word that agree with a source word, or with given tag sets.
#include "dispatch.h"
#include "tag_generation.h"

namespace {

// Request handler shared by the plain and the extended first request. The parameters are a copy,
// so writing the reply below cannot change the values that were read.
std::uint16_t ByTagsFirst(LxmRequest& request, InstanceBlock& block, std::uint16_t selector) {
  const LxmGenerateByTagsParameters p = request.byTags;
  ByTagsCall call;
  call.target = p.target;
  call.text = p.text;
  call.start = p.start;
  call.end = p.end;
  call.options = p.options;
  call.output = p.output;
  call.size = p.size;
  call.reply = &request.reply.second;
  call.selector = selector;
  // The span's end goes back as it was given, because the conversion of the source word moves a
  // local copy. The bytes needed go into the second field, cleared here because GenerateByTags
  // does not clear it while an earlier result is pending.
  request.reply.first = p.end;
  request.reply.second = 0;
  return GenerateByTags(OpenState(block), call);
}

std::uint16_t ByTags(LxmRequest& request, InstanceBlock& block) {
  return ByTagsFirst(request, block, kSelectAll);
}

std::uint16_t ByTagsEx(LxmRequest& request, InstanceBlock& block) {
  return ByTagsFirst(request, block, request.byTags.selector);
}

// Target, options, selector and work list come from the state that the first request left in the
// instance. The selector in this call keeps its default and is not read in mode kNext. The bytes
// needed go into the first reply field here.
std::uint16_t ByTagsNext(LxmRequest& request, InstanceBlock& block) {
  const LxmNextParameters p = request.next;
  ByTagsCall call;
  call.output = p.output;
  call.size = p.size;
  call.reply = &request.reply.first;
  call.mode = ByTagsMode::kNext;
  request.reply.first = 0;
  return GenerateByTags(OpenState(block), call);
}

// A null set pointer is accepted with a count of 0 and gives LXM_ST_BAD_REQUEST with a larger one.
std::uint16_t Inflect(LxmRequest& request, InstanceBlock& block) {
  const LxmInflectParameters p = request.inflect;
  InflectCall call;
  call.target = p.target;
  call.sets = p.sets;
  call.count = p.count;
  call.output = p.output;
  call.size = p.size;
  call.options = p.options;
  call.reply = &request.reply.first;
  return InflectByTags(OpenState(block), call);
}

std::uint16_t InflectNext(LxmRequest& request, InstanceBlock& block) {
  const LxmNextParameters p = request.next;
  InflectCall call;
  call.output = p.output;
  call.size = p.size;
  call.reply = &request.reply.first;
  call.next = true;
  request.reply.first = 0;
  return InflectByTags(OpenState(block), call);
}

}  // namespace

void AddTagGenerationHandlers(LxmDispatchTable& table) {
  table.Add(LXM_RQ_GENERATE_BY_TAGS, ByTags);
  table.Add(LXM_RQ_GENERATE_BY_TAGS_NEXT, ByTagsNext);
  table.Add(LXM_RQ_GENERATE_BY_TAGS_EX, ByTagsEx);
  table.Add(LXM_RQ_GENERATE_BY_TAGS_EX_NEXT, ByTagsNext);
  table.Add(LXM_RQ_INFLECT, Inflect);
  table.Add(LXM_RQ_INFLECT_NEXT, InflectNext);
}
