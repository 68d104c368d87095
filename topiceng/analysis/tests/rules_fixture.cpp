/*
 * Builds what a rule test runs on. A rule source is compiled to bytes, written to a numbered file
 * in the test's own folder and opened through the rule base; a sentence is laid out as token
 * records whose word cache entries are filled by hand. The rules have to be open before the
 * sentence is set, since the cache entries take word and pattern indexes from the open file.
 * Lemmas and other token fields come after the sentence, which clears all records. What fired is
 * read back as start, end and flags.
 */
#include "rules_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "rule_source.h"
#include "rule_writer.h"

namespace rules_test {

std::vector<std::uint8_t> Compile(const std::string& source) {
  return rulec::WriteRuleFile(rulec::ParseRuleSource(source, "test.rulsrc"));
}

RulesTest::RulesTest() {
  // The process id and the test's name keep tests that run side by side out of each other's files.
  folder = std::filesystem::temp_directory_path() /
           ("rules_test_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(folder);
  analyzer.tokens.records = std::make_unique<TokenRecords>();
  analyzer.links.ruleBase = &rules;
  analyzer.links.mode = &mode;
  analyzer.links.settings = &settings;
  rules.Bind(&analyzer);
}

RulesTest::~RulesTest() {
  rules.Free();
  // With an error code the removal reports a failure without throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

std::string RulesTest::WriteFile(const std::vector<std::uint8_t>& bytes) {
  // The counter gives each file a new name, so a second open in one test does not overwrite the
  // file opened before.
  const auto path = folder / ("rules" + std::to_string(files_++) + ".rul");
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

int RulesTest::OpenBytes(const std::vector<std::uint8_t>& bytes, int language) {
  mode.language = language;
  return rules.Open(WriteFile(bytes).c_str());
}

namespace {

bool StartsWord(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The pattern reference of a word as the word cache keeps it: the one pattern that accepts
// it, or minus the last of several.
std::int16_t PatternRef(const RuleBase& rules, Token token) {
  const RuleFile& file = rules.File();
  int matched = 0, remembered = 0;
  for (int i = file.FirstPattern(static_cast<std::uint8_t>(token->text[0]));
       i >= 1 && i <= file.LastPattern(); ++i) {
    const char* pattern = file.Text(file.Pattern(static_cast<std::uint16_t>(i)).poolOffset);
    // Patterns with the same first character lie together, so the first one that differs ends the
    // search.
    if (pattern[0] != token->text[0]) break;
    if (rules.WordMatches(token->text, token, pattern) == 0) {
      ++matched;
      remembered = i;
    }
  }
  // Matches at patterns 2 and 3 give -3, a single match at 2 gives 2, and no match gives 0.
  return static_cast<std::int16_t>(matched >= 2 ? -remembered : remembered);
}

}  // namespace

void RulesTest::Sentence(const std::vector<std::string>& words) {
  *analyzer.tokens.records = TokenRecords{};
  const RuleFile& file = rules.File();
  int lastWord = 1;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    // A deque leaves its strings in place when it grows at the end, so the text pointers of
    // earlier tokens stay valid.
    texts_.push_back(words[i]);
    TokenRecord& r = T(index);
    r.text = texts_.back().c_str();
    r.length = static_cast<std::uint8_t>(words[i].size());
    r.adviceIndex = kNoAdvice;
    if (words[i].empty()) {
      r.wordClass = INSERTED;
      r.chosenClass = INSERTED;
    } else if (!StartsWord(words[i][0])) {
      r.wordClass = PUNCT;
      r.chosenClass = PUNCT;
    } else {
      lastWord = index;
    }
    r.cacheIndex = static_cast<std::uint16_t>(index);
    WordCacheEntry& entry = analyzer.cacheEntries[static_cast<std::size_t>(index)];
    entry = WordCacheEntry{};
    for (std::uint16_t w = 1; w <= file.WordCount(); ++w) {
      if (words[i] == file.Text(file.Word(w).poolOffset)) {
        entry.wordIndex = w;
        entry.wordOffset = file.Word(w).poolOffset;
      }
    }
  }
  // One past the last token, as the tokens count from 1: two words give 3.
  analyzer.tokens.count = static_cast<std::uint16_t>(words.size() + 1);
  analyzer.tokens.first = 1;
  analyzer.tokens.last = static_cast<std::uint16_t>(lastWord);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    if (!words[i].empty()) {
      // Done in a second pass because matching takes the whole token, whose record and sentence
      // bounds are complete only now.
      analyzer.cacheEntries[static_cast<std::size_t>(index)].patternRef =
          PatternRef(rules, analyzer.At(index));
    }
  }
}

void RulesTest::Lemma(int index, const std::string& lemma) {
  const RuleFile& file = rules.File();
  for (std::uint16_t i = 1; i <= file.LastPattern(); ++i) {
    if (("=" + lemma) == file.Text(file.Pattern(i).poolOffset)) {
      // The low bits hold the pattern index: pattern 2 gives 0x800002.
      T(index).lemmaRefs[0] = 0x800000u | i;
      return;
    }
  }
  ADD_FAILURE() << "no pattern =" << lemma;
}

std::vector<RulesTest::Fired> RulesTest::Entries() const {
  std::vector<Fired> fired;
  for (int i = 0; i < rules.AdviceCount(); ++i) {
    const AdviceEntry& e = rules.Advice(i);
    fired.push_back({e.start, e.end, e.flags.Bits()});
  }
  return fired;
}

std::ostream& operator<<(std::ostream& out, const RulesTest::Fired& fired) {
  return out << "{" << fired.start << ", " << fired.end << ", 0x" << std::hex << fired.flags
             << std::dec << "}";
}

}  // namespace rules_test
