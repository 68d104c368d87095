// What the storage filters share: finding the streams of a compound storage by the format the
// detect component gives each of them, and reading numbers of either byte order.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "api/detect.h"
#include "char_source.h"
#include "host_answer_cache.h"
#include "platform/com_ptr.h"
#include "platform/storage.h"
#include "stream_reader.h"

// One stream element of a storage, opened for reading, and its detected format.
struct StorageStream {
  std::u16string_view name;
  FormatType format;  // the low 24 bits of what the detect component answered
  IStream* stream;
};

// Decides about one stream: true takes the caller's own reference to it.
using StreamChooser = std::function<bool(const StorageStream&)>;

// Opens every stream element of `storage` (storages are passed over) and asks `detect` for its
// format. Streams that cannot be opened or detected are passed over; a failure to enumerate is
// returned.
HRESULT ChooseStorageStreams(IStorage* storage, IDetect* detect, const StreamChooser& choose);

// A reader over a stream the chooser took; null when out of memory.
StreamReaderPtr ReaderOver(IStream* stream);

enum class ByteOrder : std::uint8_t { kLittleEndian, kBigEndian };

// Numbers at the reader's position; false when the stream ends first.
bool ReadNumber16(StreamReader* reader, ByteOrder order, std::uint16_t* value);
bool ReadNumber32(StreamReader* reader, ByteOrder order, std::uint32_t* value);
// Moves to an absolute offset; false when the stream cannot go there.
bool SeekTo(StreamReader* reader, std::uint32_t offset);
// Moves on by `count` bytes; false when the stream cannot go there.
bool SkipBytes(StreamReader* reader, std::uint32_t count);

// The end of a storage source's NextChar, once `read` says how reading the character went: a
// character read is classified (0); at the end of the text or a failure the record becomes a
// blank of class 0 at position 0 and `read` is passed on.
int FinishCharRecord(CharRecord* record, int read, CharacterClassCache& classes);
