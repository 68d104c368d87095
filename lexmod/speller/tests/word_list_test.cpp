// A data file built from a real word list: every word verifies, the pattern "*" lists
// exactly the list, and other patterns agree with a plain matcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "speller_fixture.h"
#include "topiceng_runtime/case_mapping.h"

namespace {

// Turns an installed word list into speller source, opens it once for the whole suite and compares
// the speller's answers with the list itself. ReadWordList pairs the UTF-8 line that goes into the
// source with the 16-bit text that the tests pass in and expect back, so TextOf and SourceOf have
// to draw on the same letter table. The suite's setup owns the words and the opened file, and the
// tests share both through static pointers. A missing or short list leaves the file pointer null,
// which makes the tests skip.
constexpr char kWordList[] = "/usr/share/dict/american-english";

// The accented letters of the list, small and capital, with the codes of character set 1
// that the data file gives them.
struct Accented {
  const char* small;
  const char* capital;
  char16_t code;  // the small letter; its capital is the code below it
};
constexpr Accented kAccented[] = {
    {"á", "Á", 0x011B}, {"â", "Â", 0x011D}, {"ä", "Ä", 0x011F}, {"ç", "Ç", 0x0127},
    {"é", "É", 0x0129}, {"ê", "Ê", 0x012B}, {"è", "È", 0x012F}, {"í", "Í", 0x0131},
    {"ñ", "Ñ", 0x0139}, {"ó", "Ó", 0x013B}, {"ô", "Ô", 0x013D}, {"ö", "Ö", 0x013F},
    {"û", "Û", 0x0145}, {"ü", "Ü", 0x0147}, {"å", "Å", 0x0151},
};

// The word as the module's 16-bit text, or an empty text when a letter has no code here.
std::u16string TextOf(const std::string& word) {
  std::u16string text;
  for (std::size_t i = 0; i < word.size();) {
    const char c = word[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'') {
      text.push_back(static_cast<char16_t>(c));
      ++i;
      continue;
    }
    bool known = false;
    for (const Accented& letter : kAccented) {
      for (const bool capital : {false, true}) {
        const std::string glyph = capital ? letter.capital : letter.small;
        // The comparison stops at the end of the word, so a glyph longer than the remaining bytes
        // simply compares unequal.
        if (word.compare(i, glyph.size(), glyph) != 0) continue;
        text.push_back(static_cast<char16_t>(letter.code - (capital ? 1 : 0)));
        i += glyph.size();
        known = true;
        break;
      }
      if (known) break;
    }
    if (!known) return {};
  }
  return text.size() <= kMaxWordLetters ? text : std::u16string();
}

struct ListWord {
  std::string line;  // as the list writes it
  std::u16string text;
};

std::vector<ListWord> ReadWordList() {
  std::ifstream in(kWordList);
  std::vector<ListWord> words;
  for (std::string line; std::getline(in, line);) {
    std::u16string text = TextOf(line);
    if (!text.empty()) words.push_back({line, text});
  }
  return words;
}

std::string SourceOf(const std::vector<ListWord>& words) {
  std::string letters;
  for (const Accented& letter : kAccented) {
    char line[32];
    std::snprintf(line, sizeof line, "%s 0x%04X %s\n", letter.small,
                  static_cast<unsigned>(letter.code), letter.capital);
    letters += line;
  }
  std::string source = "letters . _ +\n" + LatinAlphabet(letters) + "\n[lexicon]\n";
  for (const ListWord& word : words) source += word.line + "\n";
  return source;
}

std::u16string Lower(std::u16string text) {
  for (char16_t& c : text) c = CharToLower16(c);
  return text;
}

// "*" any letters, "?" one letter or nothing at the end of the word.
bool PlainMatch(const char* pattern, const char16_t* word) {
  if (*pattern == 0) return *word == 0;
  if (*pattern == '*') {
    for (const char16_t* rest = word;; ++rest) {
      if (PlainMatch(pattern + 1, rest)) return true;
      if (*rest == 0) return false;
    }
  }
  if (*pattern == '?') {
    return *word == 0 ? PlainMatch(pattern + 1, word) : PlainMatch(pattern + 1, word + 1);
  }
  return *word == static_cast<char16_t>(*pattern) && PlainMatch(pattern + 1, word + 1);
}

class WordListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    words_ = new std::vector<ListWord>(ReadWordList());
    // file_ stays null on this path, and SetUp skips on that. A list that cannot be opened arrives
    // here as zero words.
    if (words_->size() < 100000) return;
    file_ = new SpellerFile;
    ASSERT_EQ(file_->Open(SourceOf(*words_), 'E', 'N'), LXM_ST_OK);
  }
  static void TearDownTestSuite() {
    delete file_;
    delete words_;
    file_ = nullptr;
    words_ = nullptr;
  }
  void SetUp() override {
    if (file_ == nullptr) GTEST_SKIP() << kWordList << " is not installed (package wamerican)";
  }

  static std::vector<ListWord>* words_;
  static SpellerFile* file_;
};

std::vector<ListWord>* WordListTest::words_ = nullptr;
SpellerFile* WordListTest::file_ = nullptr;

TEST_F(WordListTest, EveryWordVerifies) {
  std::size_t failures = 0;
  for (const ListWord& word : *words_) {
    const std::uint16_t status = file_->Verify(word.text, 0x0401);
    // Prints the first nine failing words; the count goes on, so the check at the end reports the
    // full number.
    if (status != LXM_ST_FOUND && ++failures < 10) ADD_FAILURE() << word.line << ": " << status;
  }
  EXPECT_EQ(failures, 0u);
}

TEST_F(WordListTest, TheStarListsExactlyTheWords) {
  std::vector<std::u16string> listed = file_->All(u"*", 2, words_->size() + 10);
  EXPECT_EQ(file_->Next(), LXM_ST_NO_MORE);
  std::vector<std::u16string> expected;
  for (const ListWord& word : *words_) expected.push_back(word.text);
  // Sorting takes the order of listing out of the comparison, while the vectors keep duplicates,
  // so a word listed twice still fails.
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed.size(), expected.size());
  EXPECT_TRUE(listed == expected);
}

TEST_F(WordListTest, PatternsAgreeWithAPlainMatcher) {
  const char* patterns[] = {"c?t*", "*ing", "a*b*c",  "?ee?",  "*'s", "un*ed", "*q?e*", "x*",
                            "s??",  "*a?",  "pre*??", "*z*z*", "?",   "qu?z*", "*ss?"};
  for (const char* pattern : patterns) {
    // Words that differ only in capitals share a lower-case key and the value counts them: with
    // "Polish" and "polish" both in the list, a matching pattern has to find that key twice.
    std::map<std::u16string, int> expected;
    for (const ListWord& word : *words_) {
      const std::u16string lower = Lower(word.text);
      if (PlainMatch(pattern, lower.c_str())) ++expected[lower];
    }
    std::map<std::u16string, int> found;
    const std::string text(pattern);
    for (const std::u16string& word :
         file_->All(std::u16string(text.begin(), text.end()), 2, words_->size())) {
      ++found[Lower(word)];
    }
    EXPECT_EQ(found, expected) << pattern;
  }
}

}  // namespace
