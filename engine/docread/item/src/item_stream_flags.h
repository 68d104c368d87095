// The state bits of an item stream.
#pragma once

#include "platform/types.h"

namespace item_stream_flags {

inline constexpr WORD kDirty = 0x001;        // the buffer holds bytes not yet written
inline constexpr WORD kFromItem = 0x002;     // the stream comes from a storage item
inline constexpr WORD kOpen = 0x004;         // the underlying stream is open
inline constexpr WORD kItemPending = 0x008;  // the storage item is still to be created
// Write back on closing even though the stream was let go.
inline constexpr WORD kKeepOnClose = 0x010;
// Re-position to the buffer base before the next read, write or copy.
inline constexpr WORD kReseek = 0x020;
// The underlying stream is shared with a clone: seek it before every refill.
inline constexpr WORD kShared = 0x040;
inline constexpr WORD kCreateNew = 0x080;  // the provider's create flag
inline constexpr WORD kSizeKnown = 0x100;

// What a freshly created named stream starts with.
inline constexpr WORD kCreatedFlags = kSizeKnown | kItemPending | kFromItem;
inline constexpr WORD kCreatedNewFlags = kCreatedFlags | kCreateNew | kKeepOnClose;

}  // namespace item_stream_flags
