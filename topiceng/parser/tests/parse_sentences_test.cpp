// Whole sentences as the engine parses them: read by the scanner, looked up in the parser's
// small lexicon, prepared by the tokenizer, parsed, and passed through the rule base. The
// expected parses are in tests/data/parses.txt, whose head describes the notation; the texts
// of the robustness tests need only be parsed to the end with a sound result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/rule_file.h"
#include "frame_fixture.h"
#include "parser/parser_pass.h"
#include "parser/phrase_parser.h"

namespace {

// The read codes of the engine's sentence loop: the first sentence of a text, and every later
// one.
constexpr int kFirstSentence = 9100;
constexpr int kNextSentence = 9102;
constexpr int kSentenceRead = 1;

// What a parsed sentence shows, one line for each kind of mark.
struct Rendered {
  std::string parse;
  std::string clauses;
  std::string kinds;
};

bool operator==(const Rendered& a, const Rendered& b) {
  return a.parse == b.parse && a.clauses == b.clauses && a.kinds == b.kinds;
}

void PrintTo(const Rendered& r, std::ostream* out) {
  *out << "{" << r.parse << " / " << r.clauses << " / " << r.kinds << "}";
}

// The parser as the analyzer sees it, counting the sentences it is given; its load can be made
// to fail.
class CountingPass final : public PhraseParsing {
 public:
  explicit CountingPass(ParserPass& pass) : pass_(pass) {}
  bool Load() override { return !failLoad && pass_.Load(); }
  void Unload() override { pass_.Unload(); }
  void PrepareToken(std::uint16_t token) override { pass_.PrepareToken(token); }
  bool ParseSentence(std::int16_t complete) override {
    ++parsed;
    return pass_.ParseSentence(complete);
  }
  int parsed = 0;
  bool failLoad = false;

 private:
  ParserPass& pass_;
};

class ParseEngine : public frame_test::Engine {
 public:
  explicit ParseEngine(int modeValue = MODE_TOPICS, int language = TOPIC_LANGUAGE_ENGLISH,
                       bool load = true)
      : pass(analyzer, nullptr), counting(pass) {
    analyzer.links.parser = &counting;
    mode.mode = modeValue;
    mode.language = language;
    if (load) {
      EXPECT_EQ(Load(), LOAD_OK);
    }
  }
  // The parser is gone before the analyzer unloads.
  ~ParseEngine() { analyzer.links.parser = nullptr; }

  // Every sentence of the text that the parser was given, parsed as the engine's sentence loop
  // runs it; the findings of the soundness checks are test failures, named with the sentence.
  std::vector<Rendered> ParseText(const std::string& text) {
    Start(text);
    std::vector<Rendered> sentences;
    for (int code = kFirstSentence; ReadNext() == kSentenceRead; code = kNextSentence) {
      const int before = counting.parsed;
      EXPECT_EQ(analyzer.RunPipeline(code), GQ_OK) << Words();
      if (counting.parsed == before) continue;
      longest = std::max(longest, analyzer.tokens.count - 1);
      CheckSoundness();
      sentences.push_back(Render());
    }
    return sentences;
  }

  Rendered Render() { return {ParseLine(), ClauseLine(), KindsLine()}; }
  std::string Words();
  void CheckSoundness();

  ParserPass pass;
  CountingPass counting;
  int longest = 0;  // the most tokens of a parsed sentence

 private:
  std::string Word(int i);
  std::string ParseLine();
  std::string ClauseLine();
  std::string KindsLine();
  std::string RunText(int first, PhraseBits member, PhraseBits start);
  std::string Runs(PhraseBits bit);
};

bool Shown(const TokenRecord& r) {
  return r.text[0] != '\0';
}

// A part of a joined word that another part follows.
bool JoinsNext(const TokenRecord& r) {
  return r.chosenClass.Has(WC_JOINED_PART) && !r.chosenClass.Has(WC_JOINED_END);
}

std::string ParseEngine::Word(int i) {
  return analyzer.Record(static_cast<std::uint16_t>(i)).text;
}

std::string ParseEngine::Words() {
  std::string words;
  for (int i = 1; i < analyzer.tokens.count; ++i) {
    if (!Shown(analyzer.Record(static_cast<std::uint16_t>(i)))) continue;
    if (!words.empty()) words += ' ';
    words += Word(i);
  }
  return words;
}

// The brackets that open before a word and close after it.
struct TokenMarks {
  bool opensPhrase = false;
  bool closesPhrase = false;
  bool opensGroup = false;
  bool closesGroup = false;
};

char RoleLetter(PhraseBits bits) {
  if (bits.Has(PB_SUBJECT)) return 'S';
  if (bits.Has(PB_OBJECT)) return 'O';
  if (bits.Has(PB_COMPLEMENT)) return 'C';
  return 0;
}

std::string ParseEngine::ParseLine() {
  const int count = analyzer.tokens.count;
  std::vector<int> shown;
  for (int i = 1; i < count; ++i) {
    if (Shown(analyzer.Record(static_cast<std::uint16_t>(i)))) shown.push_back(i);
  }
  auto bits = [&](std::size_t k) {
    return k < shown.size() ? analyzer.Record(static_cast<std::uint16_t>(shown[k])).phraseBits
                            : PhraseBits{};
  };
  std::string parse;
  char phraseRole = 0;
  bool groupInfinitive = false;
  bool glued = false;  // the word before is a joined part of this one
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const TokenRecord& r = analyzer.Record(static_cast<std::uint16_t>(shown[k]));
    const PhraseBits b = r.phraseBits;
    const PhraseBits before = k == 0 ? PhraseBits{} : bits(k - 1);
    const PhraseBits after = bits(k + 1);
    TokenMarks m;
    m.opensPhrase = b.Has(PB_NP) && (b.Has(PB_NP_START) || !before.Has(PB_NP));
    m.closesPhrase = b.Has(PB_NP) && (!after.Has(PB_NP) || after.Has(PB_NP_START));
    m.opensGroup = b.Has(PB_VG) && (b.Has(PB_VG_START) || !before.Has(PB_VG));
    m.closesGroup = b.Has(PB_VG) && (!after.Has(PB_VG) || after.Has(PB_VG_START));

    if (!parse.empty() && !glued) parse += ' ';
    glued = JoinsNext(r);
    if (m.opensPhrase) {
      parse += '[';
      phraseRole = RoleLetter(b);
    }
    if (m.opensGroup) {
      parse += '<';
      groupInfinitive = false;
    }
    parse += r.text;
    if (b.Has(PB_NP_HEAD) || b.Has(PB_VG_HEAD)) parse += '*';
    std::string marks;
    if (const char role = RoleLetter(b); role != 0 && !m.opensPhrase) marks += role;
    if (b.Has(PB_INFINITIVE)) {
      if (b.Has(PB_VG)) {
        groupInfinitive = true;
      } else {
        marks += 'i';
      }
    }
    if (!marks.empty()) parse += '/' + marks;
    if (JoinsNext(r)) parse += '+';
    if (m.closesGroup) {
      parse += '>';
      if (groupInfinitive) parse += 'i';
    }
    if (m.closesPhrase) {
      parse += ']';
      if (phraseRole != 0) parse += phraseRole;
    }
  }
  return parse;
}

std::string ParseEngine::ClauseLine() {
  std::string clauses;
  for (int k = 0; k < pass.parser.ItemCount(); ++k) {
    const ClauseItem& item = pass.parser.Item(k);
    if (!clauses.empty()) clauses += "; ";
    clauses += item.verb == 0 ? std::string("-") : RunText(item.verb, PB_VG, PB_VG_START);
    if (item.subject != 0) clauses += " S=" + RunText(item.subject, PB_NP, PB_NP_START);
    if (item.object != 0) clauses += " O=" + RunText(item.object, PB_NP, PB_NP_START);
    if (item.complement != 0) clauses += " C=" + RunText(item.complement, PB_NP, PB_NP_START);
  }
  return clauses;
}

std::string ParseEngine::KindsLine() {
  std::string kinds;
  const struct {
    const char* name;
    PhraseBits bit;
  } kKinds[] = {{"rel", PB_REL_CLAUSE},    {"that", PB_THAT_CLAUSE},
                {"sub", PB_SUB_CLAUSE},    {"comp", PB_COMPLEMENT_CLAUSE},
                {"enclosed", PB_ENCLOSED}, {"shared", PB_SHARED_SUBJECT}};
  for (const auto& kind : kKinds) {
    const std::string runs = Runs(kind.bit);
    if (runs.empty()) continue;
    if (!kinds.empty()) kinds += "; ";
    kinds += std::string(kind.name) + "=" + runs;
  }
  return kinds;
}

// The words of the phrase or group that begins at `first`: while they are members, up to the
// start of the next one. A token outside any is shown alone.
std::string ParseEngine::RunText(int first, PhraseBits member, PhraseBits start) {
  const int count = analyzer.tokens.count;
  if (first < 1 || first >= count) return "?" + std::to_string(first);
  std::string text = Word(first);
  if (!analyzer.Record(static_cast<std::uint16_t>(first)).phraseBits.Has(member)) return text;
  for (int i = first + 1; i < count; ++i) {
    const TokenRecord& r = analyzer.Record(static_cast<std::uint16_t>(i));
    if (!Shown(r)) continue;
    if (!r.phraseBits.Has(member) || r.phraseBits.Has(start)) break;
    text += ' ';
    text += r.text;
  }
  return text;
}

// The runs of shown words that carry the bit, separated by '|'.
std::string ParseEngine::Runs(PhraseBits bit) {
  std::string runs;
  bool inRun = false;
  for (int i = 1; i < analyzer.tokens.count; ++i) {
    const TokenRecord& r = analyzer.Record(static_cast<std::uint16_t>(i));
    if (!Shown(r)) continue;
    if (!r.phraseBits.Has(bit)) {
      inRun = false;
      continue;
    }
    if (!inRun && !runs.empty()) runs += " | ";
    if (inRun) runs += ' ';
    runs += r.text;
    inRun = true;
  }
  return runs;
}

// What holds after any sentence: the clause stack is released, the items stay within their
// limit and point into the sentence, links and slot marks stay inside it, and every start or
// head of a phrase or group lies inside one.
void ParseEngine::CheckSoundness() {
  const PhraseParser& p = pass.parser;
  const std::string words = Words();
  EXPECT_EQ(p.clauseStack, nullptr) << words;
  EXPECT_LE(p.ItemCount(), static_cast<int>(kMaxClauseItems)) << words;
  const int count = analyzer.tokens.count;
  for (int k = 0; k < p.ItemCount(); ++k) {
    const ClauseItem& item = pass.parser.Item(k);
    for (const std::int16_t slot : {item.verb, item.subject, item.object, item.complement}) {
      EXPECT_TRUE(slot >= 0 && slot < count) << "item " << k << " slot " << slot << ": " << words;
    }
  }
  for (int i = 1; i < count; ++i) {
    const TokenRecord& r = analyzer.Record(static_cast<std::uint16_t>(i));
    EXPECT_TRUE(r.parseLink >= 0 && r.parseLink < count) << "link of " << r.text << ": " << words;
    const PhraseBits b = r.phraseBits;
    if (b.Has(PB_NP_START) || b.Has(PB_NP_HEAD)) {
      EXPECT_TRUE(b.Has(PB_NP)) << r.text << " outside its phrase: " << words;
    }
    if (b.Has(PB_VG_START) || b.Has(PB_VG_HEAD)) {
      EXPECT_TRUE(b.Has(PB_VG)) << r.text << " outside its group: " << words;
    }
  }
}

// ---- The data file ---------------------------------------------------------------------------

struct ParseCase {
  int line = 0;
  std::string sentence;
  Rendered expected;
};

std::string Trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Cases are blocks of labelled lines; '#' starts a comment line.
std::vector<ParseCase> ReadCases(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<ParseCase> cases;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      ADD_FAILURE() << path << ":" << number << ": no label: " << line;
      continue;
    }
    const std::string label = line.substr(0, colon);
    const std::string value = Trimmed(line.substr(colon + 1));
    if (label == "sentence") {
      cases.push_back({number, value, {}});
    } else if (cases.empty()) {
      ADD_FAILURE() << path << ":" << number << ": no sentence before: " << line;
    } else if (label == "parse") {
      cases.back().expected.parse = value;
    } else if (label == "clauses") {
      cases.back().expected.clauses = value;
    } else if (label == "kinds") {
      cases.back().expected.kinds = value;
    } else {
      ADD_FAILURE() << path << ":" << number << ": unknown label: " << line;
    }
  }
  return cases;
}

std::string Diff(const Rendered& expected, const Rendered& actual) {
  std::ostringstream out;
  auto line = [&](const char* label, const std::string& e, const std::string& a) {
    if (e == a) {
      out << "    " << label << ": " << e << "\n";
    } else {
      out << "  - " << label << ": " << e << "\n  + " << label << ": " << a << "\n";
    }
  };
  line("parse", expected.parse, actual.parse);
  line("clauses", expected.clauses, actual.clauses);
  line("kinds", expected.kinds, actual.kinds);
  return out.str();
}

TEST(ParseSentences, ParsesOfTheDataFile) {
  const std::vector<ParseCase> cases = ReadCases(PARSES_FILE);
  ASSERT_FALSE(cases.empty());
  // One engine for all, as a text runs sentence after sentence: nothing may leak between them.
  ParseEngine engine;
  for (const ParseCase& c : cases) {
    const std::vector<Rendered> parsed = engine.ParseText(c.sentence);
    ASSERT_EQ(parsed.size(), 1u) << "parses.txt:" << c.line << ": " << c.sentence;
    EXPECT_EQ(parsed[0], c.expected) << "parses.txt:" << c.line << ": " << c.sentence << "\n"
                                     << Diff(c.expected, parsed[0]);
  }
}

// The lexicon that the build makes from the lexical database, where the small one of the data
// file cannot show it: the particles of phrasal verbs (and the preposition after an object,
// which no phrasal entry of one object takes: "drink in" is one), the past that is spelled as
// its base, and the prepositions that also open clauses.
TEST(ParseSentences, ParsesWithTheBuiltEnglishData) {
  const std::string data =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "HV40en.mor").string();
  ASSERT_TRUE(std::filesystem::exists(data)) << data << " is not built";
  ParseEngine engine(MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, false);
  ASSERT_EQ(engine.Load(data, frame_test::Data().rules), LOAD_OK);
  const struct {
    const char* sentence;
    Rendered expected;
  } cases[] = {
      {"She gave up the plan.",
       {"[she*]S <gave* up> [the plan*]O .", "gave up S=she O=the plan", ""}},
      {"The board set up a new office.",
       {"[the board*]S <set* up> [a new office*]O .", "set up S=the board O=a new office", ""}},
      {"Some people drink tea in the morning.",
       {"[some people*]S <drink*> [tea*]O in [the morning*] .", "drink S=some people O=tea", ""}},
      // Ended by a semicolon as by a full stop, the sentence keeps the restart that takes
      // "drink" for its verb.
      {"Some people drink tea;",
       {"[some people*]S <drink*> [tea*]O ;", "drink S=some people O=tea", ""}},
      {"The board has read the report.",
       {"[the board*]S <has read*> [the report*]O .", "has read S=the board O=the report", ""}},
      {"Before the board met, the council planned the bridge.",
       {"before [the board*]S <met*> , [the council*]S <planned*> [the bridge*]O .",
        "met S=the board; planned S=the council O=the bridge", "that=before the board met ,"}},
  };
  for (const auto& c : cases) {
    const std::vector<Rendered> parsed = engine.ParseText(c.sentence);
    ASSERT_EQ(parsed.size(), 1u) << c.sentence;
    EXPECT_EQ(parsed[0], c.expected) << c.sentence << "\n" << Diff(c.expected, parsed[0]);
  }
}

// ---- The parser among the analyzer's passes ------------------------------------------------

TEST(ParseSentences, AnalyzerLoadsAndUnloadsTheParser) {
  ParseEngine engine;
  EXPECT_NE(engine.pass.parser.clauseStackBlock, nullptr);
  engine.analyzer.Unload();
  EXPECT_EQ(engine.pass.parser.clauseStackBlock, nullptr);

  ParseEngine failing(MODE_TOPICS, TOPIC_LANGUAGE_ENGLISH, false);
  failing.counting.failLoad = true;
  EXPECT_EQ(failing.Load(), LOAD_PARSER_FAILED);
}

TEST(ParseSentences, ModesThatCheckWordsParseOnlyEnglish) {
  const struct {
    int mode;
    int language;
    bool parsed;
  } kCases[] = {{MODE_WORD_CHECK, TOPIC_LANGUAGE_ENGLISH, true},
                {MODE_KEY_TERMS, TOPIC_LANGUAGE_ENGLISH, true},
                {MODE_WORD_CHECK, TOPIC_LANGUAGE_FRENCH, false},
                {MODE_KEY_TERMS, TOPIC_LANGUAGE_GERMAN, false},
                {MODE_QUERY_LIST, TOPIC_LANGUAGE_FRENCH, true},
                {MODE_TOPICS, TOPIC_LANGUAGE_DUTCH, true}};
  for (const auto& c : kCases) {
    ParseEngine engine(c.mode, c.language);
    engine.ParseText("The board accepted the report.");
    EXPECT_EQ(engine.counting.parsed, c.parsed ? 1 : 0)
        << "mode " << c.mode << ", language " << c.language;
  }
}

// ---- Texts that must only be parsed to the end ---------------------------------------------

TEST(ParseSentences, ExpositoryProse) {
  // Many of these words are not in the lexicon: they reach the parser with guessed classes.
  const std::string prose =
      "A river carries water from the hills to the sea, and the towns along its banks have "
      "always depended on it. In the spring the snow on the high ground melts, and the river "
      "rises quickly; in a dry summer it falls so low that boats cannot pass the old bridge. "
      "The council has built walls, opened new channels and planted trees on both sides, but "
      "the floods still come.\n\n"
      "Engineers who study such rivers measure how much rain falls on the land that drains "
      "into them. They know that a forest holds water longer than a field does, and that a "
      "paved street sends it to the river at once. When the students asked why the city had "
      "not simply raised the banks, the teacher said that higher walls would only move the "
      "flood to the next town downstream.\n\n"
      "Good records matter more than any single plan. The reports of the last forty years, "
      "which the board keeps in a cold room under the town hall, show when each flood came, "
      "how high the water rose and what it cost. Nobody expects the rain to stop; the question "
      "is whether the town will be ready for it.";
  ParseEngine engine;
  EXPECT_GE(engine.ParseText(prose).size(), 9u);
}

// The words of the lexicon's source, so that the salad is made of words the parser knows.
std::vector<std::string> LexiconWords() {
  std::ifstream in(MORPH_SOURCE);
  std::vector<std::string> words;
  std::string line;
  bool inLexicon = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') {
      inLexicon = line == "[lexicon]";
      continue;
    }
    if (!inLexicon || line.empty() || line[0] == '#') continue;
    std::string word = line.substr(0, line.find(' '));
    // A phrasal entry is two words of the text.
    for (char& c : word) {
      if (c == '+') c = ' ';
    }
    words.push_back(word);
  }
  return words;
}

TEST(ParseSentences, WordSaladFromTheLexicon) {
  const std::vector<std::string> words = LexiconWords();
  ASSERT_GT(words.size(), 100u);
  const char* const kBreaks[] = {", ", "; ", " \"", "\" ", " (", ") ", " - "};
  const char* const kEnds[] = {".", "?", "!"};
  std::mt19937 random(20261229);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::string text;
  for (int sentence = 0; sentence < 300; ++sentence) {
    const std::size_t length = 1 + pick(40);
    for (std::size_t k = 0; k < length; ++k) {
      text += words[pick(words.size())];
      text += pick(6) == 0 ? kBreaks[pick(std::size(kBreaks))] : " ";
    }
    text += kEnds[pick(std::size(kEnds))];
    text += ' ';
  }
  ParseEngine engine;
  EXPECT_GE(engine.ParseText(text).size(), 250u);
}

// Sentences of the most tokens a sentence can hold, made of words that open nothing or only
// attach: every walk over them must end.
TEST(ParseSentences, LongChainsOfPrepositionsAndCommas) {
  const std::size_t kTokens = 149;
  const std::vector<std::vector<std::string>> patterns = {
      {"of", ","},   {"in"},       {"to", ","}, {"up", "off", ","}, {"the", "report", "of", ","},
      {"that", ","}, {"and", "of"}};
  ParseEngine engine;
  for (const std::vector<std::string>& pattern : patterns) {
    std::string text;
    for (std::size_t k = 0; k + 1 < kTokens; ++k) {
      const std::string& word = pattern[k % pattern.size()];
      if (!text.empty() && word != ",") text += ' ';
      text += word;
    }
    text += '.';
    EXPECT_GE(engine.ParseText(text).size(), 1u) << text;
    // Without an end the scanner cuts the sentence at its limit.
    EXPECT_GE(engine.ParseText(text.substr(0, text.size() - 1) + " " + text).size(), 1u);
  }
  EXPECT_EQ(engine.longest, static_cast<int>(kTokens));
}

// The lemma patterns of the rule file ("=be", "=want") stand together in its pattern index,
// from where the index of '=' begins; the term linker keeps the index of the last of them.
TEST(ParseSentences, TheLastLemmaPatternEndsTheLemmaSection) {
  ParseEngine engine;
  const RuleFile& rules = engine.ruleBase.File();
  const auto startsWithEqual = [&rules](std::uint16_t i) {
    return rules.Text(rules.Pattern(i).poolOffset)[0] == '=';
  };
  const std::uint16_t first = rules.FirstPattern('=');
  const std::uint16_t last = LastEqualRule(rules);
  ASSERT_GE(first, 1);
  ASSERT_GE(last, first);
  for (std::uint16_t i = first; i <= last; ++i) EXPECT_TRUE(startsWithEqual(i)) << i;
  if (last < rules.LastPattern()) {
    EXPECT_FALSE(startsWithEqual(static_cast<std::uint16_t>(last + 1)));
  }
}

}  // namespace
