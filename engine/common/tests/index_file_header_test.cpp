/*
 * Tests ReadIndexHeader on whole, damaged, reordered and older index files. Most cases start from
 * the bytes of one sample index and patch single header, directory or parameter fields, while the
 * version-1 file is assembled by hand because its parameter block is laid out differently. A
 * refused file must leave the descriptor at version 0. An accepted one must map each section to
 * its role, whatever slot or section number it has.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/index_file_header_reader.h"
#include "common/varint.h"
#include "index_file_fixtures.h"
#include "testing/allocation_faults.h"

namespace {

HRESULT ReadHeaderOf(const Bytes& file, IndexDescriptor* descriptor) {
  WrappedBytes index(file);
  return ReadIndexHeader(index.record.get(), descriptor);
}

// Where the sample index keeps a section, read from its own directory.
ULONG OffsetInSlot(const Bytes& file, ULONG slot) {
  // An entry is a 2-byte id, a 4-byte size at +2 and a 4-byte offset at +6.
  return LoadLe32At(file, DirectoryEntryAt(slot) + 6);
}

TEST(ReadIndexHeader, RefusesDamagedAndTruncatedFilesAsNoIndex) {
  const Bytes sample = SampleIndexBytes();
  constexpr ULONG kPostingsSlot = 6;
  struct Case {
    const char* what;
    std::function<void(Bytes*)> damage;
  };
  // Fixed positions patched below: byte 10 is the version, 18 the entry count and 20 the directory
  // size. Several cases would slip past 32-bit arithmetic. The 17 bytes of postings at 0xFFFFFFF0
  // would end at 1 after wrapping, and 0x40000000 records of 12 bytes would wrap to exactly 0.
  // Three records need 36 bytes where section 5 has 24.
  const Case kCases[] = {
      {"empty stream", [](Bytes* f) { f->clear(); }},
      {"cut inside the header", [](Bytes* f) { f->resize(20); }},
      {"cut inside the directory", [](Bytes* f) { f->resize(100); }},
      {"cut inside the parameter block", [](Bytes* f) { f->resize(300); }},
      {"cut inside the postings",
       [&](Bytes* f) { f->resize(OffsetInSlot(sample, kPostingsSlot) + 3); }},
      {"cut before the stored stream ends", [](Bytes* f) { f->pop_back(); }},
      {"signature byte", [](Bytes* f) { (*f)[0] = 0xFE; }},
      {"first signature letter", [](Bytes* f) { (*f)[1] = 'k'; }},
      {"product", [](Bytes* f) { (*f)[8] = 0x1C; }},
      {"file type", [](Bytes* f) { (*f)[9] = 0x0C; }},
      {"version 0", [](Bytes* f) { (*f)[10] = 0; }},
      {"a 100-byte directory in version 4", [](Bytes* f) { (*f)[20] = 100; }},
      {"more entries than the directory holds", [](Bytes* f) { (*f)[18] = 16; }},
      {"parameter block too short for its values",
       [](Bytes* f) { StoreLe32At(f, DirectoryEntryAt(1) + 2, 150); }},
      {"section ending past 32 bits",
       [](Bytes* f) { StoreLe32At(f, DirectoryEntryAt(kPostingsSlot) + 6, 0xFFFFFFF0); }},
      {"more document records than section 5 holds",
       [](Bytes* f) { StoreLe32At(f, ParameterAt(PARAM_DOCUMENT_RECORDS), 3); }},
      {"document records counted past 32 bits",
       [](Bytes* f) { StoreLe32At(f, ParameterAt(PARAM_DOCUMENT_RECORDS), 0x40000000); }},
      {"an impossible record size",
       [](Bytes* f) { StoreLe32At(f, ParameterAt(PARAM_DOCUMENT_RECORD_SIZE), 7); }},
      {"a unit shift past 31",
       [](Bytes* f) {
         StoreLe32At(f, ParameterAt(PARAM_UNIT_LEVEL), 1);
         // 32 is the first shift that a 32-bit value cannot take.
         StoreLe32At(f, ParameterAt(PARAM_UNIT_SHIFT), 32);
       }},
      {"units past 32 bits",
       [](Bytes* f) {
         StoreLe32At(f, ParameterAt(PARAM_UNIT_LEVEL), 1);
         // The shift of 31 is in range by itself, but the sample's count of 2 shifted by it gives
         // 2^32, one more than 32 bits hold.
         StoreLe32At(f, ParameterAt(PARAM_UNIT_SHIFT), 31);
       }},
  };
  for (const Case& c : kCases) {
    // Each case damages a fresh copy, so no two faults add up.
    Bytes file = sample;
    c.damage(&file);
    IndexDescriptor descriptor;
    EXPECT_EQ(ReadHeaderOf(file, &descriptor), INDEX_E_NOT_AN_INDEX) << c.what;
    // No half-read header may reach the caller, so the version stays 0 on refusal.
    EXPECT_EQ(descriptor.version, 0u) << c.what;
  }
}

TEST(ReadIndexHeader, FindsSectionsOutOfOrderAndLeavesTheStreamAtItsStart) {
  Bytes file = SampleIndexBytes();
  IndexDescriptor ordered;
  ASSERT_EQ(ReadHeaderOf(file, &ordered), S_OK);
  // Swap the entries of slots 3 and 12.
  for (ULONG k = 0; k < kDirectoryEntrySize; ++k) {
    std::swap(file[DirectoryEntryAt(3) + k], file[DirectoryEntryAt(12) + k]);
  }
  WrappedBytes index(file);
  // Starting at 40 shows that the reader finds the header from any position and then goes back to
  // 0.
  ASSERT_EQ(BufferedStreamSeek(index.record.get(), 40, STREAM_SEEK_SET, nullptr), BSTREAM_S_OK);
  IndexDescriptor swapped;
  ASSERT_EQ(ReadIndexHeader(index.record.get(), &swapped), S_OK);
  EXPECT_EQ(BufferedStreamTell(index.record.get()), 0u);
  for (ULONG role = 0; role < kSectionRoleCount; ++role) {
    EXPECT_EQ(swapped.roles[role].offset, ordered.roles[role].offset) << role;
    EXPECT_EQ(swapped.roles[role].size, ordered.roles[role].size) << role;
  }
  // The directory keeps the file's slot order even though the roles above are resolved by section
  // id.
  EXPECT_EQ(swapped.directory.entries[3].id, SECTION_EXTRA_A);
  EXPECT_EQ(swapped.directory.entries[12].id, SECTION_GROUPS);
}

TEST(ReadIndexHeader, ReadsAVersionTwoFileWithItsBlockIndexInsideTheWordList) {
  Bytes file = SampleIndexBytes();
  IndexDescriptor current;
  ASSERT_EQ(ReadHeaderOf(file, &current), S_OK);
  // Turns the sample into a version-2 file in place: only the first ten entries count, in a
  // directory of 100 bytes. The sections keep their places, so their offsets can be compared with
  // the original's.
  file[10] = 2;
  file[18] = 10;
  file[20] = 100;
  // In this version the block index is the tail of the word list. With a size of 4, the 21-byte
  // section splits into 17 bytes of words and 4 of block index, starting at the words' offset plus
  // 17.
  StoreLe32At(&file, ParameterAt(PARAM_WORD_BLOCKS_SIZE), 4);
  IndexDescriptor old;
  ASSERT_EQ(ReadHeaderOf(file, &old), S_OK);
  EXPECT_EQ(old.version, 2u);
  const SectionExtent& words = current.Role(ROLE_WORDS);
  EXPECT_EQ(old.Role(ROLE_WORDS).offset, words.offset);
  EXPECT_EQ(old.Role(ROLE_WORDS).size, words.size - 4);
  EXPECT_EQ(old.Role(ROLE_WORD_BLOCKS).offset, words.offset + words.size - 4);
  EXPECT_EQ(old.Role(ROLE_WORD_BLOCKS).size, 4u);
  EXPECT_EQ(old.Role(ROLE_DELETED).offset, current.Role(ROLE_DELETED).offset);
  // Sections 21, 31 and 40 belong to version 4 only.
  EXPECT_EQ(old.Role(ROLE_STORED_STREAM).size, 0u);
  EXPECT_STREQ(old.text.data(), "Notes");
}

// A version-1 file: a 100-byte directory of ten entries and a parameter block of varints.
Bytes VersionOneFile() {
  struct Section {
    WORD id;
    ULONG size;
  };
  // In file order: parameters, block index (id 2), groups, items, 2 records of 8 bytes,
  // word list (id 6), postings (id 7), deletion bitmap.
  const Section kSections[] = {{1, 0},  {2, 4},  {3, 6},  {4, 8},  {5, 16},
                               {6, 10}, {7, 12}, {20, 3}, {21, 0}, {31, 0}};
  Bytes block(64);
  ULONG at = 0;
  // Varints have no fixed position, so the zero values must be written too, or later ones would be
  // read under the wrong index.
  for (ULONG value = 0; value < 29; ++value) {
    ULONG stored = 0;
    if (value == PARAM_DOCUMENT_RECORDS) stored = 2;
    if (value == PARAM_UNIT_LEVEL) stored = 9;  // bit number: 1 << 8
    if (value == PARAM_ITEMS) stored = 2;
    WriteVarint(block.data(), &at, stored);
  }
  // The text follows the values as a length and its letters, without a terminator.
  WriteVarint(block.data(), &at, 3);
  for (char c : {'o', 'l', 'd'}) block[at++] = static_cast<BYTE>(c);
  block.resize(at);

  Bytes file(kIndexHeaderSize + 100);
  EncodeIndexHeader(IndexHeader{1, 10, 100}, file.data());
  // Sections lie back to back from the end of the directory, so each offset is the sum of the
  // sizes before it.
  ULONG offset = static_cast<ULONG>(file.size());
  for (ULONG slot = 1; slot <= 10; ++slot) {
    Section section = kSections[slot - 1];
    if (section.id == 1) section.size = static_cast<ULONG>(block.size());
    EncodeDirectoryEntry({section.id, section.size, offset}, file.data() + DirectoryEntryAt(slot));
    offset += section.size;
  }
  file.insert(file.end(), block.begin(), block.end());
  // The parameter block sits right after the directory, where slot 1 points; the other sections,
  // 59 bytes together, are filler.
  file.resize(offset, 0x5A);
  return file;
}

TEST(ReadIndexHeader, ReadsAVersionOneFileInItsOwnRoles) {
  IndexDescriptor old;
  ASSERT_EQ(ReadHeaderOf(VersionOneFile(), &old), S_OK);
  EXPECT_EQ(old.version, 1u);
  EXPECT_EQ(old.Value(PARAM_UNIT_LEVEL), 256u);
  // The block stores no such record size; 8 agrees with the 16 bytes of section 5 shared by 2
  // records. Likewise the bitmap size of 3 below matches the directory entry of section 20.
  EXPECT_EQ(old.Value(PARAM_DOCUMENT_RECORD_SIZE), 8u);
  EXPECT_EQ(old.Value(PARAM_DELETED_SIZE), 3u);
  EXPECT_EQ(old.Role(ROLE_WORD_BLOCKS).size, 4u);
  EXPECT_EQ(old.Role(ROLE_WORDS).size, 10u);
  EXPECT_EQ(old.Role(ROLE_POSTINGS).size, 12u);
  EXPECT_EQ(old.Role(ROLE_DOCUMENTS).size, 16u);
  EXPECT_STREQ(old.text.data(), "old");

  Bytes damaged = VersionOneFile();
  // The byte removed is the last of the deletion bitmap, which ends the file.
  damaged.resize(damaged.size() - 1);
  EXPECT_EQ(ReadHeaderOf(damaged, &old), INDEX_E_NOT_AN_INDEX);
}

TEST(ReadIndexHeader, AnswersMinus703WithoutItsBuffers) {
  const Bytes file = SampleIndexBytes();
  // Zero successes makes the first allocation fail and one makes the second fail, so the reader is
  // stopped at both points.
  for (int successes : {0, 1}) {
    WrappedBytes index(file);
    IndexDescriptor descriptor;
    HRESULT hr = 0;
    {
      // The fault begins after the record is open and ends before the result is checked, so it
      // covers the reader's call alone.
      AllocationFailure failing(successes);
      hr = ReadIndexHeader(index.record.get(), &descriptor);
    }
    EXPECT_EQ(hr, INDEX_E_READER_MEMORY) << successes;
  }
}

}  // namespace
