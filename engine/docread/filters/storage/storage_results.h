// Result codes of the storage filters' character sources.
#pragma once

#include "platform/types.h"

inline constexpr HRESULT STORAGE_FILTER_E_OUT_OF_MEMORY = MakeResult(0x8004F000);
// The storage holds no text stream the filter can read, or its text lies outside it.
inline constexpr HRESULT STORAGE_FILTER_E_NO_TEXT = MakeResult(0x8004F039);
// The stream ended inside a header or table the filter has to read whole.
inline constexpr HRESULT STORAGE_FILTER_E_SHORT_READ = MakeResult(0x8004F046);
// What a source answers at the end of its text.
inline constexpr int kEndOfText = 1;
