// Result codes of the catalogue of groups and items.
#pragma once

#include "platform/types.h"

inline constexpr HRESULT CATALOGUE_S_OK = MakeResult(0x00040000);
// The found kinds are added to CATALOGUE_S_OK: 0 absent, 1 in the main part, 2 in the
// incremental part, 3 (groups only) in both.
inline constexpr ULONG kFoundNone = 0;
inline constexpr ULONG kFoundMain = 1;
inline constexpr ULONG kFoundIncremental = 2;
inline constexpr ULONG kFoundBoth = 3;
// The re-index walk: the end of the Items table, and a document handed out.
inline constexpr HRESULT CATALOGUE_S_END = MakeResult(0x0004000A);
inline constexpr HRESULT CATALOGUE_S_DOCUMENT = MakeResult(0x0004000C);

// A missing catalogue, table or key.
inline constexpr HRESULT CATALOGUE_E_MISSING = MakeResult(0x8004F03C);
// No memory, or an empty group key.
inline constexpr HRESULT CATALOGUE_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);
inline constexpr HRESULT CATALOGUE_E_NOT_OPEN = MakeResult(0x8004F040);
// A record too long to write or read, or shorter than its header.
inline constexpr HRESULT CATALOGUE_E_BAD_RECORD = MakeResult(0x8004F041);
inline constexpr HRESULT CATALOGUE_E_BAD_HEADER = MakeResult(0x8004F046);
inline constexpr HRESULT CATALOGUE_E_BAD_SEEK_MODE = MakeResult(0x8004F04A);
// Group numbers or keys that disagree between the main and incremental tables.
inline constexpr HRESULT CATALOGUE_E_GROUPS_DISAGREE = MakeResult(0x8004F050);
inline constexpr HRESULT CATALOGUE_E_NO_GROUP_KEY = MakeResult(0x8004F057);

// A failure answered by the host's key comparison keeps its low 16 bits.
inline constexpr ULONG kComparerFailureBase = 0x80040000;

constexpr HRESULT FoundResult(ULONG kind) {
  return MakeResult(0x00040000 + kind);
}
