// A damaged index gives an error or some result, never a crash: bytes flipped at random places,
// and the file cut short, searched with a few queries (run under the sanitizers to mean much).
#include <gtest/gtest.h>

#include "search_world.h"

namespace {

// Used unless TESSARY_DAMAGE_SEED sets another seed.
constexpr std::uint64_t kDefaultDamageSeed = 11;
constexpr int kDamagedCopies = 120;
constexpr int kMostFlips = 8;
const char* const kQueries[] = {"cat", "car* | NOT dog", "\"stone tree\"", "(/3 moon .. sun)", "*"};

// Gives an empty pointer when no stream can be made, which the test asserts against. TRUE hands
// the memory to the stream, freed with its last reference. Writing leaves the position at the end,
// so it goes back to 0 for the reader.
ComPtr<IStream> StreamOver(const std::vector<BYTE>& bytes) {
  ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()))) return stream;
  ULONG written = 0;
  if (!bytes.empty()) stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  return stream;
}

// Works on its own copy, so the caller's intact bytes serve for the next round.
std::vector<BYTE> Damaged(Random& random, std::vector<BYTE> bytes) {
  if (bytes.empty()) return bytes;
  std::uniform_int_distribution<std::size_t> place(0, bytes.size() - 1);
  // Zero is left out because XOR with it changes nothing; 0x41 with 0xFF becomes 0xBE.
  std::uniform_int_distribution<int> flip(1, 255);
  const int flips = std::uniform_int_distribution<int>(1, kMostFlips)(random);
  for (int k = 0; k < flips; ++k) bytes[place(random)] ^= static_cast<BYTE>(flip(random));
  // One copy in ten is also cut, to between 0 and size - 1 bytes. This comes after the flips
  // because `place` still ranges over the old size.
  if (std::uniform_int_distribution<int>(0, 9)(random) == 0) bytes.resize(place(random));
  return bytes;
}

TEST(DamagedIndex, GivesAnErrorOrAResultNeverACrash) {
  SearchWorld& world = World();
  if (!world.problem.empty()) GTEST_SKIP() << world.problem;
  const std::uint64_t seed = EnvironmentNumber("TESSARY_DAMAGE_SEED", kDefaultDamageSeed);
  // One generator serves all indexes and copies, so a copy depends on every draw before it.
  Random random(seed);
  int failures = 0;
  int searches = 0;
  for (const WorldIndex& index : WorldIndexes()) {
    if (index.kind != BuildKind::kOneRun) continue;
    ASSERT_EQ(index.buildResult, S_OK);
    const std::vector<BYTE> bytes = world.rig.IndexBytes(index.built.main.Get());
    ASSERT_FALSE(bytes.empty());
    for (int copy = 0; copy < kDamagedCopies; ++copy) {
      const std::vector<BYTE> damaged = Damaged(random, bytes);
      for (const char* query : kQueries) {
        // A fresh stream for each query, so that no search starts where the last one stopped
        // reading.
        const ComPtr<IStream> stream = StreamOver(damaged);
        ASSERT_TRUE(stream);
        SCOPED_TRACE(std::string(LevelName(index.level)) + " index, damage seed " +
                     std::to_string(seed) + ", copy " + std::to_string(copy) + ", " + query);
        const SearchOutcome outcome = world.rig.Search(stream.Get(), nullptr, query);
        ++searches;
        if (FAILED(outcome.result)) ++failures;
      }
    }
  }
  // The damage is real: some searches notice it.
  EXPECT_GT(failures, 0) << searches << " searches";
}

}  // namespace
