/*
 * Makes the documents that the search tests index and query. MakeProse draws vocabulary words with
 * very uneven frequency and varies their case, while MakeFiller builds words from letters the
 * vocabulary lacks. Both advance the caller's random engine, so the order of calls changes what
 * each one yields. Names come only from the prefix and a running number, so sets stored together
 * need different prefixes.
 */
#include "random_prose.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Letters that no vocabulary word holds.
constexpr char kFillerLetters[] = {'f', 'j', 'q', 'z'};
constexpr int kShortestDocument = 5;
constexpr int kLongestDocument = 60;
constexpr int kShortestFillerWord = 7;
constexpr int kLongestFillerWord = 10;

// Pads to four digits: 7 gives "0007", while 10000 simply takes five.
std::string DocumentName(const std::string& prefix, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return prefix + digits + ".txt";
}

// Mostly lower case; now and then capitalised or all upper case.
std::string InRandomCase(Random& random, const std::string& word) {
  // Out of twenty: one all upper case, two capitalised, the rest unchanged.
  const int roll = std::uniform_int_distribution<int>(0, 19)(random);
  std::string out = word;
  if (roll == 0) {
    // The shift is right only for a to z, and out[0] below needs a letter to be there, so words
    // must be non-empty and lower case.
    for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
  } else if (roll <= 2) {
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  }
  return out;
}

}  // namespace

// Built on the first call and kept, so references to it stay valid. A new word must avoid the
// filler letters, and the list must not outgrow the 64-bit set in query_model.cpp.
const std::vector<std::string>& Vocabulary() {
  static const std::vector<std::string> words = {
      "cat",  "cattle",  "catalog", "car",   "card",  "cart",  "carbon", "dog",   "dot",   "dote",
      "door", "doorway", "bird",    "birch", "bind",  "river", "rive",   "rivet", "stone", "stock",
      "stop", "store",   "tree",    "trek",  "tread", "light", "lime",   "limit", "house", "hose",
      "host", "moon",    "moor",    "mood",  "sun",   "sunny", "bell",   "belt",  "bet",   "ox"};
  return words;
}

std::string ProseDocument::Text() const {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

std::string Lowered(const std::string& word) {
  std::string out = word;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::vector<ProseDocument> MakeProse(Random& random, int count, const std::string& prefix) {
  const std::vector<std::string>& vocabulary = Vocabulary();
  // Word k comes up with a weight of 1 / (k + 1): a few words are everywhere, most are rare.
  std::vector<double> weights;
  // With 40 words the weights add up to about 4.28, so the first has about 23% of the draws and
  // the last about 0.6%.
  for (std::size_t k = 0; k < vocabulary.size(); ++k) weights.push_back(1.0 / (k + 1.0));
  std::vector<std::size_t> order(vocabulary.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  // Decides which words are the common ones, once per call, so all documents of a call share them.
  std::shuffle(order.begin(), order.end(), random);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  std::uniform_int_distribution<int> length(kShortestDocument, kLongestDocument);

  std::vector<ProseDocument> documents;
  for (int n = 0; n < count; ++n) {
    ProseDocument document{DocumentName(prefix, n), {}};
    const int words = length(random);
    for (int w = 0; w < words; ++w) {
      document.words.push_back(InRandomCase(random, vocabulary[order[pick(random)]]));
    }
    documents.push_back(std::move(document));
  }
  return documents;
}

std::vector<ProseDocument> MakeFiller(Random& random, int count, int wordsEach,
                                      const std::string& prefix) {
  // The array has no terminating zero, so sizeof is the number of letters and the index runs from
  // 0 to 3.
  std::uniform_int_distribution<int> letter(0, sizeof kFillerLetters - 1);
  std::uniform_int_distribution<int> length(kShortestFillerWord, kLongestFillerWord);
  // Spans all documents of the call, so no filler word appears twice among them; a second call
  // starts afresh.
  std::set<std::string> used;
  std::vector<ProseDocument> documents;
  for (int n = 0; n < count; ++n) {
    ProseDocument document{DocumentName(prefix, n), {}};
    while (static_cast<int>(document.words.size()) < wordsEach) {
      std::string word(static_cast<std::size_t>(length(random)), ' ');
      for (char& c : word) c = kFillerLetters[letter(random)];
      // A repeated word is dropped and the loop draws again. Four letters at lengths 7 to 10 allow
      // 1,392,640 words, and count times wordsEach must stay well below that for the loop to end.
      if (used.insert(word).second) document.words.push_back(word);
    }
    documents.push_back(std::move(document));
  }
  return documents;
}
