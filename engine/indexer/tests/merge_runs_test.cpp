#include "merge_runs.h"

#include <gtest/gtest.h>

#include <string>

#include "merge_fixtures.h"

namespace {

constexpr DWORD kCommitMerge =
    MERGE_SKIP_CATALOGUE | MERGE_KEEP_DOCUMENT_NUMBERS | MERGE_SKIP_BITMAPS;

// What the last merge of a build takes from its caller, each in a stream of its own.
struct Attachments {
  WrappedBytes groups{Bytes{0x10, 0x11}};
  WrappedBytes items{Bytes{0x20, 0x21, 0x22}};
  WrappedBytes bitmaps{Bytes{0x80, 0x40}};
  WrappedBytes stored{Bytes{0x55, 0x56, 0x57, 0x58}};

  MergeAttachments Figures() const {
    return {groups.record.get(), 2, items.record.get(), 3, 4, 5, bitmaps.record.get(), 1, 1, 6, 7,
            stored.record.get()};
  }
};

// Run `number` of a build: words in every run, in some, in one alone, a list that ends in a
// bitmap, a title entry beside the plain one, and counts spread over the frequency classes.
TestIndex BuildRun(ULONG number, bool positionLevel) {
  TestIndex run;
  run.positionLevel = positionLevel;
  run.documents.assign(12 + number, {"G", "k"});
  const ULONG units = positionLevel ? 3 : 1;
  auto unit = [&](ULONG document) { return positionLevel ? document * 40 + 1 : document; };
  std::vector<ULONG> every;
  for (ULONG document = 1; document <= run.documents.size(); document += 2) {
    for (ULONG k = 0; k < units; ++k) every.push_back(unit(document) + k);
  }
  run.words.push_back({u"every", 0, 0, every});
  run.words.push_back({u"only" + std::u16string(1, u'a' + number), 0, 0, {unit(2)}});
  if (number % 2 == 0) run.words.push_back({u"dense", 0, 0, {1, 3, 5, 7, 10}});
  if (number % 2 == 1) run.words.push_back({u"odd", 3, 0, {unit(1), unit(12)}});
  if (number % 3 == 0) run.words.push_back({u"every", 0, 0x7000, {unit(4)}});
  for (ULONG k = 1; k <= 9; ++k) {
    if ((k + number) % 4 == 0) continue;
    std::vector<ULONG> postings;
    for (ULONG document = 1; document <= (k * (number + 1)) % 12 + 1; ++document) {
      postings.push_back(unit(document));
    }
    run.words.push_back({u"w" + std::u16string(1, u'0' + k), 0, 0, postings});
  }
  return run;
}

// The merge of two indexes as a commit does it; `attached` for the last one.
Bytes MergePair(const Bytes& first, const Bytes& second, const MergeAttachments* attached) {
  MemoryProvider provider;
  CountingSink sink;
  WrappedBytes a(first);
  WrappedBytes b(second);
  MergeContext context;
  if (attached != nullptr) context.attached = *attached;
  HRESULT hr = MergeIndexPair(&context, a.record.get(), b.record.get(), &provider, nullptr,
                              kCommitMerge, kCreateNewItem);
  BufferedStream* out = nullptr;
  if (SUCCEEDED(hr)) hr = MergeIndexTables(&context, &sink, &out);
  EXPECT_EQ(hr, MERGE_S_OK);
  EXPECT_EQ(CloseMergeContext(&context, &sink), MERGE_S_OK);
  return ItemBytes(provider, "mdx");
}

// The runs merged in rounds, pair by pair: an odd last run into the one before it, then
// neighbours.
Bytes MergeInRounds(std::vector<Bytes> runs, const MergeAttachments& attached) {
  auto merge = [&](std::size_t first) {
    runs[first] = MergePair(runs[first], runs[first + 1], runs.size() == 2 ? &attached : nullptr);
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(first) + 1);
  };
  while (runs.size() > 1) {
    if (runs.size() % 2 == 1) merge(runs.size() - 2);
    for (std::size_t first = 0; first + 1 < runs.size(); ++first) merge(first);
  }
  return runs.front();
}

struct RunListMerge {
  MemoryProvider provider;
  CountingSink sink;
  HRESULT result = S_OK;
  Bytes output;

  HRESULT Run(const std::vector<Bytes>& runs, const MergeAttachments& attached) {
    std::vector<std::unique_ptr<WrappedBytes>> streams;
    std::vector<BufferedStream*> inputs;
    for (const Bytes& run : runs) {
      streams.push_back(std::make_unique<WrappedBytes>(run));
      inputs.push_back(streams.back()->record.get());
    }
    BufferedStreamPtr merged;
    result = MergeRunList(inputs, &provider, &sink, attached, &merged);
    output = ItemBytes(provider, "mdx");
    return result;
  }
};

TEST(MergeRunList, WritesTheIndexOfPairwiseRoundsByteForByte) {
  for (const bool positionLevel : {false, true}) {
    for (const ULONG count : {2U, 3U, 4U, 5U, 7U, 8U}) {
      std::vector<Bytes> runs;
      for (ULONG number = 0; number < count; ++number) {
        runs.push_back(BuildIndex(BuildRun(number, positionLevel)));
      }
      const Attachments forRounds;
      const Bytes expected = MergeInRounds(runs, forRounds.Figures());
      const Attachments forOnePass;
      RunListMerge merge;
      ASSERT_EQ(merge.Run(runs, forOnePass.Figures()), MERGE_S_OK) << count;
      EXPECT_EQ(merge.output, expected) << count << " runs, position level " << positionLevel;

      const ReadIndex merged = ReadBackIndex(merge.output);
      ASSERT_EQ(merged.result, S_OK);
      EXPECT_EQ(merged.Value(PARAM_ITEMS), 5U);
      // Every temporary is deleted; the output is kept.
      for (std::size_t k = 0; k < merge.provider.items.size(); ++k) {
        const bool output = merge.provider.requests[k].extension == "mdx";
        EXPECT_EQ(merge.provider.items[k]->deletes, output ? 0 : 1);
      }
    }
  }
}

TEST(MergeRunList, ABuildOfManyRunsWritesSubtreesFirstToTheSameBytes) {
  for (const ULONG count : {70U, 131U}) {
    std::vector<Bytes> runs;
    for (ULONG number = 0; number < count; ++number)
      runs.push_back(BuildIndex(BuildRun(number, false)));
    const Attachments forRounds;
    const Bytes expected = MergeInRounds(runs, forRounds.Figures());
    const Attachments forOnePass;
    RunListMerge merge;
    ASSERT_EQ(merge.Run(runs, forOnePass.Figures()), MERGE_S_OK) << count;
    EXPECT_EQ(merge.output, expected) << count << " runs";
    // Subtrees were written on the way, and deleted with the temporaries: only the last output
    // is kept.
    int outputs = 0;
    int kept = 0;
    for (std::size_t k = 0; k < merge.provider.items.size(); ++k) {
      outputs += merge.provider.requests[k].extension == "mdx" ? 1 : 0;
      kept += merge.provider.items[k]->deletes == 0 ? 1 : 0;
    }
    EXPECT_GE(outputs, 2) << count;
    EXPECT_EQ(kept, 1) << count;
  }
}

TEST(MergeRunList, AFailureDeletesTheOutputAndEveryTemporary) {
  const std::vector<Bytes> damaged = {BuildIndex(BuildRun(0, false)), Bytes(600, 0x41)};
  std::vector<Bytes> refused;
  for (ULONG number = 0; number < 3; ++number)
    refused.push_back(BuildIndex(BuildRun(number, false)));
  struct Case {
    const char* name;
    const std::vector<Bytes>& runs;
    int allowed;  // sink answers before it refuses
    HRESULT expected;
  };
  const Case cases[] = {{"a run that is no index", damaged, INT_MAX, MERGE_E_NO_HEADER},
                        {"the sink refuses", refused, 4, E_ABORT}};
  // Nothing is kept: an item the merge made is deleted.
  for (const Case& c : cases) {
    const Attachments attached;
    RunListMerge merge;
    merge.sink.allowed = c.allowed;
    EXPECT_EQ(merge.Run(c.runs, attached.Figures()), c.expected) << c.name;
    for (const auto& item : merge.provider.items) EXPECT_EQ(item->deletes, 1) << c.name;
  }
}

}  // namespace
