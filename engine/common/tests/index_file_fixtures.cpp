/*
 * Builds the small index files that the tests read, damage and compare. FilledSections makes the
 * contents, DescriptorFor derives sizes and parameter values from them, and WriteSample wraps the
 * contents in memory streams and runs WriteIndexFile over them. The descriptor must come from the
 * same sections that are written, or its sizes will not match the input streams. The remaining
 * helpers compute checksums and file offsets for the checks.
 */
#include "index_file_fixtures.h"

#include <gtest/gtest.h>

#include "common/index_byte_order.h"
#include "common/index_header.h"

namespace {

// The reflected CRC-32 table, built here rather than taken from the code under test.
ULONG ReferenceCrc(const BYTE* bytes, std::size_t count, ULONG crc) {
  for (std::size_t k = 0; k < count; ++k) {
    crc ^= bytes[k];
    // No inversion takes place at either end, so the caller's seed goes in as it is.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0u);
  }
  return crc;
}

Bytes Run(std::size_t length, BYTE first) {
  Bytes bytes(length);
  // The cast wraps past 0xFF; the longest run used here, 30 bytes from 0xA0, ends at 0xBD.
  for (std::size_t k = 0; k < length; ++k) bytes[k] = static_cast<BYTE>(first + k);
  return bytes;
}

Bytes DocumentRecords(ULONG records) {
  Bytes bytes(std::size_t{records} * kDocumentRecordSize);
  for (ULONG n = 0; n < records; ++n) {
    // Bytes 4 to 7 of each record stay zero from the vector's initialisation. Two records
    // therefore hold 1, 0, 0 and 2, 0, 4 as 32-bit values.
    StoreLe32(bytes.data() + std::size_t{n} * kDocumentRecordSize, n + 1);
    StoreLe32(bytes.data() + std::size_t{n} * kDocumentRecordSize + 8, n * 4);
  }
  return bytes;
}

Bytes Concatenate(const Bytes& a, const Bytes& b) {
  Bytes out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

HGlobalStream::HGlobalStream() {
  // TRUE makes the stream own its global memory, which goes with the last Release.
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream_), S_OK);
}

// The delegated constructor creates the stream before this body writes to it. The final seek puts
// the position back to 0, since writing leaves it at the end.
HGlobalStream::HGlobalStream(const Bytes& bytes) : HGlobalStream() {
  ULONG written = 0;
  if (!bytes.empty()) {
    EXPECT_EQ(stream_->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
  }
  stream_->Seek(0, STREAM_SEEK_SET, nullptr);
}

HGlobalStream::~HGlobalStream() {
  if (stream_ != nullptr) stream_->Release();
}

std::uint64_t HGlobalStream::Position() const {
  std::uint64_t position = 0;
  stream_->Seek(0, STREAM_SEEK_CUR, &position);
  return position;
}

Bytes HGlobalStream::Contents() const {
  // Reading moves the position even in a const method, so it is saved here and restored before
  // returning.
  const std::uint64_t kept = Position();
  std::uint64_t end = 0;
  stream_->Seek(0, STREAM_SEEK_END, &end);
  stream_->Seek(0, STREAM_SEEK_SET, nullptr);
  Bytes bytes(end);
  ULONG got = 0;
  if (end > 0) stream_->Read(bytes.data(), static_cast<ULONG>(end), &got);
  // Keeps just the bytes that were actually read, so a short read shows up as a shorter result.
  bytes.resize(got);
  stream_->Seek(static_cast<std::int64_t>(kept), STREAM_SEEK_SET, nullptr);
  return bytes;
}

// The record works on the stream member, which is declared first and so is destroyed after it.
WrappedBytes::WrappedBytes(const Bytes& bytes, ULONG bufferSize) : stream(bytes) {
  BufferedStream* opened = nullptr;
  EXPECT_EQ(BufferedStreamOpen(stream.get(), bufferSize, &opened), BSTREAM_S_OK);
  record.reset(opened);
}

SampleSections FilledSections(ULONG records) {
  SampleSections sections;
  sections.legacy = Run(5, 0x20);
  sections.groups = Run(9, 0x30);
  sections.items = Run(13, 0x40);
  sections.documents = DocumentRecords(records);
  sections.postings = Run(17, 0x60);
  sections.words = Run(21, 0x70);
  sections.blocks = Run(6, 0x90);
  // As bits counted from the top of each byte, this marks 1 and 23; the tests rely on these exact
  // values.
  sections.deleted = {0x40, 0x00, 0x01};
  sections.deletedExtra = {0x80, 0x7F};
  sections.stored = Run(30, 0xA0);
  return sections;
}

IndexWriteDescriptor DescriptorFor(const SampleSections& sections) {
  IndexWriteDescriptor descriptor;
  // ROLE_DOCUMENTS gets no size here; the document section is described by its record count and
  // record size below, 24 / 12 = 2 by default.
  auto size = [](const Bytes& bytes) { return static_cast<ULONG>(bytes.size()); };
  descriptor.Section(ROLE_LEGACY).size = size(sections.legacy);
  descriptor.Section(ROLE_GROUPS).size = size(sections.groups);
  descriptor.Section(ROLE_ITEMS).size = size(sections.items);
  descriptor.Section(ROLE_POSTINGS).size = size(sections.postings);
  descriptor.Section(ROLE_WORDS).size = size(sections.words);
  descriptor.Section(ROLE_WORD_BLOCKS).size = size(sections.blocks);
  descriptor.Section(ROLE_DELETED).size = size(sections.deleted);
  descriptor.Section(ROLE_DELETED_EXTRA).size = size(sections.deletedExtra);
  descriptor.Section(ROLE_STORED_STREAM).size = size(sections.stored);
  auto& values = descriptor.values;
  // This count and the next are fixed figures, not derived from the section bytes, which are mere
  // filler.
  values[PARAM_WORD_ENTRIES] = 3;
  values[PARAM_POSTING_TOTAL] = 7;
  values[PARAM_DOCUMENT_RECORDS] = size(sections.documents) / kDocumentRecordSize;
  values[PARAM_DOCUMENT_RECORD_SIZE] = kDocumentRecordSize;
  values[PARAM_UNIT_LEVEL] = kDocumentLevel;
  values[PARAM_WORD_BLOCKS] = 1;
  values[PARAM_NGRAM_LENGTH] = 4;
  values[PARAM_GROUPS] = 1;
  values[PARAM_ITEMS] = values[PARAM_DOCUMENT_RECORDS];
  // The first letter goes in the low byte: 0x55 | 0x53 << 8 = 0x5355, which a little-endian store
  // lays down as U, S.
  values[PARAM_LANG_CODE] = 'U' | ('S' << 8);
  values[PARAM_WORD_BLOCKS_SIZE] = size(sections.blocks);
  // The bitmap sizes are given twice, as section sizes above and as values here, and the two must
  // agree for a consistent index.
  values[PARAM_DELETED_SIZE] = size(sections.deleted);
  values[PARAM_DELETED_EXTRA_SIZE] = size(sections.deletedExtra);
  values[PARAM_BUILD_VALUE_33] = 0x33;
  values[PARAM_TEXT_LENGTH] = 5;
  const char kTitle[] = "Notes";
  // The terminator is not copied, in line with the text length of 5.
  std::copy_n(kTitle, 5, descriptor.text.begin());
  return descriptor;
}

WrittenIndex WriteSample(const SampleSections& sections, IndexWriteDescriptor* descriptor,
                         DWORD flags, IStatusSink* sink) {
  // Three of the inputs carry two sections back to back, with the lower section number first; the
  // split between them is known only from the descriptor.
  WrappedBytes groups(Concatenate(sections.legacy, sections.groups));
  WrappedBytes items(sections.items);
  WrappedBytes documents(Concatenate(sections.documents, sections.postings));
  WrappedBytes words(sections.words);
  WrappedBytes blocks(sections.blocks);
  WrappedBytes bitmaps(Concatenate(sections.deleted, sections.deletedExtra));
  WrappedBytes stored(sections.stored);
  WrappedBytes output({});
  WrittenIndex written;
  written.result =
      WriteIndexFile(descriptor, flags, sink, groups.record.get(), items.record.get(),
                     documents.record.get(), output.record.get(), nullptr, words.record.get(),
                     blocks.record.get(), bitmaps.record.get(), stored.record.get());
  // Contents reads the underlying stream, so bytes still held in the record's buffer would be
  // missing without this flush.
  EXPECT_EQ(BufferedStreamFlush(output.record.get()), BSTREAM_S_OK);
  written.bytes = output.stream.Contents();
  return written;
}

Bytes SampleIndexBytes() {
  SampleSections sections = FilledSections();
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  WrittenIndex written = WriteSample(sections, &descriptor);
  EXPECT_EQ(written.result, INDEX_S_OK);
  return written.bytes;
}

ULONG ExpectedChecksum(const Bytes& file, ULONG offset, ULONG count) {
  // An empty range gives 0 rather than the seed 777, which the loop would otherwise return
  // unchanged.
  if (count == 0) return 0;
  return ReferenceCrc(file.data() + offset, count, 777);
}

ULONG LoadLe32At(const Bytes& bytes, ULONG offset) {
  return LoadLe32(bytes.data() + offset);
}

void StoreLe32At(Bytes* bytes, ULONG offset, ULONG value) {
  StoreLe32(bytes->data() + offset, value);
}

ULONG ParameterAt(ULONG value) {
  // Holds for parameter blocks of 4-byte values, not for the varint block of a version-1 file.
  return kParameterBlockOffset + value * 4;
}

ULONG DirectoryEntryAt(ULONG slot) {
  // Slot 1 is the first entry, at kDirectoryOffset itself; slot 0 would land one entry before the
  // directory.
  return kDirectoryOffset + (slot - 1) * kDirectoryEntrySize;
}
