// Word decomposition by language, and the ending rules those languages' data files use, each
// from a small source.
#include "decompose.h"

#include "analysis_fixture.h"
#include "english_source.h"

namespace {

// Letters of character set 1 in the alphabet, as the sources write them.
const char* const kAccentLetters =
    "á 0x011B\né 0x0129\ní 0x0131\nó 0x013B\nú 0x0143\nà 0x0121\nè 0x012F\nì 0x0137\n"
    "ò 0x0141\nù 0x0149\nâ 0x011D\nê 0x012B\nî 0x0133\nô 0x013D\nû 0x0145\nä 0x011F\n"
    "ë 0x012D\nï 0x0135\nö 0x013F\nü 0x0147\nß 0x0117\n- 0x002D\n";

std::string Head(const std::string& dialects = "") {
  return "format long\nblock-size 64\nlink-block-size 32\nseparator /\nletters - _ +\n" + dialects +
         LatinAlphabet(kAccentLetters);
}

// German: compound parts, the s joint, a truncated part, umlaut and ge- participles.
std::string GermanSource() {
  return Head("dialects DE CH\n") + R"(
[tags]
reading 0
noun 1
verb 2
pl 6
nom 32
joint_s 34
jointable 43
part 45
noun_joint 80
separable 83
ge_participle 87

[features]
n_part: reading noun nom part
n_final: reading noun nom
n_joint: reading noun nom joint_s jointable noun_joint
v_ge: reading verb ge_participle
v_sep: reading verb ge_participle separable
add_pl: pl

[tag-pairs]
plural: add_pl -
participle: - -

[class-ranges]
nouns: 1
verbs: 2

[endings]
er-umlaut: er - ranges=nouns action=-1 tags=plural
t-part: t en ranges=verbs action=-2 tags=participle

[paradigms]
noun 1: er-umlaut
verb 2: t-part

[lexicon]
haus paradigm=noun tags=n_part
boot paradigm=noun tags=n_part
fahrt paradigm=noun tags=n_final
arbeit paradigm=noun tags=n_joint
zimmer paradigm=noun tags=n_final
machen paradigm=verb tags=v_ge
aufmachen paradigm=verb tags=v_sep prefix=3
straße paradigm=noun tags=n_final dialect=first
)";
}

class GermanTest : public ::testing::Test {
 protected:
  void Open(const char* country = nullptr) {
    ASSERT_EQ(instance_.Open(GermanSource(), "DE", country), LXM_ST_OK);
  }
  Instance instance_;
};

TEST_F(GermanTest, EndingRulesUndoUmlautAndGeParticiples) {
  Open();
  EXPECT_EQ(instance_.Texts(LXM_RQ_ROOTS, "häuser"), Texts{"haus"});
  EXPECT_EQ(instance_.Texts(LXM_RQ_ROOTS, "gemacht"), Texts{"machen"});
  EXPECT_EQ(instance_.Texts(LXM_RQ_ROOTS, "aufgemacht"), Texts{"aufmachen"});
  // The infix needs the reading's prefix length: "machen" has none.
  EXPECT_TRUE(instance_.Texts(LXM_RQ_ROOTS, "zugemacht").empty());
}

TEST_F(GermanTest, CompoundsGiveTheirFinalPartsReading) {
  Open();
  const std::vector<Reading> boats = instance_.All(LXM_RQ_ANALYZE, "hausbootfahrt", 0);
  ASSERT_EQ(boats.size(), 1u);
  EXPECT_EQ(boats[0].record.classWord, kClassCompoundFinal);
  DecompositionState& d = instance_.state().analysis.decomposition;
  EXPECT_EQ(d.code, 2);  // two stored part lengths: the last part starts at 8
  EXPECT_EQ(d.partLengths[0], 8);
  EXPECT_EQ(d.partLengths[1], 4);

  const std::vector<Reading> room = instance_.All(LXM_RQ_ANALYZE, "arbeitszimmer", 0);
  ASSERT_EQ(room.size(), 1u);
  EXPECT_EQ(room[0].record.classWord, kClassCompoundFinal);

  // Roots never split compounds.
  std::uint16_t ended = 0;
  EXPECT_TRUE(instance_.Texts(LXM_RQ_ROOTS, "hausboot", ROOTS_OPT_TEXT, &ended).empty());
  EXPECT_EQ(ended, LXM_ST_BAD_WORD);
  // Unknown parts: no decomposition.
  EXPECT_TRUE(instance_.Texts(LXM_RQ_ANALYZE, "hausxyzq", 0, &ended).empty());
  EXPECT_EQ(ended, LXM_ST_BAD_WORD);
}

TEST_F(GermanTest, AFinalPartKnownWithoutItsPrefixGivesThatWordsReading) {
  Open();
  Reading trip;
  ASSERT_EQ(instance_.First(LXM_RQ_ANALYZE, "fahrt", 0, trip), LXM_ST_OK);
  Reading make;
  ASSERT_EQ(instance_.First(LXM_RQ_ANALYZE, "machen", 0, make), LXM_ST_OK);
  // ur and ex take a noun, un a verb; the part may stand alone or end a compound.
  const struct {
    const char* word;
    const Reading& base;
  } cases[] = {{"urfahrt", trip}, {"hausurfahrt", trip}, {"unmachen", make}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::vector<Reading> readings = instance_.All(LXM_RQ_ANALYZE, c.word, 0);
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].record.classWord, kClassCompoundFinal);
    EXPECT_EQ(readings[0].record.featureIndex, c.base.record.featureIndex);
  }
  // A verb after ur is no noun.
  std::uint16_t ended = 0;
  EXPECT_TRUE(instance_.All(LXM_RQ_ANALYZE, "urmachen", 0, &ended).empty());
  EXPECT_EQ(ended, LXM_ST_BAD_WORD);
}

TEST_F(GermanTest, ATruncatedPartHasAnEmptyTextAndNoFurtherResult) {
  Open();
  Reading reading;
  ASSERT_EQ(instance_.First(LXM_RQ_ANALYZE, "boot-", ROOTS_OPT_TEXT, reading), LXM_ST_OK);
  EXPECT_EQ(reading.record.classWord, kClassTruncated);
  EXPECT_EQ(reading.record.resultValue, 0xFFFF);
  EXPECT_EQ(instance_.output()[0], 0);
  EXPECT_EQ(instance_.Next(LXM_RQ_ANALYZE_NEXT, ROOTS_OPT_TEXT, reading), LXM_ST_NO_MORE);
  // The empty text needs two bytes.
  EXPECT_EQ(instance_.First(LXM_RQ_ANALYZE, "boot-", ROOTS_OPT_TEXT, reading, 1),
            LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(instance_.needed, 2);
}

TEST_F(GermanTest, TheSecondDialectFindsSharpSSpellings) {
  Open("CH");
  const std::vector<Reading> street = instance_.All(LXM_RQ_ROOTS, "strasse", 0);
  ASSERT_EQ(street.size(), 1u);
  EXPECT_EQ(street[0].text, "strasse");  // written the second dialect's way
  Instance first;
  ASSERT_EQ(first.Open(GermanSource(), "DE", "DE"), LXM_ST_OK);
  EXPECT_TRUE(first.Texts(LXM_RQ_ROOTS, "strasse").empty());
}

std::string VariantSource() {
  return Head() + R"(
е 0x0A0B
ё 0x0A0D

[tags]
reading 0
noun 1

[features]
n: reading noun

[lexicon]
café tags=n
week tags=n
maal tags=n
élan tags=n
ёlka tags=n
)";
}

TEST(SpellingVariants, DutchAccentsFrenchCapitalsAndRussianLetters) {
  {
    Instance dutch;
    ASSERT_EQ(dutch.Open(VariantSource(), "NL"), LXM_ST_OK);
    // The emphasis accent on a word that has none.
    EXPECT_EQ(dutch.Texts(LXM_RQ_ROOTS, "wèèk"), Texts{"week"});
    EXPECT_EQ(dutch.Texts(LXM_RQ_ROOTS, "máál"), Texts{"maal"});
    // An acute e before an e keeps its accent.
    EXPECT_TRUE(dutch.Texts(LXM_RQ_ROOTS, "wéek").empty());
    std::uint16_t ended = 0;
    EXPECT_TRUE(dutch.Texts(LXM_RQ_ROOTS, "cafo", ROOTS_OPT_TEXT, &ended).empty());
    EXPECT_EQ(ended, LXM_ST_BAD_WORD);
  }
  {
    Instance french;
    ASSERT_EQ(french.Open(VariantSource(), "FR"), LXM_ST_OK);
    Reading reading;
    // Decomposition serves French verification only; lower case is never changed.
    EXPECT_EQ(french.First(LXM_RQ_ROOTS, "Elan", 0, reading), LXM_ST_BAD_WORD);
    EXPECT_EQ(DecomposeForVerification(french.state(), 0), LXM_ST_OK);
    EXPECT_EQ(DecomposeForVerification(french.state(), 0x2000), LXM_ST_BAD_WORD);
    EXPECT_EQ(french.First(LXM_RQ_ROOTS, "elan", 0, reading), LXM_ST_BAD_WORD);
    EXPECT_EQ(DecomposeForVerification(french.state(), 0), LXM_ST_BAD_WORD);
  }
  {
    Instance russian;
    ASSERT_EQ(russian.Open(VariantSource(), "RU"), LXM_ST_OK);
    EXPECT_EQ(russian.Texts(LXM_RQ_ROOTS, "еlka"), Texts{"ёlka"});
  }
}

// The entry tags of a decomposition result mark its pseudo class for the topic engine, each
// mark only in its own languages.
TEST(EntryTagMarks, PseudoClassesByLanguage) {
  constexpr std::uint32_t kCliticMark = 0x80000000u;
  constexpr std::uint32_t kCompoundMark = 0x02000000u;
  const struct {
    const char* language;
    std::uint16_t classWord;
    std::uint32_t marks;
  } cases[] = {
      {"ES", kClassClitics, kCliticMark}, {"IT", kClassClitics, kCliticMark},
      {"DE", kClassClitics, 0},           {"NL", kClassCompoundFinal, kCompoundMark},
      {"DE", kClassCompoundFinal, 0},     {"ES", kClassCompoundFinal, 0},
      {"NL", kClassClitics, 0},
  };
  for (const auto& c : cases) {
    Instance instance;
    ASSERT_EQ(instance.Open(VariantSource(), c.language), LXM_ST_OK);
    Reading week;
    ASSERT_EQ(instance.First(LXM_RQ_ANALYZE, "week", 0, week), LXM_ST_OK);
    week.record.classWord = c.classWord;
    LxmTagSet set{};
    ASSERT_EQ(instance.EntryTags(&week.record, set), LXM_ST_OK);
    EXPECT_EQ(set.words[3] & (kCliticMark | kCompoundMark), c.marks)
        << c.language << " " << c.classWord;
  }
}

// Spanish: adverbs in mente, superlatives in ísimo, clitic pronouns.
std::string SpanishSource() {
  return Head() + R"(
[tags]
reading 0
noun 1
adj 2
fem 12
positive 15
verb_inf 81
verb_imp 88
superl 80

[features]
a_fem: reading adj fem positive
a_base: reading adj
v_inf: reading verb_inf
v_imp: reading verb_imp
n: reading noun superl

[lexicon]
rápida tags=a_fem
fácil tags=a_base
lento tags=a_base
comer tags=v_imp
da tags=v_inf
bueno tags=n
)";
}

TEST(Spanish, AdverbsSuperlativesAndClitics) {
  Instance spanish;
  ASSERT_EQ(spanish.Open(SpanishSource(), "ES"), LXM_ST_OK);
  // The adverb only in analysis mode, with an empty text and the base length.
  const std::vector<Reading> adverb = spanish.All(LXM_RQ_ANALYZE, "rápidamente", ROOTS_OPT_TEXT);
  ASSERT_EQ(adverb.size(), 1u);
  EXPECT_EQ(adverb[0].record.classWord, kClassCompoundFinal);
  EXPECT_EQ(adverb[0].record.prefixWord, 6);
  EXPECT_EQ(adverb[0].record.resultValue, 6);
  EXPECT_EQ(adverb[0].text, "");
  EXPECT_TRUE(spanish.Texts(LXM_RQ_ROOTS, "rápidamente").empty());

  // The accent moves into the stem; or the ending's vowel is put back.
  EXPECT_EQ(spanish.Texts(LXM_RQ_ROOTS, "facilísimo"), Texts{"fácil"});
  EXPECT_EQ(spanish.Texts(LXM_RQ_ROOTS, "lentísimo"), Texts{"lento"});
  const std::vector<Reading> lento = spanish.All(LXM_RQ_ANALYZE, "lentísimo", ROOTS_OPT_TEXT);
  ASSERT_EQ(lento.size(), 1u);
  EXPECT_EQ(lento[0].record.classWord, kClassTruncated);
  EXPECT_EQ(lento[0].record.resultValue, 7);
  // A superlative read through a set with bits 0 and 80 raises the code word.
  const std::vector<Reading> good = spanish.All(LXM_RQ_ANALYZE, "buenísimo", 0);
  ASSERT_EQ(good.size(), 1u);
  EXPECT_EQ(good[0].record.resultValue, 11);

  EXPECT_EQ(spanish.Texts(LXM_RQ_ROOTS, "comerlo"), Texts{"comer"});
  // Two clitics, the accent of the base removed.
  const std::vector<Reading> give = spanish.All(LXM_RQ_ROOTS, "dámelo", 0);
  ASSERT_EQ(give.size(), 1u);
  EXPECT_EQ(give[0].text, "da");
  EXPECT_NE(give[0].record.classWord, kClassClitics);  // roots keep the reading's class
  const std::vector<Reading> analysed = spanish.All(LXM_RQ_ANALYZE, "dámelo", 0);
  ASSERT_EQ(analysed.size(), 1u);
  EXPECT_EQ(analysed[0].record.classWord, kClassClitics);
  // The entry tags mark a clitic reading.
  LxmTagSet set{};
  ASSERT_EQ(spanish.EntryTags(&analysed[0].record, set), LXM_ST_OK);
  EXPECT_NE(set.words[3] & 0x80000000u, 0u);
}

// Italian: clitics, apocope and elision.
std::string ItalianSource() {
  return Head() + R"(
[tags]
reading 0
noun 1
art 20
complete 11
nom 32
gen 34
verb_re 76
imp_da 77
imp_b 44
apos 102

[features]
v_re: reading verb_re
v_apos: reading imp_da imp_b gen apos
n: reading noun gen nom
article: art
full: reading complete

[lexicon]
mangiare tags=v_re
da' tags=v_apos
amore tags=n
della tags=article
bel tags=full
)";
}

TEST(Italian, CliticsApocopeAndElision) {
  Instance italian;
  ASSERT_EQ(italian.Open(ItalianSource(), "IT"), LXM_ST_OK);
  const Texts expected[] = {{"mangiare"}, {"da'"}, {"amore"}, {"della"}};
  const char* words[] = {"mangiarlo", "dammi", "amor", "dell'"};
  for (std::size_t i = 0; i < 4; ++i) {
    std::uint16_t ended = 0;
    EXPECT_EQ(italian.Texts(LXM_RQ_ROOTS, words[i], ROOTS_OPT_TEXT, &ended), expected[i])
        << words[i];
    EXPECT_EQ(ended, LXM_ST_NO_MORE) << words[i];
  }
  // Too short for a clitic; a bare form marked complete is no elision.
  std::uint16_t ended = 0;
  EXPECT_TRUE(italian.Texts(LXM_RQ_ROOTS, "dami", ROOTS_OPT_TEXT, &ended).empty());
  EXPECT_EQ(ended, LXM_ST_BAD_WORD);
  EXPECT_TRUE(italian.Texts(LXM_RQ_ROOTS, "bel'").empty());
}

// The Italian rules the first source leaves out: apocope after a, o and u, the elided "un'"
// with its own code word, and clitics behind a base in -re.
std::string ItalianRuleSource() {
  return Head() + R"(
[tags]
reading 0
noun 2
masc 8
inf 76
art 20
gen 34
nom 32

[features]
v_re: reading inf
n_oe: noun gen nom
a_uo: masc
m_only: masc
article: art

[lexicon]
andare tags=v_re
dare tags=v_re
canzone tags=n_oe
nessuno tags=a_uo
uno tags=article
alcuno tags=m_only
tanto tags=m_only
)";
}

TEST(Italian, ApocopeElisionAndCombinedClitics) {
  Instance italian;
  ASSERT_EQ(italian.Open(ItalianRuleSource(), "IT"), LXM_ST_OK);
  const struct {
    const char* word;
    Texts roots;
  } cases[] = {
      {"andar", {"andare"}},    // r after a: e appended, a reading with bits 0 and 76
      {"canzon", {"canzone"}},  // n after o: e appended, bits 2, 34, 32 without 13
      {"nessun", {"nessuno"}},  // n after u: o appended, bit 8
      {"un'", {"uno"}},         // the apostrophe becomes o, code 13
      {"alcun'", {}},           // code 13 passes over a set with bit 8
      {"tant'", {"tanto"}},     // code 11 takes it
      {"dargli", {"dare"}},     // gli behind a base in -r: e put back
      {"darmelo", {"dare"}},    // me before lo
      {"darglielo", {"dare"}},  // glie before lo
  };
  for (const auto& c : cases) {
    EXPECT_EQ(italian.Texts(LXM_RQ_ROOTS, c.word), c.roots) << c.word;
  }
}

// Spanish superlative plurals keep their code word; a pronoun clitic needs a reading with one
// of bits 81 to 83, while an object clitic also takes 88 to 90.
TEST(Spanish, SuperlativePluralsAndCliticTypes) {
  Instance spanish;
  ASSERT_EQ(spanish.Open(SpanishSource(), "ES"), LXM_ST_OK);
  const struct {
    const char* word;
    std::uint16_t code;
  } superlatives[] = {
      {"facilísimo", 7}, {"facilísimos", 8}, {"facilísima", 9}, {"facilísimas", 10}};
  for (const auto& s : superlatives) {
    const std::vector<Reading> found = spanish.All(LXM_RQ_ANALYZE, s.word, ROOTS_OPT_TEXT);
    ASSERT_EQ(found.size(), 1u) << s.word;
    EXPECT_EQ(found[0].text, "fácil") << s.word;
    EXPECT_EQ(found[0].record.resultValue, s.code) << s.word;
    EXPECT_EQ(found[0].record.prefixWord, 5) << s.word;
  }
  // A stem written with its accent is found as it stands.
  EXPECT_EQ(spanish.Texts(LXM_RQ_ROOTS, "fácilísimo"), Texts{"fácil"});
  EXPECT_EQ(spanish.Texts(LXM_RQ_ROOTS, "comerlas"), Texts{"comer"});
  EXPECT_TRUE(spanish.Texts(LXM_RQ_ROOTS, "comerme").empty());
  EXPECT_EQ(spanish.Texts(LXM_RQ_ROOTS, "dame"), Texts{"da"});
}

// Ending rules that change letters of the stem, one paradigm class each.
std::string LetterRuleSource() {
  return Head() + R"(
е 0x0A0B
ё 0x0A0D
α 0x0801
ά 0x0835

[tags]
reading 0

[features]
r: reading

[class-ranges]
c1: 1
c2: 2
c3: 3
c4: 4
c5: 5
c6: 6
c7: 7
c8: 8
c9: 9

[endings]
double: en - ranges=c1 action=-9
undouble: en - ranges=c2 action=-10
accent: es - ranges=c3 action=-14
letter: i a ranges=c4 action=-20
never: en - ranges=c1 action=-19
harmony-end: s - ranges=c5 action=-16
harmony-last: s - ranges=c6 action=-11
vowel-loop: s - ranges=c7 action=-12
second-group: es - ranges=c8 action=-13
joint: en - ranges=c9 action=-4

[paradigms]
p1 1: double
p2 2: undouble
p3 3: accent
p4 4: letter
p5 5: harmony-end
p6 6: harmony-last
p7 7: vowel-loop
p8 8: second-group
p9 9: joint

[lexicon]
maak paradigm=p1 tags=r
lat paradigm=p2 tags=r
camión paradigm=p3 tags=r
еlka paradigm=p4 tags=r
kαt paradigm=p5 tags=r
άkα paradigm=p6 tags=r
αkάkα paradigm=p7 tags=r
lapiz paradigm=p8 tags=r
am-x paradigm=p9 tags=r
)";
}

TEST(EndingRules, LetterChangesOfTheStem) {
  Instance instance;
  ASSERT_EQ(instance.Open(LetterRuleSource(), "XX"), LXM_ST_OK);
  struct Case {
    const char* word;
    Texts roots;
  };
  const Case cases[] = {
      {"maken", {"maak"}},       // a vowel doubled
      {"laaten", {"lat"}},       // a doubled vowel undone
      {"camiones", {"camión"}},  // the last vowel takes its accent
      {"ёlki", {"еlka"}},        // the last second letter becomes the first
      {"en", {}},                // nothing is left of the word but the ending
  };
  for (const Case& c : cases) {
    EXPECT_EQ(instance.Texts(LXM_RQ_ROOTS, c.word), c.roots) << c.word;
  }
}

}  // namespace
