/*
 * Checks the path from rule source to rule file at three levels. The layout tests compile a small
 * sample in memory and read the bytes back through View, which follows the offsets in the header
 * instead of assuming positions. The error tests compare the reported file, line and message, and
 * try sizes at and just past the limits. The last tests run the built program in a temporary
 * folder and compile the English rule source and the README example, whose paths come from build
 * macros.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/rule_file_layout.h"
#include "rule_source.h"
#include "rule_writer.h"

namespace rulec {
namespace {

using namespace rule_file;

// The name given here is the prefix that the expected error messages carry, as in "t.rulsrc:2:
// ...".
Bytes Build(const std::string& text) {
  return WriteRuleFile(ParseRuleSource(text, "t.rulsrc"));
}

std::uint32_t At32(const Bytes& file, std::size_t at) {
  return Load32(&file[at]);
}
std::uint16_t At16(const Bytes& file, std::size_t at) {
  return Load16(&file[at]);
}

// A view of a compiled file through its header, as the engine finds its way.
struct View {
  // A reference, so the Bytes must outlive the view.
  const Bytes& file;
  std::size_t Pool() const { return At32(file, kPoolStart); }
  // Takes an offset counted from the pool start, as the tables store it, and reads up to the
  // closing NUL.
  std::string PoolText(std::size_t offset) const {
    return reinterpret_cast<const char*>(&file[Pool() + offset]);
  }
  std::uint16_t WordOffset(std::size_t i) const {
    return At16(file, At32(file, kWordTableStart) + 4 * i);
  }
  std::uint16_t WordRule(std::size_t i) const {
    return At16(file, At32(file, kWordTableStart) + 4 * i + 2);
  }
  std::uint16_t PatternOffset(std::size_t i) const {
    return At16(file, At32(file, kPatternTableStart) + 4 * i);
  }
  std::uint16_t PatternRule(std::size_t i) const {
    return At16(file, At32(file, kPatternTableStart) + 4 * i + 2);
  }
  // Gives the byte position of record i in the file, not a rule number. Inside the record the
  // first element is at 4, the length at 6 and the category at 7.
  std::size_t Rule(std::size_t i) const {
    return At32(file, kRuleTableStart) + kRuleRecordSize * i;
  }
  // The length is stored as an unsigned byte, so the cast brings the sign back: 0xFE reads as -2.
  std::int8_t RuleLength(std::size_t i) const {
    return static_cast<std::int8_t>(file[Rule(i) + 6]);
  }
  // Element k of a rule, counted from 0. There is no check against the rule's length, so k must
  // stay below the absolute length minus one.
  std::string Element(std::size_t rule, std::size_t k) const {
    std::size_t first = At16(file, Rule(rule) + 4);
    return PoolText(At16(file, At32(file, kElementTableStart) + 2 * (first + k)));
  }
  // Unlike pool offsets, the advice offset in a record counts from the start of the file.
  std::string Advice(std::size_t rule) const {
    return reinterpret_cast<const char*>(&file[At32(file, Rule(rule))]);
  }
  // The unsigned parameter keeps bytes from 0x80 up as indexes 128 to 255 instead of negative
  // ones.
  std::uint16_t FirstChar(unsigned char c) const {
    return At16(file, At32(file, kFirstCharIndexStart) + 2 * c);
  }
};

// The tests below rely on the order after sorting. Words become entries 1 to 3: bank, of, the.
// Patterns become 1 to 4: 0=, =run, ba*, ~C. Rule 0 is the one that never fires; bank owns rules 1
// and 2, and 0=, =run and ba* own 3, 4 and 5. The words "of" and "the" and the pattern ~C have no
// rules.
constexpr char kSample[] = R"(// a sample
text Sample rules
words the of
word bank
  rule R of @$B
  advice bank|financial institution
  rule S
pattern =run
  rule - @#1
pattern ba*
  rule H @<2|Ss
pattern 0=
  rule A @"x|y"
pattern ~C
)";

TEST(RuleFileLayout, SectionsFollowTheHeaderInOrder) {
  Bytes file = Build(kSample);
  ASSERT_GE(file.size(), kHeaderSize);
  EXPECT_EQ(At32(file, kPoolStart), kHeaderSize);
  EXPECT_EQ(At32(file, kFirstCharIndexStart), At32(file, kPoolEnd) + kKeptBlockSize);
  EXPECT_EQ(At32(file, kWordTableStart), At32(file, kFirstCharIndexStart) + kFirstCharIndexSize);
  // Both tables have 4-byte entries and an unused entry 0, so three words take 16 bytes and four
  // patterns take 20.
  EXPECT_EQ(At32(file, kPatternTableStart), At32(file, kWordTableStart) + 4 * (3 + 1));
  EXPECT_EQ(At32(file, kRuleTableStart), At32(file, kPatternTableStart) + 4 * (4 + 1));
  EXPECT_EQ(At32(file, kAdviceEnd), file.size());
  EXPECT_EQ(At16(file, kWordCount), 3);
  EXPECT_EQ(At16(file, kLastPattern), 4);

  std::string text;
  // The text is stored inverted, and the first 0 byte ends it; inverting again restores the
  // characters.
  for (std::size_t i = kHeaderTextStart; file[i] != 0; ++i) text += static_cast<char>(~file[i]);
  EXPECT_EQ(text, "Sample rules");
}

TEST(RuleFileLayout, WordsAreSortedInTheirOwnRegion) {
  Bytes file = Build(kSample);
  View view{file};
  std::uint32_t start = At32(file, kSortedWordsStart);
  std::uint32_t end = At32(file, kSortedWordsEnd);
  EXPECT_EQ(view.PoolText(start), "bank");
  // The length 12 is 5 + 3 + 4, the three words with their NULs. It has to be given, since a
  // string built from the bare literal would stop at the first NUL.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[view.Pool() + start]), end - start),
            std::string("bank\0of\0the\0", 12));
  EXPECT_EQ(view.PoolText(view.WordOffset(1)), "bank");
  EXPECT_EQ(view.PoolText(view.WordOffset(3)), "the");
  EXPECT_EQ(view.WordRule(2), 0);  // "of" has no rules: the rule that never fires
  EXPECT_EQ(view.RuleLength(0), -2);
  EXPECT_EQ(view.Element(0, 0), "@#3");
  EXPECT_EQ(view.PoolText(0), "");
}

TEST(RuleFileLayout, RulesListTheirElementsAndAdvice) {
  Bytes file = Build(kSample);
  View view{file};
  std::size_t bank = view.WordRule(1);
  EXPECT_EQ(view.RuleLength(bank), 3);  // two elements, more rules follow
  EXPECT_EQ(file[view.Rule(bank) + 7], 'R');
  EXPECT_EQ(view.Element(bank, 0), "of");
  EXPECT_EQ(view.Element(bank, 1), "@$B");
  EXPECT_EQ(view.Advice(bank), "bank|financial institution");
  // The stored length is the element count plus one, negative on the last rule of a list, so a
  // rule without elements still has a sign: -(0 + 1) = -1.
  EXPECT_EQ(view.RuleLength(bank + 1), -1);  // no elements, last of the list
  EXPECT_EQ(view.Advice(bank + 1), "");
  // A plain element that is a word of the table is that very word's text.
  std::size_t first = At16(file, view.Rule(bank) + 4);
  // Compares offsets, not texts: a second copy of "of" elsewhere in the pool would read the same
  // but fail here.
  EXPECT_EQ(At16(file, At32(file, kElementTableStart) + 2 * first), view.WordOffset(2));
}

TEST(RuleFileLayout, PatternsKeepTheDefaultFirstAndIndexByFirstCharacter) {
  Bytes file = Build(kSample);
  View view{file};
  EXPECT_EQ(view.PoolText(view.PatternOffset(1)), "0=");
  EXPECT_EQ(view.Element(view.PatternRule(1), 0), "@\"x|y\"");
  EXPECT_EQ(view.PoolText(view.PatternOffset(2)), "=run");
  EXPECT_EQ(view.PoolText(view.PatternOffset(3)), "ba*");
  EXPECT_EQ(view.PoolText(view.PatternOffset(4)), "~C");
  EXPECT_EQ(view.FirstChar('='), 2);
  EXPECT_EQ(view.FirstChar('b'), 3);
  EXPECT_EQ(view.FirstChar('a'), 3);  // none begins with 'a': the walk ends at once
  EXPECT_EQ(view.FirstChar('~'), 4);
  // One past the last pattern, since none begins with 0xFF or a later byte.
  EXPECT_EQ(view.FirstChar(0xFF), 5);
  // Pattern and element texts lie below the sorted words.
  EXPECT_LT(view.PatternOffset(4), At32(file, kSortedWordsStart));

  // Without a "0=" pattern, entry 1 is still filled, with the text "0", so declared patterns start
  // at entry 2 either way.
  Bytes without_default = Build("pattern ab\n");
  EXPECT_EQ(View{without_default}.PoolText(View{without_default}.PatternOffset(1)), "0");
}

TEST(RuleSourceErrors, NameTheFileAndLine) {
  struct Case {
    const char* source;
    // Only the beginning of the expected message, so an entry may stop before the full wording
    // ends.
    const char* message;
  } cases[] = {
      {"words a\nbogus x\n", "t.rulsrc:2: unknown keyword 'bogus'"},
      {"rule S\n", "t.rulsrc:1: a rule follows a 'word' or 'pattern' line"},
      {"words a\n  rule S\n", "t.rulsrc:2: a rule follows"},
      {"word a\nword a\n", "t.rulsrc:2: the word 'a' is given twice"},
      {"word The\n", "t.rulsrc:1: the word 'The' has a capital"},
      {"word a\n  rule SS x\n", "t.rulsrc:2: a rule starts with a one-character category"},
      {"word a\n  rule S @\n", "t.rulsrc:2: an operator element"},
      {"word a\nadvice x|y\n", "t.rulsrc:2: 'advice' follows the rule"},
      {"word a\n rule S\n advice a\n advice b\n", "t.rulsrc:4: a rule has one advice line"},
      {"pattern 0=x\n", "t.rulsrc:1: a pattern beginning with \"0=\""},
      {"text 123456789012345678901234567890123456789012345678\n",
       "t.rulsrc:1: the header text is longer than 47"},
      {"word @a\n", "t.rulsrc:1: a word cannot begin"},
  };
  for (const Case& c : cases) {
    try {
      Build(c.source);
      // Records the failure and goes on, so one accepted source does not hide the cases after it.
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const SourceError& error) {
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
}

TEST(RuleSourceErrors, LongAdviceAndManyElementsAreRefused) {
  std::string long_text = "word a\n rule S\n advice key|" + std::string(256, 'y') + "\n";
  EXPECT_THROW(Build(long_text), SourceError);
  // Key and text are limited separately: this line has 3 + 1 + 255 = 259 characters and still
  // passes.
  EXPECT_NO_THROW(Build("word a\n rule S\n advice key|" + std::string(255, 'y') + "\n"));
  std::string many = "word a\n rule S";
  // 127 elements, one more than a rule may have.
  for (int i = 0; i < 127; ++i) many += " x";
  EXPECT_THROW(Build(many + "\n"), SourceError);
}

TEST(RuleSourceErrors, APoolBeyondTheEnginesCapacityIsRefused) {
  std::string source;
  // A word takes its digits plus 7 bytes: the "w", five "x" and the NUL. That makes 35000 + 18890
  // = 53890 bytes, still within 16-bit offsets, so the refusal comes from the writer's check
  // against kLargestPool.
  for (int i = 0; i < 5000; ++i) source += "word w" + std::to_string(i) + "xxxxx\n";
  EXPECT_THROW(Build(source), SourceError);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RulecProgram, AFaultExitsTwoAndWritesNothing) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  auto folder = std::filesystem::temp_directory_path() / ("rulec_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the source is on disk before the
  // program starts.
  std::ofstream(folder / "bad.rulsrc") << "word a\nword a\n";
  std::ofstream(folder / "good.rulsrc") << "word a\n";
  auto run = [&](const char* source, const char* output) {
    std::string command = std::string(RULEC_PROGRAM) + " " + (folder / source).string() + " " +
                          (folder / output).string() + " 2>" + (folder / "errors").string();
    // Returns the wait status, not the exit code, hence the WIFEXITED and WEXITSTATUS below.
    return std::system(command.c_str());
  };
  int status = run("bad.rulsrc", "bad.rul");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "bad.rul"));
  // Read before the next run, which overwrites the errors file. The program reports the full path,
  // so the message is searched for inside the text and not at its start.
  EXPECT_NE(ReadText(folder / "errors").find("bad.rulsrc:2: the word 'a' is given twice"),
            std::string::npos);
  // The same command with a good source does write its output, so the missing file above is due to
  // the fault.
  EXPECT_EQ(run("good.rulsrc", "good.rul"), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "good.rul"));
  std::filesystem::remove_all(folder);
}

TEST(EnglishRules, CompileWithEveryFunctionWordInTheSortedRegion) {
  const std::string source = ReadText(ENGLISH_RULE_SOURCE);
  Bytes file = WriteRuleFile(ParseRuleSource(source, ENGLISH_RULE_SOURCE));
  View view{file};
  std::vector<std::string> region;
  for (std::uint32_t at = At32(file, kSortedWordsStart); at < At32(file, kSortedWordsEnd);) {
    region.push_back(view.PoolText(at));
    // Steps over the text and its NUL to reach the next word; the end offset is exclusive.
    at += static_cast<std::uint32_t>(region.back().size() + 1);
  }
  const char* builtin[] = {
      "a",     "additional", "all",     "am",         "an",      "and",     "another", "any",
      "are",   "as",         "at",      "be",         "before",  "both",    "but",     "by",
      "can",   "come",       "each",    "either",     "enough",  "every",   "extra",   "few",
      "first", "for",        "form",    "from",       "go",      "good",    "got",     "great",
      "half",  "help",       "her",     "here",       "herself", "himself", "how",     "i",
      "is",    "it",         "itself",  "less",       "let",     "little",  "many",    "may",
      "more",  "most",       "much",    "neither",    "nice",    "no",      "none",    "nor",
      "not",   "number",     "of",      "one",        "or",      "ought",   "percent", "percentage",
      "quite", "rather",     "ready",   "several",    "should",  "so",      "some",    "such",
      "than",  "that",       "the",     "themselves", "there",   "this",    "time",    "to",
      "too",   "us",         "variety", "we",         "well",    "were",    "what",    "when",
      "where", "which",      "who",     "whom",       "would",   "you"};
  // Guards the list itself: a word dropped from it by accident would otherwise go unnoticed.
  ASSERT_EQ(std::size(builtin), 94u);
  for (const char* word : builtin) {
    // Looks words up one by one, because the region may hold more words than this list.
    EXPECT_NE(std::find(region.begin(), region.end(), word), region.end()) << word;
  }
  EXPECT_TRUE(std::is_sorted(region.begin(), region.end()));
  // The index gives a pattern table entry, here the first in byte order among the patterns
  // beginning with '='.
  EXPECT_EQ(view.PoolText(view.PatternOffset(View{file}.FirstChar('='))), "=anybody");
}

TEST(RulecReadme, TheCompleteExampleCompiles) {
  const std::string readme = ReadText(RULEC_README);
  const std::size_t section = readme.find("## A complete example");
  ASSERT_NE(section, std::string::npos);
  // Finds the first bare fence after the heading; adding 4 skips the three backticks and the
  // newline. A fence with a language name would not match.
  const std::size_t start = readme.find("```\n", section) + 4;
  const std::size_t end = readme.find("```", start);
  Bytes file = Build(readme.substr(start, end - start));
  EXPECT_EQ(At16(file, kWordCount), 5);  // a an the of, and bank
}

}  // namespace
}  // namespace rulec
