// The result codes the host itself gives, beside the platform's and the components'.
#pragma once

#include "platform/types.h"

// Another writer holds the index folder's lock.
inline constexpr HRESULT HOST_E_INDEX_BUSY = MakeResult(0x80041A01);
// The folder holds files but no manifest: it is not an index, and nothing in it is touched.
inline constexpr HRESULT HOST_E_NOT_AN_INDEX = MakeResult(0x80041A02);
// The manifest cannot be read as one.
inline constexpr HRESULT HOST_E_BAD_MANIFEST = MakeResult(0x80041A03);
// A file could not be synced to the disk.
inline constexpr HRESULT HOST_E_SYNC_FAILED = MakeResult(0x80041A04);
// The folder holds no index yet.
inline constexpr HRESULT HOST_E_NO_INDEX = MakeResult(0x80041A05);
