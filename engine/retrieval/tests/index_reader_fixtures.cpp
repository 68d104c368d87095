/*
 * Builds the test indexes byte by byte and opens them. WritePlan starts from sample sections, puts
 * the plan's tables in their place and runs the index writer; OpenedIndex puts a stream and a
 * reader over the resulting bytes, and InfoOf reads the header into an OpenIndexInfo. Failures are
 * recorded with EXPECT, since ASSERT cannot be used in constructors or functions that return a
 * value.
 */
#include "index_reader_fixtures.h"

#include <gtest/gtest.h>

#include "common/index_byte_order.h"

Bytes CatalogueRecord(const std::vector<ULONG>& fields, const CatalogueEntry& entry) {
  // An item has three fields and so a 20-byte header; the key a.txt with the data size=10 stores
  // total 32, header 20 and data offset 25. The fourth u16 stays 0.
  const auto headerSize = static_cast<WORD>(8 + 4 * fields.size());
  const auto keyLength = static_cast<WORD>(entry.key.size());
  Bytes bytes(headerSize);
  StoreLe16(bytes.data(), static_cast<WORD>(headerSize + keyLength + entry.data.size()));
  StoreLe16(bytes.data() + 2, headerSize);
  StoreLe16(bytes.data() + 4, static_cast<WORD>(headerSize + keyLength));
  for (std::size_t k = 0; k < fields.size(); ++k) StoreLe32(bytes.data() + 8 + 4 * k, fields[k]);
  bytes.insert(bytes.end(), entry.key.begin(), entry.key.end());
  bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
  return bytes;
}

std::vector<DocumentRecord> BlockRecords(const std::vector<ULONG>& blocksPerDocument) {
  std::vector<DocumentRecord> records;
  for (std::size_t k = 0; k < blocksPerDocument.size(); ++k) {
    const auto document = static_cast<ULONG>(k + 1);
    for (ULONG block = 0; block < blocksPerDocument[k]; ++block) {
      // Counts of 2 and 1 give documents 1, 1, 2 with locators 100, 100, 200; a count of 0 leaves
      // that document without a record.
      records.push_back({document, 7, document * 100});
    }
  }
  return records;
}

Bytes WritePlan(const IndexPlan& plan) {
  SampleSections sections = FilledSections(0);
  sections.documents.assign(plan.records.size() * kDocumentRecordSize, 0);
  for (std::size_t k = 0; k < plan.records.size(); ++k) {
    EncodeDocumentRecord(plan.records[k], sections.documents.data() + k * kDocumentRecordSize);
  }
  sections.groups = plan.groups;
  sections.items = plan.items;
  sections.deleted = plan.deleted;
  sections.deletedExtra = plan.deletedExtra;
  // The descriptor is made from the sections, so they must be in place first; the kind and
  // document count are then set over it.
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  descriptor.values[PARAM_UNIT_LEVEL] = plan.kind;
  descriptor.values[PARAM_ITEMS] =
      plan.documents != 0 ? plan.documents : static_cast<ULONG>(plan.records.size());
  WrittenIndex written = WriteSample(sections, &descriptor);
  EXPECT_EQ(written.result, INDEX_S_OK);
  return written.bytes;
}

OpenedIndex::OpenedIndex(const Bytes& bytes, ULONG bufferSize)
    : stream_(std::make_unique<MemoryStream>(bytes)) {
  EXPECT_EQ(reader_.Open(stream_.get(), bufferSize), BSTREAM_S_OK);
}

// The info points at the readers, so the OpenedIndex objects must outlive it.
OpenIndexInfo InfoOf(OpenedIndex& main, OpenedIndex* second) {
  OpenIndexInfo info;
  EXPECT_EQ(ReadOpenIndexInfo(&main.reader(), second != nullptr ? &second->reader() : nullptr,
                              nullptr, &info),
            S_OK);
  return info;
}
