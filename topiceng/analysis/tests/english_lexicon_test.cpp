// The built English data file as the sentence analyzer reads it: the tokens of ordinary
// sentences get the classes and the lemmas that the phrase parser and the topics rely on.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame_fixture.h"

namespace {

namespace fs = std::filesystem;

// The particle flag of a phrasal entry whose verb and particle take an object.
constexpr std::uint8_t kParticleTakesObject = 0x2;

// The build makes the data file beside the programs.
std::string EnglishData() {
  return (fs::read_symlink("/proc/self/exe").parent_path() / "HV40en.mor").string();
}

struct Token {
  std::string text;
  TokenRecord record;
  std::vector<std::string> lemmas;  // of every filled lemma slot
};

class EnglishLexicon : public ::testing::Test, public frame_test::Engine {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(EnglishData())) << EnglishData() << " is not built";
    mode.mode = 0;
    mode.language = 0;
    ASSERT_EQ(Load(EnglishData(), frame_test::Data().rules), LOAD_OK);
  }

  // The tokens of the text's first sentence after the per-sentence preparation.
  std::vector<Token> First(const std::string& text) {
    Start(text);
    std::vector<Token> tokens;
    if (ReadNext() == SCAN_TEXT_END && analyzer.tokens.count <= 1) return tokens;
    analyzer.PrepareTokens();
    for (std::uint16_t i = 1; i < analyzer.tokens.count; ++i) {
      const TokenRecord& r = analyzer.Record(i);
      Token t{r.text, r, {}};
      for (std::uint32_t reference : r.lemmaRefs) {
        if (reference != 0) t.lemmas.emplace_back(ruleBase.LemmaText(analyzer.At(i), reference));
      }
      // A token without lemma references is its own lemma.
      if (t.lemmas.empty()) t.lemmas.push_back(Lower(t.text));
      tokens.push_back(t);
    }
    return tokens;
  }

  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
  }

  const Token* Find(const std::vector<Token>& tokens, const std::string& text) {
    const auto found =
        std::find_if(tokens.begin(), tokens.end(), [&](const Token& t) { return t.text == text; });
    return found == tokens.end() ? nullptr : &*found;
  }
};

// One token of a sentence: the classes it must have in each word, those it must lack, and a
// lemma that must be among its lemma slots ("" for none to check).
struct Expected {
  const char* sentence;
  const char* token;
  WordClass has;
  WordClass lacks;
  WordClass3 has3;
  WordClass2 has2;
  const char* lemma;
};

TEST_F(EnglishLexicon, TokensGetTheirClassesAndLemmas) {
  const WordClass3 none3{};
  const WordClass2 none2{};
  const WordClass none{};
  const Expected cases[] = {
      // Irregular plurals and pasts carry their lemma and the plural's count bit.
      {"The mice ran to the houses.", "the", WC_DETERMINER, WC_NOUN, none3,
       WC2_CENTRAL_DETERMINER | WC2_DETERMINER_PLURAL | WC2_DETERMINER_COUNT, "the"},
      {"The mice ran to the houses.", "mice", WC_NOUN_ENTRY | WC_NOUN_PLURAL | WC_NOUN_COUNT,
       WC_NOUN_SINGULAR, none3, none2, "mouse"},
      {"The mice ran to the houses.", "ran", WC_VERB_ENTRY | WC_VERB_PAST, WC_NOUN,
       WC3_INTRANSITIVE, none2, "run"},
      {"The mice ran to the houses.", "to", WC_PREPOSITION, none, none3, none2, "to"},
      {"The mice ran to the houses.", "houses",
       WC_NOUN_ENTRY | WC_NOUN_PLURAL | WC_NOUN_COUNT | WC_VERB_ENTRY | WC_VERB_3SG, none, none3,
       none2, "house"},
      // The first reading holds the union of a spelling's classes.
      {"She books flights.", "she", WC_PRONOUN, WC_NOUN, none3,
       WC2_PRONOUN_SUBJECT | WC2_PRONOUN_SINGULAR, "she"},
      {"She books flights.", "books", WC_NOUN_PLURAL | WC_VERB_ENTRY | WC_VERB_3SG, WC_VERB_BASE,
       WC3_TRANSITIVE, none2, "book"},
      {"She books flights.", "flights", WC_NOUN_ENTRY | WC_NOUN_PLURAL | WC_NOUN_COUNT, none, none3,
       none2, "flight"},
      // Auxiliaries.
      {"He has been working.", "he", WC_PRONOUN, none, none3,
       WC2_PRONOUN_SUBJECT | WC2_PRONOUN_SINGULAR, "he"},
      {"He has been working.", "has", WC_AUX | WC_VERB_ENTRY | WC_VERB_3SG, none, WC3_HAVE, none2,
       "have"},
      {"He has been working.", "been", WC_AUX | WC_VERB_PARTICIPLE, none, WC3_BE, none2, "be"},
      {"He has been working.", "working", WC_VERB_ENTRY | WC_VERB_ING, none, WC3_INTRANSITIVE,
       none2, "work"},
      // A possessive determiner, and a comparative of two lemmas.
      {"Its better results were shown.", "its", WC_DETERMINER, WC_NOUN, none3,
       WC2_CENTRAL_DETERMINER, "its"},
      {"Its better results were shown.", "better", WC_ADJECTIVE | WC_ADVERB, none, none3,
       WC2_ATTRIBUTIVE, "well"},
      {"Its better results were shown.", "were", WC_AUX | WC_VERB_PAST, none, WC3_BE, none2, "be"},
      {"Its better results were shown.", "shown", WC_VERB_ENTRY | WC_VERB_PARTICIPLE, none,
       WC3_TRANSITIVE, none2, "show"},
      // Quantifiers and plural-only determiners, a plural of another spelling, a conjunction.
      {"All these people and some women stopped.", "all", WC_DETERMINER, none, none3,
       WC2_PREDETERMINER | WC2_QUANTIFIER, "all"},
      {"All these people and some women stopped.", "these", WC_DETERMINER | WC_PRONOUN, none, none3,
       WC2_CENTRAL_DETERMINER | WC2_DETERMINER_PLURAL, "these"},
      {"All these people and some women stopped.", "people", WC_NOUN_PLURAL | WC_NOUN_COUNT, none,
       none3, none2, "person"},
      {"All these people and some women stopped.", "and", WC_CONJUNCTION, none, none3,
       WC2_COORDINATING, "and"},
      {"All these people and some women stopped.", "women",
       WC_NOUN_ENTRY | WC_NOUN_PLURAL | WC_NOUN_COUNT, WC_NOUN_SINGULAR, none3, none2, "woman"},
      {"All these people and some women stopped.", "stopped",
       WC_VERB_ENTRY | WC_VERB_PAST | WC_VERB_PARTICIPLE, none, none3, none2, "stop"},
      // Contractions keep the negation and the verb they stand for.
      {"They can't see that it's late.", "can't", WC_MODAL, none, WC3_NEGATED, none2, "can"},
      {"They can't see that it's late.", "it's", WC_PRONOUN, none, none3, WC2_PRONOUN_SUBJECT,
       "it"},
      {"They can't see that it's late.", "that", WC_CONJUNCTION, none, none3, WC2_SUBORDINATING,
       "that"},
      {"I don't think so.", "don't", WC_AUX | WC_VERB_ENTRY, none, WC3_DO | WC3_NEGATED, none2,
       "do"},
      {"I don't think so.", "think", WC_VERB_ENTRY | WC_VERB_BASE, none, WC3_THAT_COMPLEMENT, none2,
       "think"},
      // Object pronouns and modals; "us" is no plural of the letter.
      {"Neither of them could have seen us.", "neither", WC_DETERMINER, none, none3,
       WC2_DETERMINER_SINGULAR, "neither"},
      {"Neither of them could have seen us.", "of", WC_PREPOSITION, none, none3, none2, "of"},
      {"Neither of them could have seen us.", "them", WC_PRONOUN, WC_NOUN, none3,
       WC2_PRONOUN_OBJECT | WC2_PRONOUN_PLURAL, "them"},
      {"Neither of them could have seen us.", "could", WC_MODAL, none, WC3_BARE_INFINITIVE, none2,
       "could"},
      {"Neither of them could have seen us.", "seen", WC_VERB_PARTICIPLE, none, none3, none2,
       "see"},
      {"Neither of them could have seen us.", "us", WC_PRONOUN, WC_NOUN_PLURAL, none3,
       WC2_PRONOUN_OBJECT | WC2_PRONOUN_PLURAL, "us"},
      // Numbers, a mass noun, and an abbreviation whose period joins it before a small letter.
      {"Three or 42 litres of water, etc. were spilt.", "three", WC_NUMERAL, none, none3, none2,
       "three"},
      {"Three or 42 litres of water, etc. were spilt.", "42", WC_NUMERAL, none, none3, none2, "42"},
      {"Three or 42 litres of water, etc. were spilt.", "water", WC_NOUN_SINGULAR | WC_NOUN_MASS,
       none, none3, none2, "water"},
      {"Three or 42 litres of water, etc. were spilt.", "etc.", HAS_PERIOD, none, none3, none2, ""},
      // A past spelled as its base, which the database does not list as a form.
      {"She read the report.", "read", WC_VERB_BASE | WC_VERB_PAST | WC_VERB_PARTICIPLE, none,
       WC3_TRANSITIVE, none2, "read"},
      {"They put it away.", "put", WC_VERB_BASE | WC_VERB_PAST | WC_VERB_PARTICIPLE, none, none3,
       none2, "put"},
      // The particles of phrasal verbs, and the prepositions of time that open clauses.
      {"She gave up the plan.", "up", WC_PREPOSITION | WC_ADVERB, none, none3, WC2_PARTICLE, "up"},
      {"They put it away.", "away", WC_ADVERB, none, none3, WC2_PARTICLE, "away"},
      {"Before the board met, it rained.", "before", WC_PREPOSITION | WC_CONJUNCTION, none, none3,
       WC2_SUBORDINATING | WC2_TIME_WORD, "before"},
  };
  for (const Expected& c : cases) {
    const std::vector<Token> tokens = First(c.sentence);
    const Token* t = Find(tokens, c.token);
    ASSERT_NE(t, nullptr) << c.token << " in " << c.sentence;
    const TokenRecord& r = t->record;
    SCOPED_TRACE(std::string(c.token) + " in " + c.sentence);
    EXPECT_TRUE(r.wordClass.HasAll(c.has)) << std::hex << r.wordClass.Bits();
    EXPECT_FALSE(r.wordClass.Has(c.lacks)) << std::hex << r.wordClass.Bits();
    EXPECT_TRUE(r.wordClass3.HasAll(c.has3)) << std::hex << r.wordClass3.Bits();
    EXPECT_TRUE(r.wordClass2.HasAll(c.has2)) << std::hex << r.wordClass2.Bits();
    if (*c.lemma != '\0') {
      EXPECT_NE(std::find(t->lemmas.begin(), t->lemmas.end(), c.lemma), t->lemmas.end())
          << "lemmas: " << ::testing::PrintToString(t->lemmas);
    }
  }
}

// A form of a phrasal verb leads to the entry of its lemma with the particle: "gave up" is
// "give+up", which takes an object; a verb and particle without an entry are no pair.
TEST_F(EnglishLexicon, PhrasalVerbsAreFoundFromTheirForms) {
  const struct {
    const char* sentence;
    int found;
  } cases[] = {{"She gave up the plan.", 1},
               {"They set up a new office.", 1},
               {"He turned off the light.", 1},
               {"She slept up the hill.", 0}};
  for (const auto& c : cases) {
    const std::vector<Token> tokens = First(c.sentence);
    ASSERT_GE(tokens.size(), 3u) << c.sentence;
    std::uint8_t flags = 0;
    // Token 2 is the verb and token 3 its particle.
    EXPECT_EQ(analyzer.LookupPhrasal(2, 3, 1, flags), c.found) << c.sentence;
    if (c.found == 1) {
      // The entry's particle flags: the pair takes an object.
      EXPECT_NE(flags & kParticleTakesObject, 0) << c.sentence << " flags " << int{flags};
    }
  }
}

// Every verb reading has frames (0x3 when the database gives none), and every noun is count or
// mass, which the determiner agreement needs.
TEST_F(EnglishLexicon, EveryVerbHasFramesAndEveryNounANumberKind) {
  const std::vector<Token> tokens =
      First("Engineers review the code, patch old drivers and fix bugs with care.");
  ASSERT_FALSE(tokens.empty());
  for (const Token& t : tokens) {
    SCOPED_TRACE(t.text);
    if (t.record.wordClass.Has(WC_VERB_ENTRY) && !t.record.wordClass.Has(WC_MODAL)) {
      EXPECT_NE(t.record.wordClass3, WordClass3{});
    }
    if (t.record.wordClass.Has(WC_NOUN_ENTRY)) {
      EXPECT_TRUE(t.record.wordClass.Has(WC_NOUN_COUNT | WC_NOUN_MASS))
          << std::hex << t.record.wordClass.Bits();
    }
  }
}

}  // namespace
