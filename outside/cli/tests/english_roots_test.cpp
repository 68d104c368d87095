// The English data file that the build makes, end to end: an index made with roots finds a
// document by the lemma of an irregular form it holds, also in a document added later; and the
// morphology commands give the expected lemmas and suggestions.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "index_command.h"
#include "morphology_command.h"
#include "search_command.h"

namespace fs = std::filesystem;

namespace {

// Each test builds its index from small documents with the roots option on, then asks by lemma.
// The helpers keep the last command's error text in errors_, so that a failed expectation can
// print it.
class EnglishData : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-english-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    documents_ = root_ / "documents";
    index_ = (root_ / "index").string();
    fs::create_directories(documents_);
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(documents_ / name, std::ios::binary) << text;
  }
  // Names the same index and the same documents folder each time, so a second call in a test meets
  // the index that the first one made and has to add to it.
  ExitCode Index() {
    IndexRequest request;
    request.index = index_;
    request.paths = {documents_.string()};
    request.roots = true;
    std::ostringstream out, errors;
    const ExitCode code = RunIndex(request, out, errors);
    errors_ = errors.str();
    return code;
  }
  std::vector<std::string> SearchRoots(const std::string& query) {
    std::ostringstream out, errors;
    // The exit code is dropped. A search that fails and one that finds nothing both give an empty
    // list, and errors_ tells them apart. The last value asks for the terms to be looked up as
    // roots.
    RunSearch({index_, query, 0, true}, out, errors);
    errors_ = errors.str();
    std::vector<std::string> names;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      // The path follows the first tab of a hit line. Only the file name is kept, because the
      // folder has a new name on each run.
      names.push_back(fs::path(line.substr(line.find('\t') + 1)).filename().string());
    }
    // Sorting frees the expectations from the order in which the hits are ranked.
    std::sort(names.begin(), names.end());
    return names;
  }
  // One output line a word, as the command prints it.
  std::vector<std::string> Morphology(MorphologyCommand command,
                                      const std::vector<std::string>& words) {
    MorphologyRequest request;
    request.command = command;
    request.words = words;
    std::istringstream in;
    std::ostringstream out, errors;
    RunMorphology(request, in, out, errors);
    errors_ = errors.str();
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    // The added tab closes the last column, so that a whole field can be looked for as "\tword\t"
    // wherever it stands. A line "mice\tmouse" becomes "mice\tmouse\t", and a field "dormouse"
    // would not match.
    for (std::string line; std::getline(text, line);) lines.push_back(line + "\t");
    return lines;
  }

  using Names = std::vector<std::string>;
  fs::path root_;
  fs::path documents_;
  std::string index_;
  std::string errors_;
};

TEST_F(EnglishData, RootsFindTheLemmaOfAnIrregularFormInOldAndAddedDocuments) {
  Write("cellar.txt", "Three mice lived in the cellar of the old house.\n");
  Write("garden.txt", "The gardener planted roses along the fence.\n");
  ASSERT_EQ(Index(), kExitDone) << errors_;
  EXPECT_EQ(SearchRoots("mouse"), (Names{"cellar.txt"})) << errors_;

  // This document comes after the index exists, so its words must be reduced to lemmas when they
  // are added as well. The old document has to stay findable beside it.
  Write("attic.txt", "Small grey mice ran across the attic floor.\n");
  ASSERT_EQ(Index(), kExitDone) << errors_;
  EXPECT_EQ(SearchRoots("mouse"), (Names{"attic.txt", "cellar.txt"})) << errors_;
  EXPECT_EQ(SearchRoots("run"), (Names{"attic.txt"})) << errors_;
}

TEST_F(EnglishData, RootsAndSuggestionsOfCommonWords) {
  const std::vector<std::string> roots =
      Morphology(MorphologyCommand::kRoots,
                 {"mice", "ran", "better", "studies", "stopped", "women", "people", "furthest"});
  // One line for each word is what lets the loop below pair roots[i] with lemmas[i]. A wrong count
  // stops the test here, before an index runs past the end.
  ASSERT_EQ(roots.size(), 8u) << errors_;
  // A word may have two lemmas, and both must then be present: "better" gives "good" and "well".
  // An empty string fills the second place where one is enough, and the loop skips it.
  const char* const lemmas[][2] = {{"mouse", ""}, {"run", ""},   {"good", "well"}, {"study", ""},
                                   {"stop", ""},  {"woman", ""}, {"person", ""},   {"far", ""}};
  for (std::size_t i = 0; i < roots.size(); ++i) {
    for (const char* lemma : lemmas[i]) {
      if (*lemma == '\0') continue;
      EXPECT_NE(roots[i].find("\t" + std::string(lemma) + "\t"), std::string::npos) << roots[i];
    }
  }
  // Misspellings that the lexical database records as rare variants are wrong too.
  const std::vector<std::string> spelt = Morphology(
      MorphologyCommand::kSpell,
      {"recieve", "seperate", "definately", "occured", "publically", "supercede", "colour"});
  ASSERT_EQ(spelt.size(), 7u) << errors_;
  const char* const intended[] = {"receive",  "separate", "definitely",
                                  "occurred", "publicly", "supersede"};
  // Only the first six words are misspelt. Each must be called wrong and have the intended word
  // among its suggestions, at any place in the list.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_NE(spelt[i].find("\twrong\t"), std::string::npos) << spelt[i];
    EXPECT_NE(spelt[i].find("\t" + std::string(intended[i]) + "\t"), std::string::npos) << spelt[i];
  }
  // The British spelling is accepted. Comparing the whole line also shows that no suggestions
  // follow a word that is right.
  EXPECT_EQ(spelt[6], "colour\tok\t");
}

}  // namespace
