// The checksum and document-record checks, and every check on files with one byte damaged.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/index_parameters.h"
#include "common/section_records.h"
#include "verify_fixtures.h"

namespace {

// One figure per section, thirteen in all: section n sends 8n - 4, so section 1 gives 4, section 3
// gives 20 and section 13 gives 100. When a check stops early, its last figure shows which section
// it had reached.
const std::vector<ULONG> kChecksumProgress = {4, 12, 20, 28, 36, 44, 52, 60, 68, 76, 84, 92, 100};

// The readers are new for each call, but the sink is the caller's and keeps adding up, so a test
// that counts notifications needs a new sink per run.
HRESULT Checksums(const Bytes& bytes, RecordingSink* sink) {
  OpenIndex index(bytes);
  return VerifySectionChecksums(&index.reader, &index.second, sink, Options());
}

HRESULT Documents(const Bytes& bytes, RecordingSink* sink, ULONG interval = 1) {
  OpenIndex index(bytes);
  return VerifyDocumentRecords(&index.reader, sink, Options(interval));
}

// The directory's view of a written file: where each section of the sample lies.
SectionPlacement Placement(const IndexBuild& build, SectionRole role) {
  return build.descriptor.Section(role);
}

TEST(VerifyChecksums, AWrittenIndexPassesWithProgressBeforeEachSection) {
  IndexBuild build = SampleBuild();
  const Bytes bytes = WriteBuild(&build);
  RecordingSink sink;
  EXPECT_EQ(Checksums(bytes, &sink), VERIFY_S_DONE);
  EXPECT_EQ(sink.Progress(VERIFY_PHASE_CHECKSUMS), kChecksumProgress);
  EXPECT_TRUE(sink.Findings().empty());
}

TEST(VerifyChecksums, AFlippedByteInAnySectionIsAMismatch) {
  IndexBuild build = SampleBuild();
  const Bytes clean = WriteBuild(&build);
  for (SectionRole role :
       {ROLE_PARAMETERS, ROLE_LEGACY, ROLE_GROUPS, ROLE_ITEMS, ROLE_DOCUMENTS, ROLE_POSTINGS,
        ROLE_WORDS, ROLE_WORD_BLOCKS, ROLE_DELETED_EXTRA, ROLE_STORED_STREAM}) {
    const SectionPlacement section = Placement(build, role);
    // In an empty section the byte damaged below would lie outside it, so the test ends here
    // instead.
    ASSERT_GT(section.size, 0U) << role;
    // The last byte of section 1 is padding that no value reads.
    Bytes damaged = clean;
    damaged[section.offset + section.size - 1] ^= 0x01;
    RecordingSink sink;
    EXPECT_EQ(Checksums(damaged, &sink), VERIFY_E_CHECKSUM) << role;
  }
}

// Section 1 holds the checksums, its own included, so its sum cannot cover their stored values.
// Both damages answer VERIFY_E_CHECKSUM; the progress figures tell which section failed.
TEST(VerifyChecksums, SectionOnesOwnSlotsAreZeroedBeforeChecksumming) {
  IndexBuild build = SampleBuild();
  Bytes bytes = WriteBuild(&build);
  // A damaged checksum of section 3 leaves section 1 matching: the check reaches section 3.
  bytes[ParameterAt(PARAM_CRC_GROUPS)] ^= 0x01;
  RecordingSink sink;
  EXPECT_EQ(Checksums(bytes, &sink), VERIFY_E_CHECKSUM);
  // Sections 1 and 2 matched; the third figure goes out before section 3 is compared and fails.
  EXPECT_EQ(sink.Progress(VERIFY_PHASE_CHECKSUMS), (std::vector<ULONG>{4, 12, 20}));
  // Its own checksum slot damaged, section 1 itself no longer matches.
  Bytes own = WriteBuild(&build);
  own[ParameterAt(PARAM_CRC_PARAMETERS)] ^= 0x01;
  RecordingSink ownSink;
  EXPECT_EQ(Checksums(own, &ownSink), VERIFY_E_CHECKSUM);
  EXPECT_EQ(ownSink.Progress(VERIFY_PHASE_CHECKSUMS), (std::vector<ULONG>{4}));
}

TEST(VerifyChecksums, TheSlotsOfSectionsWithoutChecksumMustStayClear) {
  IndexBuild build = SampleBuild();
  Bytes bytes = WriteBuild(&build);
  bytes[ParameterAt(PARAM_CRC_EXTRA_B)] ^= 0x01;
  RecordingSink sink;
  EXPECT_EQ(Checksums(bytes, &sink), VERIFY_E_CHECKSUM);
  // Just the first figure was sent, so this slot is judged with section 1 and not passed over.
  EXPECT_EQ(sink.Progress(VERIFY_PHASE_CHECKSUMS), (std::vector<ULONG>{4}));
}

TEST(VerifyChecksums, ANonIndexIsRefused) {
  RecordingSink sink;
  // The 800 bytes are all spaces. The readers open on them without complaint, so the refusal comes
  // from the check itself.
  EXPECT_EQ(Checksums(Bytes(800, 0x20), &sink), VERIFY_E_NO_HEADER);
}

TEST(VerifyDocuments, AWrittenIndexPassesWithProgressEveryInterval) {
  IndexBuild build = SampleBuild();
  RecordingSink sink;
  EXPECT_EQ(Documents(WriteBuild(&build), &sink, 2), VERIFY_S_DONE);
  // Four records at an interval of 2 give a figure after the second and after the fourth.
  EXPECT_EQ(sink.Progress(VERIFY_PHASE_DOCUMENTS), (std::vector<ULONG>{50, 100}));
  EXPECT_TRUE(sink.Findings().empty());
}

// The value replaces the whole record. Findings and locations run in parallel, and location 0
// means that none was sent before the finding.
struct RecordCase {
  const char* name;
  ULONG record;  // 1-based
  DocumentRecord value;
  std::vector<HRESULT> findings;
  std::vector<ULONG> locations;
  HRESULT result;
};

TEST(VerifyDocuments, DamagedRecordsGiveTheirFindings) {
  const IndexBuild sample = SampleBuild();
  const ULONG items = sample.descriptor.Section(ROLE_ITEMS).size;
  // Takes the true item offset from the sample, so that a case can damage the document number and
  // leave the offset right.
  auto offsetOf = [&](ULONG n) {
    return DecodeDocumentRecord(
               &sample.sections.documents[std::size_t{n - 1} * kDocumentRecordSize])
        .itemOffset;
  };
  // Findings can leave the result at VERIFY_S_DONE; in this table the falling document number is
  // the one case that ends in an error. A falling item offset gives the same code as a wrong first
  // document, and the location, 3 against 0, tells them apart. In the last case record 1 is passed
  // over, and record 2 is not then held to being document 1.
  const std::vector<RecordCase> cases = {
      {"first is not document 1", 1, {2, 0, 0}, {VERIFY_DOCUMENT_FIRST}, {0}, VERIFY_S_DONE},
      {"item offset goes down",
       3,
       {3, 0, offsetOf(1)},
       {VERIFY_DOCUMENT_FIRST},
       {3},
       VERIFY_S_DONE},
      {"item offset past section 4",
       4,
       {4, 0, items + 1},
       {VERIFY_DOCUMENT_ITEM_BEYOND},
       {4},
       VERIFY_S_DONE},
      {"document above the item count",
       4,
       {5, 0, offsetOf(4)},
       {VERIFY_DOCUMENT_TOO_HIGH},
       {4},
       VERIFY_S_DONE},
      {"document number goes down",
       3,
       {1, 0, offsetOf(3)},
       {VERIFY_DOCUMENT_DECREASES},
       {3},
       VERIFY_E_DOCUMENT_ORDER},
      {"bit 31 passes a record over", 2, {0x80000000, 0, 0}, {}, {}, VERIFY_S_DONE},
      {"bit 31 on record 1 too", 1, {0x80000007, 0, 0}, {}, {}, VERIFY_S_DONE},
  };
  for (const RecordCase& c : cases) {
    IndexBuild build = sample;
    EncodeDocumentRecord(
        c.value, &build.sections.documents[std::size_t{c.record - 1} * kDocumentRecordSize]);
    RecordingSink sink;
    EXPECT_EQ(Documents(WriteBuild(&build), &sink), c.result) << c.name;
    EXPECT_EQ(sink.Findings(), c.findings) << c.name;
    EXPECT_EQ(sink.Locations(), c.locations) << c.name;
  }
}

TEST(VerifyDocuments, FindingsCarryTheStructureClass) {
  IndexBuild build = SampleBuild();
  EncodeDocumentRecord({2, 0, 0}, build.sections.documents.data());
  RecordingSink sink;
  Documents(WriteBuild(&build), &sink);
  // The search result below is dereferenced unchecked, so a run without a finding has to end the
  // test here.
  ASSERT_EQ(sink.Findings().size(), 1U);
  const auto found = std::find_if(sink.seen.begin(), sink.seen.end(), [](const Notification& n) {
    return n.event == VERIFY_EVENT_FINDING;
  });
  const VerificationFinding& finding = found->finding;
  EXPECT_EQ(finding.baseCode, kFindingBaseStructure);
  EXPECT_EQ(finding.checkClass, kFindingClassStructure);
  EXPECT_EQ(finding.reserved[0] | finding.reserved[1] | finding.reserved[2], 0U);
}

TEST(VerifyDocuments, AStoppingSinkEndsTheCheckWithTheFindingsCode) {
  IndexBuild build = SampleBuild();
  EncodeDocumentRecord({2, 0, 0}, build.sections.documents.data());
  // Record 2 falls from document 2 to 1, which would be a second finding; a count of one shows
  // that the check went no further than the refusal.
  EncodeDocumentRecord({1, 0, 0}, &build.sections.documents[kDocumentRecordSize]);
  RecordingSink sink;
  sink.stopAtFinding = true;
  EXPECT_EQ(Documents(WriteBuild(&build), &sink), VERIFY_DOCUMENT_FIRST);
  EXPECT_EQ(sink.Findings().size(), 1U);
}

// Every check in the order verification runs them, each on its own fresh readers; the first
// answer other than VERIFY_S_DONE, or a finding, is what the user sees.
bool AnyCheckObjects(const Bytes& bytes) {
  KeyComparerStub comparer;
  RecordingSink sink;
  const VerifyOptions options = Options(3);
  auto run = [&](auto check) {
    OpenIndex index(bytes);
    return check(index);
  };
  // Braced initialisers are evaluated in order, and none is skipped when an earlier check fails,
  // so the sink gathers the findings of all six.
  const HRESULT results[] = {
      run([&](OpenIndex& i) { return VerifyWordOrder(&i.reader, &sink, options); }),
      run([&](OpenIndex& i) { return VerifyDocumentRecords(&i.reader, &sink, options); }),
      run([&](OpenIndex& i) { return VerifyPostings(&i.reader, &i.second, &sink, options); }),
      run([&](OpenIndex& i) {
        return VerifyCatalog(&i.reader, nullptr, &sink, &comparer, options);
      }),
      run([&](OpenIndex& i) { return VerifyWordEntries(&i.reader, &i.second, &sink, options); }),
      run([&](OpenIndex& i) {
        return VerifySectionChecksums(&i.reader, &i.second, &sink, options);
      }),
  };
  // Both sources are needed: some checks report findings and still answer VERIFY_S_DONE, while a
  // checksum mismatch shows in the result.
  bool objected = !sink.Findings().empty();
  for (HRESULT hr : results) objected = objected || hr != VERIFY_S_DONE;
  return objected;
}

// Gives the next test its meaning: checks that objected to everything would pass that one but fail
// here.
TEST(VerifyAll, AWrittenIndexPassesEveryCheck) {
  IndexBuild build = SampleBuild();
  EXPECT_FALSE(AnyCheckObjects(WriteBuild(&build)));
}

// Verification reads damaged files by design: whichever byte after the header is damaged,
// some check objects and none reads past its data or loops.
TEST(VerifyAll, EveryFlippedByteIsCaught) {
  IndexBuild build = SampleBuild();
  const Bytes clean = WriteBuild(&build);
  for (std::size_t at = kParameterBlockOffset; at < clean.size(); ++at) {
    // The first value changes the lowest bit, the second all eight, so each byte is tried with a
    // slight and a complete change.
    for (BYTE flip : {BYTE{0x01}, BYTE{0xFF}}) {
      Bytes damaged = clean;
      damaged[at] ^= flip;
      EXPECT_TRUE(AnyCheckObjects(damaged)) << "byte " << at << " flip " << int{flip};
    }
  }
}

// The same damage with the checksums written afresh, so that the other checks meet it on
// their own: each reads what the sections hold and comes back.
TEST(VerifyAll, DamagedContentsWithFreshChecksumsAreReadSafely) {
  const IndexBuild sample = SampleBuild();
  const std::vector<Bytes SampleSections::*> sections = {
      &SampleSections::groups,   &SampleSections::items, &SampleSections::documents,
      &SampleSections::postings, &SampleSections::words, &SampleSections::blocks};
  for (Bytes SampleSections::*section : sections) {
    for (std::size_t at = 0; at < (sample.sections.*section).size(); ++at) {
      // A new copy each time keeps the damage to one byte. The XOR leaves the section's length,
      // and so the descriptor's sizes, as they were.
      IndexBuild build = sample;
      (build.sections.*section)[at] ^= 0x5A;
      const Bytes bytes = WriteBuild(&build);
      RecordingSink sink;
      OpenIndex index(bytes);
      // WriteBuild ran after the damage, so the new checksums cover it and this check has to pass.
      // The answer of AnyCheckObjects below is not judged, since a changed byte may still be valid
      // content; coming back is what is tested.
      EXPECT_EQ(VerifySectionChecksums(&index.reader, &index.second, &sink, Options()),
                VERIFY_S_DONE);
      AnyCheckObjects(bytes);
    }
  }
}

}  // namespace
