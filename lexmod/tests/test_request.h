// The request that a test hands to the dispatcher: every field zero but its code and instance.
#pragma once

#include <cstdint>
#include <cstring>

#include "lexmod_api/request.h"

inline LxmRequest TestRequest(LxmInstance* instance, std::uint16_t code) {
  LxmRequest request;
  std::memset(&request, 0, sizeof request);
  request.code = code;
  request.instance = instance;
  return request;
}
