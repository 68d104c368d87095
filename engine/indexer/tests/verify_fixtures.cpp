/*
 * Builds small indexes in memory section by section, writes them out as bytes, and supplies the
 * readers, sink and key comparer the checks run with. Sections are filled first, the descriptor's
 * sizes and counts are set from them, and WriteBuild turns both into a file. Byte offsets tie the
 * sections together: words point into the postings, documents into the items, items and groups at
 * each other. The gtest expectations here report a failed step without ending the helper.
 */
#include "verify_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/index_byte_order.h"
#include "common/posting_encoder.h"
#include "common/section_records.h"
#include "common/varint.h"
#include "common/word_list.h"
#include "memory_streams.h"

namespace {

// Small enough that the twenty sample words spread over several blocks; the block-index tests need
// at least four.
constexpr ULONG kSampleBlockBudget = 40;

BufferedStreamPtr Wrap(MemoryStream& stream) {
  BufferedStream* record = nullptr;
  EXPECT_EQ(BufferedStreamOpen(&stream, 64, &record), BSTREAM_S_OK);
  return BufferedStreamPtr(record);
}

// Word k occurs in documents k % 4 + 1 to 4.
Bytes PostingList(ULONG k, ULONG* count) {
  PostingEncoderState state;
  Bytes bytes;
  *count = 0;
  // Word 5 starts at 5 % 4 + 1 = 2 and gets documents 2, 3 and 4, so a count of 3; word 3 starts
  // at 4 and gets a single posting.
  for (ULONG document = k % kSampleDocuments + 1; document <= kSampleDocuments; ++document) {
    // The flag has to be in the state when the last document goes in; in a list of one, that is
    // the first call.
    state.finish = document == kSampleDocuments;
    EXPECT_EQ(PostingEncoder(&state, document), POSTING_S_OK);
    bytes.insert(bytes.end(), state.output.begin(), state.output.begin() + state.outputLength);
    *count += 1;
  }
  return bytes;
}

struct WordSections {
  Bytes words;
  Bytes blocks;
  Bytes postings;
  ULONG blockCount = 0;
  ULONG postingTotal = 0;
};

WordSections WriteWords(const std::vector<std::u16string>& words) {
  MemoryStream wordStream;
  MemoryStream blockStream;
  WordSections out;
  {
    BufferedStreamPtr wordRecord = Wrap(wordStream);
    BufferedStreamPtr blockRecord = Wrap(blockStream);
    WordListState state;
    state.stream = wordRecord.get();
    state.blockStream = blockRecord.get();
    state.blockBudget = kSampleBlockBudget;
    for (ULONG k = 0; k < words.size(); ++k) {
      ULONG count = 0;
      const Bytes list = PostingList(k, &count);
      std::copy(words[k].begin(), words[k].end(), state.entry.word.begin());
      state.entry.word[words[k].size()] = 0;
      state.entry.wordLength = static_cast<ULONG>(words[k].size());
      state.entry.flags = 0;
      state.entry.postingCount = count;
      // The offset is the postings size before this list is appended below, so each list starts
      // where the one before it ended.
      state.entry.postingOffset = static_cast<ULONG>(out.postings.size());
      state.entry.postingLength = static_cast<ULONG>(list.size());
      state.entry.fieldValue = 0;
      EXPECT_EQ(WordListAddWord(&state), WORDLIST_S_OK);
      out.postings.insert(out.postings.end(), list.begin(), list.end());
      out.postingTotal += count;
    }
    out.blockCount = state.blockEntriesWritten;
    // Flushing comes before the streams are read; bytes still held in a buffer would be missing
    // from the sections.
    EXPECT_EQ(BufferedStreamFlush(wordRecord.get()), BSTREAM_S_OK);
    EXPECT_EQ(BufferedStreamFlush(blockRecord.get()), BSTREAM_S_OK);
  }
  out.words = wordStream.Bytes();
  out.blocks = blockStream.Bytes();
  return out;
}

Bytes EncodeRecords(const CatalogueLayout& layout, bool groups) {
  Bytes out;
  auto append = [&out](const std::vector<BYTE>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  std::vector<BYTE> bytes;
  if (groups) {
    for (const GroupRecord& group : layout.groups) {
      EXPECT_EQ(EncodeGroupRecord(group, &bytes), S_OK);
      append(bytes);
    }
  } else {
    for (const ItemRecord& item : layout.items) {
      EXPECT_EQ(EncodeItemRecord(item, &bytes), S_OK);
      append(bytes);
    }
  }
  return out;
}

// The items name documents 1 to 4 in layout order, so document n belongs to item n - 1;
// BuildWithWords relies on this when it links documents to items.
const std::vector<GroupSpec> kSampleCatalogue = {
    {1, "g1", {{"a", 1}, {"b", 2}}},
    {2, "g2", {{"c", 3}, {"d", 4}}},
};

}  // namespace

// Doubling k leaves an unused number between neighbours: k = 7 gives "word14" and k = 8 gives
// "word16". Two digits suffice up to k = 49.
std::u16string SampleWord(ULONG k) {
  const ULONG even = 2 * k;
  return std::u16string(u"word") + static_cast<char16_t>(u'0' + even / 10) +
         static_cast<char16_t>(u'0' + even % 10);
}

CatalogueLayout LayOutCatalogue(const std::vector<GroupSpec>& spec) {
  CatalogueLayout layout;
  ULONG itemAt = 0;
  ULONG groupAt = 0;
  for (const GroupSpec& group : spec) {
    GroupRecord record;
    record.number = group.number;
    record.itemCount = static_cast<ULONG>(group.items.size());
    record.key = {group.key.begin(), group.key.end()};
    record.data = {'d'};
    record.firstItem = itemAt;
    for (std::size_t k = 0; k < group.items.size(); ++k) {
      ItemRecord item;
      item.document = group.items[k].document;
      item.groupOffset = groupAt;
      item.key = {group.items[k].key.begin(), group.items[k].key.end()};
      item.data = {'x', 'y'};
      std::vector<BYTE> bytes;
      // Encoded here for its size alone. The link to the next item is still unset, so the encoded
      // size must not depend on it, or the offsets recorded here would be wrong.
      EXPECT_EQ(EncodeItemRecord(item, &bytes), S_OK);
      record.lastItem = itemAt;
      layout.itemOffsets.push_back(itemAt);
      itemAt += static_cast<ULONG>(bytes.size());
      // itemAt has already moved on, so it is the offset of the item after this one. Zero ends the
      // chain and cannot be mistaken for a link, since the item at offset 0 is the first and
      // follows none.
      item.nextItem = k + 1 < group.items.size() ? itemAt : 0;
      layout.items.push_back(std::move(item));
    }
    std::vector<BYTE> bytes;
    EXPECT_EQ(EncodeGroupRecord(record, &bytes), S_OK);
    layout.groupOffsets.push_back(groupAt);
    groupAt += static_cast<ULONG>(bytes.size());
    layout.groups.push_back(std::move(record));
  }
  return layout;
}

// Sizes and counts change along with the bytes so that the descriptor matches the sections.
// Document records stay as they are, so a layout that moves items leaves them with the earlier
// offsets.
void SetCatalogue(IndexBuild* build, const CatalogueLayout& layout) {
  build->sections.groups = EncodeRecords(layout, true);
  build->sections.items = EncodeRecords(layout, false);
  auto& descriptor = build->descriptor;
  descriptor.Section(ROLE_GROUPS).size = static_cast<ULONG>(build->sections.groups.size());
  descriptor.Section(ROLE_ITEMS).size = static_cast<ULONG>(build->sections.items.size());
  descriptor.values[PARAM_GROUPS] = static_cast<ULONG>(layout.groups.size());
  descriptor.values[PARAM_ITEMS] = static_cast<ULONG>(layout.items.size());
}

IndexBuild BuildWithWords(const std::vector<std::u16string>& words) {
  IndexBuild build;
  const WordSections written = WriteWords(words);
  SampleSections& sections = build.sections;
  sections.legacy = {0x11, 0x22, 0x33};
  sections.postings = written.postings;
  sections.words = written.words;
  sections.blocks = written.blocks;
  const CatalogueLayout layout = LayOutCatalogue(kSampleCatalogue);
  for (ULONG n = 1; n <= kSampleDocuments; ++n) {
    Bytes record(kDocumentRecordSize);
    EncodeDocumentRecord({n, 0, layout.itemOffsets[n - 1]}, record.data());
    sections.documents.insert(sections.documents.end(), record.begin(), record.end());
  }
  // Four documents, none deleted; the unused bits of the last byte are set.
  sections.deletedExtra = {0x0F};
  sections.stored = {'s', 't', 'o', 'r', 'e', 'd'};
  // This replaces the whole descriptor, so the counts below and SetCatalogue, which adds the two
  // catalogue sections, have to come after it.
  build.descriptor = DescriptorFor(sections);
  auto& values = build.descriptor.values;
  values[PARAM_WORD_ENTRIES] = static_cast<ULONG>(words.size());
  values[PARAM_POSTING_TOTAL] = written.postingTotal;
  values[PARAM_LOWEST_POSTING] = 1;
  values[PARAM_WORD_BLOCKS] = written.blockCount;
  SetCatalogue(&build, layout);
  return build;
}

IndexBuild SampleBuild() {
  std::vector<std::u16string> words;
  for (ULONG k = 0; k < kSampleWords; ++k) words.push_back(SampleWord(k));
  return BuildWithWords(words);
}

// The descriptor goes in by pointer, and tests look up section offsets in it afterwards, so a
// placement is to be read after writing.
Bytes WriteBuild(IndexBuild* build) {
  WrittenIndex written = WriteSample(build->sections, &build->descriptor);
  EXPECT_EQ(written.result, INDEX_S_OK);
  return written.bytes;
}

std::vector<BlockSpec> DecodeBlocks(const Bytes& section) {
  std::vector<BlockSpec> blocks;
  ULONG at = 0;
  const auto size = static_cast<ULONG>(section.size());
  while (at < size) {
    ULONG length = 0;
    EXPECT_TRUE(ReadVarint(section.data(), size, &at, kIndexVersionCurrent, &length));
    // The length counts the bytes after itself, so end is taken once the read has moved past it;
    // it then bounds the fields and the word.
    const ULONG end = at + length;
    BlockSpec block;
    EXPECT_TRUE(ReadVarint(section.data(), end, &at, kIndexVersionCurrent, &block.offset));
    EXPECT_TRUE(ReadVarint(section.data(), end, &at, kIndexVersionCurrent, &block.entryNumber));
    for (; at + 1 < end; at += 2) block.word += static_cast<char16_t>(LoadBe16(&section[at]));
    at = end;
    blocks.push_back(block);
  }
  return blocks;
}

Bytes EncodeBlocks(const std::vector<BlockSpec>& blocks) {
  Bytes out;
  for (const BlockSpec& block : blocks) {
    Bytes body(10 + 2 * block.word.size());
    ULONG at = 0;
    WriteVarint(body.data(), &at, block.offset);
    WriteVarint(body.data(), &at, block.entryNumber);
    for (char16_t c : block.word) {
      StoreBe16(&body[at], static_cast<WORD>(c));
      at += 2;
    }
    Bytes head(5);
    ULONG headLength = 0;
    // The length stands first in the entry but is known last, hence the separate buffer. A
    // six-letter word with a one-byte offset and number gives 1 + 1 + 12 = 14.
    WriteVarint(head.data(), &headLength, at);
    out.insert(out.end(), head.begin(), head.begin() + headLength);
    out.insert(out.end(), body.begin(), body.begin() + at);
  }
  return out;
}

// Opening has to succeed even on bytes that are no index, because refusing them is left to the
// check under test.
OpenIndex::OpenIndex(const Bytes& bytes) : stream(bytes) {
  EXPECT_EQ(reader.Open(stream.get(), 0), BSTREAM_S_OK);
  EXPECT_EQ(second.CloneFrom(reader, 0), BSTREAM_S_OK);
}

HRESULT RecordingSink::Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) {
  Notification seenNow{event, a, b, {}};
  if (event == VERIFY_EVENT_FINDING) {
    seenNow.finding = *reinterpret_cast<const VerificationFinding*>(a);
  }
  seen.push_back(seenNow);
  if (event == VERIFY_EVENT_FINDING && stopAtFinding) {
    // The added bits make the answer a failure HRESULT and keep the finding's own bits: 0x00000005
    // would go back as 0x80040005, and a code that has the bits already goes back unchanged.
    return static_cast<HRESULT>(static_cast<ULONG>(b) | 0x80040000U);
  }
  return S_OK;
}

std::vector<HRESULT> RecordingSink::Findings() const {
  std::vector<HRESULT> codes;
  for (const Notification& n : seen) {
    if (n.event == VERIFY_EVENT_FINDING) codes.push_back(static_cast<HRESULT>(n.b));
  }
  return codes;
}

std::vector<ULONG> RecordingSink::Locations() const {
  std::vector<ULONG> locations;
  for (std::size_t k = 0; k < seen.size(); ++k) {
    if (seen[k].event != VERIFY_EVENT_FINDING) continue;
    // A location counts when it is the notification directly before the finding, so one sent for
    // an earlier finding is not picked up again.
    const bool located =
        k > 0 && seen[k - 1].event == VERIFY_EVENT_PROGRESS && seen[k - 1].a == VERIFY_LOCATION;
    locations.push_back(located ? static_cast<ULONG>(seen[k - 1].b) : 0);
  }
  return locations;
}

std::vector<ULONG> RecordingSink::Progress(DWORD phase) const {
  std::vector<ULONG> percents;
  for (const Notification& n : seen) {
    if (n.event == VERIFY_EVENT_PROGRESS && n.a == phase) {
      percents.push_back(static_cast<ULONG>(n.b));
    }
  }
  return percents;
}

int RecordingSink::Ticks() const {
  return static_cast<int>(
      std::count_if(seen.begin(), seen.end(), [](const Notification& n) { return n.event == 1; }));
}

namespace {

// Answers 0 for equal keys and 1 for different ones, with no ordering; 1 is a success code, so a
// difference does not look like a failed comparison. Lengths go first because std::equal reads
// a->length bytes from b too.
HRESULT CompareKeyBytes(const KeyBlob* a, const KeyBlob* b) {
  return a->length == b->length && std::equal(a->bytes, a->bytes + a->length, b->bytes) ? 0 : 1;
}

}  // namespace

HRESULT KeyComparerStub::CompareGroupKeys(KeyBlob* a, KeyBlob* b) {
  // Counted before the failure is considered, so calls that fail are in the total too.
  ++groupCalls;
  return failure != S_OK ? failure : CompareKeyBytes(a, b);
}

HRESULT KeyComparerStub::CompareItemKeys(KeyBlob* a, KeyBlob* b) {
  ++itemCalls;
  return failure != S_OK ? failure : CompareKeyBytes(a, b);
}

// The argument fills one field; the posting, catalogue and block-index flags are set whatever the
// caller passes.
VerifyOptions Options(ULONG interval, BYTE checks) {
  VerifyOptions options{};
  options.selector = VERIFY_MAIN;
  options.checks = checks;
  options.moreChecks = VERIFY_POSTINGS | VERIFY_CATALOGUE | VERIFY_BLOCK_INDEX;
  options.progressInterval = interval;
  return options;
}
