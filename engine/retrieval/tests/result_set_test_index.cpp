/*
 * Builds a complete index in memory from a short plan, in two passes. The first writes a word
 * index alone and reads its header back to find the postings, word and block sections. The second
 * puts those bytes together with a catalogue and two deletion bitmaps made here, and writes the
 * whole with the index writer. The header values that describe the word sections have to travel
 * with them, or the second header would not fit its contents.
 */
#include "result_set_test_index.h"

#include <gtest/gtest.h>

#include "common/index_file_header_reader.h"
#include "common/section_records.h"
#include "index_reader_fixtures.h"

namespace {

// There is one group record, at the start of its section, and every item refers to it by this
// offset.
constexpr ULONG kGroupOffset = 0;
// Body text, and the document-level flag: what the indexer writes for the host's documents.
constexpr ULONG kBodyIndexFlags = 0x1;
constexpr ULONG kDocumentLevelIndexFlag = 0x10000;

// The bytes of a section of a written index.
Bytes SectionOf(const Bytes& file, const IndexDescriptor& header, SectionRole role) {
  const SectionExtent& extent = header.Role(role);
  return Bytes(file.begin() + extent.offset, file.begin() + extent.offset + extent.size);
}

// Bit n - 1, most significant first, marks document n.
Bytes Bitmap(const std::vector<ULONG>& documents) {
  Bytes bytes;
  // Document 3 is bit 2, so byte 0 gets 0x20; document 9 is bit 8, so a second byte is added and
  // gets 0x80. The bitmap ends with the highest marked document and is empty for an empty list.
  // Numbers start at 1, as 0 would wrap round.
  for (const ULONG document : documents) {
    const ULONG bit = document - 1;
    if (bytes.size() <= bit / 8) bytes.resize(bit / 8 + 1, 0);
    bytes[bit / 8] |= static_cast<BYTE>(0x80 >> (bit % 8));
  }
  return bytes;
}

struct Catalogue {
  Bytes groups;
  Bytes items;
  Bytes documents;
};

Catalogue CatalogueOf(const std::vector<std::string>& keys) {
  Catalogue catalogue;
  const auto count = static_cast<ULONG>(keys.size());
  catalogue.groups = CatalogueRecord({1, count, 0, 0}, {kTestGroupKey, kTestGroupData});
  for (ULONG n = 1; n <= count; ++n) {
    // Taken before the item is appended, so it is the byte offset at which this record will start:
    // 0 for the first item.
    const auto locator = static_cast<ULONG>(catalogue.items.size());
    const std::string& key = keys[n - 1];
    const Bytes item = CatalogueRecord({n, kGroupOffset, 0}, {key, "data:" + key});
    catalogue.items.insert(catalogue.items.end(), item.begin(), item.end());
    // Makes room for record n before its slot, n - 1 from the front, is encoded; growing the
    // vector may move its data, so the pointer is taken afterwards.
    catalogue.documents.resize(std::size_t{n} * kDocumentRecordSize);
    EncodeDocumentRecord({n, 0, locator},
                         catalogue.documents.data() + std::size_t{n - 1} * kDocumentRecordSize);
  }
  return catalogue;
}

}  // namespace

Bytes WriteSearchIndex(const SearchIndexPlan& plan) {
  const auto documents = static_cast<ULONG>(plan.documents.size());
  WordIndexPlan wordPlan;
  wordPlan.words = plan.words;
  wordPlan.documents = documents;
  wordPlan.kind = plan.kind;
  const Bytes wordIndex = WriteWordIndex(wordPlan).bytes;
  WrappedBytes wrapped(wordIndex);
  IndexDescriptor header;
  EXPECT_EQ(ReadIndexHeader(wrapped.record.get(), &header), S_OK);

  // Starts from sections that are already filled and replaces those that must match the plan.
  SampleSections sections = FilledSections(documents);
  sections.postings = SectionOf(wordIndex, header, ROLE_POSTINGS);
  sections.words = SectionOf(wordIndex, header, ROLE_WORDS);
  sections.blocks = SectionOf(wordIndex, header, ROLE_WORD_BLOCKS);
  Catalogue catalogue = CatalogueOf(plan.documents);
  sections.groups = catalogue.groups;
  sections.items = catalogue.items;
  sections.documents = catalogue.documents;
  // The names cross here: the section called `deleted` takes the marks for the main index, and
  // `deletedExtra` takes those for this index itself.
  sections.deleted = Bitmap(plan.mainDeletions);
  sections.deletedExtra = Bitmap(plan.deleted);
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  // These counts belong to the word sections copied above, so they come from the header written
  // with them.
  for (const IndexParameter copied : {PARAM_WORD_ENTRIES, PARAM_WORD_BLOCKS, PARAM_POSTING_TOTAL}) {
    descriptor.values[copied] = header.Value(copied);
  }
  descriptor.values[PARAM_ITEMS] = documents;
  descriptor.values[PARAM_UNIT_LEVEL] = plan.kind;
  descriptor.values[PARAM_INDEX_FLAGS] =
      kBodyIndexFlags | (plan.kind == kDocumentLevel ? kDocumentLevelIndexFlag : 0);
  // Only a position-level index divides positions into document blocks. The shift must be the one
  // PositionOf uses, or postings would fall into the wrong documents.
  if (plan.kind != kDocumentLevel) {
    descriptor.values[PARAM_UNIT_SHIFT] = kTestBlockShift;
    descriptor.values[PARAM_POSITION_BITS] = kPositionLevelBits;
  }
  WrittenIndex written = WriteSample(sections, &descriptor);
  EXPECT_EQ(written.result, INDEX_S_OK);
  return written.bytes;
}
