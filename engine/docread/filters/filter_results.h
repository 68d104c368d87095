// Result codes of the format filters.
//
// The character sources answer HRESULTs of their own family 0x8083F0xx; the callback filters'
// open functions answer small C-style numbers, which the host turns into failures.
#pragma once

#include "platform/types.h"

// The character sources' family.
inline constexpr HRESULT FILTER_E_OUT_OF_MEMORY = MakeResult(0x8083F000);
// The document ended inside a record the filter had to read whole.
inline constexpr HRESULT FILTER_E_SHORT_READ = MakeResult(0x8083F046);
// A length field that cannot be right: beyond the document or beyond what it may hold.
inline constexpr HRESULT FILTER_E_BAD_LENGTH = MakeResult(0x8083F0D2);

// The shared family's code for a reader that cannot be allocated.
inline constexpr HRESULT FILTER_E_NO_READER = MakeResult(0x8004F000);

// What a callback filter's open answers. Only FILTER_OPENED lets the host go on; every other
// answer makes CallbackFilterHost::Open fail with E_UNEXPECTED.
enum FilterOpenResult : int {
  FILTER_OPENED = 1,
  FILTER_UNREADABLE = 0,
  FILTER_UNREADABLE_HEADER = -1,
  FILTER_NO_MEMORY = -3,
};
