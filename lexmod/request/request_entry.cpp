// The module's one request entry (ordinal 1).
#include "dispatch.h"
#include "platform/module.h"

TESSARY_EXPORT void LXM_RQHandler(LxmRequest* request) {
  LxmDispatch(request);
}
