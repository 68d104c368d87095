// The ending analysis rule by rule: one paradigm class for each action code of the ending
// table, so that a stem is accepted only through the rule under test. Each word lists the
// roots the rule must give; a wrong stem is kept in the lexicon where a plausible misreading
// of the rule would find it.
#include "analysis_fixture.h"
#include "ending_analysis.h"
#include "english_source.h"

namespace {

// F1 is the joint letter, F2 the class letter of the context patterns.
std::string RuleSource() {
  return "format long\nblock-size 128\nlink-block-size 32\nseparator /\nletters - _ +\n" +
         LatinAlphabet(
             "- 0x002D\n"
             "ó 0x013B\ná 0x011B\nä 0x011F\në 0x012D\nö 0x013F\nü 0x0147\n"
             "е 0x0A0B\nё 0x0A0D\n"
             "α 0x0801\nε 0x080B\nι 0x0813\nο 0x081F\nυ 0x082B\n"
             "ά 0x0835\nέ 0x0837\nί 0x083B\nό 0x083F\nύ 0x0841\n") +
         R"(
[tags]
reading 0
bit17 81
separable 83
participle 87

[features]
r: reading
pp: reading participle
ppsep: reading participle separable
zu: reading separable
zu17: reading separable bit17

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
c10: 10
c11: 11
c12: 12
c13: 13
c14: 14
c15: 15
c16: 16
c17: 17
c18: 18
c19: 19
c20: 20
c21: 21
c22: 22
c23: 23
c24: 24

[context-classes]
ck: x k/c

[endings]
plain-a: s - ranges=c1 value=5
plain-b: s - ranges=c2 value=6
whole: xyz abc ranges=c3
umlaut: er - ranges=c4 action=-1
joint-s: en - ranges=c5 action=-4
joint-x: en - ranges=c6 action=-5
double: en - ranges=c7 action=-9
undouble: en - ranges=c8 action=-10
harmony-last: s - ranges=c9 action=-11
vowel-loop: s - ranges=c10 action=-12
second-group: es - ranges=c11 action=-13
accent-last: es - ranges=c12 action=-14
harmony-first: n - ranges=c13 action=-15
harmony-end: s - ranges=c14 action=-16
zu-mode2: n n ranges=c15 action=-17
zu-mode1: n n ranges=c16 action=-18
c2-c1: i a ranges=c17 action=-20
never: s - ranges=c18 action=-19
never-below: s - ranges=c18 action=-21
part: t en ranges=c19 action=-2
part-geg: en en ranges=c20 action=-3
part-accent: d en ranges=c21 action=-6
part-geg-plain: d en ranges=c22 action=-7
part-doubled: d en ranges=c23 action=-8
context: ed - ranges=c24 context=ck pe=__ pb=_

[paradigms]
p1 1: plain-a
p2 2: plain-b
p3 3: whole
p4 4: umlaut
p5 5: joint-s
p6 6: joint-x
p7 7: double
p8 8: undouble
p9 9: harmony-last
p10 10: vowel-loop
p11 11: second-group
p12 12: accent-last
p13 13: harmony-first
p14 14: harmony-end
p15 15: zu-mode2
p16 16: zu-mode1
p17 17: c2-c1
p18 18: never never-below
p19 19: part
p20 20: part-geg
p21 21: part-accent
p22 22: part-geg-plain
p23 23: part-doubled
p24 24: context

[lexicon]
cat paradigm=p1 tags=r
dog paradigm=p2 tags=r
abc paradigm=p3 tags=r
mann paradigm=p4 tags=r
xoaü paradigm=p4 tags=r
kat paradigm=p4 tags=r
am-x paradigm=p5 tags=r
am-y paradigm=p6 tags=r
maak paradigm=p7 tags=r
stëel paradigm=p7 tags=r
lat paradigm=p8 tags=r
kάkι paradigm=p9 tags=r
kέkαι paradigm=p9 tags=r
kεkάι paradigm=p9 tags=r
kάkα paradigm=p9 tags=r
kί paradigm=p9 tags=r
αkάkα paradigm=p10 tags=r
άkαkα paradigm=p10 tags=r
kοί paradigm=p10 tags=r
kόι paradigm=p10 tags=r
examen paradigm=p11 tags=r
camión paradigm=p12 tags=r
kαkά paradigm=p13 tags=r
kαkαί paradigm=p13 tags=r
kαkάι paradigm=p13 tags=r
kαt paradigm=p14 tags=r
kαα paradigm=p14 tags=r
aufmachen paradigm=p15 tags=zu prefix=3
anraten paradigm=p16 tags=zu17 prefix=2
anroten paradigm=p16 tags=zu prefix=2
abraten paradigm=p16 tags=zu17 prefix=3
еlka paradigm=p17 tags=r
never paradigm=p18 tags=r
leben paradigm=p19 tags=r
machen paradigm=p19 tags=pp
abmachen paradigm=p19 tags=ppsep prefix=2
abgemachen paradigm=p19 tags=r
essen paradigm=p20 tags=pp
aufessen paradigm=p20 tags=ppsep prefix=3
erfen paradigm=p21 tags=pp
operfen paradigm=p21 tags=ppsep prefix=2
deërfen paradigm=p21 tags=ppsep prefix=2
arfen paradigm=p22 tags=pp
eren paradigm=p23 tags=pp
leren paradigm=p23 tags=r
box paradigm=p24 tags=r
xck paradigm=p24 tags=r
)";
}

class EndingRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(instance_.Open(RuleSource(), "XX"), LXM_ST_OK); }
  Instance instance_;
};

TEST_F(EndingRulesTest, EachActionCodeBuildsItsStems) {
  struct Case {
    const char* word;
    Texts roots;
  };
  const Case cases[] = {
      // Plain stems; the second entry of a run with the same strings reuses the lookup.
      {"cats", {"cat"}},
      {"dogs", {"dog"}},
      {"xyz", {"abc"}},  // an ending as long as the word leaves the base alone
      // -1: the last marked a, o or u loses its mark; the u of "au" is passed over.
      {"männer", {"mann"}},
      {"xöaüer", {"xoaü"}},
      {"kater", {}},
      // -4, -5: the s or x in front of the joint letter goes.
      {"ams-xen", {"am-x"}},
      {"amt-xen", {}},
      {"amx-yen", {"am-y"}},
      // -9: the last vowel is doubled, a marked e gets a plain one behind it.
      {"maken", {"maak"}},
      {"stëlen", {"stëel"}},
      // -10: a doubled vowel loses one; a single one gives no stem.
      {"laaten", {"lat"}},
      {"laten", {}},
      // -11: the last marked letter moves its mark to the nearest plain one on its left, over
      // the first letter of a pair; with none the mark stays; a second mark gives no stem.
      {"kαkίs", {"kάkι"}},
      {"kεkαίs", {"kέkαι"}},
      {"kίs", {"kί"}},
      {"kάkάs", {}},
      // -12: each plain letter from the right takes the mark in turn; ο before ι is passed over.
      {"αkαkαs", {"αkάkα", "άkαkα"}},
      {"kοιs", {"kοί"}},
      // -13: the marked vowel of the second vowel group from the end loses its mark.
      {"exámenes", {"examen"}},
      // -14: the last vowel takes its mark; one marked already gives no stem.
      {"camiones", {"camión"}},
      {"camiónes", {}},
      // -15: the first marked letter moves its mark to the next plain one, over a pair's first.
      {"kάkαn", {"kαkά"}},
      {"kάkαιn", {"kαkαί"}},
      // -16: the last marked letter loses its mark; a plain one met first gives no stem.
      {"kάts", {"kαt"}},
      {"kάαs", {}},
      // -17, -18: zu inside the word, behind a separable prefix of its length.
      {"aufzumachen", {"aufmachen"}},
      {"anzuraten", {"anraten"}},
      {"anzuroten", {}},  // -18 wants feature bit 17
      {"abzuraten", {}},  // prefix length 3, zu at 2
      // -20: the last second letter becomes the first.
      {"ёlki", {"еlka"}},
      // -19 and codes below -20 build nothing.
      {"nevers", {}},
      // -2: the direct stage, the ge prefix, the ge infix behind a separable prefix.
      {"lebt", {"leben"}},
      {"gemacht", {"machen"}},
      {"abgemacht", {"abgemachen", "abmachen"}},
      // -3: geg as prefix and infix.
      {"gegessen", {"essen"}},
      {"aufgegessen", {"aufessen"}},
      // -6: the mark of the stem's first letter goes; a plain e behind ge blocks the prefix;
      // behind an e the infix stem keeps the mark.
      {"geërfd", {"erfen"}},
      {"geerfd", {}},
      {"opgeërfd", {"operfen"}},
      {"degeërfd", {"deërfen"}},
      // -7: geg, with no rule for the letter behind it.
      {"gegarfd", {"arfen"}},
      // -8: the doubled vowel must go in every stage.
      {"geëerd", {"eren"}},
      {"leerd", {"leren"}},
      {"lerd", {}},
      // Context classes: the first record of the group, then one with its prefix letter.
      {"boxxed", {"box"}},
      {"xckcked", {"xck"}},
      {"xckzked", {}},  // the prefix letter must stand right before the class letter
  };
  for (const Case& c : cases) {
    EXPECT_EQ(instance_.Texts(LXM_RQ_ROOTS, c.word), c.roots) << c.word;
  }
}

// Collecting, for the lookup modes: every reading of every stem goes to list 2, whatever its
// paradigm class, but only where the ending leaves letters of the word.
TEST_F(EndingRulesTest, CollectModeKeepsEveryStemThatLeavesALetter) {
  using Stems = std::vector<std::pair<std::string, std::uint16_t>>;
  InstanceState& state = instance_.state();
  const AlphabetView alphabet = AlphabetView::Of(state.tables);
  auto collect = [&](const std::string& text) {
    std::vector<std::uint8_t> word;
    for (char16_t c : Wide(text)) {
      ConvertChar(c, alphabet);
      word.push_back(static_cast<std::uint8_t>(c));
    }
    word.push_back(0);
    state.analysis.ending.collect = true;
    state.analysis.roots.collected.records.clear();
    std::size_t answers = 0;
    for (bool next = false;
         answers < 10 && EndingAnalysis(state, word.data(), word.size() - 1, next) == LXM_ST_OK;
         next = true) {
      ++answers;
    }
    state.analysis.ending.collect = false;
    Stems stems;
    for (const ResultRecord& record : state.analysis.roots.collected.records) {
      std::u16string stem;
      for (const std::uint8_t* letter = record.text; *letter != 0; ++letter) {
        stem.push_back(alphabet.CharacterOf(*letter));
      }
      stems.emplace_back(Narrow(stem.c_str()), record.tag.resultValue);
    }
    EXPECT_EQ(answers, stems.size()) << text;
    return stems;
  };
  // "dog" is of class 2, which the first entry does not admit; the second reuses the lookup.
  EXPECT_EQ(collect("dogs"), (Stems{{"dog", 5}, {"dog", 6}}));
  // An ending as long as the word leaves no letter of it.
  EXPECT_EQ(collect("xyz"), Stems{});
}

}  // namespace
