#include <gtest/gtest.h>

#include "common/index_file_assembly.h"
#include "common/index_file_header_reader.h"
#include "common/section_crc32.h"
#include "index_file_fixtures.h"
#include "memory_streams.h"
#include "testing/allocation_faults.h"

namespace {

// The sections of a file in the order the writer lays them out, with their checksum values.
struct Expected {
  SectionRole role;
  ULONG checksumValue;
};
constexpr Expected kChecked[] = {
    {ROLE_PARAMETERS, 35}, {ROLE_LEGACY, 36},        {ROLE_GROUPS, 37},   {ROLE_ITEMS, 38},
    {ROLE_DOCUMENTS, 39},  {ROLE_POSTINGS, 40},      {ROLE_WORDS, 41},    {ROLE_WORD_BLOCKS, 42},
    {ROLE_DELETED, 43},    {ROLE_DELETED_EXTRA, 44}, {ROLE_RESERVED, 45}, {ROLE_STORED_STREAM, 49},
};

Bytes Slice(const Bytes& file, const SectionExtent& extent) {
  return Bytes(file.begin() + extent.offset, file.begin() + extent.offset + extent.size);
}

IndexDescriptor ReadBack(const Bytes& file) {
  WrappedBytes index(file);
  IndexDescriptor descriptor;
  EXPECT_EQ(ReadIndexHeader(index.record.get(), &descriptor), S_OK);
  return descriptor;
}

// The parameter block's checksum is taken with its checksum slots zero.
ULONG ParameterBlockExpectedChecksum(Bytes file) {
  for (ULONG value = 35; value < 50; ++value) StoreLe32At(&file, ParameterAt(value), 0);
  return ExpectedChecksum(file, kParameterBlockOffset, kParameterBlockSize);
}

TEST(WriteIndexFile, LaysOutEverySectionAndStoresIndependentlyComputedChecksums) {
  const SampleSections sections = FilledSections();
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  const WrittenIndex written = WriteSample(sections, &descriptor);
  ASSERT_EQ(written.result, INDEX_S_OK);
  const Bytes& file = written.bytes;

  const IndexDescriptor read = ReadBack(file);
  EXPECT_EQ(read.version, 4u);
  const std::pair<SectionRole, const Bytes*> kContents[] = {
      {ROLE_LEGACY, &sections.legacy},
      {ROLE_GROUPS, &sections.groups},
      {ROLE_ITEMS, &sections.items},
      {ROLE_DOCUMENTS, &sections.documents},
      {ROLE_POSTINGS, &sections.postings},
      {ROLE_WORDS, &sections.words},
      {ROLE_WORD_BLOCKS, &sections.blocks},
      {ROLE_DELETED, &sections.deleted},
      {ROLE_DELETED_EXTRA, &sections.deletedExtra},
      {ROLE_STORED_STREAM, &sections.stored},
  };
  for (const auto& [role, bytes] : kContents) {
    EXPECT_EQ(Slice(file, read.Role(role)), *bytes) << role;
  }
  // Back to back from 720 in directory order, and nothing after the stored stream.
  ULONG next = kFirstSectionOffset;
  for (ULONG slot = 2; slot <= kDirectoryEntries; ++slot) {
    EXPECT_EQ(read.directory.entries[slot].offset, next) << slot;
    next += read.directory.entries[slot].size;
  }
  EXPECT_EQ(file.size(), next);

  for (const Expected& section : kChecked) {
    const SectionExtent& extent = read.Role(section.role);
    const ULONG expected = section.role == ROLE_PARAMETERS
                               ? ParameterBlockExpectedChecksum(file)
                               : ExpectedChecksum(file, extent.offset, extent.size);
    EXPECT_EQ(read.Value(static_cast<IndexParameter>(section.checksumValue)), expected)
        << section.role;
    EXPECT_EQ(descriptor.Section(section.role).checksum, expected) << section.role;
    EXPECT_EQ(descriptor.Section(section.role).offset, extent.offset) << section.role;
  }
  EXPECT_EQ(
      read.Value(PARAM_CRC_EXTRA_A) | read.Value(PARAM_CRC_EXTRA_B) | read.Value(PARAM_CRC_EXTRA_C),
      0u);

  // The writer's own figures, and the caller's values carried over.
  EXPECT_EQ(read.Value(PARAM_ITEMS_SIZE), sections.items.size());
  EXPECT_EQ(read.Value(PARAM_ITEMS_OFFSET), 0u);
  EXPECT_EQ(read.Role(ROLE_PARAMETERS).size, kParameterBlockSize);
  EXPECT_EQ(read.Role(ROLE_DOCUMENTS).size, 2 * kDocumentRecordSize);
  EXPECT_EQ(read.Value(PARAM_BUILD_VALUE_33), 0x33u);
  EXPECT_EQ(read.Value(PARAM_LANG_CODE), descriptor.values[PARAM_LANG_CODE]);
  EXPECT_EQ(read.Value(PARAM_TEXT_LENGTH), 5u);
  EXPECT_STREQ(read.text.data(), "Notes");
  EXPECT_EQ(descriptor.header.size, kIndexHeaderSize);
  EXPECT_EQ(descriptor.directory.offset, kDirectoryOffset);
}

// The stored checksum of `section`, against one taken now over the file's bytes.
bool ChecksumHolds(const Bytes& file, const Expected& section) {
  WrappedBytes index(file);
  IndexDescriptor read;
  EXPECT_EQ(ReadIndexHeader(index.record.get(), &read), S_OK);
  const SectionExtent& extent = read.Role(section.role);
  ULONG now = 0;
  if (section.role == ROLE_PARAMETERS) {
    now = ParameterBlockChecksum(file.data() + extent.offset);
  } else {
    Bytes buffer(64);
    EXPECT_EQ(SectionCrc32(index.record.get(), false, buffer.data(), 64, extent.offset, extent.size,
                           &now, nullptr),
              BSTREAM_S_OK);
  }
  return now == read.Value(static_cast<IndexParameter>(section.checksumValue));
}

TEST(WriteIndexFile, AFlippedByteInAnySectionNoLongerMatchesItsChecksum) {
  const Bytes file = SampleIndexBytes();
  WrappedBytes index(file);
  IndexDescriptor read;
  ASSERT_EQ(ReadIndexHeader(index.record.get(), &read), S_OK);
  for (const Expected& section : kChecked) {
    const SectionExtent& extent = read.Role(section.role);
    if (extent.size == 0) continue;
    EXPECT_TRUE(ChecksumHolds(file, section)) << section.role;
    // The last byte of the parameter block lies in its zero tail; the others' middle byte.
    const ULONG at = section.role == ROLE_PARAMETERS ? extent.offset + extent.size - 1
                                                     : extent.offset + extent.size / 2;
    Bytes damaged = file;
    damaged[at] ^= 0x10;
    EXPECT_FALSE(ChecksumHolds(damaged, section)) << section.role;
  }
}

TEST(WriteIndexFile, WithoutTheCatalogueLeavesItOutAndRestoresTheDescriptor) {
  const SampleSections sections = FilledSections();
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  const IndexWriteDescriptor given = descriptor;
  const WrittenIndex written = WriteSample(sections, &descriptor, INDEX_WRITE_WORD_LIST);
  ASSERT_EQ(written.result, INDEX_S_OK);

  const IndexDescriptor read = ReadBack(written.bytes);
  for (SectionRole role : {ROLE_LEGACY, ROLE_GROUPS, ROLE_ITEMS, ROLE_DELETED, ROLE_DELETED_EXTRA,
                           ROLE_STORED_STREAM}) {
    EXPECT_EQ(read.Role(role).size, 0u) << role;
  }
  EXPECT_EQ(read.Value(PARAM_GROUPS), 0u);
  EXPECT_EQ(read.Value(PARAM_ITEMS), 0u);
  EXPECT_EQ(Slice(written.bytes, read.Role(ROLE_POSTINGS)), sections.postings);
  EXPECT_EQ(written.bytes.size(), kFirstSectionOffset + sections.documents.size() +
                                      sections.postings.size() + sections.words.size() +
                                      sections.blocks.size());
  for (SectionRole role : {ROLE_LEGACY, ROLE_GROUPS, ROLE_ITEMS, ROLE_DELETED, ROLE_DELETED_EXTRA,
                           ROLE_STORED_STREAM}) {
    EXPECT_EQ(descriptor.Section(role).size, given.Section(role).size) << role;
  }
  EXPECT_EQ(descriptor.values[PARAM_GROUPS], given.values[PARAM_GROUPS]);
  EXPECT_EQ(descriptor.values[PARAM_ITEMS], given.values[PARAM_ITEMS]);
}

TEST(WriteIndexFile, WithoutDocumentRecordsTheDocumentsStreamIsNotCopied) {
  SampleSections sections = FilledSections(0);
  sections.postings.clear();
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  // The stream still holds bytes that no section describes.
  sections.postings = {1, 2, 3};
  const WrittenIndex written = WriteSample(sections, &descriptor);
  ASSERT_EQ(written.result, INDEX_S_OK);
  const IndexDescriptor read = ReadBack(written.bytes);
  EXPECT_EQ(read.Role(ROLE_DOCUMENTS).size, 0u);
  EXPECT_EQ(Slice(written.bytes, read.Role(ROLE_WORDS)), sections.words);
}

TEST(WriteIndexFile, AnEmptyIndexIsTheFrameAloneWithOneChecksum) {
  IndexWriteDescriptor descriptor;
  const WrittenIndex written = WriteSample(SampleSections{}, &descriptor);
  ASSERT_EQ(written.result, INDEX_S_OK);
  ASSERT_EQ(written.bytes.size(), kFirstSectionOffset);
  const IndexDescriptor read = ReadBack(written.bytes);
  for (ULONG slot = 2; slot <= kDirectoryEntries; ++slot) {
    EXPECT_EQ(read.directory.entries[slot].offset, kFirstSectionOffset);
    EXPECT_EQ(read.directory.entries[slot].size, 0u);
  }
  EXPECT_EQ(read.Value(PARAM_CRC_PARAMETERS), ParameterBlockExpectedChecksum(written.bytes));
  EXPECT_NE(read.Value(PARAM_CRC_PARAMETERS), 0u);
  for (ULONG value = PARAM_CRC_LEGACY; value <= PARAM_CRC_STORED_STREAM; ++value) {
    EXPECT_EQ(read.Value(static_cast<IndexParameter>(value)), 0u) << value;
  }
}

TEST(WriteIndexFile, CutsTheTextTo200Bytes) {
  IndexWriteDescriptor descriptor;
  descriptor.values[PARAM_TEXT_LENGTH] = 250;
  descriptor.text.fill('t');
  const WrittenIndex written = WriteSample(SampleSections{}, &descriptor);
  ASSERT_EQ(written.result, INDEX_S_OK);
  EXPECT_EQ(LoadLe32At(written.bytes, ParameterAt(PARAM_TEXT_LENGTH)), 200u);
  EXPECT_EQ(written.bytes[kParameterBlockOffset + kTextOffset + 199], 't');
  EXPECT_EQ(written.bytes[kParameterBlockOffset + kTextOffset + 200], 0);
}

TEST(WriteIndexFile, APositionLevelIndexGetsItsUnitShiftAndPositionBits) {
  struct Case {
    ULONG unitLevel;
    ULONG shift;
    ULONG bits;
  };
  // Odd levels are position levels; others keep what they were given.
  const Case kCases[] = {{1, 8, 32}, {3, 8, 32}, {256, 5, 7}, {0, 5, 7}};
  for (const Case& c : kCases) {
    IndexWriteDescriptor descriptor;
    descriptor.values[PARAM_UNIT_LEVEL] = c.unitLevel;
    descriptor.values[PARAM_UNIT_SHIFT] = 5;
    descriptor.values[PARAM_POSITION_BITS] = 7;
    const WrittenIndex written = WriteSample(SampleSections{}, &descriptor);
    ASSERT_EQ(written.result, INDEX_S_OK);
    EXPECT_EQ(LoadLe32At(written.bytes, ParameterAt(PARAM_UNIT_SHIFT)), c.shift) << c.unitLevel;
    EXPECT_EQ(LoadLe32At(written.bytes, ParameterAt(PARAM_POSITION_BITS)), c.bits) << c.unitLevel;
  }
}

TEST(WriteIndexFile, StopsAtTheSinksRefusalAndNotifiesThroughout) {
  const SampleSections sections = FilledSections();
  CountingSink counting;
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  ASSERT_EQ(WriteSample(sections, &descriptor, 3, &counting).result, INDEX_S_OK);
  // Seven between the steps, and at least one per copied stream and per checksummed section
  // that has bytes.
  EXPECT_GE(counting.notifications, 7 + 7 + 11);

  for (int allowed : {0, 3, counting.notifications - 1}) {
    CountingSink refusing;
    refusing.allowed = allowed;
    refusing.refusal = E_ABORT;
    IndexWriteDescriptor again = DescriptorFor(sections);
    EXPECT_EQ(WriteSample(sections, &again, 3, &refusing).result, E_ABORT) << allowed;
    EXPECT_EQ(refusing.notifications, allowed + 1);
  }
}

TEST(WriteIndexFile, RefusesSectionsThatTheStreamsOrThirtyTwoBitsCannotHold) {
  const SampleSections sections = FilledSections();
  struct Case {
    const char* what;
    void (*damage)(IndexWriteDescriptor*);
  };
  const Case kCases[] = {
      {"items larger than their stream",
       [](IndexWriteDescriptor* d) { d->Section(ROLE_ITEMS).size += 1; }},
      {"word list smaller than its stream",
       [](IndexWriteDescriptor* d) { d->Section(ROLE_WORDS).size -= 1; }},
      {"an extra section that no stream fills",
       [](IndexWriteDescriptor* d) { d->unchecked[1].size = 4; }},
      {"sections past 32 bits",
       [](IndexWriteDescriptor* d) { d->Section(ROLE_POSTINGS).size = 0xFFFFF000; }},
      {"document records past 32 bits",
       [](IndexWriteDescriptor* d) { d->values[PARAM_DOCUMENT_RECORDS] = 0x20000000; }},
  };
  for (const Case& c : kCases) {
    IndexWriteDescriptor descriptor = DescriptorFor(sections);
    c.damage(&descriptor);
    EXPECT_EQ(WriteSample(sections, &descriptor).result, INDEX_E_INCONSISTENT) << c.what;
  }
}

TEST(WriteIndexFile, FailsWithoutItsChecksumBuffer) {
  const SampleSections sections = FilledSections();
  WrappedBytes groups(sections.legacy);
  WrappedBytes output({});
  HRESULT hr = 0;
  {
    AllocationFailure failing;
    IndexWriteDescriptor empty;
    empty.Section(ROLE_LEGACY).size = static_cast<ULONG>(sections.legacy.size());
    hr = WriteIndexFile(&empty, INDEX_WRITE_CATALOGUE, nullptr, groups.record.get(), nullptr,
                        nullptr, output.record.get(), nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  EXPECT_EQ(hr, INDEX_E_OUT_OF_MEMORY);
}

TEST(WriteIndexFile, PassesAnOutputFailureOn) {
  MemoryStream failing;
  failing.writeFailure = STG_E_MEDIUMFULL;
  BufferedStream* output = nullptr;
  ASSERT_EQ(BufferedStreamOpen(&failing, 64, &output), BSTREAM_S_OK);
  BufferedStreamPtr owned(output);
  IndexWriteDescriptor descriptor;
  EXPECT_EQ(WriteIndexFile(&descriptor, 3, nullptr, nullptr, nullptr, nullptr, output, nullptr,
                           nullptr, nullptr, nullptr, nullptr),
            STG_E_MEDIUMFULL);
}

}  // namespace
