// The result codes of the retriever's streams and hit lists.
#pragma once

#include "common/sparse_array.h"
#include "platform/types.h"

// Reading a temporary stream that is being written, or writing one that is being read.
inline constexpr HRESULT TEMP_E_WRONG_MODE = MakeResult(0x8087F0C8);
// A non-zero count with a null buffer.
inline constexpr HRESULT TEMP_E_NULL_BUFFER = MakeResult(0x8087F041);
// A success: the read stood at or reached the end of the data.
inline constexpr HRESULT TEMP_S_END_OF_DATA = MakeResult(0x0087F0C9);
// The stream has no room left within 32-bit offsets.
inline constexpr HRESULT TEMP_E_FULL = SPARSE_E_OUT_OF_MEMORY;

// A stream, an entry's stream or a result table cannot be allocated.
inline constexpr HRESULT RETR_E_OUT_OF_MEMORY = MakeResult(0x8081F000);
// A position list ends inside a group.
inline constexpr HRESULT RETR_E_OPEN_GROUP = MakeResult(0x8081F0CA);
// The two operands of a hit-list operation are lists of different index kinds.
inline constexpr HRESULT RETR_E_KIND_MISMATCH = E_INVALIDARG;

// Entry readers, record readers and NextResult: nothing is left.
inline constexpr HRESULT RETR_S_END = S_FALSE;
