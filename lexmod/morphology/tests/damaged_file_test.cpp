// Derivation and generation over data files damaged byte by byte: every request answers a
// status, and none reads or writes outside what it owns.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "derivation_fixture.h"

namespace {

std::string Source(const std::string& name) {
  std::ifstream in(std::string(DERIVATION_SOURCES_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The readings of the intact file, replayed against the damaged ones.
struct Replay {
  std::u16string word;
  LxmTagRecord reading;
};

std::vector<Replay> ReadingsOf(const std::vector<std::uint8_t>& bytes,
                               const std::vector<std::u16string>& words) {
  MorphologyFile file;
  EXPECT_EQ(file.OpenBytes(bytes, 'E', 'N'), LXM_ST_OK);
  std::vector<Replay> replays;
  for (const std::u16string& word : words) {
    for (const Derived& root : file.Roots(word)) replays.push_back({word, root.record});
  }
  return replays;
}

void RunRequests(MorphologyFile& file, const std::vector<Replay>& replays) {
  for (const Replay& replay : replays) {
    file.Derive(LXM_RQ_DERIVE, replay.word, replay.reading, {});
    file.Derive(LXM_RQ_DERIVE2, replay.word, replay.reading, {});
  }
  const std::u16string target = u"city", source = u"houses";
  char16_t output[64] = {};
  LxmRequest request = file.Request(LXM_RQ_GENERATE_BY_TAGS);
  request.byTags = {target.c_str(), source.c_str(), 0, 0, 0, 12, output, sizeof output, 0};
  for (int k = 0; k < 8 && (k == 0 || request.code == LXM_ST_OK); ++k) {
    file.Dispatch(request);
    request = file.Request(LXM_RQ_GENERATE_BY_TAGS_NEXT);
    request.next = {output, sizeof output, nullptr};
  }
  std::uint16_t sizes[2] = {};
  LxmRequest aux = file.Request(LXM_RQ_AUX_SIZES);
  aux.aux = {&sizes[0], &sizes[1]};
  file.Dispatch(aux);
}

TEST(DamagedFile, EveryByteChangedGivesAStatus) {
  struct Case {
    const char* source;
    std::vector<std::u16string> words;
  };
  const Case cases[] = {
      {"derivation_english.morsrc", {u"dark", u"darkness", u"sunny", u"teach", u"walk", u"speech"}},
      {"generation_english.morsrc", {u"walk", u"cities"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> intact = CompileSource(Source(c.source));
    const std::vector<Replay> replays = ReadingsOf(intact, c.words);
    ASSERT_FALSE(replays.empty());
    for (std::size_t at = 0; at < intact.size(); ++at) {
      std::vector<std::uint8_t> damaged = intact;
      damaged[at] ^= 0xFF;
      MorphologyFile file;
      if (file.OpenBytes(damaged, 'E', 'N') != LXM_ST_OK) continue;
      RunRequests(file, replays);
    }
    // A file cut short at every length that still opens.
    for (std::size_t size = intact.size(); size-- > 0;) {
      MorphologyFile file;
      if (file.OpenBytes({intact.begin(), intact.begin() + static_cast<long>(size)}, 'E', 'N') !=
          LXM_ST_OK) {
        continue;
      }
      RunRequests(file, replays);
    }
  }
}

}  // namespace
