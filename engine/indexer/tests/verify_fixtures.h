// Small whole indexes for the verification tests, the readers a check takes, and a status sink
// that records what the checks tell it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/index_file_handles.h"
#include "group_record.h"
#include "index_file_fixtures.h"
#include "item_record.h"
#include "verification.h"

// The catalogue as a test describes it: each group with its items in chain order.
struct ItemSpec {
  std::string key;
  ULONG document = 0;
};
struct GroupSpec {
  ULONG number = 0;
  std::string key;
  std::vector<ItemSpec> items;
};

// The records of a catalogue laid out as a build writes them: the items group by group, each
// group's chain in order, then the groups. A test may change any number field before encoding.
struct CatalogueLayout {
  std::vector<GroupRecord> groups;
  std::vector<ULONG> groupOffsets;
  std::vector<ItemRecord> items;
  std::vector<ULONG> itemOffsets;
};

CatalogueLayout LayOutCatalogue(const std::vector<GroupSpec>& spec);

// The words of the sample: "word00", "word02", ... in collation order.
std::u16string SampleWord(ULONG k);

// Everything WriteSample takes.
struct IndexBuild {
  SampleSections sections;
  IndexWriteDescriptor descriptor{};
};

inline constexpr ULONG kSampleWords = 20;
inline constexpr ULONG kSampleDocuments = 4;

// A document-level index of four documents: twenty words, word k in documents k % 4 + 1 to 4,
// in blocks of a few entries; groups "g1" (items "a", "b") and "g2" ("c", "d").
IndexBuild SampleBuild();
// The same index with the words given (written in that order) and no other change.
IndexBuild BuildWithWords(const std::vector<std::u16string>& words);
// Replaces the catalogue sections and their figures.
void SetCatalogue(IndexBuild* build, const CatalogueLayout& layout);
Bytes WriteBuild(IndexBuild* build);

// Block-index entries of section 8 as a test edits them.
struct BlockSpec {
  ULONG offset = 0;
  ULONG entryNumber = 0;
  std::u16string word;
};
std::vector<BlockSpec> DecodeBlocks(const Bytes& section);
Bytes EncodeBlocks(const std::vector<BlockSpec>& blocks);

// Two readers over one copy of an index, the second cloned from the first.
struct OpenIndex {
  explicit OpenIndex(const Bytes& bytes);
  HGlobalStream stream;
  IndexFileReader reader;
  IndexFileReader second;
};

struct Notification {
  DWORD event = 0;
  std::uintptr_t a = 0;
  std::uintptr_t b = 0;
  VerificationFinding finding{};
};
class RecordingSink final : public IStatusSink {
 public:
  std::vector<Notification> seen;
  // Answers every finding with a refusal, as the indexer's default sink does.
  bool stopAtFinding = false;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Notify(DWORD event, std::uintptr_t a, std::uintptr_t b) override;
  HRESULT Status(DWORD, std::intptr_t, std::intptr_t, DWORD) override { return S_OK; }

  std::vector<HRESULT> Findings() const;
  // The location sent before each finding, 0 for none.
  std::vector<ULONG> Locations() const;
  std::vector<ULONG> Progress(DWORD phase) const;
  int Ticks() const;
};

// Keys are equal when their bytes are.
class KeyComparerStub final : public IKeyComparer {
 public:
  int groupCalls = 0;
  int itemCalls = 0;
  HRESULT failure = S_OK;  // answered instead of comparing, when set

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CompareGroupKeys(KeyBlob* a, KeyBlob* b) override;
  HRESULT CompareItemKeys(KeyBlob* a, KeyBlob* b) override;
};

VerifyOptions Options(ULONG interval = 1, BYTE checks = VERIFY_WORD_LIST | VERIFY_WORD_ORDER);
