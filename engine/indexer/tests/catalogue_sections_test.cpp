// Sections 3 and 4 written by one catalogue and read by the next: the records and links they
// hold, what reopening finds in them, and damaged sections that must fail the open cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_codes.h"
#include "catalogue_fixtures.h"
#include "common/index_byte_order.h"
#include "common/index_file_assembly.h"
#include "common/index_file_header_reader.h"

namespace {

// Files the documents in list order into a fresh catalogue, so they are numbered from 1, and a
// group named again gets no second record. The image is a value and outlives the harness. Failures
// are reported with EXPECT because ASSERT cannot be used in a function that returns a value.
IndexImage ImageOf(const std::vector<std::pair<std::string, std::string>>& documents) {
  CatalogueHarness harness;
  EXPECT_EQ(harness.Open(nullptr, nullptr), S_OK);
  for (const auto& [group, item] : documents) {
    EXPECT_EQ(AddDocument(harness.catalogue.get(), group, item), CATALOGUE_S_OK);
  }
  return CommitImage(harness.catalogue.get());
}

// Takes an offset within the Groups section, as the links between records do, and adds the
// section's own place in the image. The record's first word is its length, which tells the decoder
// how many bytes to take.
GroupRecord GroupAt(const IndexImage& image, ULONG offset) {
  const BYTE* at = image.bytes.data() + image.groups.offset + offset;
  GroupRecord record;
  EXPECT_EQ(DecodeGroupRecord(at, LoadLe16(at), &record), S_OK);
  return record;
}

// Works as GroupAt does, but from the start of the Items section; firstItem, lastItem and nextItem
// can be passed in as they stand.
ItemRecord ItemAt(const IndexImage& image, ULONG offset) {
  const BYTE* at = image.bytes.data() + image.items.offset + offset;
  ItemRecord record;
  EXPECT_EQ(DecodeItemRecord(at, LoadLe16(at), &record), S_OK);
  return record;
}

TEST(CatalogueSectionsTest, OneGroupAddedTwiceHoldsBothItemsLinkedInOrder) {
  // The item of another group is filed between the folder's two, so the chain has to skip a
  // record: it links document 1 to document 3.
  const IndexImage image = ImageOf({{"folder", "one"}, {"other", "x"}, {"folder", "two"}});
  EXPECT_EQ(image.groupCount, 2u);
  EXPECT_EQ(image.documentCount, 3u);
  const GroupRecord folder = GroupAt(image, 0);
  EXPECT_EQ(folder.number, 1u);
  EXPECT_EQ(folder.key, Bytes("folder"));
  EXPECT_EQ(folder.itemCount, 2u);
  const ItemRecord one = ItemAt(image, folder.firstItem);
  EXPECT_EQ(one.key, Bytes("one"));
  EXPECT_EQ(one.document, 1u);
  // Offset 0 is a real place here, the first group record.
  EXPECT_EQ(one.groupOffset, 0u);
  EXPECT_EQ(one.nextItem, folder.lastItem);
  const ItemRecord two = ItemAt(image, folder.lastItem);
  EXPECT_EQ(two.key, Bytes("two"));
  EXPECT_EQ(two.document, 3u);
  // As a link, 0 ends the chain. It cannot be mistaken for an item, because the record at offset 0
  // is the first one written and so never follows another.
  EXPECT_EQ(two.nextItem, 0u);
  // Records stand without gaps, so the first one's length is the second one's offset: 24 header
  // bytes + 6 for the key + 14 for its data = 44.
  const ULONG otherOffset = static_cast<ULONG>(LoadLe16(image.bytes.data() + image.groups.offset));
  const GroupRecord other = GroupAt(image, otherOffset);
  EXPECT_EQ(other.number, 2u);
  EXPECT_EQ(other.itemCount, 1u);
  EXPECT_EQ(ItemAt(image, other.firstItem).key, Bytes("x"));
}

TEST(CatalogueSectionsTest, AReopenedIndexFindsAndEnumeratesWhatWasWritten) {
  const IndexImage image = ImageOf({{"g1", "a"}, {"g2", "a"}, {"g3", "b"}, {"g1", "c"}});
  CatalogueHarness harness;
  ASSERT_EQ(harness.Open(&image, nullptr), S_OK);
  Catalogue* catalogue = harness.catalogue.get();

  GroupRecord record;
  WORD flags = 0;
  // Four documents share three groups. The enumeration counts from 0 and gives them in the order
  // they were added, with index 3 the first past the end.
  for (ULONG n = 0; n < 3; ++n) {
    ASSERT_EQ(GroupHashEnum(&catalogue->groupHash, n, &record, &flags), S_OK);
    EXPECT_EQ(record.key, Bytes("g" + std::to_string(n + 1)));
    EXPECT_EQ(flags, kGroupInMain);
  }
  EXPECT_EQ(GroupHashEnum(&catalogue->groupHash, 3, &record, &flags), S_FALSE);

  ASSERT_EQ(FindGroup(catalogue, "g1"), FoundResult(kFoundMain));
  ASSERT_EQ(FindItem(catalogue, "c"), FoundResult(kFoundMain));
  EXPECT_EQ(CatalogueLastDocument(*catalogue), 4u);
  // The image does hold an item "b", but in g3: a lookup stays within the group found last.
  EXPECT_EQ(FindItem(catalogue, "b"), FoundResult(kFoundNone));
  // A document added to a main-index group gives the group an incremental record too.
  ULONG document = 0;
  ASSERT_EQ(CatalogueAddItem(catalogue, Bytes("d"), Bytes(""), &document), CATALOGUE_S_OK);
  // Incremental documents have their own numbering, which starts again at 1 although the main
  // index holds four. The item lands in g1, the group found last, even though the item lookup just
  // before it failed.
  EXPECT_EQ(document, 1u);
  ASSERT_EQ(FindGroup(catalogue, "g1"), FoundResult(kFoundBoth));
  EXPECT_EQ(FindItem(catalogue, "d"), FoundResult(kFoundIncremental));
  // A group in neither part is simply not found; the record added for g1 does not affect other
  // names.
  EXPECT_EQ(FindGroup(catalogue, "g4"), FoundResult(kFoundNone));
  EXPECT_EQ(CatalogueLookupGroup(catalogue, Bytes("g2").data(), 2), FoundResult(kFoundMain));
}

TEST(CatalogueSectionsTest, LookupsAndRemovalsMoveTheCountsOnlyWhenAMarkChanges) {
  const IndexImage image = ImageOf({{"g", "a"}, {"g", "b"}, {"h", "a"}});
  CatalogueHarness harness;
  ASSERT_EQ(harness.Open(&image, nullptr), S_OK);
  Catalogue* catalogue = harness.catalogue.get();
  ASSERT_EQ(FindGroup(catalogue, "g"), FoundResult(kFoundMain));
  ASSERT_EQ(FindItem(catalogue, "a"), FoundResult(kFoundMain));
  // Without refresh the same item can be found repeatedly, and finding it changes no mark.
  ASSERT_EQ(FindItem(catalogue, "a"), FoundResult(kFoundMain));
  EXPECT_EQ(CatalogueFigures(*catalogue).deletedMain, 0u);
  ASSERT_EQ(Remove(catalogue, "a"), FoundResult(kFoundMain));
  // With no key the call removes the last hit, but the removal by key has used that up, so nothing
  // is marked and the count stays at 1.
  EXPECT_EQ(CatalogueRemove(catalogue, nullptr, 0), FoundResult(kFoundNone));
  EXPECT_EQ(CatalogueFigures(*catalogue).deletedMain, 1u);
  // The namesake in group h is untouched, and the removed item stays removed.
  ASSERT_EQ(FindGroup(catalogue, "h"), FoundResult(kFoundMain));
  EXPECT_EQ(FindItem(catalogue, "a"), FoundResult(kFoundMain));
  // Number 3 proves that the hit is the item in h; the one in g is document 1.
  EXPECT_EQ(CatalogueLastDocument(*catalogue), 3u);
  ASSERT_EQ(FindGroup(catalogue, "g"), FoundResult(kFoundMain));
  EXPECT_EQ(FindItem(catalogue, "a"), FoundResult(kFoundNone));
  EXPECT_EQ(CatalogueFigures(*catalogue).deletedMain, 1u);

  // The mark survives a commit: the next open leaves the item out and counts it.
  const IndexImage next = CommitImage(catalogue);
  CatalogueHarness pair;
  // Nothing was added before the commit, so the incremental part holds no documents; it matters
  // only for the marks it carries against the main part.
  ASSERT_EQ(pair.Open(&image, &next), S_OK);
  EXPECT_EQ(CatalogueFigures(*pair.catalogue).deletedMain, 1u);
  ASSERT_EQ(FindGroup(pair.catalogue.get(), "g"), FoundResult(kFoundMain));
  EXPECT_EQ(FindItem(pair.catalogue.get(), "a"), FoundResult(kFoundNone));
}

TEST(CatalogueSectionsTest, RefreshCountsEveryDocumentNotLookedUpAsDeleted) {
  const IndexImage image = ImageOf({{"g", "a"}, {"g", "b"}, {"h", "c"}});
  CatalogueHarness harness;
  ASSERT_EQ(harness.Open(&image, nullptr, /*refresh=*/true), S_OK);
  Catalogue* catalogue = harness.catalogue.get();
  // A refresh starts with every main document marked deleted, and finding one clears its mark. The
  // count goes from 3 to 1 once "a" and "c" are found, which leaves "b", and back to 2 when "c" is
  // removed.
  EXPECT_EQ(CatalogueFigures(*catalogue).deletedMain, 3u);
  ASSERT_EQ(FindGroup(catalogue, "g"), FoundResult(kFoundMain));
  ASSERT_EQ(FindItem(catalogue, "a"), FoundResult(kFoundMain));
  // Seen once in this pass, an item is not handed out again until its group is found again.
  EXPECT_EQ(FindItem(catalogue, "a"), FoundResult(kFoundNone));
  ASSERT_EQ(FindGroup(catalogue, "h"), FoundResult(kFoundMain));
  ASSERT_EQ(FindItem(catalogue, "c"), FoundResult(kFoundMain));
  EXPECT_EQ(CatalogueFigures(*catalogue).deletedMain, 1u);
  // A removed item is not brought back by a later lookup.
  ASSERT_EQ(CatalogueRemove(catalogue, nullptr, 0), FoundResult(kFoundMain));
  // Finding the group again starts a new pass over its items, so the miss that follows comes from
  // the removal and not from "c" having been seen already.
  ASSERT_EQ(FindGroup(catalogue, "h"), FoundResult(kFoundMain));
  EXPECT_EQ(FindItem(catalogue, "c"), FoundResult(kFoundNone));
  EXPECT_EQ(CatalogueFigures(*catalogue).deletedMain, 2u);
}

TEST(CatalogueSectionsTest, MisusesAnswerTheirCodes) {
  CatalogueHarness harness;
  ASSERT_EQ(harness.Open(nullptr, nullptr), S_OK);
  Catalogue* catalogue = harness.catalogue.get();
  EXPECT_EQ(CatalogueAddGroup(catalogue, {}, Bytes("d")), CATALOGUE_E_OUT_OF_MEMORY);
  // No group has been found or added yet, so the item has nowhere to go. The same code answers an
  // empty item key further down, when a group is there.
  EXPECT_EQ(CatalogueAddItem(catalogue, Bytes("i"), {}, nullptr), CATALOGUE_E_MISSING);
  EXPECT_EQ(CatalogueFindGroup(catalogue, nullptr, 0), CATALOGUE_E_NO_GROUP_KEY);
  EXPECT_EQ(CatalogueLookupGroup(catalogue, nullptr, 0), CATALOGUE_E_NOT_OPEN);
  ASSERT_EQ(CatalogueAddGroup(catalogue, Bytes("g"), {}), CATALOGUE_S_OK);
  EXPECT_EQ(CatalogueAddItem(catalogue, {}, Bytes("d"), nullptr), CATALOGUE_E_MISSING);
  EXPECT_EQ(CatalogueTableSeek(catalogue->items.get(), 0, 5), CATALOGUE_E_BAD_SEEK_MODE);
  ASSERT_EQ(CatalogueAddItem(catalogue, Bytes("i"), {}, nullptr), CATALOGUE_S_OK);
  // The host's failure comes back in the catalogue's family of codes.
  ASSERT_EQ(FindGroup(catalogue, "g"), FoundResult(kFoundIncremental));
  // Set only after the group is found, since the item lookup needs that group. Both lookups use
  // keys that exist, so they get as far as asking the comparer. The low word 0x0057 is kept while
  // the facility changes from 7 to 4, which gives 0x80040057.
  harness.comparer.failure = MakeResult(0x80070057);
  EXPECT_EQ(FindItem(catalogue, "i"), MakeResult(0x80040057));
  EXPECT_EQ(FindGroup(catalogue, "g"), MakeResult(0x80040057));
  const IndexImage image = ImageOf({{"g", "i"}});
  CatalogueHarness orphan;
  // An incremental index cannot be opened without its main index.
  EXPECT_EQ(orphan.Open(nullptr, &image), CATALOGUE_E_MISSING);
}

TEST(CatalogueSectionsTest, GroupsThatDisagreeBetweenTheTablesFailTheOpen) {
  const IndexImage main = ImageOf({{"a", "1"}});
  const IndexImage otherKey = ImageOf({{"b", "1"}});
  CatalogueHarness harness;
  // Both images call their only group number 1, but the key is "a" in one and "b" in the other.
  EXPECT_EQ(harness.Open(&main, &otherKey), CATALOGUE_E_GROUPS_DISAGREE);

  IndexImage numberZero = main;
  // Group numbers start at 1, so 0 belongs to no group. The patch leaves the record's length and
  // offsets valid, so only the number can make the open fail.
  StoreLe32(numberZero.bytes.data() + numberZero.groups.offset + kGroupNumberAt, 0);
  EXPECT_EQ(harness.Open(&numberZero, nullptr), CATALOGUE_E_GROUPS_DISAGREE);
  IndexImage farNumber = main;
  // Far beyond the one group that the image counts.
  StoreLe32(farNumber.bytes.data() + farNumber.groups.offset + kGroupNumberAt, 1000);
  EXPECT_EQ(harness.Open(&farNumber, nullptr), CATALOGUE_E_GROUPS_DISAGREE);
}

TEST(CatalogueSectionsTest, DamagedSectionsFailTheOpenCleanly) {
  const IndexImage main = ImageOf({{"a", "1"}, {"b", "2"}});
  CatalogueHarness first;
  ASSERT_EQ(first.Open(&main, nullptr), S_OK);
  ASSERT_EQ(AddDocument(first.catalogue.get(), "c", "3"), CATALOGUE_S_OK);
  // Group "a" is already in the main index, so the incremental part gets a record for a known
  // group as well as one for the new group "c". Damage can then hit either kind.
  ASSERT_EQ(AddDocument(first.catalogue.get(), "a", "4"), CATALOGUE_S_OK);
  const IndexImage incremental = CommitImage(first.catalogue.get());

  IndexImage shortGroups = incremental;
  // The last group record now runs one byte past the section's end; the bytes themselves are
  // unchanged.
  --shortGroups.groups.size;
  IndexImage longRecord = incremental;
  StoreLe16(longRecord.bytes.data() + longRecord.groups.offset, kGroupRecordMax + 1);
  IndexImage tinyRecord = incremental;
  // A length equal to the header leaves no byte for a key or data.
  StoreLe16(tinyRecord.bytes.data() + tinyRecord.groups.offset, kGroupHeaderSize);
  IndexImage shortStream = incremental;
  // The stream stops 10 bytes into the first group record, before its 24-byte header is complete,
  // though the extent still promises the full section.
  shortStream.bytes.resize(shortStream.groups.offset + 10);
  IndexImage tooManyGroups = main;
  // The section holds two groups, so reading a third must fail instead of running on into the
  // items that follow it.
  tooManyGroups.groupCount = 3;
  struct Case {
    const char* what;
    const IndexImage* main;
    const IndexImage* incremental;
  };
  const std::vector<Case> cases = {
      {"a section cut inside a record", &main, &shortGroups},
      {"a record longer than the limit", &main, &longRecord},
      {"a record no longer than its header", &main, &tinyRecord},
      {"a stream that ends inside the section", &main, &shortStream},
      {"more groups counted than the section holds", &tooManyGroups, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CatalogueHarness harness;
    // Any negative HRESULT will do: the cases fix that the open fails, not which code it gives.
    EXPECT_LT(harness.Open(c.main, c.incremental), 0);
  }

  // No single flipped byte of the incremental sections may crash the open or what follows.
  for (ULONG at = incremental.groups.offset; at < incremental.items.offset + incremental.items.size;
       ++at) {
    IndexImage damaged = incremental;
    // The exclusive or with a non-zero value always changes the byte. One loop reaches both
    // sections because Items starts where Groups ends.
    damaged.bytes[at] ^= 0x5A;
    CatalogueHarness harness;
    // Refusing the damage is a good outcome. Where the open accepts it, lookups and a walk must
    // still cope with the records, and their results are not compared with anything.
    if (harness.Open(&main, &damaged) < 0) continue;
    for (const char* group : {"a", "b", "c"}) {
      if (FindGroup(harness.catalogue.get(), group) == FoundResult(kFoundNone)) continue;
      FindItem(harness.catalogue.get(), "4");
    }
    CatalogueRewind(harness.catalogue.get());
    CatalogueDocument document;
    // The undamaged part has two documents; the bound of ten keeps the loop finite whatever a
    // damaged record makes the walk return.
    for (int n = 0; n < 10 && CatalogueNextDocument(harness.catalogue.get(), &document) ==
                                  CATALOGUE_S_DOCUMENT;
         ++n) {
    }
  }
}

// The caller closes the stream, and `memory` has to stay alive until then.
BufferedStream* StreamOver(MemoryStream* memory) {
  BufferedStream* stream = nullptr;
  EXPECT_EQ(BufferedStreamOpen(memory, 0, &stream), BSTREAM_S_OK);
  return stream;
}

// The sections in a whole index file, found again through its header.
TEST(CatalogueSectionsTest, SectionsRoundTripThroughAnIndexFile) {
  const IndexImage image = ImageOf({{"g1", "a"}, {"g2", "b"}, {"g1", "c"}});
  // Cuts a section out without the filler before it, so that it starts at 0 in a stream of its
  // own, as WriteIndexFile is given it.
  const auto slice = [&](const SectionExtent& extent) {
    return ByteVector(image.bytes.begin() + extent.offset,
                      image.bytes.begin() + extent.offset + extent.size);
  };
  MemoryStream groupsMemory(slice(image.groups));
  MemoryStream itemsMemory(slice(image.items));
  ByteVector marks = image.bitmap21;
  // Three documents take 3 / 8 + 1 = 1 byte, so this sets the whole bitmap.
  marks[0] = 0x40;  // document 2 deleted
  MemoryStream bitmapsMemory(marks);
  MemoryStream fileMemory;
  BufferedStream* groups = StreamOver(&groupsMemory);
  BufferedStream* items = StreamOver(&itemsMemory);
  BufferedStream* bitmaps = StreamOver(&bitmapsMemory);
  BufferedStream* file = StreamOver(&fileMemory);
  IndexWriteDescriptor written{};
  // The descriptor carries the sizes and counts of the sections. The counts set below are the ones
  // that must come back from the header as 2 groups and 3 documents.
  written.Section(ROLE_GROUPS).size = image.groups.size;
  written.Section(ROLE_ITEMS).size = image.items.size;
  written.Section(ROLE_DELETED_EXTRA).size = static_cast<ULONG>(marks.size());
  written.values[PARAM_GROUPS] = image.groupCount;
  written.values[PARAM_ITEMS] = image.documentCount;
  written.values[PARAM_DELETED_EXTRA_SIZE] = static_cast<ULONG>(marks.size());
  ASSERT_GE(WriteIndexFile(&written, INDEX_WRITE_CATALOGUE, nullptr, groups, items, nullptr, file,
                           nullptr, nullptr, nullptr, bitmaps, nullptr),
            0);
  // All four are closed before the file's bytes are taken, as the buffered output may not have
  // reached fileMemory until then.
  for (BufferedStream* stream : {groups, items, bitmaps, file}) BufferedStreamClose(stream, 0);

  MemoryStream readMemory(fileMemory.Bytes());
  BufferedStream* reader = StreamOver(&readMemory);
  IndexDescriptor descriptor;
  ASSERT_GE(ReadIndexHeader(reader, &descriptor), 0);
  // From here on the sections' places come from the header that was read, not from the image, so a
  // wrong offset in the file would show in the lookups.
  const CataloguePart part = CataloguePartFromDescriptor(reader, descriptor);
  EXPECT_EQ(part.groupCount, 2u);
  EXPECT_EQ(part.documentCount, 3u);
  SectionBitmaps loaded;
  ASSERT_GE(LoadSectionBitmaps(reader, &descriptor, &loaded), 0);
  MemoryProvider provider;
  ByteComparer comparer;
  CatalogueOpenParams params;
  params.main = &part;
  params.bitmaps = &loaded;
  params.provider = &provider;
  params.comparer = &comparer;
  CataloguePtr catalogue;
  ASSERT_EQ(CatalogueOpen(params, &catalogue), S_OK);
  // The one mark set by hand has gone through the file and is counted against the main part, as
  // the index was opened alone.
  EXPECT_EQ(CatalogueFigures(*catalogue).deletedMain, 1u);
  ASSERT_EQ(FindGroup(catalogue.get(), "g1"), FoundResult(kFoundMain));
  EXPECT_EQ(FindItem(catalogue.get(), "c"), FoundResult(kFoundMain));
  EXPECT_EQ(CatalogueLastDocument(*catalogue), 3u);
  ASSERT_EQ(FindGroup(catalogue.get(), "g2"), FoundResult(kFoundMain));
  // "b" is document 2, the marked one, so its group is found but the item is not.
  EXPECT_EQ(FindItem(catalogue.get(), "b"), FoundResult(kFoundNone));
  // The catalogue goes before the reader, because its main part still refers to that stream.
  CatalogueClose(std::move(catalogue));
  BufferedStreamClose(reader, 0);
}

}  // namespace
