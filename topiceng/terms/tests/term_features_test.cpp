// The term features on hand-built sentences and nodes: the flag words of an occurrence, the
// normalised text of a term, and the ranking's checks and merging of pre-modifiers.
#include "terms/term_features.h"

#include <string>
#include <vector>

#include "term_fixture.h"
#include "topics/topic_ranking.h"

namespace term_test {
namespace {

// Lets a test fill the flag words of one token of the current sentence without building a node for
// it.
class Features : public Terms {
 protected:
  // Token indices start at 1. The reference is a local one, not taken from the topic pool, so
  // nothing has to be given back. Only the first flag word starts with every bit set, which makes
  // the checks for absent flags fail if FillTermFlags merely adds bits.
  TermRef Fill(int index) {
    TermRef ref;
    ref.flags = TermFlags{0xFFFFFFFF};  // whatever was there is cleared
    FillTermFlags(linker, T(index), ref);
    return ref;
  }
};

// ---- Flag words ------------------------------------------------------------------------------

struct FlagsCase {
  const char* name;
  Word word;
  TermFlags has;
  TermFlags lacks;
};

// Each row names flags that must all be present and flags that must be absent. An empty set on
// either side passes, so a row can test one direction only. The name rows show that WC2_NAME
// replaces TF_NOUN with TF_NAME and keeps a failed lookup from marking the word unknown.
TEST_F(Features, FlagsOfAnOccurrence) {
  // In these braces the fourth value is the second word class, the fifth the word flags and the
  // sixth the advice flags; a skipped one needs its own empty braces to keep the later values in
  // place.
  const FlagsCase cases[] = {
      {"a noun", {"disk", kNoun}, TF_NOUN | TF_SINGULAR, TF_VERB | TF_NAME},
      {"a name", {"Acme", kNoun, {}, WC2_NAME}, TF_NAME | TF_SINGULAR, TF_NOUN},
      {"a verb", {"runs", WC_VERB_3SG}, TF_VERB, TF_NOUN},
      {"an adjective and adverb", {"fast", WC_ADJECTIVE | WC_ADVERB}, TF_ADJECTIVE | TF_ADVERB, {}},
      {"a joined part", {"e", kNoun | WC_JOINED_PART}, TF_JOINED_PART, {}},
      {"an advice term",
       {"disk", kNoun, {}, {}, {}, AdviceFlags{0x4 | 0x80000}},
       TF_ADVICE_TERM | TF_ADVICE_NAME,
       {}},
      {"a failed lookup", {"zork", kNoun, {}, {}, WF_LOOKUP_FAILED}, TF_UNKNOWN_WORD, {}},
      {"a failed lookup of a name",
       {"Zork", kNoun, {}, WC2_NAME, WF_LOOKUP_FAILED},
       {},
       TF_UNKNOWN_WORD},
  };
  for (const FlagsCase& c : cases) {
    // The determiner puts the tested word at index 2, away from the start of the sentence.
    Sentence({{"the", WC_DETERMINER}, c.word});
    const TermRef ref = Fill(2);
    EXPECT_TRUE(ref.flags.HasAll(c.has)) << c.name;
    EXPECT_FALSE(ref.flags.Has(c.lacks)) << c.name;
  }
}

// Modes 0, 1, 2 and 5 yield a case flag here and mode 4 yields none. All-capital and mixed case
// share TF_CAPITALS. A capital on token 1 counts as lower case, because any word would have it
// there, unless the word is a name.
TEST_F(Features, CaseIsAddedInTheTopicModesOnly) {
  struct CaseCase {
    int mode;
    int index;
    std::uint8_t caseClass;
    WordClass2 classes2;
    TermFlags expected;
  };
  const CaseCase cases[] = {
      {0, 2, CASE_LOWER, {}, TF_LOWER},
      {5, 2, CASE_CAPITALISED, {}, TF_CAPITALISED},
      {1, 1, CASE_CAPITALISED, {}, TF_LOWER},              // a sentence's first word
      {1, 1, CASE_CAPITALISED, WC2_NAME, TF_CAPITALISED},  // unless it is a name
      {2, 2, CASE_ALL_CAPITALS, {}, TF_CAPITALS},
      {2, 2, CASE_MIXED, {}, TF_CAPITALS},
      {4, 2, CASE_CAPITALISED, {}, TermFlags{}},
  };
  // Fill also sets flags such as TF_NOUN, so the comparison is cut down to the three case bits.
  constexpr TermFlags kCase = TF_LOWER | TF_CAPITALISED | TF_CAPITALS;
  for (const CaseCase& c : cases) {
    SetMode(c.mode);
    Sentence({{"Disk", kNoun}, {"Drive", kNoun}});
    // Set after Sentence, so the row and not the spelling of "Disk" decides the case.
    R(c.index).caseClass = c.caseClass;
    R(c.index).wordClass2 = c.classes2;
    EXPECT_EQ(Fill(c.index).flags & kCase, c.expected) << c.mode << " " << c.index;
  }
}

// Filling one occurrence has a side effect on its token: the italic bit of token 1 is written into
// the markup of token 2 as well as into the reference.
TEST_F(Features, MarkupOfTheFirstTokenReachesEveryOccurrence) {
  Sentence({{"Big", WC_ADJECTIVE}, {"news", kNoun}});
  R(1).markup = MK_ITALIC | MarkupBits{0x10};
  R(2).markup = MK_UNDERLINE | MK_MARKER_7;
  const TermRef ref = Fill(2);
  EXPECT_TRUE(ref.flags.HasAll(TF_ITALIC | TF_UNDERLINE));
  EXPECT_FALSE(ref.flags.Has(TF_MARKED));  // marker tokens count only with the markup setting
  EXPECT_TRUE(R(2).markup.Has(MK_ITALIC));
  EXPECT_FALSE(R(2).markup.Has(MarkupBits{0x10}));  // a heading-like line stays the first's
  // The fixture's links point at this member, so the next Fill sees the change without rebuilding
  // the sentence.
  settings = SETTING_MARKUP;
  EXPECT_TRUE(Fill(2).flags.Has(TF_MARKED));
}

TEST_F(Features, SecondAndThirdFlagWords) {
  Sentence({{"written", WC_VERB_PARTICIPLE}, {"report", kNoun, kNpAlone}});
  R(2).adviceFlags = AdviceFlags{0x800 | 0x4000000};
  R(2).phraseBits.Add(PhraseBits{0x20000000});
  R(2).markup = MarkupBits{0x100 | 0x2000000};
  R(2).scanFlags = ScanFlags{0x400 | 0x100000};
  TermRef ref = Fill(2);
  // Compared for equality, so a stray bit in either word fails the test too.
  EXPECT_EQ(ref.flags2,
            TF2_COMPOUND_HEAD | TF2_SHORT_TOPIC | TF2_VERB_CHAIN | TF2_IN_BRACKETS | TF2_NAME_HEAD);
  EXPECT_EQ(ref.flags3, TF3_SCAN_1 | TF3_SCAN_20 | TF3_PHRASE_HEAD);
  EXPECT_TRUE(Fill(1).flags2.Has(TF2_PARTICIPLE));

  // A role head is no plain phrase head.
  R(2).wordFlags = WF_SUBJECT_HEAD | WF_MAIN_VERB;
  ref = Fill(2);
  EXPECT_EQ(ref.flags3 & ~(TF3_SCAN_1 | TF3_SCAN_20), TF3_SUBJECT_HEAD | TF3_MAIN_VERB);
}

TEST_F(Features, HeadBeforeOfGainsTheOfBits) {
  Sentence({{"head", kNoun, kNpAlone}, {"of", WC_PREPOSITION, PB_RELATIVE_LINK}, {"sales", kNoun}});
  // phraseHead holds a token index: 1 ties "of" to "head", while the 3 used further down ties it
  // to "sales" and takes TF2_HEAD_OF away.
  R(2).phraseHead = 1;
  EXPECT_EQ(Fill(1).flags2, TF2_HEAD_OF);
  R(1).adviceFlags = AdviceFlags{0x400};
  EXPECT_EQ(Fill(1).flags2, TF2_OF_PHRASE_NEEDED | TF2_HEAD_OF | TF2_SHORT_TOPIC);
  // "of" that links elsewhere.
  R(2).phraseHead = 3;
  EXPECT_FALSE(Fill(1).flags2.Has(TF2_HEAD_OF));
}

// Two routes lead to the bit: advice on the token itself with a name after it, or a name-like
// third class on the token with advice on the token before. Both need the token to be a name.
TEST_F(Features, StreetOfANameGainsTheStreetBit) {
  Sentence({{"Main", kNoun, {}, WC2_NAME},
            {"Street", kNoun, {}, WC2_NAME},
            {"Bank", kNoun, {}, WC2_NAME}});
  EXPECT_FALSE(Fill(2).flags2.Has(TF2_STREET));
  R(2).adviceFlags = AdviceFlags{0x100};  // a place word before a name
  EXPECT_TRUE(Fill(2).flags2.Has(TF2_STREET));
  // Cleared so that the second route is tested without help from the first.
  R(2).adviceFlags = AdviceFlags{};
  R(2).wordClass3 = WC3_NAME_LIKE;
  R(1).adviceFlags = AdviceFlags{0x10000};
  EXPECT_TRUE(Fill(2).flags2.Has(TF2_STREET));
  R(2).wordClass2 = WordClass2{};  // not a name
  EXPECT_FALSE(Fill(2).flags2.Has(TF2_STREET));
}

// The expected value is read from the tuning and not written as a number, so the test holds when
// the slot is retuned.
TEST_F(Features, MarkupBonusIsTheTuningsSlotForMarkedOccurrences) {
  TermRef ref;
  EXPECT_EQ(ReferenceMarkupBonus(ref), 0);
  ref.flags = TF_MARKED;
  EXPECT_EQ(ReferenceMarkupBonus(ref), TopicTuning::Slot(TUNE_ADVICE_TERM));
}

// ---- Normalised text -------------------------------------------------------------------------

inline constexpr WordClass kBritish{0x40000000};

// The text is kept apart from the word because the two can differ: the token "cookies" comes with
// the text "cooky", which must become "cookie".
struct TextCase {
  Word word;
  std::uint8_t kind;
  std::string text;
  std::string expected;
};

// Near misses stand beside the changes: "surprise" keeps its s where "organise" gets a z, and the
// possessive ending goes from a head but stays on a pre-modifier.
TEST_F(Features, NormalisedText) {
  const WordClass verb = kBareVerb | kBritish;
  const WordClass noun = kNoun | kBritish;
  const TextCase cases[] = {
      {{"analyse", verb}, NODE_HEAD, "analyse", "analyze"},
      {{"organise", verb}, NODE_HEAD, "organise", "organize"},
      {{"surprise", verb}, NODE_HEAD, "surprise", "surprise"},
      {{"colour", noun}, NODE_HEAD, "colour", "color"},
      {{"Colour", noun}, NODE_PRE, "Colour", "Color"},
      {{"centre", noun}, NODE_HEAD, "centre", "center"},
      {{"programme", noun}, NODE_HEAD, "programme", "program"},
      {{"organisation", noun}, NODE_HEAD, "organisation", "organization"},
      {{"traveller", noun}, NODE_HEAD, "traveller", "traveler"},
      {{"analyser", noun}, NODE_HEAD, "analyser", "analyzer"},
      {{"connexion", noun}, NODE_HEAD, "connexion", "connection"},
      {{"hour", noun}, NODE_HEAD, "hour", "hour"},         // a noun of five letters or fewer
      {{"colour", kNoun}, NODE_HEAD, "colour", "colour"},  // no British spelling
      {{"cookies", kPlural}, NODE_HEAD, "cooky", "cookie"},
      {{"Inc.", kNoun}, NODE_HEAD, "Inc.", "Inc"},
      {{"Co.", kNoun}, NODE_HEAD, "Co.", "Co."},  // shorter than four
      {{"company's", kNoun, {}, {}, WF_POSSESSIVE}, NODE_HEAD, "company's", "company"},
      {{"company's", kNoun, {}, {}, WF_POSSESSIVE}, NODE_PRE, "company's", "company's"},
  };
  for (const TextCase& c : cases) {
    Sentence({c.word});
    // Normalising rewrites the string in place, so it works on a copy of the constant row.
    std::string text = c.text;
    NormaliseTermText(linker, c.kind, T(1), text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

// The token stays the same throughout, so the ending of the text decides: a bare apostrophe loses
// one character, an apostrophe with s loses two, and a text with neither is left as it is.
TEST_F(Features, PossessiveEnding) {
  Sentence({{"the", WC_DETERMINER}, {"companies'", kPlural}});
  std::string text = "companies'";
  RemovePossessiveEnding(linker, text, T(2));
  EXPECT_EQ(text, "companies");
  text = "company's";
  RemovePossessiveEnding(linker, text, T(2));
  EXPECT_EQ(text, "company");
  text = "company";
  RemovePossessiveEnding(linker, text, T(2));
  EXPECT_EQ(text, "company");
}

// ---- Pre-modifiers ---------------------------------------------------------------------------

class Merging : public Terms {
 protected:
  // Sentence places token n at offset 10 * n, so nodes made for tokens 1 to 4 start with
  // references at 10, 20, 30 and 40. The offsets expected below follow from this.
  Merging() {
    SetMode(0);
    Sentence({{"North", kNoun}, {"American", kNoun}, {"Bank", kNoun}, {"Main", kNoun}});
  }
  // A topic-mode node: its count is its number of references.
  TopicNode* TopicNodeOf(int index, std::uint8_t kind, TermFlags flags, TermFlags2 flags2 = {}) {
    TopicNode* node = Node(index, kind, R(index).text, flags, flags2);
    // Node stores the token index in count; it must be 1 here, as absorbing adds the counts up.
    node->count = 1;
    return node;
  }
  static std::vector<std::int32_t> Offsets(const TopicNode* node) {
    std::vector<std::int32_t> offsets;
    for (const TermRef* r = node->references; r != nullptr; r = r->nextOfNode) {
      offsets.push_back(r->offset);
    }
    return offsets;
  }
};

// x holds 10 and 40, r holds 20. The merged list is 10, 20, 40 and the count 2 + 1 = 3. The
// absorbed node ends up empty, and its post list moves over so that one node holds it.
TEST_F(Merging, AbsorbingKeepsTheReferencesInOffsetOrder) {
  TopicNode* x = TopicNodeOf(1, NODE_PRE, {});
  AddRef(x, 40);
  // AddRef leaves count alone, so it is raised by hand.
  x->count = 2;
  TopicNode* r = TopicNodeOf(2, NODE_PRE, {});
  TopicNode* post = TopicNodeOf(4, NODE_POST, {});
  r->post = post;
  AbsorbPreModifier(*x, *r);
  EXPECT_EQ(Offsets(x), (std::vector<std::int32_t>{10, 20, 40}));
  EXPECT_EQ(x->count, 3);
  EXPECT_EQ(r->count, 0);
  EXPECT_EQ(r->references, nullptr);
  EXPECT_EQ(x->post, post);
  EXPECT_EQ(r->post, nullptr);
}

// The lead and the part share TF_ADVICE_4000000 and stand before a name, which is what lets the
// part's reference at 20 join the lead's at 10.
TEST_F(Merging, PreModifiersOfOneNameBecomeOne) {
  TopicNode* head = TopicNodeOf(3, NODE_HEAD, TF_NAME);
  TopicNode* first = TopicNodeOf(1, NODE_PRE, TF_NAME_LEAD | TF_ADVICE_4000000);
  TopicNode* part = TopicNodeOf(2, NODE_PRE, TF_NAME_PART | TF_ADVICE_4000000);
  head->pre = first;
  first->next = part;
  MergePreModifiers(linker, head);
  EXPECT_EQ(Offsets(first), (std::vector<std::int32_t>{10, 20}));
  EXPECT_EQ(first->count, 2);
  EXPECT_EQ(part->references, nullptr);
  // A second run passes over the emptied pre-modifier.
  MergePreModifiers(linker, head);
  EXPECT_EQ(first->count, 2);
}

// The same pair that merges before a name stays apart while the head is a plain noun.
TEST_F(Merging, OnlyHeadsBeforeANameQualify) {
  TopicNode* head = TopicNodeOf(3, NODE_HEAD, TF_NOUN);
  TopicNode* first = TopicNodeOf(1, NODE_PRE, TF_NAME_LEAD | TF_ADVICE_4000000);
  TopicNode* part = TopicNodeOf(2, NODE_PRE, TF_NAME_PART | TF_ADVICE_4000000);
  head->pre = first;
  first->next = part;
  MergePreModifiers(linker, head);
  EXPECT_EQ(first->count, 1);
  // A later name in the list lets the head qualify.
  head->next = TopicNodeOf(4, NODE_HEAD, TF_NAME);
  MergePreModifiers(linker, head);
  EXPECT_EQ(first->count, 2);
}

// The two advice bits differ here, and that alone keeps the pre-modifiers apart.
TEST_F(Merging, PreModifiersWithoutASharedNameBitStay) {
  TopicNode* head = TopicNodeOf(3, NODE_HEAD, TF_NAME);
  TopicNode* first = TopicNodeOf(1, NODE_PRE, TF_NAME_LEAD | TF_ADVICE_4000000);
  TopicNode* part = TopicNodeOf(2, NODE_PRE, TF_NAME_PART | TF_ADVICE_8000000);
  head->pre = first;
  first->next = part;
  MergePreModifiers(linker, head);
  EXPECT_EQ(first->count, 1);
  EXPECT_NE(part->references, nullptr);
}

TEST_F(Merging, PreModifierThatNamesItselfStaysWhole) {
  // The first pre-modifier both names the list and is a part of the name: it has no other
  // pre-modifier to join, and its references stay one list.
  TopicNode* head = TopicNodeOf(3, NODE_HEAD, TF_NAME);
  TopicNode* only = TopicNodeOf(1, NODE_PRE, TF_NAME_LEAD | TF_NAME_PART | TF_ADVICE_4000000);
  AddRef(only, 40);
  only->count = 2;
  head->pre = only;
  // Absorbing empties the node taken in, so a node joined to itself would not keep its two
  // references.
  MergePreModifiers(linker, head);
  EXPECT_EQ(Offsets(only), (std::vector<std::int32_t>{10, 40}));
  EXPECT_EQ(only->count, 2);
}

// The mark sits on the head's reference, and CheckModifiers clears it there when no reference of
// the pre-modifier carries the wanted bit.
TEST_F(Merging, NameHeadKeepsItsNameMarkOnlyWithAStreetModifier) {
  TopicNode* head = TopicNodeOf(3, NODE_HEAD, TF_NAME, TF2_NAME_HEAD);
  TopicNode* pre = TopicNodeOf(4, NODE_PRE, TF_NAME);
  head->pre = pre;
  CheckModifiers(linker, head, TF2_STREET.Bits(), 1);
  EXPECT_FALSE(head->references->flags2.Has(TF2_NAME_HEAD));

  // The first call cleared the mark, so it is put back before the second.
  head->references->flags2 = TF2_NAME_HEAD;
  // The reference at 40 still lacks the street bit; one matching reference in the list is enough.
  AddRef(pre, 50)->flags2 = TF2_STREET;
  CheckModifiers(linker, head, TF2_STREET.Bits(), 1);
  EXPECT_TRUE(head->references->flags2.Has(TF2_NAME_HEAD));
}

}  // namespace
}  // namespace term_test
