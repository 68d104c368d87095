// Roots and phonetic keys from the morphology object, indexed beside each word.
#include <gtest/gtest.h>

#include "batch_fixtures.h"

namespace {

// The loader is a plain function without arguments, so the fixture's object reaches it through
// this pointer. Null stands for a module that can't be loaded.
FakeMorphology* gMorphology = nullptr;

ComPtr<IZXMor> LoadFake() {
  if (gMorphology == nullptr) return {};
  // Share adds a reference to the fixture's object instead of taking it over; the last fixture
  // test counts two references after Init and one after the harness is gone.
  return ComPtr<IZXMor>::Share(gMorphology);
}

// The bits are added to the default options, so whatever the harness sets by default stays on.
IndexInfo WithOptions(ULONG options) {
  IndexInfo info = BatchHarness::DefaultInfo();
  info.options |= options;
  return info;
}

class BatchMorphology : public ::testing::Test {
 protected:
  // Each table entry serves an edge case: "running" has itself among its roots, "sets" has one
  // root more than is taken, and "runing" has a key but no roots.
  void SetUp() override {
    morphology.roots["running"] = {{"Run", ZXMOR_ROOT_FLAG_01}, {"running", ZXMOR_ROOT_FLAG_20}};
    morphology.roots["sets"] = {{"set", 0}, {"seat", 0}, {"sit", 0}, {"setting", 0}};
    morphology.keys["running"] = "RNNK";
    morphology.keys["runing"] = "RNNK";
    gMorphology = &morphology;
  }
  // The object dies with the fixture, so the pointer must not outlive it.
  void TearDown() override { gMorphology = nullptr; }

  FakeMorphology morphology;
};

TEST_F(BatchMorphology, RootsAndKeysAreDerivedEntriesInTheWordsUnits) {
  BatchHarness harness(WithOptions(INDEX_OPT_ROOTS | INDEX_OPT_PHONETIC));
  // The loader has to be in place before Init, which is where the object is loaded and the options
  // are settled.
  harness.context.loadMorphology = LoadFake;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("running")}, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("runing"), Word("running")}, 2), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  const RunWordEntry* root = run.Only(u"run");
  ASSERT_NE(root, nullptr);
  // The root comes back in lower case although the table spells it "Run". Bit 0x10000 marks a
  // root; ZXMOR_ROOT_FLAG_01 shows as 0x10, while 0x20 and 0x40 stay clear.
  EXPECT_EQ(root->flags & 0x10070, 0x10010u);
  EXPECT_EQ(root->postings, (std::vector<ULONG>{1, 2}));
  // A root spelt as its word is an entry of its own.
  auto running = run.Find(u"running");
  ASSERT_EQ(running.size(), 2u);
  // The word comes before its root twin: the first entry lacks 0x10000, the second has it together
  // with 0x100.
  EXPECT_EQ(running[0]->flags & 0x10000, 0u);
  EXPECT_EQ(running[1]->flags & 0x10100, 0x10100u);
  // Two words with one key share its entry; the key gets no roots of its own.
  const RunWordEntry* key = run.Only(u"RNNK");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->flags & 0x30000, 0x20000u);
  // Both words of document 2 yield this key, yet unit 2 is listed once.
  EXPECT_EQ(key->postings, (std::vector<ULONG>{1, 2}));
  EXPECT_EQ(run.values[PARAM_INDEX_FLAGS] & kLinguisticOptionMask,
            ULONG{INDEX_OPT_ROOTS | INDEX_OPT_PHONETIC});
}

TEST_F(BatchMorphology, AtMostThreeRootsAreTaken) {
  BatchHarness harness(WithOptions(INDEX_OPT_ROOTS));
  harness.context.loadMorphology = LoadFake;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("sets")}, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  EXPECT_NE(run.Only(u"set"), nullptr);
  EXPECT_NE(run.Only(u"seat"), nullptr);
  EXPECT_NE(run.Only(u"sit"), nullptr);
  EXPECT_EQ(run.Only(u"setting"), nullptr);
  // The word itself and the first three roots in table order; the fourth, "setting", is dropped.
  EXPECT_EQ(run.words.size(), 4u);
}

TEST_F(BatchMorphology, WithoutTheModuleTheOptionsAreDroppedSilently) {
  // Undoes SetUp's assignment, so LoadFake returns an empty pointer and Init has no object to work
  // with.
  gMorphology = nullptr;
  BatchHarness harness(WithOptions(INDEX_OPT_ROOTS | INDEX_OPT_TOPIC_ANALYSIS));
  harness.context.loadMorphology = LoadFake;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  // Init still succeeds but clears both requested options, so the run must not claim them later
  // either.
  EXPECT_EQ(harness.context.settings.linguisticOptions, 0u);
  ASSERT_EQ(harness.Add({Word("running")}, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  EXPECT_EQ(run.words.size(), 1u);
  EXPECT_EQ(run.values[PARAM_INDEX_FLAGS] & kLinguisticOptionMask, 0u);
}

TEST_F(BatchMorphology, AReopenedIndexKeepsTheOptionsItWasWrittenWith) {
  BatchHarness harness(BatchHarness::DefaultInfo());
  harness.runtime.openKind = kOpenMain;
  // The options passed to the harness ask for no roots here; for an index opened with kOpenMain
  // they come from this runtime field, and it must be set before Init.
  harness.runtime.indexLinguisticOptions = INDEX_OPT_ROOTS;
  harness.context.loadMorphology = LoadFake;
  ASSERT_EQ(harness.Init(), BATCH_S_OK);
  ASSERT_EQ(harness.Add({Word("running")}, 1), BATCH_S_OK);
  ASSERT_EQ(harness.Flush(), S_OK);
  RunContents run = harness.OnlyRun();
  EXPECT_NE(run.Only(u"run"), nullptr);
  EXPECT_EQ(run.values[PARAM_INDEX_FLAGS] & kLinguisticOptionMask, ULONG{INDEX_OPT_ROOTS});
}

TEST_F(BatchMorphology, TeardownReleasesTheObject) {
  {
    BatchHarness harness(WithOptions(INDEX_OPT_PHONETIC));
    harness.context.loadMorphology = LoadFake;
    ASSERT_EQ(harness.Init(), BATCH_S_OK);
    // One reference belongs to the fixture and one to the context.
    EXPECT_EQ(morphology.references, 2u);
  }
  // Read after the inner scope has destroyed the harness, so the context's reference must have
  // been given back.
  EXPECT_EQ(morphology.references, 1u);
}

}  // namespace

namespace {

TEST(MorphologyBinding, TheModuleFolderIsTakenWhole) {
  // A folder name of 150 characters must come back uncut. The path is split after its last
  // separator, slash or backslash, and the result ends in a backslash; a bare file name gives an
  // empty folder.
  const std::string deep = "/" + std::string(150, 'd') + "/bin/lexmod.DLL";
  EXPECT_EQ(MorphologyDirectory(deep), "/" + std::string(150, 'd') + "/bin\\");
  EXPECT_EQ(MorphologyDirectory("C:\\LEX\\lexmod.DLL"), "C:\\LEX\\");
  EXPECT_EQ(MorphologyDirectory("lexmod.DLL"), "");
}

}  // namespace
