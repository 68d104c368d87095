// Small indexes for the writer and reader tests: section contents of a few bytes each, written
// through WriteIndexFile into a global-memory stream, and functions to damage and reread them.
#pragma once

#include <memory>
#include <vector>

#include "common/buffered_stream.h"
#include "common/index_file_assembly.h"
#include "common/index_file_descriptor.h"
#include "platform/stream.h"

using Bytes = std::vector<BYTE>;

// A stream made by CreateStreamOnHGlobal, released with the holder.
class HGlobalStream {
 public:
  HGlobalStream();
  explicit HGlobalStream(const Bytes& bytes);
  ~HGlobalStream();
  HGlobalStream(const HGlobalStream&) = delete;
  HGlobalStream& operator=(const HGlobalStream&) = delete;

  IStream* get() const { return stream_; }
  // Every byte, read from offset 0; the stream's position is kept.
  Bytes Contents() const;
  std::uint64_t Position() const;

 private:
  IStream* stream_ = nullptr;
};

// A buffered record over a new global-memory stream holding `bytes`.
struct WrappedBytes {
  explicit WrappedBytes(const Bytes& bytes, ULONG bufferSize = 0);
  HGlobalStream stream;
  BufferedStreamPtr record;
};

// The contents of every section that a test index carries.
struct SampleSections {
  Bytes legacy;        // 2
  Bytes groups;        // 3
  Bytes items;         // 4
  Bytes documents;     // 5: value 3 records of 12 bytes
  Bytes postings;      // 6
  Bytes words;         // 7
  Bytes blocks;        // 8
  Bytes deleted;       // 20
  Bytes deletedExtra;  // 21
  Bytes stored;        // 40
};

// Sections of a few recognisable bytes each, with `records` document records.
SampleSections FilledSections(ULONG records = 2);

// A descriptor that gives the sections' sizes and the values that go with them.
IndexWriteDescriptor DescriptorFor(const SampleSections& sections);

struct WrittenIndex {
  HRESULT result = 0;
  Bytes bytes;
};

// Writes the index from the sections with the descriptor as given (changed as the writer
// leaves it), every input stream a global-memory stream of its own.
WrittenIndex WriteSample(const SampleSections& sections, IndexWriteDescriptor* descriptor,
                         DWORD flags = INDEX_WRITE_CATALOGUE | INDEX_WRITE_WORD_LIST,
                         IStatusSink* sink = nullptr);

// The index of FilledSections, written whole.
Bytes SampleIndexBytes();

// The checksum of `count` bytes from `offset` as the format defines it, computed here
// independently of the writer: seed 777, and 0 for no bytes.
ULONG ExpectedChecksum(const Bytes& file, ULONG offset, ULONG count);

ULONG LoadLe32At(const Bytes& bytes, ULONG offset);
void StoreLe32At(Bytes* bytes, ULONG offset, ULONG value);
// File offset of parameter value `value`.
ULONG ParameterAt(ULONG value);
// File offset of the directory entry in `slot` (1-based).
ULONG DirectoryEntryAt(ULONG slot);
