/*
 * Routes a request by its code to a handler and writes the resulting status over that same code
 * field. LXM_RQ_INFO is answered before any instance is looked at, so it works without one. Other
 * requests go through Serve, which records the request in the caller's block, finds the handler
 * and stops bracketed codes when no instance is open. The module's handler table is filled once,
 * on first use, and only read afterwards.
 */
#include "dispatch.h"

#include <new>

#include "build_parameters.h"

namespace {

// LXM_RQ_INFO's identity words, which no caller interprets.
constexpr std::uint16_t kInfoLetters1 = LxmLetterPair('J', 'D');
constexpr std::uint16_t kInfoLetters2 = LxmLetterPair('S', 'P');
constexpr std::uint32_t kInfoIdentity = 0x0084FFF7;
constexpr std::uint16_t kInfoRevision = 0x0600;

void AnswerInfo(LxmRequest& request) {
  request.reply.first = LxmBuild().instanceSize;
  request.reply.second = 0;
  request.info.letters1 = kInfoLetters1;
  request.info.letters2 = kInfoLetters2;
  request.info.identity = kInfoIdentity;
  request.info.revision = kInfoRevision;
  request.code = LXM_ST_OK;
}

const LxmDispatchTable& Table() {
  static const LxmDispatchTable table = [] {
    LxmDispatchTable built;
    AddInstanceHandlers(built);
    AddFamilyHandlers(built);
    return built;
  }();
  return table;
}

// The requests of the table that the acquire step brackets.
constexpr std::uint16_t kBracketedCodes[] = {
    LXM_RQ_VERIFY,
    LXM_RQ_VERIFY_ONLY,
    LXM_RQ_LOOKUP,
    LXM_RQ_LOOKUP_NEXT,
    LXM_RQ_ROOTS,
    LXM_RQ_ROOTS_NEXT,
    LXM_RQ_ANALYZE,
    LXM_RQ_ANALYZE_NEXT,
    LXM_RQ_FORMS,
    LXM_RQ_FORMS_NEXT,
    LXM_RQ_FORMS_FILTERED,
    LXM_RQ_FORMS_FILTERED_NEXT,
    LXM_RQ_GENERATE_BY_TAGS,
    LXM_RQ_GENERATE_BY_TAGS_EX,
    LXM_RQ_GENERATE_BY_TAGS_NEXT,
    LXM_RQ_GENERATE_BY_TAGS_EX_NEXT,
    LXM_RQ_GENERATE,
    LXM_RQ_GENERATE_EX,
    LXM_RQ_GENERATE_NEXT,
    LXM_RQ_GENERATE_EX_NEXT,
    LXM_RQ_INFLECT,
    LXM_RQ_INFLECT_NEXT,
    LXM_RQ_ENTRY_TAGS,
    LXM_RQ_ENTRY_TAGS_NEXT,
    LXM_RQ_RESULT_TAGS,
    LXM_RQ_DERIVE,
    LXM_RQ_DERIVE2,
    LXM_RQ_DERIVE_NEXT,
    LXM_RQ_DERIVE2_NEXT,
};

std::uint16_t Serve(const LxmDispatchTable& table, LxmRequest& request) {
  // Without a block there is no instance to open or to serve.
  if (request.instance == nullptr) return LXM_ST_NO_MEMORY;
  InstanceBlock block(request.instance);
  // Stored before the checks below, so it changes even for a request that is then refused.
  block.SetRequest(&request);
  const LxmHandler handler = table.Find(request.code);
  // An unserved code gets this answer even on a closed block.
  if (handler == nullptr) return LXM_ST_BAD_REQUEST;
  // OpenState dereferences the state unchecked and relies on this test. LXM_RQ_OPEN is not
  // bracketed, so it passes on a closed block.
  if (LxmIsBracketed(request.code) && block.State() == nullptr) return LXM_ST_NO_MEMORY;
  if (InstanceState* state = block.State()) state->servedRequest = request.code;
  return handler(request, block);
}

}  // namespace

bool LxmIsBracketed(std::uint16_t code) {
  for (std::uint16_t bracketed : kBracketedCodes) {
    if (bracketed == code) return true;
  }
  return false;
}

void LxmDispatchTable::Add(std::uint16_t code, LxmHandler handler) {
  // Find applies the same limits, so a code out of range never reaches the array; here it is
  // dropped without a report.
  if (code == LXM_RQ_INFO || code > kLxmLastRequestCode) return;
  handlers_[code] = handler;
}

LxmHandler LxmDispatchTable::Find(std::uint16_t code) const {
  if (code == LXM_RQ_INFO || code > kLxmLastRequestCode) return nullptr;
  return handlers_[code];
}

void LxmServe(const LxmDispatchTable& table, LxmRequest* request) {
  if (request == nullptr) return;
  if (request->code == LXM_RQ_INFO) {
    AnswerInfo(*request);
    return;
  }
  std::uint16_t status = LXM_ST_NO_MEMORY;
  try {
    status = Serve(table, *request);
  } catch (const std::bad_alloc&) {
    status = LXM_ST_NO_MEMORY;
  }
  // Written last: until then the field holds the code that Serve reads.
  request->code = status;
}

void LxmDispatch(LxmRequest* request) {
  LxmServe(Table(), request);
}
