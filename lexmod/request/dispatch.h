// The request table: codes 1 to 55, each to a handler or to the answer for codes not served.
// Each request family adds its handlers with a function of its own, named in its .cmake file
// through lexmod_family(); the table is built once from them.
#pragma once

#include <array>
#include <cstdint>

#include "instance_block.h"
#include "lexmod_api/request.h"

// A handler reads its fields and answers the status; it writes its reply words itself.
using LxmHandler = std::uint16_t (*)(LxmRequest& request, InstanceBlock& block);

class LxmDispatchTable {
 public:
  void Add(std::uint16_t code, LxmHandler handler);
  // Null for codes that are not served.
  LxmHandler Find(std::uint16_t code) const;

 private:
  std::array<LxmHandler, kLxmLastRequestCode + 1> handlers_{};
};

// Requests that run only on an open instance: the acquire step answers LXM_ST_NO_MEMORY for
// any other, and the handler does not run.
bool LxmIsBracketed(std::uint16_t code);

// The handlers of this folder: LXM_RQ_OPEN and LXM_RQ_CLOSE.
void AddInstanceHandlers(LxmDispatchTable& table);
// Every family's handlers (generated from the lexmod_family() calls).
void AddFamilyHandlers(LxmDispatchTable& table);

// Serves one request through `table`; the status is always written to request->code.
void LxmServe(const LxmDispatchTable& table, LxmRequest* request);
// Serves one request through the module's table.
void LxmDispatch(LxmRequest* request);

// The state of an open instance, for the handlers of bracketed requests.
inline InstanceState& OpenState(InstanceBlock& block) {
  return *block.State();
}
