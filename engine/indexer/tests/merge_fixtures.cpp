/*
 * Turns a short description of documents and words into the bytes of an index, and such bytes back
 * into a description that tests can compare. BuildIndex lays out the catalogue first, because the
 * item offsets found there also go into the document records, then encodes postings and words, and
 * hands all sections to the index writer. ReadBackIndex goes the other way and starts with the
 * header, since the descriptor read from it tells the other readers where their sections lie.
 * Problems met while reading are partly kept in the ReadIndex and partly reported as test
 * failures, so a caller should look at the result and the damage flag before trusting the rest.
 */
#include "merge_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue_table.h"
#include "common/index_file_header_reader.h"
#include "common/posting_encoder.h"
#include "common/posting_list_cursor.h"
#include "common/section_records.h"
#include "common/section_seek.h"
#include "common/word_collation.h"
#include "common/word_list.h"
#include "group_record.h"
#include "item_record.h"

namespace {

std::vector<BYTE> BytesOf(const std::string& text) {
  return std::vector<BYTE>(text.begin(), text.end());
}

std::string TextOf(const std::vector<BYTE>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// itemOffsets[n] is where the item of document n + 1 starts within items. The group records, the
// item chains and the document records all use these same offsets.
struct Catalogue {
  Bytes groups;
  Bytes items;
  std::vector<ULONG> itemOffsets;
  ULONG groupCount = 0;
};

// Groups point to items and items point back to groups, so neither table can be encoded without
// knowing the other's offsets. Item sizes follow from the key lengths alone, which breaks the
// circle: item offsets are computed first, groups are encoded next, which yields their offsets,
// and items come last. Groups keep the order in which documents first name them.
Catalogue BuildCatalogue(const TestIndex& index) {
  std::vector<std::string> keys;
  for (const TestDocument& document : index.documents) {
    if (std::find(keys.begin(), keys.end(), document.group) == keys.end()) {
      keys.push_back(document.group);
    }
  }
  // Item offsets first: every item record is 20 bytes plus its key.
  Catalogue out;
  ULONG offset = 0;
  for (const TestDocument& document : index.documents) {
    // The offset is stored before the size is added. Keys of 5 and 1 bytes put their items at 0
    // and 25, and a third item would start at 46.
    out.itemOffsets.push_back(offset);
    offset += kItemHeaderSize + static_cast<ULONG>(document.key.size());
  }
  std::vector<ULONG> groupOffsets;
  ULONG groupOffset = 0;
  ULONG nextNumber = 1;
  for (const std::string& key : keys) {
    GroupRecord group;
    auto named = index.groupNumbers.find(key);
    group.number = named != index.groupNumbers.end() ? named->second : nextNumber;
    // Numbering continues above a number the test chose. With three groups of which the second is
    // named 5, the first gets 1, the second 5, and the third max(2, 5) + 1 = 6.
    nextNumber = std::max(nextNumber, group.number) + 1;
    group.key = BytesOf(key);
    bool first = true;
    for (std::size_t n = 0; n < index.documents.size(); ++n) {
      if (index.documents[n].group != key) continue;
      // The first match fixes firstItem, while lastItem is overwritten on each match and so ends
      // at the group's final item. A key is in the list only because a document uses it, so the
      // group has at least one item.
      if (first) group.firstItem = out.itemOffsets[n];
      first = false;
      group.lastItem = out.itemOffsets[n];
      group.itemCount += 1;
    }
    std::vector<BYTE> bytes;
    EncodeGroupRecord(group, &bytes);
    groupOffsets.push_back(groupOffset);
    groupOffset += static_cast<ULONG>(bytes.size());
    out.groups.insert(out.groups.end(), bytes.begin(), bytes.end());
  }
  for (std::size_t n = 0; n < index.documents.size(); ++n) {
    const TestDocument& document = index.documents[n];
    ItemRecord item;
    item.document = static_cast<ULONG>(n + 1);
    const std::size_t group = std::find(keys.begin(), keys.end(), document.group) - keys.begin();
    item.groupOffset = groupOffsets[group];
    // Links the item to the next document of the same group, skipping those of other groups. With
    // groups a, b, a, item 1 points to item 3, while items 2 and 3 end their chains and keep the
    // default nextItem.
    for (std::size_t later = n + 1; later < index.documents.size(); ++later) {
      if (index.documents[later].group == document.group) {
        item.nextItem = out.itemOffsets[later];
        break;
      }
    }
    item.key = BytesOf(document.key);
    std::vector<BYTE> bytes;
    EncodeItemRecord(item, &bytes);
    out.items.insert(out.items.end(), bytes.begin(), bytes.end());
  }
  out.groupCount = static_cast<ULONG>(keys.size());
  return out;
}

// The same text may occur with different fields or flags as separate entries, so these break the
// tie after the collation order.
bool Before(const TestWord& a, const TestWord& b) {
  const int order = CompareWords(a.text.c_str(), b.text.c_str());
  if (order != 0) return order < 0;
  if (a.field != b.field) return a.field < b.field;
  return a.flags < b.flags;
}

}  // namespace

Bytes EncodePostings(const std::vector<ULONG>& postings) {
  PostingEncoderState encoder;
  encoder.firstCodeAlone = true;
  Bytes out;
  for (std::size_t k = 0; k < postings.size(); ++k) {
    // The encoder carries its state from one call to the next, so it must learn before the last
    // posting that the list ends there. Each call's output is appended at once. An empty list
    // makes no call and gives no bytes.
    encoder.finish = k + 1 == postings.size();
    EXPECT_EQ(PostingEncoder(&encoder, postings[k]), POSTING_S_OK);
    out.insert(out.end(), encoder.output.begin(), encoder.output.begin() + encoder.outputLength);
  }
  return out;
}

namespace {

struct WordSections {
  Bytes postings;
  Bytes words;
  Bytes blocks;
  ULONG entries = 0;
  ULONG postingTotal = 0;
  ULONG blockEntries = 0;
};

WordSections BuildWords(std::vector<TestWord> words) {
  // Tests may list words in any order, but the word list is written in collation order. The stable
  // sort keeps entries that compare equal in the order given.
  std::stable_sort(words.begin(), words.end(), Before);
  MemoryStream wordStream;
  MemoryStream blockStream;
  BufferedStream* wordRecord = nullptr;
  BufferedStream* blockRecord = nullptr;
  BufferedStreamOpen(&wordStream, 0, &wordRecord);
  BufferedStreamOpen(&blockStream, 0, &blockRecord);
  auto state = std::make_unique<WordListState>();
  state->stream = wordRecord;
  state->blockStream = blockRecord;
  WordSections out;
  for (const TestWord& word : words) {
    const Bytes list = EncodePostings(word.postings);
    WordEntry& entry = state->entry;
    std::copy(word.text.begin(), word.text.end(), entry.word.begin());
    entry.wordLength = static_cast<ULONG>(word.text.size());
    // One entry is reused for all words, so without the zero the end of a longer earlier word
    // could follow a shorter one. The text must leave room in the array for this terminator.
    entry.word[entry.wordLength] = 0;
    entry.flags = word.flags;
    entry.fieldValue = word.field;
    entry.postingCount = static_cast<ULONG>(word.postings.size());
    // The offset is taken before the list is appended, so it marks the list's own start. Lists of
    // 3 and 5 bytes get offsets 0 and 3, and the section is then 8 bytes long.
    entry.postingOffset = static_cast<ULONG>(out.postings.size());
    entry.postingLength = static_cast<ULONG>(list.size());
    EXPECT_EQ(WordListAddWord(state.get()), WORDLIST_S_OK);
    out.postings.insert(out.postings.end(), list.begin(), list.end());
  }
  // A buffered stream can still hold output its target has not received, so both are closed before
  // the bytes are taken.
  BufferedStreamClose(wordRecord, 0);
  BufferedStreamClose(blockRecord, 0);
  out.words = wordStream.Bytes();
  out.blocks = blockStream.Bytes();
  out.entries = state->entriesWritten;
  out.postingTotal = state->postingTotal;
  out.blockEntries = state->blockEntriesWritten;
  return out;
}

Bytes BuildRecords(const TestIndex& index, const std::vector<ULONG>& itemOffsets) {
  Bytes out;
  for (std::size_t n = 0; n < index.documents.size(); ++n) {
    std::array<BYTE, kDocumentRecordSize> bytes{};
    EncodeDocumentRecord({static_cast<ULONG>(n + 1), 0, itemOffsets[n]}, bytes.data());
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// The extent must lie inside the file, because the iterators are not checked. A size of 0 gives an
// empty result.
Bytes Slice(const Bytes& file, const SectionExtent& extent) {
  return Bytes(file.begin() + extent.offset, file.begin() + extent.offset + extent.size);
}

// Reads entries until the list reports its end. Another failure goes into the result and stops the
// reading, but the words found before it stay in the output.
void ReadWords(BufferedStream* record, const Bytes& file, ReadIndex* out) {
  auto state = std::make_unique<WordListState>();
  const IndexDescriptor& descriptor = out->descriptor;
  state->stream = record;
  state->wordListSize = descriptor.Role(ROLE_WORDS).size;
  state->postingSectionSize = descriptor.Role(ROLE_POSTINGS).size;
  state->expectedPostingOffset = 0;
  SeekToFileOffset(record, descriptor.Role(ROLE_WORDS).offset);
  const ULONG postingsAt = descriptor.Role(ROLE_POSTINGS).offset;
  for (;;) {
    const HRESULT hr = ReadWordEntry(state.get());
    // The end is tested before FAILED, so that reaching it is not recorded as an error.
    if (hr == WORDLIST_E_END) break;
    if (FAILED(hr)) {
      out->result = hr;
      return;
    }
    const WordEntry& entry = state->entry;
    TestWord word;
    word.text.assign(entry.word.data(), entry.wordLength);
    word.field = entry.fieldValue;
    // The frequency class is taken out of the flags so that a word read back can equal the
    // TestWord it was built from. The class is reported in its own list.
    word.flags = entry.flags & ~kFrequencyClassBits;
    const Bytes list(file.begin() + postingsAt + entry.postingOffset,
                     file.begin() + postingsAt + entry.postingOffset + entry.postingLength);
    PostingListCursor cursor;
    // One place more than the entry claims lets an overlong list show itself. For a claimed count
    // of 3 and a list of 4 numbers, Decode can return 4 and the comparison fails, where a buffer
    // of 3 would hide the surplus.
    std::vector<ULONG> numbers(entry.postingCount + 1);
    ULONG position = 0;
    const ULONG count = cursor.Decode(list.data(), static_cast<ULONG>(list.size()), &position,
                                      numbers.data(), static_cast<ULONG>(numbers.size()));
    EXPECT_FALSE(cursor.Damaged());
    EXPECT_EQ(count, entry.postingCount) << std::string(word.text.begin(), word.text.end());
    numbers.resize(count);
    word.postings = numbers;
    out->words.push_back(word);
    out->postingBytes.push_back(list);
    out->frequencyClasses.push_back((entry.flags & kFrequencyClassBits) >> kFrequencyClassShift);
  }
}

// Both tables are decoded completely before any group or document is reported. Damage in either
// leaves those two lists empty, though itemOffsets may already hold the items read before the
// damaged one.
void ReadCatalogue(const Bytes& file, ReadIndex* out) {
  const Bytes groups = Slice(file, out->descriptor.Role(ROLE_GROUPS));
  const Bytes items = Slice(file, out->descriptor.Role(ROLE_ITEMS));
  std::map<ULONG, std::size_t> groupAt;
  std::vector<GroupRecord> records;
  for (std::size_t at = 0; at + 2 <= groups.size();) {
    // Each record begins with its own length, low byte first, so the bytes 0x2C 0x01 mean 300.
    const ULONG length = groups[at] | (groups[at + 1] << 8);
    GroupRecord record;
    // A length of 0 would keep the loop at the same place for good, and one beyond the section
    // would make the decoder read past its end. Both are tested before decoding.
    if (length == 0 || at + length > groups.size() ||
        FAILED(DecodeGroupRecord(groups.data() + at, length, &record))) {
      out->catalogueDamaged = true;
      return;
    }
    groupAt[static_cast<ULONG>(at)] = records.size();
    records.push_back(record);
    at += length;
  }
  std::map<ULONG, ItemRecord> itemAt;
  for (std::size_t at = 0; at + 2 <= items.size();) {
    const ULONG length = items[at] | (items[at + 1] << 8);
    ItemRecord record;
    if (length == 0 || at + length > items.size() ||
        FAILED(DecodeItemRecord(items.data() + at, length, &record))) {
      out->catalogueDamaged = true;
      return;
    }
    itemAt[static_cast<ULONG>(at)] = record;
    out->itemOffsets.push_back(static_cast<ULONG>(at));
    at += length;
  }
  for (const GroupRecord& record : records) {
    TestGroup group{record.number, TextOf(record.key), {}};
    ULONG offset = record.firstItem;
    ULONG last = 0;
    // The item count bounds the walk, so a chain that loops back still ends. An offset where no
    // item starts stops it too, and is tested before the lookup because operator[] would insert a
    // blank item.
    for (ULONG k = 0; k < record.itemCount && itemAt.count(offset) != 0; ++k) {
      group.documents.push_back(itemAt[offset].document);
      last = offset;
      offset = itemAt[offset].nextItem;
    }
    // A later build links the group's next item after the one its record names as last.
    if (record.itemCount != 0 && record.lastItem != last) {
      out->groupsWithWrongLastItem.push_back(group.key);
    }
    out->groups.push_back(group);
  }
  for (ULONG offset : out->itemOffsets) {
    const ItemRecord& item = itemAt[offset];
    const auto group = groupAt.find(item.groupOffset);
    // An item whose group offset matches no group record is still listed, under the key "?", so
    // the documents keep their places.
    const std::string key = group == groupAt.end() ? "?" : TextOf(records[group->second].key);
    // Items must be numbered 1, 2, 3 and so on in table order; the size before the push is the
    // number of items already seen.
    EXPECT_EQ(item.document, out->documents.size() + 1);
    out->documents.push_back({key, TextOf(item.key)});
  }
}

}  // namespace

Bytes BuildIndex(const TestIndex& index) {
  const Catalogue catalogue = BuildCatalogue(index);
  const WordSections words = BuildWords(index.words);
  SampleSections sections;
  sections.legacy = index.legacy;
  sections.groups = catalogue.groups;
  sections.items = catalogue.items;
  sections.documents = BuildRecords(index, catalogue.itemOffsets);
  sections.postings = words.postings;
  sections.words = words.words;
  sections.blocks = words.blocks;
  sections.deleted = index.deleted;
  sections.deletedExtra = index.deletedExtra;
  IndexWriteDescriptor descriptor = DescriptorFor(sections);
  // A reference, so the values set below reach the descriptor passed to WriteSample. They are set
  // after DescriptorFor and replace whatever it put in these places.
  auto& values = descriptor.values;
  values[PARAM_WORD_ENTRIES] = words.entries;
  values[PARAM_POSTING_TOTAL] = words.postingTotal;
  values[PARAM_WORD_BLOCKS] = words.blockEntries;
  values[PARAM_UNIT_LEVEL] = index.positionLevel ? kUnitLevelBit : kDocumentLevel;
  values[PARAM_GROUPS] = catalogue.groupCount;
  values[PARAM_ITEMS] = static_cast<ULONG>(index.documents.size());
  values[PARAM_DELETED_MAIN] = index.deletedMain;
  values[PARAM_DELETED_INCREMENTAL] = index.deletedIncremental;
  values[PARAM_MERGED_COUNT] = 5;
  const WrittenIndex written = WriteSample(sections, &descriptor);
  EXPECT_EQ(written.result, INDEX_S_OK);
  return written.bytes;
}

ReadIndex ReadBackIndex(const Bytes& file) {
  ReadIndex out;
  WrappedBytes index(file);
  // Without a descriptor no section can be located, so nothing else is read.
  if (ReadIndexHeader(index.record.get(), &out.descriptor) != S_OK) {
    out.result = INDEX_E_NOT_AN_INDEX;
    return out;
  }
  // A failure among the words does not end the function: the records and the catalogue are still
  // read, and the result keeps the error.
  ReadWords(index.record.get(), file, &out);
  const Bytes records = Slice(file, out.descriptor.Role(ROLE_DOCUMENTS));
  for (std::size_t at = 0; at + kDocumentRecordSize <= records.size(); at += kDocumentRecordSize) {
    const DocumentRecord record = DecodeDocumentRecord(records.data() + at);
    out.records.push_back({record.documentNumber, record.itemOffset});
  }
  ReadCatalogue(file, &out);
  out.deleted = Slice(file, out.descriptor.Role(ROLE_DELETED));
  out.deletedExtra = Slice(file, out.descriptor.Role(ROLE_DELETED_EXTRA));
  return out;
}

Bytes ItemBytes(const MemoryProvider& provider, const std::string& extension) {
  // Searches from the newest request backwards, relying on requests and items having matching
  // positions. The decrement inside the test lets the unsigned index reach 0 without wrapping. An
  // extension never requested gives empty bytes, just as an empty item does.
  for (std::size_t k = provider.requests.size(); k-- > 0;) {
    if (provider.requests[k].extension == extension) return *provider.items[k]->bytes;
  }
  return {};
}

Bytes BitmapOf(std::initializer_list<ULONG> documents, ULONG bytes) {
  Bytes bitmap(bytes, 0);
  for (ULONG document : documents) MarkDocumentDeleted(bitmap.data(), bytes, document);
  return bitmap;
}

std::vector<TestWord> KeyWords(const std::vector<TestDocument>& documents) {
  std::vector<TestWord> words;
  for (std::size_t n = 0; n < documents.size(); ++n) {
    const std::string& key = documents[n].key;
    // Each byte of the key becomes one UTF-16 unit, which suits ASCII keys. The posting n + 1 is
    // the document's number.
    words.push_back({std::u16string(key.begin(), key.end()), 0, 0, {static_cast<ULONG>(n + 1)}});
  }
  return words;
}

void ExpectConsistent(const ReadIndex& index) {
  EXPECT_FALSE(index.catalogueDamaged);
  EXPECT_EQ(index.groupsWithWrongLastItem, std::vector<std::string>{});
  // Must stop the check on a mismatch, as the loop below uses one index for both the records and
  // the item offsets.
  ASSERT_EQ(index.records.size(), index.documents.size());
  for (std::size_t n = 0; n < index.records.size(); ++n) {
    EXPECT_EQ(index.records[n].document, n + 1);
    EXPECT_EQ(index.records[n].itemOffset, index.itemOffsets[n]);
  }
  for (const TestWord& word : index.words) {
    for (std::size_t n = 0; n < index.documents.size(); ++n) {
      const std::string& key = index.documents[n].key;
      // Words that equal no key are passed over, so an index may hold others as well. Keys must
      // differ across groups: if documents 1 and 2 shared one, the same word would be expected to
      // have both {1} and {2}.
      if (word.text != std::u16string(key.begin(), key.end())) continue;
      EXPECT_EQ(word.postings, std::vector<ULONG>{static_cast<ULONG>(n + 1)}) << key;
    }
  }
}
