// Random sequences of adds, lookups and removals against a model of groups and items, over
// commits that turn the catalogue into a main index and then into an incremental one. Keys
// come from small alphabets, so that groups get duplicate item keys and items have namesakes in
// other groups.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "catalogue_codes.h"
#include "catalogue_fixtures.h"

namespace {

struct ModelItem {
  std::string key;
  ULONG part;  // kFoundMain or kFoundIncremental
  ULONG document;
  bool deleted;
};

class CatalogueModel {
 public:
  std::map<std::string, std::vector<ModelItem>> groups;

  void Add(const std::string& group, const std::string& key, ULONG document) {
    groups[group].push_back({key, kFoundIncremental, document, false});
  }
  // The first live item of the key in chain order: what a lookup right after finding its
  // group must give.
  ModelItem* FirstLive(const std::string& group, const std::string& key) {
    auto found = groups.find(group);
    if (found == groups.end()) return nullptr;
    for (ModelItem& item : found->second) {
      if (item.key == key && !item.deleted) return &item;
    }
    return nullptr;
  }
  ULONG Deleted(ULONG part) const {
    ULONG count = 0;
    for (const auto& [name, items] : groups) {
      for (const ModelItem& item : items) count += item.part == part && item.deleted ? 1 : 0;
    }
    return count;
  }
  // The first commit makes every document a main-index document.
  void BecomeMain() {
    for (auto& [name, items] : groups) {
      for (ModelItem& item : items) item.part = kFoundMain;
    }
  }
};

class ModelRun {
 public:
  explicit ModelRun(unsigned seed) : random_(seed) {}

  void Step(Catalogue* catalogue) {
    const std::string group = "g" + std::to_string(Pick(6));
    const std::string key = "k" + std::to_string(Pick(5));
    switch (Pick(4)) {
      case 0:
      case 1:
        AddAndCheck(catalogue, group, key);
        break;
      case 2:
        LookUpAndCheck(catalogue, group, key);
        break;
      default:
        RemoveAndCheck(catalogue, group, key);
        break;
    }
    const CatalogueFigureSet figures = CatalogueFigures(*catalogue);
    ASSERT_EQ(figures.deletedMain, model.Deleted(kFoundMain));
    ASSERT_EQ(figures.deletedIncremental, model.Deleted(kFoundIncremental));
  }

  CatalogueModel model;
  ULONG documents = 0;

 private:
  unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }

  void AddAndCheck(Catalogue* catalogue, const std::string& group, const std::string& key) {
    ULONG document = 0;
    ASSERT_EQ(AddDocument(catalogue, group, key, &document), CATALOGUE_S_OK);
    ASSERT_EQ(document, ++documents);
    model.Add(group, key, document);
  }

  void LookUpAndCheck(Catalogue* catalogue, const std::string& group, const std::string& key) {
    const HRESULT groupFound = FindGroup(catalogue, group);
    ASSERT_EQ(groupFound != FoundResult(kFoundNone), model.groups.contains(group));
    if (groupFound == FoundResult(kFoundNone)) return;
    const ModelItem* expected = model.FirstLive(group, key);
    const HRESULT found = FindItem(catalogue, key);
    if (expected == nullptr) {
      ASSERT_EQ(found, FoundResult(kFoundNone)) << group << "/" << key;
      return;
    }
    ASSERT_EQ(found, FoundResult(expected->part)) << group << "/" << key;
    ASSERT_EQ(CatalogueLastDocument(*catalogue), expected->document);
  }

  void RemoveAndCheck(Catalogue* catalogue, const std::string& group, const std::string& key) {
    if (FindGroup(catalogue, group) == FoundResult(kFoundNone)) return;
    ModelItem* expected = model.FirstLive(group, key);
    const HRESULT removed = Remove(catalogue, key);
    if (expected == nullptr) {
      ASSERT_EQ(removed, FoundResult(kFoundNone)) << group << "/" << key;
      return;
    }
    ASSERT_EQ(removed, FoundResult(expected->part)) << group << "/" << key;
    expected->deleted = true;
    // The hit is used up: removing again without a key marks nothing more.
    ASSERT_EQ(CatalogueRemove(catalogue, nullptr, 0), FoundResult(kFoundNone));
  }

  std::mt19937 random_;
};

TEST(CatalogueModelTest, RandomSequencesAgreeWithTheModelAcrossCommits) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    ModelRun run(seed);
    CatalogueHarness fresh;
    ASSERT_EQ(fresh.Open(nullptr, nullptr), S_OK);
    // A fresh index can take documents and look them up, but removes nothing.
    for (int step = 0; step < 80; ++step) {
      const std::string group = "g" + std::to_string(step % 6);
      ULONG document = 0;
      ASSERT_EQ(
          AddDocument(fresh.catalogue.get(), group, "k" + std::to_string(step % 5), &document),
          CATALOGUE_S_OK);
      run.model.Add(group, "k" + std::to_string(step % 5), document);
    }
    ASSERT_EQ(Remove(fresh.catalogue.get(), "k0"), CATALOGUE_E_NOT_OPEN);
    const IndexImage mainImage = CommitImage(fresh.catalogue.get());
    run.model.BecomeMain();
    run.documents = 0;

    CatalogueHarness first;
    ASSERT_EQ(first.Open(&mainImage, nullptr), S_OK);
    for (int step = 0; step < 300 && !testing::Test::HasFatalFailure(); ++step) {
      run.Step(first.catalogue.get());
    }
    IndexImage incrementalImage = CommitImage(first.catalogue.get());

    // Two more rounds over the pair, each reopening what the last one wrote.
    for (int round = 0; round < 2 && !testing::Test::HasFatalFailure(); ++round) {
      CatalogueHarness pair;
      ASSERT_EQ(pair.Open(&mainImage, &incrementalImage), S_OK);
      const CatalogueFigureSet figures = CatalogueFigures(*pair.catalogue);
      ASSERT_EQ(figures.deletedMain, run.model.Deleted(kFoundMain));
      ASSERT_EQ(figures.deletedIncremental, run.model.Deleted(kFoundIncremental));
      for (int step = 0; step < 300 && !testing::Test::HasFatalFailure(); ++step) {
        run.Step(pair.catalogue.get());
      }
      incrementalImage = CommitImage(pair.catalogue.get());
    }
  }
}

// The incremental Items table walked from the start gives every document added, deleted or
// not, with its own group's key: namesakes in other groups do not mix.
TEST(CatalogueModelTest, WalkGivesEveryDocumentUnderItsGroup) {
  CatalogueHarness harness;
  ASSERT_EQ(harness.Open(nullptr, nullptr), S_OK);
  Catalogue* catalogue = harness.catalogue.get();
  const std::vector<std::pair<std::string, std::string>> documents = {
      {"a", "x"}, {"b", "x"}, {"a", "y"}, {"a", "x"}, {"c", "x"}, {"b", "z"}};
  for (const auto& [group, item] : documents) {
    ASSERT_EQ(AddDocument(catalogue, group, item), CATALOGUE_S_OK);
  }
  ASSERT_EQ(CatalogueRewind(catalogue), S_OK);
  CatalogueDocument document;
  for (std::size_t i = 0; i < documents.size(); ++i) {
    ASSERT_EQ(CatalogueNextDocument(catalogue, &document), CATALOGUE_S_DOCUMENT);
    EXPECT_EQ(document.groupKey, Bytes(documents[i].first));
    EXPECT_EQ(document.groupData, Bytes("data of " + documents[i].first));
    EXPECT_EQ(document.itemKey, Bytes(documents[i].second));
    EXPECT_EQ(document.itemData, Bytes("data of " + documents[i].second));
    EXPECT_EQ(document.document, i + 1);
  }
  EXPECT_EQ(CatalogueNextDocument(catalogue, &document), CATALOGUE_S_END);
}

// Each lookup asks the host to compare only keys whose CRC and length agree, however many
// items one folder holds.
TEST(CatalogueModelTest, LookupsInALargeGroupCompareOnlyPrefilteredKeys) {
  constexpr int kItems = 20000;
  CatalogueHarness harness;
  ASSERT_EQ(harness.Open(nullptr, nullptr), S_OK);
  Catalogue* catalogue = harness.catalogue.get();
  for (int n = 0; n < kItems; ++n) {
    ASSERT_EQ(AddDocument(catalogue, "folder", "file" + std::to_string(n)), CATALOGUE_S_OK);
  }
  const IndexImage image = CommitImage(catalogue);
  CatalogueHarness reopened;
  ASSERT_EQ(reopened.Open(&image, nullptr), S_OK);
  for (int n = kItems - 1; n >= 0; --n) {
    ASSERT_EQ(FindGroup(reopened.catalogue.get(), "folder"), FoundResult(kFoundMain));
    ASSERT_EQ(FindItem(reopened.catalogue.get(), "file" + std::to_string(n)),
              FoundResult(kFoundMain));
    ASSERT_EQ(CatalogueLastDocument(*reopened.catalogue), static_cast<ULONG>(n + 1));
  }
  EXPECT_EQ(reopened.comparer.groupCalls, kItems);
  EXPECT_EQ(reopened.comparer.itemCalls, kItems);
}

}  // namespace
