// The lookup modes that draw on the other families: the inflected forms of lexicon words,
// the regenerated forms of the tag-directed generation, and the phonetic search.
#include <gtest/gtest.h>

#include "speller_fixture.h"

namespace {

// German nouns with umlaut plurals and weak verbs with their ge- participles.
const std::string kGermanForms =
    "format long\ndialects DE CH\nletters - _ +\n" +
    LatinAlphabet("ä 0x011F Ä\nö 0x013F Ö\nü 0x0147 Ü\nß 0x0117\n- 0x002D\n") +
    R"(
[tags]
reading 0
noun 1
verb 2
pl 6
dat 8
part 13
ge_participle 87

[features]
n_sg: reading noun
v_inf: reading verb ge_participle
add_pl: pl
add_dat_pl: pl dat
add_part: part

[tag-pairs]
plural: add_pl -
dative_plural: add_dat_pl -
participle: add_part -

[class-ranges]
nouns: 1
verbs: 2

[endings]
er-umlaut: er - ranges=nouns action=-1 tags=plural
ern-umlaut: ern - ranges=nouns action=-1 tags=dative_plural
ge-t: t en ranges=verbs action=-2 tags=participle

[paradigms]
noun 1: er-umlaut ern-umlaut
verb 2: ge-t

[lexicon]
Haus paradigm=noun tags=n_sg
Hund tags=n_sg
machen paradigm=verb tags=v_inf
)";

constexpr std::uint16_t kForms = 0x80;
const std::u16string kHaeuser = u"H\u011Fuser";

TEST(Forms, TyposAreCorrectedToInflectedFormsWithTheFormsOption) {
  SpellerFile german;
  ASSERT_EQ(german.Open(kGermanForms, 'D', 'E'), LXM_ST_OK);
  EXPECT_EQ(german.All(u"Heuser", kForms), std::vector<std::u16string>{kHaeuser});
  EXPECT_TRUE(german.All(u"Heuser", 0).empty());
  // Participles of the words behind ge.
  EXPECT_EQ(german.All(u"gemaht", kForms), std::vector<std::u16string>{u"gemacht"});
  EXPECT_TRUE(german.All(u"gemaht", 0).empty());

  // English ignores the forms option.
  SpellerFile english;
  ASSERT_EQ(english.Open(kGermanForms, 'E', 'N'), LXM_ST_OK);
  EXPECT_TRUE(english.All(u"Heuser", kForms).empty());
}

// The suggestion phase narrows the forms only while a lookup asks for them: a lookup that its
// caller leaves unfinished, or a text mode whose phase word is a flag, leaves later forms
// requests alone.
TEST(Forms, AnUnfinishedLookupLeavesLaterFormsAlone) {
  SpellerFile fresh;
  ASSERT_EQ(fresh.Open(kGermanForms, 'D', 'E'), LXM_ST_OK);
  const std::vector<std::u16string> forms =
      fresh.All(u"Haus", 0, 100, LXM_RQ_FORMS, LXM_RQ_FORMS_NEXT);
  ASSERT_EQ(forms, (std::vector<std::u16string>{u"Haus", kHaeuser, kHaeuser + u"n"}));

  struct Case {
    std::u16string text;
    std::uint16_t mode;
    std::size_t results;  // taken before the lookup is left
  };
  for (const Case& c : {Case{u"Heuser", kForms, 1}, Case{u"haus", 3, 2}, Case{u"Haus.", 8, 0}}) {
    SpellerFile german;
    ASSERT_EQ(german.Open(kGermanForms, 'D', 'E'), LXM_ST_OK);
    german.Lookup(c.text, c.mode);
    for (std::size_t k = 1; k < c.results; ++k) german.Next();
    const std::uint16_t phase = german.state().speller.lookup.phase;
    ASSERT_TRUE(phase >= 1 && phase <= 99) << phase;  // a phase word that narrows forms
    EXPECT_EQ(german.All(u"Haus", 0, 100, LXM_RQ_FORMS, LXM_RQ_FORMS_NEXT), forms)
        << std::string(c.text.begin(), c.text.end()) << " mode " << c.mode;
  }
}

// German compounds: parts that may stand in front, and final parts.
const std::string kCompounds =
    "format long\ndialects DE CH\nletters - _ +\n" + LatinAlphabet("- 0x002D\n") + R"(
[tags]
reading 0
noun 1
nom 32
part 45

[features]
n_part: reading noun nom part
n_final: reading noun nom

[lexicon]
haus tags=n_part
boot tags=n_part
fahrt tags=n_final
)";

// LXM_RQ_VERIFY accepts what the language's decomposition accepts; LXM_RQ_VERIFY_ONLY does not.
TEST(Verification, CompoundsAreAcceptedByDecomposition) {
  SpellerFile german;
  ASSERT_EQ(german.Open(kCompounds, 'D', 'E'), LXM_ST_OK);
  EXPECT_EQ(german.Verify(u"hausbootfahrt", 0x0001, LXM_RQ_VERIFY), LXM_ST_FOUND);
  EXPECT_EQ(german.Verify(u"hausbootfahrt", 0x0001, LXM_RQ_VERIFY_ONLY), LXM_ST_BAD_WORD);
  EXPECT_EQ(german.Verify(u"hausbootfahrt", 0x2001, LXM_RQ_VERIFY), LXM_ST_BAD_WORD);
  EXPECT_EQ(german.Verify(u"hausxyzq", 0x0001, LXM_RQ_VERIFY), LXM_ST_BAD_WORD);
}

TEST(Forms, PatternsWithFormsMatchTheFormsToo) {
  SpellerFile german;
  ASSERT_EQ(german.Open(kGermanForms, 'D', 'E'), LXM_ST_OK);
  EXPECT_EQ(german.All(u"h?user*", 6), (std::vector<std::u16string>{kHaeuser, kHaeuser + u"n"}));
  EXPECT_TRUE(german.All(u"h?user*", 2).empty());
  EXPECT_EQ(german.All(u"h?user*", 2 | kForms),
            (std::vector<std::u16string>{kHaeuser, kHaeuser + u"n"}));
}

}  // namespace

namespace {

const std::string kPhonetic =
    "format short\ndialects US GB\nblock-size 32\n" + LatinAlphabet() + R"(
[lexicon]
alimp
bilip
filip
filipe
fillip noroot
olimp
philip
phillip
pilip

[phonetic]
vowels a e i o u y
consonants f=1 v=1 c=2 k=2 s=2 d=3 t=3 l=4 m=5 n=5 r=6 b=7 p=8 h=0 w=0
sequence ph f
sequence ck k
initial 1: f ph
initial 8: p
later 4: l ll
later 5: m
later 8: p pp
)";
// The phonetic search comes last, behind the typographic suggestions; duplicates stay.
TEST(PhoneticModes, SoundAlikeWordsFollowTheTypos) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kPhonetic, 'E', 'N'), LXM_ST_OK);
  const std::vector<std::u16string> typos = {u"Filip", u"Filipe", u"Bilip", u"Filip", u"Pilip"};
  const std::vector<std::u16string> sounds = {u"Filip", u"Filipe", u"Philip", u"Phillip"};
  std::vector<std::u16string> both = typos;
  both.insert(both.end(), sounds.begin(), sounds.end());
  EXPECT_EQ(file.All(u"Filip", 0), typos);
  EXPECT_EQ(file.All(u"Filip", 1), sounds);
  EXPECT_EQ(file.All(u"Filip", 4), both);
  EXPECT_EQ(file.All(u"Filip", 11), both);
  EXPECT_EQ(file.Next(), LXM_ST_NO_MORE);
}

}  // namespace

namespace {

// English nouns that agree in number and verbs that take a tense and person.
const std::string kGenerationSource = "format long\nletters . _ +\n" + LatinAlphabet() + R"(
[tags]
reading 0
noun 1
verb 2
sg 5
pl 6
base 7
pres3 8
past 9

[features]
n_sg: reading noun sg
v_base: reading verb base
add_pl: noun pl
drop_sg: sg
add_pres3: verb pres3
add_past: verb past
drop_base: base

[masks]
0: noun
1: verb

[tag-pairs]
plural: add_pl drop_sg
third: add_pres3 drop_base
past: add_past drop_base

[class-ranges]
nouns: 1
y_nouns: 2
verbs: 3

[endings]
s-pl: s - ranges=nouns tags=plural
ies-pl: ies y ranges=y_nouns tags=plural
s-3: s - ranges=verbs tags=third
ed: ed - ranges=verbs tags=past

[paradigms]
noun 1: s-pl
noun-y 2: ies-pl
verb 3: s-3 ed

[lexicon]
house paradigm=noun tags=n_sg
city paradigm=noun-y tags=n_sg
walk paradigm=verb tags=v_base

[generation]
group number noun
group tense verb
sublist person include: pres3 exclude: past
rule number include: pl exclude: sg
rule number include: sg exclude: pl
rule tense include: past
rule tense sublist=person include: verb exclude: base
rule tense include: base exclude: pres3 past
)";

// The forms regenerated from the stems the ending analysis finds come before the typos.
TEST(GenerationModes, FormsOfTheStemsComeFirst) {
  SpellerFile file;
  ASSERT_EQ(file.Open(kGenerationSource, 'E', 'N'), LXM_ST_OK);
  EXPECT_EQ(file.All(u"citys", 7), (std::vector<std::u16string>{u"cities", u"city"}));
  EXPECT_EQ(file.All(u"Citys", 10), (std::vector<std::u16string>{u"Cities", u"City", u"City"}));
  EXPECT_EQ(file.All(u"citys", 11), (std::vector<std::u16string>{u"cities", u"city", u"city"}));
  EXPECT_TRUE(file.All(u"citys", 9).empty());
  // A buffer below 128 bytes gets nothing; the next request goes on from the start.
  EXPECT_EQ(file.Lookup(u"citys", 7, 100), LXM_ST_BUFFER_TOO_SMALL);
  EXPECT_EQ(file.length(), 128);
  EXPECT_EQ(file.Next(), LXM_ST_OK);
  EXPECT_EQ(file.Output(), u"cities");
  EXPECT_EQ(file.Next(), LXM_ST_OK);
  EXPECT_EQ(file.Output(), u"city");
  EXPECT_EQ(file.Next(), LXM_ST_NO_MORE);
}

}  // namespace
