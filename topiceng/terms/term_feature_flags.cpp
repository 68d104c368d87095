// The three flag words of one occurrence of a term, filled from its token when the topic tree
// records it. Most bits are copies of a class, advice, phrase, markup or shape bit of the
// token, listed in the tables below as source bits and the flag they give; the rest are small
// decisions about the occurrence: its case, a failed lookup, an "of" phrase after a head, and
// the word "street" in a name.
#include <cstring>
#include <span>

#include "term_check_words.h"
#include "terms/term_features.h"
#include "topics/topic_extraction.h"
#include "topics/topic_ranking.h"

using namespace term_checks;

namespace {

template <class Source, class Target>
struct BitCopy {
  Source source;
  Target target;
};

// A target flag is set when the source word has any bit of the source mask.
template <class Source, class Target>
void CopyBits(Source word, std::span<const BitCopy<Source, Target>> table, Target& into) {
  for (const auto& entry : table) {
    if (word.Has(entry.source)) into.Add(entry.target);
  }
}

// ---- flags -----------------------------------------------------------------------------------

inline constexpr BitCopy<WordClass, TermFlags> kClassFlags[] = {
    {WC_VERB, TF_VERB},
    {WC_NOUN, TF_NOUN},
    {WC_ADJECTIVE, TF_ADJECTIVE},
    {WC_ADVERB, TF_ADVERB},
    {WC_PREPOSITION, TF_PREPOSITION},
    {WC_NOUN_PLURAL, TF_PLURAL},
    {WC_NOUN_SINGULAR, TF_SINGULAR},
};

inline constexpr BitCopy<AdviceFlags, TermFlags> kAdviceFlags[] = {
    {AdviceFlags{0x2}, TF_ADVICE_CLASS},     {AdviceFlags{0x80000}, TF_ADVICE_NAME},
    {AF_TERM_WORD, TF_ADVICE_TERM},          {AdviceFlags{0x10}, TF_ADVICE_BONUS},
    {AdviceFlags{0x100}, TF_NAME_PART},      {AdviceFlags{0x10000}, TF_ADVICE_10000},
    {AdviceFlags{0x10000000}, TF_NAME_LEAD}, {AdviceFlags{0x80000000}, TF_ADVICE_4000000},
    {AdviceFlags{0x80}, TF_ADVICE_8000000},  {AdviceFlags{0x20000000}, TF_LINKED_MODIFIER},
};
static_assert(AF_TERM_WORD.Bits() == 0x4);

inline constexpr BitCopy<MarkupBits, TermFlags> kMarkupFlags[] = {
    {MK_BOLD, TF_BOLD},
    {MK_ITALIC, TF_ITALIC},
    {MK_UNDERLINE, TF_UNDERLINE},
};

// ---- flags2 ----------------------------------------------------------------------------------

inline constexpr BitCopy<AdviceFlags, TermFlags2> kAdviceFlags2[] = {
    {AdviceFlags{0x8000000}, TF2_ADVICE_8000000}, {AF_SHORT_TOPIC, TF2_SHORT_TOPIC},
    {AdviceFlags{0x200}, TF2_ADVICE_200},         {AdviceFlags{0x2000}, TF2_ADVICE_2000},
    {AdviceFlags{0x8000}, TF2_ADVICE_8000},       {AdviceFlags{0x800000}, TF2_ADVICE_800000},
    {AdviceFlags{0x100000}, TF2_ADVICE_100000},   {AdviceFlags{0x4000}, TF2_ADVICE_4000},
    {AF_COMPOUND_HEAD, TF2_COMPOUND_HEAD},
};

inline constexpr BitCopy<PhraseBits, TermFlags2> kPhraseFlags2[] = {
    {PB_VERB_CHAIN, TF2_VERB_CHAIN}, {PB_THAT_CLAUSE, TF2_THAT_CLAUSE},
    {PB_SUB_CLAUSE, TF2_SUB_CLAUSE}, {PB_COMPLEMENT_CLAUSE, TF2_COMPLEMENT_CLAUSE},
    {PB_INFINITIVE, TF2_INFINITIVE},
};

inline constexpr BitCopy<WordFlags, TermFlags2> kWordFlags2[] = {
    {WF_CLAUSE_START, TF2_SUB_CLAUSE_START},
    {WF_SECOND_HEAD, TF2_SECOND_HEAD},
};

inline constexpr BitCopy<MarkupBits, TermFlags2> kMarkupFlags2[] = {
    {MK_BRACKETED, TF2_IN_BRACKETS},
    {MK_NAME_HEAD, TF2_NAME_HEAD},
};
static_assert(MK_BRACKETED.Bits() == 0x100 && MK_NAME_HEAD.Bits() == 0x2000000);

// ---- flags3 ----------------------------------------------------------------------------------

// The scanner's shape marks, three or four to a flag.
inline constexpr BitCopy<ScanFlags, TermFlags3> kScanFlags3[] = {
    {ScanFlags{0xE00}, TF3_SCAN_1},      {ScanFlags{0x7000}, TF3_SCAN_2},
    {ScanFlags{0x38000}, TF3_SCAN_4},    {ScanFlags{0xE0000000}, TF3_SCAN_8},
    {ScanFlags{0x3800000}, TF3_SCAN_10}, {ScanFlags{0x780000}, TF3_SCAN_20},
};

inline constexpr BitCopy<WordFlags, TermFlags3> kRoleFlags3[] = {
    {WF_SUBJECT_HEAD, TF3_SUBJECT_HEAD},
    {WF_OBJECT_HEAD, TF3_OBJECT_HEAD},
    {WF_COMPLEMENT_HEAD | WordFlags{0x8}, TF3_COMPLEMENT_HEAD},
    {WordFlags{0x100}, TF3_PHRASE_HEAD},
    {WF_MAIN_VERB, TF3_MAIN_VERB},
};
inline constexpr TermFlags3 kRoleHeads = TF3_SUBJECT_HEAD | TF3_OBJECT_HEAD | TF3_COMPLEMENT_HEAD;

// The first token's markup that every occurrence of its sentence shares; a heading-like line
// stays the first token's own.
inline constexpr MarkupBits kHeadingLine{0x10};
// An "of" phrase that the advice asks to keep with its head.
inline constexpr AdviceFlags AF_OF_PHRASE{0x400};
inline constexpr TermFlags2 kOfPhraseKept = TF2_OF_PHRASE_NEEDED | TF2_HEAD_OF | TF2_SHORT_TOPIC;
inline constexpr WordClass kParticipleOrIng = WC_VERB_PARTICIPLE | WC_VERB_ING;

// ---- Decisions -------------------------------------------------------------------------------

void AddCase(TermLinker& linker, Token t, TermFlags& flags) {
  switch (t->caseClass) {
    case CASE_LOWER:
      flags.Add(TF_LOWER);
      break;
    case CASE_CAPITALISED:
      // A capital at the start of a sentence says nothing unless the word is a name.
      flags.Add(Same(t, linker.First()) && !flags.Has(TF_NAME) ? TF_LOWER : TF_CAPITALISED);
      break;
    default:
      flags.Add(TF_CAPITALS);
      break;
  }
}

TermFlags Flags(TermLinker& linker, Token t) {
  TermFlags flags;
  CopyBits<WordClass, TermFlags>(t->chosenClass, kClassFlags, flags);
  if (IsName(t)) flags.Add(TF_NAME);
  CopyBits<AdviceFlags, TermFlags>(t->adviceFlags, kAdviceFlags, flags);
  const MarkupBits shared = linker.First()->markup & ~kHeadingLine;
  t.Modify([shared](TokenRecord& r) { r.markup.Add(shared); });
  CopyBits<MarkupBits, TermFlags>(t->markup, kMarkupFlags, flags);
  if (linker.Setting(SETTING_MARKUP) && t.Has(MK_MARKER_7)) flags.Add(TF_MARKED);
  if (t.Has(WF_LOOKUP_FAILED) && !(t.CanBe(WC_NOUN) && IsName(t))) flags.Add(TF_UNKNOWN_WORD);
  if (flags.Has(TF_NAME)) flags.Remove(TF_NOUN);
  if (IsJoinedPart(t)) flags.Add(TF_JOINED_PART);
  if (IsMergingMode(linker.Mode())) AddCase(linker, t, flags);
  return flags;
}

// "the head of the department": a head that "of" links to, or that the "of" phrase follows.
bool HeadBeforeOf(TermLinker& linker, Token t) {
  const bool head = t.Has(PB_NP_HEAD) || HeadOf(linker, t).CanBe(WC_PREPOSITION);
  if (!head || t.IsOnly(WC_VERB)) return false;
  const Token of = linker.NextTerm(t);
  return Is(of, "of") && (of->phraseHead == t.Index() || of->phraseHead == of.Index());
}

// "Main Street", "Street of Dreams": the word street as part of a name.
bool StreetInName(TermLinker& linker, Token t) {
  constexpr AdviceFlags kPlaceWord{0x100};
  constexpr AdviceFlags kPlaceWords{0x10100};
  constexpr AdviceFlags kNameStart{0x10000000};
  constexpr AdviceFlags kNameAdvice{0x30000000};
  constexpr AdviceFlags kPlaceName{0x30000100};
  constexpr AdviceFlags kPlaceBefore{0x10000};
  if (!EqualsIgnoringCase(t->text, "street") || !IsName(t)) return false;
  const Token next = t.After();
  const Token before = t.Before();
  if (t.Has(kPlaceWord) && IsName(next)) return true;
  if (t.Has(kPlaceWords) && (next.Has(kNameStart) || next.Has(WF_UNKNOWN_CAPITALISED) ||
                             (IsName(next) && !next.Has(WF_NOUN_CANDIDATE)))) {
    return true;
  }
  if (t.Has(WC3_NAME_LIKE) && (t.Has(kNameAdvice) || before.Has(kPlaceBefore))) return true;
  return before.Index() > linker.First().Index() && IsName(before) && before.Has(kPlaceName);
}

TermFlags2 Flags2(TermLinker& linker, Token t) {
  TermFlags2 flags2;
  CopyBits<AdviceFlags, TermFlags2>(t->adviceFlags, kAdviceFlags2, flags2);
  CopyBits<PhraseBits, TermFlags2>(t->phraseBits, kPhraseFlags2, flags2);
  CopyBits<WordFlags, TermFlags2>(t->wordFlags, kWordFlags2, flags2);
  CopyBits<MarkupBits, TermFlags2>(t->markup, kMarkupFlags2, flags2);
  if (HeadBeforeOf(linker, t)) flags2.Add(t.Has(AF_OF_PHRASE) ? kOfPhraseKept : TF2_HEAD_OF);
  if (t.Lexical().Has(kParticipleOrIng)) flags2.Add(TF2_PARTICIPLE);
  if (StreetInName(linker, t)) flags2.Add(TF2_STREET);
  return flags2;
}

TermFlags3 Flags3(Token t) {
  TermFlags3 flags3;
  CopyBits<ScanFlags, TermFlags3>(t->scanFlags, kScanFlags3, flags3);
  CopyBits<WordFlags, TermFlags3>(t->wordFlags, kRoleFlags3, flags3);
  if (t.Has(PB_NP_HEAD) && !flags3.Has(kRoleHeads)) flags3.Add(TF3_PHRASE_HEAD);
  return flags3;
}

}  // namespace

void FillTermFlags(TermLinker& linker, Token t, TermRef& ref) {
  ref.flags = Flags(linker, t);
  ref.flags2 = Flags2(linker, t);
  ref.flags3 = Flags3(t);
}

std::int16_t ReferenceMarkupBonus(const TermRef& ref) {
  return ref.flags.Has(TF_MARKED) ? TopicTuning::Slot(TUNE_ADVICE_TERM) : std::int16_t{0};
}
