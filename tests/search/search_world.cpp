/*
 * Holds the one shared world and fills it in two stages: World starts the components and writes
 * the random documents, and WorldIndexes builds the indexes when they are first asked for. PlanFor
 * decides which documents go into which commit and also notes what the finished index should hold,
 * which is what searches are compared with. Plans and indexes keep pointers into the world's
 * document vectors, so those must not change once filled.
 */
#include "search_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint64_t kDefaultSeed = 20261229;
constexpr int kProseDocuments = 240;
// Enough distinct filler words that the smallest budget makes the indexer write several runs.
constexpr int kFillerDocuments = 24;
constexpr int kFillerWords = 2000;
// The smallest budget the indexer takes; a large one keeps everything in one run.
constexpr std::uint32_t kLeastBudget = 768000;
constexpr std::uint32_t kLargeBudget = 256u * 1024 * 1024;
// The second commit of a two-part index removes every so many documents of the first.
constexpr std::size_t kRemovedEvery = 9;

std::unique_ptr<SearchWorld>& Slot() {
  static std::unique_ptr<SearchWorld> world;
  return world;
}

// Filler documents stand between the prose documents, so that runs end inside the prose.
std::vector<const ProseDocument*> Interleaved(const std::vector<ProseDocument>& prose,
                                              const std::vector<ProseDocument>& filler) {
  std::vector<const ProseDocument*> out;
  // 240 prose and 24 filler documents give 240 / 25 = 9: a filler follows every ninth prose
  // document, the last one after number 216. There must be more prose than filler documents, or
  // `every` is zero and the remainder below is undefined.
  const std::size_t every = prose.size() / (filler.size() + 1);
  std::size_t next = 0;
  for (std::size_t k = 0; k < prose.size(); ++k) {
    out.push_back(&prose[k]);
    if ((k + 1) % every == 0 && next < filler.size()) out.push_back(&filler[next++]);
  }
  while (next < filler.size()) out.push_back(&filler[next++]);
  return out;
}

// Besides the plan, fills `held` with what is left after both commits: the first documents without
// the removed ones, then the second.
IndexPlan PlanFor(const SearchWorld& world, PostingLevel level, BuildKind kind,
                  std::vector<const ProseDocument*>* held) {
  IndexPlan plan;
  plan.level = level;
  const std::vector<const ProseDocument*>& prose = world.proseDocuments;
  const auto half = prose.begin() + static_cast<std::ptrdiff_t>(prose.size() / 2);
  switch (kind) {
    case BuildKind::kOneRun:
      plan.first = prose;
      plan.memoryBudget = kLargeBudget;
      break;
    case BuildKind::kManyRuns:
      plan.first = Interleaved(world.prose, world.filler);
      plan.memoryBudget = kLeastBudget;
      break;
    case BuildKind::kIncremental:
    case BuildKind::kCompacted:
      plan.first.assign(prose.begin(), half);
      plan.second.assign(half, prose.end());
      // With 240 prose documents the first half has 120, and k runs 0, 9, ... 117, so 14 are
      // removed and 106 + 120 = 226 are held.
      for (std::size_t k = 0; k < plan.first.size(); k += kRemovedEvery) {
        plan.removed.push_back(plan.first[k]);
      }
      plan.compact = kind == BuildKind::kCompacted;
      break;
  }
  // One-run and many-run plans remove nothing, so all their documents are held, including the
  // filler of the latter.
  for (const ProseDocument* document : plan.first) {
    if (std::find(plan.removed.begin(), plan.removed.end(), document) == plan.removed.end()) {
      held->push_back(document);
    }
  }
  held->insert(held->end(), plan.second.begin(), plan.second.end());
  return plan;
}

void Populate(SearchWorld& world) {
  if (!world.rig.Start(&world.problem)) return;
  Random random(world.seed);
  // Prose is drawn before filler from the same generator; changing the order would change the
  // prose a seed stands for.
  world.prose = MakeProse(random, kProseDocuments, "d");
  world.filler = MakeFiller(random, kFillerDocuments, kFillerWords, "filler");
  world.rig.Write(world.prose);
  world.rig.Write(world.filler);
  // The pointers are taken when `world.prose` is complete, as a later growth of the vector would
  // move the documents.
  for (const ProseDocument& document : world.prose) world.proseDocuments.push_back(&document);
}

void BuildIndexes(SearchWorld& world) {
  for (const PostingLevel level : {PostingLevel::kPositions, PostingLevel::kDocuments}) {
    for (const BuildKind kind : kBuildKinds) {
      WorldIndex index{level, kind, {}, {}, E_FAIL};
      const IndexPlan plan = PlanFor(world, level, kind, &index.documents);
      index.buildResult = world.rig.Build(plan, &index.built);
      // An index whose build failed is stored too, with its result, so that a test can report it.
      world.indexes.push_back(std::move(index));
    }
  }
}

class WorldEnvironment : public testing::Environment {
 public:
  void TearDown() override { EndWorld(); }
};

// Registered during static initialization, before the tests run; gtest owns the object and deletes
// it.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new WorldEnvironment);

}  // namespace

const char* BuildKindName(BuildKind kind) {
  switch (kind) {
    case BuildKind::kOneRun:
      return "built in one run";
    case BuildKind::kManyRuns:
      return "built in many runs";
    case BuildKind::kIncremental:
      return "main and incremental part";
    case BuildKind::kCompacted:
      return "compacted";
  }
  return "?";
}

const char* LevelName(PostingLevel level) {
  return level == PostingLevel::kPositions ? "position-level" : "document-level";
}

// An empty variable counts as unset. strtoull reads leading digits, so "12x" gives 12 and a text
// without a number gives 0.
std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

// A world that failed to start stays in the slot with its `problem`, so later calls do not try
// again.
SearchWorld& World() {
  std::unique_ptr<SearchWorld>& world = Slot();
  if (!world) {
    world = std::make_unique<SearchWorld>();
    world->seed = EnvironmentNumber("TESSARY_SEARCH_SEED", kDefaultSeed);
    Populate(*world);
  }
  return *world;
}

const std::vector<WorldIndex>& WorldIndexes() {
  SearchWorld& world = World();
  // An empty list can stand for "not built yet" because BuildIndexes adds an entry even for a
  // failed build. With a `problem` the list stays empty.
  if (world.problem.empty() && world.indexes.empty()) BuildIndexes(world);
  return world.indexes;
}

// Members go in reverse order of declaration, so the indexes release their items before the rig
// closes COM.
void EndWorld() {
  Slot().reset();
}
