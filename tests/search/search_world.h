// What every search test of this folder shares, each part made once on first use and taken down
// when the test program ends: the registered components, the random prose written as files, and the
// indexes of both levels, each built in one run, in many runs, as a main part with an
// incremental part (whose commit also removes some documents of the main part), and compacted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "random_prose.h"
#include "search_rig.h"

// How an index of one level was built.
enum class BuildKind { kOneRun, kManyRuns, kIncremental, kCompacted };
inline constexpr BuildKind kBuildKinds[] = {BuildKind::kOneRun, BuildKind::kManyRuns,
                                            BuildKind::kIncremental, BuildKind::kCompacted};

const char* BuildKindName(BuildKind kind);
const char* LevelName(PostingLevel level);

struct WorldIndex {
  PostingLevel level;
  BuildKind kind;
  std::vector<const ProseDocument*> documents;  // what it holds
  BuiltIndex built;
  HRESULT buildResult = E_FAIL;
};

struct SearchWorld {
  std::uint64_t seed = 0;
  SearchRig rig;
  std::vector<ProseDocument> prose;
  std::vector<ProseDocument> filler;
  std::vector<const ProseDocument*> proseDocuments;
  std::vector<WorldIndex> indexes;  // built by the first WorldIndexes()
  std::string problem;              // why the components could not be started, when they could not
};

// The seed comes from TESSARY_SEARCH_SEED when it is set.
SearchWorld& World();
// The indexes of the world, built on first use.
const std::vector<WorldIndex>& WorldIndexes();
// Ends the world early (the test environment calls it).
void EndWorld();

// A number from the environment, or the fallback.
std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback);
