// `tessary topics` and `index --topics`, end to end through the registered topic engine and its
// English data: what each mode prints for a few paragraphs of real prose, how files that cannot
// be read are told, and that an index made with topics holds their words.
#include "topics_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "index_command.h"
#include "search_command.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBees =
    "Honey bees live in colonies of many thousands of workers, a few hundred drones and a "
    "single queen. The queen lays all the eggs of the colony, while the workers gather nectar "
    "and pollen from flowers. The nectar is carried back to the hive, where the workers turn it "
    "into honey and store it in wax cells.\n";
constexpr const char* kTides =
    "The tides of the ocean are caused mainly by the gravity of the moon. As the earth turns, "
    "each coast passes through two high tides and two low tides every day. The height of a tide "
    "also depends on the shape of the coast and the depth of the water near it.\n";
constexpr const char* kLighthouses =
    "A lighthouse warns ships of dangerous rocks near the coast. Its lamp turns slowly, so that "
    "sailors can tell one lighthouse from another by the pattern of its flashes. Most "
    "lighthouses now run automatically, and few keepers remain.\n";

struct Line {
  std::string kind;
  std::string weight;
  std::string text;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The text with every run of blanks and line ends as one blank.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line.push_back(blank ? ' ' : c);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The sentences of paragraphs, each as the engine tells it: without its closing full stop.
std::set<std::string> Sentences(const std::vector<std::string>& paragraphs) {
  std::set<std::string> sentences;
  for (const std::string& paragraph : paragraphs) {
    const std::string text = OneLine(paragraph);
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find(". ", start);
      if (end == std::string::npos) end = text.size() - 1;
      sentences.insert(text.substr(start, end - start));
      start = end + 2;
    }
  }
  return sentences;
}

// The words of a text, lower case, without its punctuation.
std::vector<std::string> Words(const std::string& text) {
  std::string letters = Lower(text);
  std::replace_if(
      letters.begin(), letters.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, ' ');
  std::vector<std::string> words;
  std::istringstream in(letters);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class TopicsCommand : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessary-topics-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (root_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  ExitCode Topics(std::vector<std::string> files, int mode = MODE_TOPICS,
                  std::optional<std::string> options = std::nullopt) {
    TopicsRequest request;
    request.files = std::move(files);
    request.mode = mode;
    request.options = std::move(options);
    std::ostringstream out;
    std::ostringstream errors;
    const ExitCode code = RunTopics(request, out, errors);
    out_ = out.str();
    errors_ = errors.str();
    return code;
  }
  std::vector<Line> Lines() const {
    std::vector<Line> lines;
    std::istringstream in(out_);
    for (std::string line; std::getline(in, line);) {
      const std::size_t first = line.find('\t');
      const std::size_t second = line.find('\t', first + 1);
      EXPECT_NE(second, std::string::npos) << line;
      if (second == std::string::npos) continue;
      lines.push_back({line.substr(0, first), line.substr(first + 1, second - first - 1),
                       line.substr(second + 1)});
    }
    return lines;
  }

  fs::path root_;
  std::string out_;
  std::string errors_;
};

// Every phrase is made of the text's words, the ranked topics come best first, and every
// sentence is one of the text's sentences as it stands.
TEST_F(TopicsCommand, TopicsAndSentencesOfRealParagraphs) {
  const std::string text = std::string(kBees) + "\n" + kTides + "\n" + kLighthouses;
  ASSERT_EQ(Topics({Write("nature.txt", text)}), kExitDone) << errors_;
  EXPECT_EQ(errors_, "");
  const std::vector<Line> lines = Lines();
  std::string words = " ";
  for (const std::string& word : Words(text)) words += word + " ";
  const std::set<std::string> sentences = Sentences({kBees, kTides, kLighthouses});
  int previousWeight = INT32_MAX;
  std::set<std::string> kinds;
  for (const Line& line : lines) {
    kinds.insert(line.kind);
    if (line.kind == "sentence") {
      EXPECT_EQ(sentences.count(line.text), 1U) << line.text;
      continue;
    }
    ASSERT_TRUE(line.kind == "topic" || line.kind == "subtopic") << line.kind;
    EXPECT_FALSE(line.text.empty());
    for (const std::string& word : Words(line.text)) {
      EXPECT_NE(words.find(" " + word + " "), std::string::npos) << word << " in " << line.text;
    }
    if (line.kind != "topic") continue;
    EXPECT_LE(std::stoi(line.weight), previousWeight) << line.text;
    previousWeight = std::stoi(line.weight);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"topic", "subtopic", "sentence"})) << out_;
}

// What each mode gives for the same paragraphs: the topic modes topics, the query modes
// queries, the two that write through the output callback without a weight.
TEST_F(TopicsCommand, EveryModeGivesItsKindOfEntries) {
  const std::string file = Write("nature.txt", std::string(kBees) + kTides + kLighthouses);
  struct Case {
    int mode;
    std::set<std::string> kinds;
    bool weighed;
  };
  const Case cases[] = {
      {MODE_TOPICS, {"topic", "subtopic", "sentence"}, true},
      // Mode 1 reads each sentence's first character as its weight.
      {MODE_TOPIC_MERGE, {"topic", "subtopic"}, true},
      {MODE_INDEX_TOPICS, {"topic"}, true},
      {MODE_QUERY_OUTPUT, {"query"}, false},
      {MODE_QUERY_LIST, {"query"}, true},
      {MODE_ALT_RULES, {"topic", "subtopic"}, true},
      {MODE_WORD_CHECK, {"query"}, true},
      {MODE_KEY_TERMS, {"query"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    ASSERT_EQ(Topics({file}, c.mode), kExitDone) << errors_;
    std::set<std::string> kinds;
    for (const Line& line : Lines()) {
      kinds.insert(line.kind);
      EXPECT_FALSE(line.text.empty());
      if (c.weighed) {
        EXPECT_NE(line.weight.find_first_of("0123456789"), std::string::npos) << line.weight;
      } else {
        EXPECT_EQ(line.weight, "-");
      }
    }
    EXPECT_EQ(kinds, c.kinds) << out_;
  }
}

// The option text reaches the engine: mode 2 with the indexer's -H5 keeps fewer topics than
// without it, and -DS adds the ranked sentences after the same topics.
TEST_F(TopicsCommand, OptionsReachTheEngine) {
  const std::string file = Write("nature.txt", std::string(kBees) + kTides + kLighthouses);
  ASSERT_EQ(Topics({file}, MODE_INDEX_TOPICS), kExitDone) << errors_;
  const std::size_t unlimited = Lines().size();
  ASSERT_EQ(Topics({file}, MODE_INDEX_TOPICS, "-H5"), kExitDone) << errors_;
  const std::string fewer = out_;
  EXPECT_LT(Lines().size(), unlimited) << out_;
  ASSERT_EQ(Topics({file}, MODE_INDEX_TOPICS, "-H5 -DS"), kExitDone) << errors_;
  EXPECT_EQ(out_.substr(0, fewer.size()), fewer);
  const std::vector<Line> lines = Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Line& line) {
    return line.kind == "sentence";
  })) << out_;
}

// A text longer than the engine takes at once goes in pieces; the sentences of every piece and
// of every file are still found where they stand.
TEST_F(TopicsCommand, LongTextsAndSeveralFilesKeepTheirSentences) {
  std::string longText;
  for (int i = 0; longText.size() < 40000; ++i) {
    longText += std::string(i % 2 == 0 ? kBees : kTides) + "\n";
  }
  const std::string first = Write("long.txt", longText);
  const std::string second = Write("lighthouses.txt", kLighthouses);
  ASSERT_EQ(Topics({first, second}), kExitDone) << errors_;
  const std::set<std::string> sentences = Sentences({kBees, kTides, kLighthouses});
  bool lighthouseSentence = false;
  for (const Line& line : Lines()) {
    if (line.kind != "sentence") continue;
    EXPECT_EQ(sentences.count(line.text), 1U) << line.text;
    lighthouseSentence |= line.text.find("lighthouse") != std::string::npos;
  }
  EXPECT_TRUE(lighthouseSentence) << out_;
}

TEST_F(TopicsCommand, NamesAFileThatCannotBeReadAndGoesOn) {
  const std::string missing = (root_ / "gone.txt").string();
  const std::string folder = (root_ / "folder").string();
  fs::create_directories(folder);
  EXPECT_EQ(Topics({missing, Write("bees.txt", kBees), folder}), kExitError);
  EXPECT_NE(errors_.find("cannot read " + missing + ": no such file"), std::string::npos)
      << errors_;
  EXPECT_NE(errors_.find("cannot read " + folder + ": not a regular file"), std::string::npos)
      << errors_;
  EXPECT_NE(out_.find("topic\t"), std::string::npos) << out_;
}

TEST_F(TopicsCommand, NothingFoundInATextWithoutWords) {
  EXPECT_EQ(Topics({Write("empty.txt", "")}), kExitNothingFound) << errors_;
  EXPECT_EQ(Topics({Write("numbers.txt", "12 34, 56.\n")}), kExitNothingFound) << errors_;
  EXPECT_EQ(out_, "");
  EXPECT_EQ(errors_, "");
}

// The indexer asks the engine for five topics in mode 2 and indexes their phrases as words
// after the document's own, in the engine's order: a phrase made of the end of one topic and the
// start of the next, which the document itself never has, finds the document in an index made
// with topics and in no other.
TEST_F(TopicsCommand, AnIndexMadeWithTopicsHoldsTheirPhrasesAfterTheDocumentsWords) {
  const std::string nature = std::string(kBees) + "\n" + kTides;
  const std::string documents = (root_ / "documents").string();
  fs::create_directories(documents);
  const std::string file = documents + "/nature.txt";
  std::ofstream(file, std::ios::binary) << nature;
  std::ofstream(documents + "/lighthouses.txt", std::ios::binary) << kLighthouses;

  ASSERT_EQ(Topics({file}, MODE_INDEX_TOPICS, "-H5"), kExitDone) << errors_;
  const std::vector<Line> topics = Lines();
  ASSERT_GE(topics.size(), 2U) << out_;
  const std::string phrase = Words(topics[0].text).back() + " " + Words(topics[1].text).front();
  ASSERT_EQ(Lower(OneLine(nature)).find(Lower(phrase)), std::string::npos) << phrase;

  const auto found = [&](bool withTopics) {
    IndexRequest request;
    request.index = (root_ / (withTopics ? "with-topics" : "without")).string();
    request.paths = {documents};
    request.topics = withTopics;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunIndex(request, out, errors), kExitDone) << errors.str();
    EXPECT_EQ(errors.str(), "");
    std::ostringstream hits;
    RunSearch({request.index, "\"" + phrase + "\"", 0, false}, hits, errors);
    return hits.str();
  };
  EXPECT_EQ(found(false), "");
  const std::string hits = found(true);
  EXPECT_NE(hits.find("/nature.txt\n"), std::string::npos) << phrase << ": " << hits;
  EXPECT_EQ(hits.find("lighthouses.txt"), std::string::npos) << hits;
}

}  // namespace
