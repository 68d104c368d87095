// The catalogue check over a main index alone and over an index pair.
#include <gtest/gtest.h>

#include <functional>

#include "common/index_parameters.h"
#include "verify_fixtures.h"

namespace {

// Two groups of two items on documents 1 to 4, each group's number equal to its position. The
// cases below damage one detail of this layout, and their expected counts rest on these four
// items.
const std::vector<GroupSpec> kMainCatalogue = {
    {1, "g1", {{"a", 1}, {"b", 2}}},
    {2, "g2", {{"c", 3}, {"d", 4}}},
};

// The incremental part of the pair: group 2 gained item "e", group 3 is new.
const std::vector<GroupSpec> kIncrementalCatalogue = {
    {2, "g2", {{"e", 1}}},
    {3, "g3", {{"f", 2}}},
};

using LayoutChange = std::function<void(CatalogueLayout*, IndexBuild*)>;

// Builds the bytes of an index around a catalogue. The change runs after the layout is made but
// before it is stored, so it can damage groups, items or parameters that are then written as they
// stand.
Bytes IndexOf(const std::vector<GroupSpec>& spec, const LayoutChange& change = nullptr,
              const Bytes& mainDeletions = {}, const Bytes& ownDeletions = {0x0F}) {
  IndexBuild build = SampleBuild();
  CatalogueLayout layout = LayOutCatalogue(spec);
  if (change) change(&layout, &build);
  // Read before SetCatalogue, which may put its own item count in place. A count that still equals
  // kSampleDocuments is taken as untouched, so a change that wants its count kept must choose
  // another number.
  const ULONG items = build.descriptor.values[PARAM_ITEMS];
  SetCatalogue(&build, layout);
  // A change may set the item count itself.
  if (change && items != kSampleDocuments) build.descriptor.values[PARAM_ITEMS] = items;
  // The size of each bitmap is kept in its section extent and again in a parameter, and both are
  // set from the same bytes so that they agree. The deleted section marks documents of the main
  // part, deletedExtra those of the index itself.
  build.sections.deleted = mainDeletions;
  build.sections.deletedExtra = ownDeletions;
  build.descriptor.Section(ROLE_DELETED).size = static_cast<ULONG>(mainDeletions.size());
  build.descriptor.Section(ROLE_DELETED_EXTRA).size = static_cast<ULONG>(ownDeletions.size());
  build.descriptor.values[PARAM_DELETED_SIZE] = static_cast<ULONG>(mainDeletions.size());
  build.descriptor.values[PARAM_DELETED_EXTRA_SIZE] = static_cast<ULONG>(ownDeletions.size());
  return WriteBuild(&build);
}

// A null pointer leaves that index out, and the check then gets a null reader for it. The open
// indexes are held in locals so that their readers outlive the call.
HRESULT Catalog(const Bytes* main, const Bytes* incremental, RecordingSink* sink,
                KeyComparerStub* comparer) {
  std::unique_ptr<OpenIndex> mainIndex = main ? std::make_unique<OpenIndex>(*main) : nullptr;
  std::unique_ptr<OpenIndex> incrementalIndex =
      incremental ? std::make_unique<OpenIndex>(*incremental) : nullptr;
  return VerifyCatalog(mainIndex ? &mainIndex->reader : nullptr,
                       incrementalIndex ? &incrementalIndex->reader : nullptr, sink, comparer,
                       Options());
}

TEST(VerifyCatalog, AWrittenCatalogueProgressesFromTenToSeventy) {
  const Bytes main = IndexOf(kMainCatalogue);
  RecordingSink sink;
  KeyComparerStub comparer;
  EXPECT_EQ(Catalog(&main, nullptr, &sink, &comparer), VERIFY_S_DONE);
  EXPECT_TRUE(sink.Findings().empty());
  // The 60 points from 10 to 70 are shared among the items: four items give steps of 15.
  EXPECT_EQ(sink.Progress(VERIFY_PHASE_CATALOGUE), (std::vector<ULONG>{10, 25, 40, 55, 70}));
  // Keys are compared only where their checksums agree.
  EXPECT_EQ(comparer.groupCalls + comparer.itemCalls, 0);
}

TEST(VerifyCatalog, TicksEveryThousandItems) {
  std::vector<GroupSpec> spec = {{1, "many", {}}};
  for (ULONG n = 1; n <= 2500; ++n) spec[0].items.push_back({"item" + std::to_string(n), n});
  const Bytes main = IndexOf(spec);
  RecordingSink sink;
  KeyComparerStub comparer;
  EXPECT_EQ(Catalog(&main, nullptr, &sink, &comparer), VERIFY_S_DONE);
  EXPECT_TRUE(sink.Findings().empty());
  // One tick after 1000 items and one after 2000; the last 500 do not fill another thousand.
  EXPECT_EQ(sink.Ticks(), 2);
  const std::vector<ULONG> progress = sink.Progress(VERIFY_PHASE_CATALOGUE);
  // 2500 items give far more steps than there are points, yet each value from 10 to 70 is reported
  // just once: 61 values.
  ASSERT_EQ(progress.size(), 61U);
  for (std::size_t k = 0; k < progress.size(); ++k) EXPECT_EQ(progress[k], 10 + k);
}

// Group 2 is in both parts with the same number and key, which is no duplicate but one group
// continued. The incremental part counts its documents from 1 again, and its groups need not be
// numbered by position.
TEST(VerifyCatalog, AWrittenPairPasses) {
  const Bytes main = IndexOf(kMainCatalogue);
  const Bytes incremental = IndexOf(kIncrementalCatalogue, [](CatalogueLayout*, IndexBuild*) {});
  RecordingSink sink;
  KeyComparerStub comparer;
  EXPECT_EQ(Catalog(&main, &incremental, &sink, &comparer), VERIFY_S_DONE);
  EXPECT_TRUE(sink.Findings().empty());
}

// One damage and what it must lead to. Findings and locations are matched by index: a location is
// the group number or document the finding is about, and 0 for a finding on the item total.
struct CatalogueCase {
  const char* name;
  LayoutChange change;
  std::vector<HRESULT> findings;
  std::vector<ULONG> locations;
};

// One damage can give several findings. If group 2 calls itself 3, its number is wrong and beyond
// the group count, and its items are missing from the total. If group 1's first item is at 5000,
// its last item now lies before the first and its chain cannot be followed, so the chain count and
// the total fall short too. An item that links to itself must end the walk with a wrong chain
// count rather than loop.
TEST(VerifyCatalog, DamagedMainCataloguesGiveTheirFindings) {
  const std::vector<CatalogueCase> cases = {
      {"a group number that is not its position",
       [](CatalogueLayout* l, IndexBuild*) { l->groups[1].number = 3; },
       {VERIFY_GROUP_NUMBER, VERIFY_GROUP_BEYOND, VERIFY_MAIN_ITEMS_FEWER},
       {2, 2, 0}},
      {"an item that points to another group",
       [](CatalogueLayout* l, IndexBuild*) { l->items[1].groupOffset = l->groupOffsets[1]; },
       {VERIFY_ITEM_GROUP},
       {2}},
      {"a chain shorter than its group says",
       [](CatalogueLayout* l, IndexBuild*) { l->groups[0].itemCount = 3; },
       {VERIFY_MAIN_CHAIN_COUNT},
       {1}},
      {"a chain whose link points back",
       [](CatalogueLayout* l, IndexBuild*) { l->items[1].nextItem = l->itemOffsets[1]; },
       {VERIFY_MAIN_CHAIN_COUNT},
       {1}},
      {"a first item beyond the Items table",
       [](CatalogueLayout* l, IndexBuild*) { l->groups[0].firstItem = 5000; },
       {VERIFY_MAIN_FIRST_ITEM, VERIFY_MAIN_LAST_ITEM, VERIFY_MAIN_CHAIN_COUNT,
        VERIFY_MAIN_ITEMS_FEWER},
       {1, 1, 1, 0}},
      {"a last item beyond the Items table",
       [](CatalogueLayout* l, IndexBuild*) { l->groups[1].lastItem = 5000; },
       {VERIFY_MAIN_LAST_ITEM},
       {2}},
      {"a last item before the first",
       [](CatalogueLayout* l, IndexBuild*) { l->groups[1].lastItem = l->groups[1].firstItem - 1; },
       {VERIFY_MAIN_LAST_ITEM},
       {2}},
      {"two groups with equal keys",
       [](CatalogueLayout* l, IndexBuild*) { l->groups[1].key = l->groups[0].key; },
       {VERIFY_GROUP_DUPLICATE},
       {1}},
      {"two live items with equal keys",
       [](CatalogueLayout* l, IndexBuild*) { l->items[1].key = l->items[0].key; },
       {VERIFY_ITEM_DUPLICATE},
       {2}},
      {"fewer items than the index counts",
       [](CatalogueLayout*, IndexBuild* b) { b->descriptor.values[PARAM_ITEMS] = 5; },
       {VERIFY_MAIN_ITEMS_FEWER},
       {0}},
      {"more items than the index counts",
       [](CatalogueLayout*, IndexBuild* b) { b->descriptor.values[PARAM_ITEMS] = 3; },
       {VERIFY_MAIN_ITEMS_MORE},
       {0}},
  };
  for (const CatalogueCase& c : cases) {
    const Bytes main = IndexOf(kMainCatalogue, c.change);
    RecordingSink sink;
    KeyComparerStub comparer;
    // Findings do not make the check fail: as long as the sink lets it go on, it runs to the end
    // and returns VERIFY_S_DONE.
    EXPECT_EQ(Catalog(&main, nullptr, &sink, &comparer), VERIFY_S_DONE) << c.name;
    EXPECT_EQ(sink.Findings(), c.findings) << c.name;
    EXPECT_EQ(sink.Locations(), c.locations) << c.name;
  }
}

// Here groups[0] is group 2 and groups[1] is group 3, so the locations are 2 and 3 although the
// positions are 1 and 2.
TEST(VerifyCatalog, DamagedIncrementalPartsGiveTheirFindings) {
  const std::vector<CatalogueCase> cases = {
      {"a group number twice",
       [](CatalogueLayout* l, IndexBuild*) { l->groups[1].number = 2; },
       {VERIFY_GROUP_REPEATED, VERIFY_INCREMENTAL_ITEMS_FEWER},
       {2, 0}},
      {"a group whose key differs from the main part's",
       [](CatalogueLayout* l, IndexBuild*) {
         // The main part knows group 2 as "g2", so the same number now stands for two different
         // keys.
         l->groups[0].key = {'g', '9'};
       },
       {VERIFY_GROUP_PARTS_DIFFER},
       {2}},
      {"a chain longer than its group says",
       [](CatalogueLayout* l, IndexBuild*) { l->groups[1].itemCount = 0; },
       {VERIFY_INCREMENTAL_CHAIN_COUNT},
       {3}},
      {"a first item beyond the Items table",
       [](CatalogueLayout* l, IndexBuild*) {
         // Both ends lie outside the table but in the right order, so the finding on the last item
         // comes from its range and not from its being before the first.
         l->groups[1].firstItem = 900;
         l->groups[1].lastItem = 901;
       },
       {VERIFY_INCREMENTAL_FIRST_ITEM, VERIFY_INCREMENTAL_LAST_ITEM, VERIFY_INCREMENTAL_CHAIN_COUNT,
        VERIFY_INCREMENTAL_ITEMS_FEWER},
       {3, 3, 3, 0}},
      {"a last item before the first",
       [](CatalogueLayout* l, IndexBuild*) { l->groups[1].lastItem = l->groups[1].firstItem - 1; },
       {VERIFY_INCREMENTAL_LAST_ITEM},
       {3}},
      {"more items than the part counts",
       [](CatalogueLayout*, IndexBuild* b) { b->descriptor.values[PARAM_ITEMS] = 1; },
       {VERIFY_INCREMENTAL_ITEMS_MORE},
       {0}},
      {"fewer items than the part counts",
       [](CatalogueLayout*, IndexBuild* b) { b->descriptor.values[PARAM_ITEMS] = 3; },
       {VERIFY_INCREMENTAL_ITEMS_FEWER},
       {0}},
  };
  // The main index stays intact and serves all the cases, so each finding comes from the
  // incremental part.
  const Bytes main = IndexOf(kMainCatalogue);
  for (const CatalogueCase& c : cases) {
    const Bytes incremental = IndexOf(kIncrementalCatalogue, c.change);
    RecordingSink sink;
    KeyComparerStub comparer;
    EXPECT_EQ(Catalog(&main, &incremental, &sink, &comparer), VERIFY_S_DONE) << c.name;
    EXPECT_EQ(sink.Findings(), c.findings) << c.name;
    EXPECT_EQ(sink.Locations(), c.locations) << c.name;
  }
}

TEST(VerifyCatalog, DeletedItemsMayShareAKeyWithALiveOne) {
  // Item "a" of group 1 was replaced: the incremental part holds it again, and the main
  // part's copy is marked deleted in the incremental index's section 20 (document 1).
  const std::vector<GroupSpec> replaced = {{1, "g1", {{"a", 1}}}};
  const Bytes main = IndexOf(kMainCatalogue);
  RecordingSink marked;
  KeyComparerStub comparer;
  const Bytes withMark = IndexOf(replaced, [](CatalogueLayout*, IndexBuild*) {}, {0x80});
  EXPECT_EQ(Catalog(&main, &withMark, &marked, &comparer), VERIFY_S_DONE);
  EXPECT_TRUE(marked.Findings().empty());
  // Checked before the second run, which uses the same comparer. A deleted item is passed over
  // before its key is compared, so no call is made although both keys are "a".
  EXPECT_EQ(comparer.itemCalls, 0);

  RecordingSink unmarked;
  // The bitmap has the same length as before and only the mark is gone, so the duplicate finding
  // depends on that one bit.
  const Bytes withoutMark = IndexOf(replaced, [](CatalogueLayout*, IndexBuild*) {}, {0x00});
  EXPECT_EQ(Catalog(&main, &withoutMark, &unmarked, &comparer), VERIFY_S_DONE);
  EXPECT_EQ(unmarked.Findings(), (std::vector<HRESULT>{VERIFY_ITEM_DUPLICATE}));
}

TEST(VerifyCatalog, AStoppingSinkEndsWithTheFindingsCode) {
  const Bytes main =
      IndexOf(kMainCatalogue, [](CatalogueLayout* l, IndexBuild*) { l->groups[1].number = 3; });
  RecordingSink sink;
  sink.stopAtFinding = true;
  KeyComparerStub comparer;
  // The same damage gives three findings when the sink lets the check go on. Here the first one
  // ends it, and its code becomes the result.
  EXPECT_EQ(Catalog(&main, nullptr, &sink, &comparer), VERIFY_GROUP_NUMBER);
  EXPECT_EQ(sink.Findings().size(), 1U);
}

TEST(VerifyCatalog, AStoppingSinkAtTheItemCountsEndsWithThatCountsCode) {
  const Bytes main = IndexOf(kMainCatalogue);
  struct CountCase {
    ULONG incrementalItems;
    HRESULT result;
  };
  // The incremental part holds two items, "e" and "f". A count of 1 makes that one too many, a
  // count of 3 one too few.
  for (const CountCase& c : {CountCase{1, VERIFY_INCREMENTAL_ITEMS_MORE},
                             CountCase{3, VERIFY_INCREMENTAL_ITEMS_FEWER}}) {
    const Bytes incremental = IndexOf(kIncrementalCatalogue, [&](CatalogueLayout*, IndexBuild* b) {
      b->descriptor.values[PARAM_ITEMS] = c.incrementalItems;
    });
    RecordingSink sink;
    sink.stopAtFinding = true;
    KeyComparerStub comparer;
    EXPECT_EQ(Catalog(&main, &incremental, &sink, &comparer), c.result) << c.incrementalItems;
    EXPECT_EQ(sink.Findings(), std::vector<HRESULT>{c.result});
  }
}

TEST(VerifyCatalog, AComparerFailureIsReturned) {
  const Bytes main = IndexOf(
      kMainCatalogue, [](CatalogueLayout* l, IndexBuild*) { l->items[1].key = l->items[0].key; });
  RecordingSink sink;
  KeyComparerStub comparer;
  comparer.failure = static_cast<HRESULT>(0x80000007);
  // The equal keys force a call to the comparer. Its failure comes back with the severity bit and
  // code 7 kept, but with facility 0 changed to 4, FACILITY_ITF.
  EXPECT_EQ(Catalog(&main, nullptr, &sink, &comparer), static_cast<HRESULT>(0x80040007));
}

TEST(VerifyCatalog, NoGroupsPassAndNoIndexIsRefused) {
  const Bytes empty =
      IndexOf({}, [](CatalogueLayout*, IndexBuild* b) { b->descriptor.values[PARAM_ITEMS] = 0; });
  RecordingSink sink;
  KeyComparerStub comparer;
  EXPECT_EQ(Catalog(&empty, nullptr, &sink, &comparer), VERIFY_S_DONE);
  EXPECT_TRUE(sink.Findings().empty());
  // With neither index there is nothing to check, and that is an error rather than an empty pass.
  EXPECT_EQ(Catalog(nullptr, nullptr, &sink, &comparer), INDEX_E_NO_STREAM);
}

}  // namespace
