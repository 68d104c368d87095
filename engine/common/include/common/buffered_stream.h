// A buffered stream: every byte that the indexer reads or writes passes through one buffer
// over either a caller's IStream or a named storage item that is created on first need.
//
// A named record that never leaves its buffer never creates its item; a detached record keeps
// its item and size but holds no stream and no buffer, so that many temporary streams can
// wait without holding memory. Records sharing one stream (clones) re-seek before each refill.
#pragma once

#include <cstdint>
#include <memory>

#include "api/host.h"
#include "common/storage_provider.h"
#include "platform/stream.h"

struct BufferedStream;

inline constexpr HRESULT BSTREAM_S_OK = MakeResult(0x00040000);
// A null stream to wrap, a reopen without an item, or a clone of a record without a stream.
inline constexpr HRESULT BSTREAM_E_NO_STREAM = MakeResult(0x8004F03C);
inline constexpr HRESULT BSTREAM_E_OUT_OF_MEMORY = MakeResult(0x8004F03E);
// Read, write or copy on a detached record.
inline constexpr HRESULT BSTREAM_E_NO_BUFFER = MakeResult(0x8004F049);
inline constexpr HRESULT BSTREAM_E_END_OF_DATA = MakeResult(0x8004F04B);
// The stream took fewer bytes than it was given and reported no failure of its own.
inline constexpr HRESULT BSTREAM_E_SHORT_WRITE = STG_E_MEDIUMFULL;

inline constexpr ULONG kDefaultBufferSize = 10240;
// BufferedStreamReadByte at the end of the data or when a refill fails.
inline constexpr int kBufferedEnd = -1;
// BufferedStreamCopy's count for "to the source's end".
inline constexpr ULONG kCopyToEnd = 0xFFFFFFFF;

// BufferedStreamClose flags.
inline constexpr DWORD BSTREAM_CLOSE_DELETE = 0x1;   // deletes the storage item
inline constexpr DWORD BSTREAM_CLOSE_DISCARD = 0x2;  // drops bytes not yet written

// BufferedStreamCreate's create flag: the provider makes a new item, and unwritten bytes reach
// it at close.
inline constexpr int kCreateNewItem = 1;

// Wraps `stream` (one reference taken); a buffer size of 0 means the default.
HRESULT BufferedStreamOpen(IStream* stream, ULONG bufferSize, BufferedStream** out);
// A named record over an item that `provider` creates when first needed.
HRESULT BufferedStreamCreate(const char* baseName, const char* extension, int createFlag, WORD mode,
                             ULONG bufferSize, IStorageProvider* provider, BufferedStream** out);
HRESULT BufferedStreamOpenItem(BufferedStream* record);

HRESULT BufferedStreamRead(BufferedStream* record, void* destination, ULONG count, ULONG* read);
// The next byte (0-255); kBufferedEnd at the end or when a refill fails; the failure code when
// a shared or suspended record cannot seek back to its place.
int BufferedStreamReadByte(BufferedStream* record);
HRESULT BufferedStreamWrite(BufferedStream* record, const void* source, ULONG count,
                            ULONG* written);
HRESULT BufferedStreamWriteByte(BufferedStream* record, BYTE byte);
HRESULT BufferedStreamFlush(BufferedStream* record);

// `origin` is STREAM_SEEK_SET, STREAM_SEEK_CUR or STREAM_SEEK_END (the position is the size
// less `offset`); the new position goes to `position` when it is not null.
HRESULT BufferedStreamSeek(BufferedStream* record, LONG offset, DWORD origin, ULONG* position);
ULONG BufferedStreamTell(const BufferedStream* record);
// The size, asked from the stream when the record does not know it yet.
ULONG BufferedStreamSize(BufferedStream* record);
HRESULT BufferedStreamQuerySize(BufferedStream* record);

// Writes out and marks the record to seek back to its position before its next access, for
// records that share one stream.
HRESULT BufferedStreamSuspend(BufferedStream* record);
// Writes everything out and gives up stream and buffer, keeping the record and its item.
HRESULT BufferedStreamDetach(BufferedStream* record);
// A fresh buffer and the item's stream opened for reading from offset 0.
HRESULT BufferedStreamReopenRead(BufferedStream* record);
// A second record, with its own buffer, reading the same stream and item.
HRESULT BufferedStreamClone(BufferedStream* source, ULONG bufferSize, BufferedStream** out);
// Copies up to `count` bytes (kCopyToEnd for all) from `source` into `destination`; `sink`,
// when given, is notified after each chunk and may stop the copy with a negative answer.
HRESULT BufferedStreamCopy(BufferedStream* source, BufferedStream* destination, IStatusSink* sink,
                           ULONG count, ULONG* copied);

IStream* BufferedStreamGetStream(const BufferedStream* record);
IStorageItem* BufferedStreamGetItem(const BufferedStream* record);

// Writes out (unless discarding), releases the stream, deletes the item when asked, releases
// it and frees the record. The result is that of the write-out.
HRESULT BufferedStreamClose(BufferedStream* record, DWORD closeFlags);

// Owns a record and closes it with no flags, for holders that have nothing to report.
struct BufferedStreamCloser {
  void operator()(BufferedStream* record) const { BufferedStreamClose(record, 0); }
};
using BufferedStreamPtr = std::unique_ptr<BufferedStream, BufferedStreamCloser>;
