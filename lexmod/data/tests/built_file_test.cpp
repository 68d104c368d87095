// The reader against files that the data compiler writes from a readable source.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "lexmod_fixture.h"
#include "mor_source.h"
#include "mor_writer.h"

namespace {

using WordBytes = std::vector<std::uint8_t>;

// Path resolves against the examples directory fixed at build time. A file that cannot be opened
// leaves the stream empty, so ParseSource then gets empty text.
morphc::Source ReadSource(const std::string& name) {
  const std::string path = std::string(MORPH_EXAMPLES_DIR) + "/" + name;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return morphc::ParseSource(text.str(), path);
}

// Lookups take a zero-terminated word, and the lists below keep the terminator, so expected words
// need it to compare equal.
WordBytes Terminated(const morphc::Word& word) {
  WordBytes bytes(word.begin(), word.end());
  bytes.push_back(0);
  return bytes;
}

TEST(BuiltFile, EveryWordIsFoundAndTheLexiconListsExactlyItsWords) {
  const morphc::Source source = ReadSource("english.morsrc");
  OpenedFile file;
  ASSERT_EQ(file.Open(morphc::WriteMorFile(source), LxmLetterPair('E', 'N')), LXM_ST_OK);
  LexiconContext context = file.lexicon();

  std::set<WordBytes> expected;
  for (const morphc::LexiconEntry& entry : source.lexicon) {
    const WordBytes word = Terminated(entry.word);
    expected.insert(word);
    // Each lookup refills the item list, so the match has to be made before the next entry is
    // looked up.
    ASSERT_EQ(LexiconFind(context, word.data(), LexiconFindMode::kReadings), LXM_ST_OK);
    const auto& items = file.state().lexicon.items;
    // Homographs give several items for one word, so it is enough that one of them agrees with
    // this entry in every field.
    const bool found = std::any_of(items.begin(), items.end(), [&](const LexiconItem& item) {
      return item.caseWord == entry.record.case_word && item.classWord == entry.record.class_word &&
             item.featureIndex == entry.record.feature_index &&
             item.prefixWord == entry.record.prefix_word && item.entryValue == entry.value;
    });
    EXPECT_TRUE(found) << entry.line;
  }

  // From the first letter on: the whole lexicon, in order, homographs once per entry.
  std::uint8_t lowest[] = {1, 0};
  // The status is ignored: this word need not exist, and a failed search still leaves the reader
  // at the first entry behind it.
  LexiconFind(context, lowest, LexiconFindMode::kPosition);
  std::vector<WordBytes> listed;
  std::uint8_t buffer[kMaxWordLetters + 1];
  while (LexiconNextWord(context, buffer) == 1) {
    listed.emplace_back(buffer, buffer + std::strlen(reinterpret_cast<char*>(buffer)) + 1);
  }
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  // The list counts entries while the sets count distinct words: a word with two entries adds two
  // here and one to each set below.
  EXPECT_EQ(listed.size(), source.lexicon.size());
  EXPECT_EQ(std::set<WordBytes>(listed.begin(), listed.end()), expected);
}

TEST(BuiltFile, LinkedEntriesSkipTheirHeadWord) {
  const morphc::Source source = ReadSource("english.morsrc");
  OpenedFile file;
  ASSERT_EQ(file.Open(morphc::WriteMorFile(source), LxmLetterPair('E', 'N')), LXM_ST_OK);
  LexiconContext context = file.lexicon();
  for (std::size_t link = 0; link < source.links.size(); ++link) {
    const std::vector<morphc::Word>& words = source.links[link].words;
    std::vector<WordBytes> read;
    // Links are numbered from 1, so index 0 asks for link 1. The first call passes false to start
    // the link, later ones true to go on from where it stands.
    for (bool next = false;
         LinkedEntryNext(context, static_cast<std::uint32_t>(link + 1), next) == 1; next = true) {
      const std::uint8_t* word = file.state().lexicon.linkedWord;
      read.emplace_back(word, word + std::strlen(reinterpret_cast<const char*>(word)) + 1);
      // Ends the test if a link never reports its end.
      ASSERT_LT(read.size(), 64u);
    }
    std::vector<WordBytes> expected;
    // Starts at 1 to leave out the head word: a link of three words must read back as two.
    for (std::size_t i = 1; i < words.size(); ++i) expected.push_back(Terminated(words[i]));
    EXPECT_EQ(read, expected) << link;
  }
}

}  // namespace
