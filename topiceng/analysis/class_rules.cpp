// The class rules of the word lookup: what a reading's class words keep, what they imply, and
// the class and lemma of words the lexicon does not know.
#include <cstring>

#include "analysis/sentence_analyzer.h"

namespace {

// A row applies when w0 has at least one bit of has; k0, k1 and k2 are then bits that may stay in
// w0, w1 and w2.
struct GroupMasks {
  WordClass has;
  std::uint32_t k0;
  std::uint32_t k1;
  std::uint32_t k2;
};

// For every class group of w0, the bits of the three words that the group may carry.
constexpr GroupMasks kGroupMasks[] = {
    {WC_NOUN_ENTRY, 0xFC00E700, 0x80004D00, 0xFFC008FE},
    {WC_ADJECTIVE | WC_VERB_PARTICIPLE, 0xF8000880, 0x80000400, 0xC0000F66},
    {WC_ADVERB, 0xF8001080, 0x00000100, 0x4400F006},
    {WC_DETERMINER | WC_PREPOSITION, 0xF8400000, 0x00000300, 0x7FC00006},
    {WC_VERB_ENTRY, 0xFC01007F, 0xFFFFB1FF, 0x40000006},
    {WC_PRONOUN, 0xF8200000, 0x00004300, 0xFFFF0006},
    {WC_CONJUNCTION, 0xF8040000, 0x80000100, 0x40007006},
};
// Flags that every reading keeps in w0, and in w2.
constexpr std::uint32_t kKeptFlags0 = 0xFEEF0000;
// w1 has no such mask, so a reading that belongs to no group loses all of w1.
constexpr std::uint32_t kKeptFlags2 = 0x1;

// What an unknown word is guessed to be: a singular noun, and a verb's base form.
constexpr WordClass kGuessedNoun = WC_NOUN_ENTRY | WC_NOUN_SINGULAR;
constexpr WordClass kGuessedVerb = WC_VERB_ENTRY | WC_VERB_BASE;
// The lexical degree mark of a comparing word: "-est" guesses carry it, and "than" after a word
// with it stays a conjunction.
constexpr WordClass kDegreeMark{0x80};

constexpr WordClass2 WC2_ADJECTIVE_PLACES = WC2_ATTRIBUTIVE | WC2_PREDICATIVE | WC2_POSTPOSED;

bool EndsWith(const char* text, std::size_t length, const char* ending) {
  const std::size_t n = std::strlen(ending);
  return length >= n && std::memcmp(text + length - n, ending, n) == 0;
}

// The character `back` places from the end (1 the last), or 0 before the start.
char FromEnd(const char* text, std::size_t length, std::size_t back) {
  // The 0 for short words lets tests such as l4 != 't' hold when there is no fourth character from
  // the end.
  return back <= length ? text[length - back] : '\0';
}

}  // namespace

// Joins the masks of all groups present, then cuts the three words once. A noun that is also an
// adverb keeps in w2 the bits 0x1 | 0xFFC008FE | 0x4400F006 = 0xFFC0F8FF, so neither class costs
// the other its sub-classes.
void NormalizeClasses(Reading& reading) {
  std::uint32_t k0 = reading.w0.Bits() & kKeptFlags0;
  std::uint32_t k1 = 0;
  std::uint32_t k2 = kKeptFlags2;
  for (const GroupMasks& group : kGroupMasks) {
    if (!reading.w0.Has(group.has)) continue;
    k0 |= group.k0;
    k1 |= group.k1;
    k2 |= group.k2;
  }
  reading.w0.Keep(WordClass{k0});
  reading.w1.Keep(WordClass3{k1});
  reading.w2.Keep(WordClass2{k2});
}

// Later steps see what earlier ones added, so their order counts: a capitalised plural without a
// count bit gets the mass bit first and therefore no count bit from the plural rule.
void DeriveClasses(Reading& reading) {
  const WordClass2 w2 = reading.w2;
  WordClass& w0 = reading.w0;
  if (w2.Has(WC2_CAPITALISED_FORM) && !w0.Has(WC_NOUN_COUNT)) w0.Add(WC_NOUN_MASS);
  if (w0.HasAll(WC_NOUN_ENTRY | WC_NOUN_PLURAL) &&
      !w0.Has(WC_NOUN_COUNT | WC_NOUN_MASS | WC_NOUN_SINGULAR)) {
    w0.Add(WC_NOUN_COUNT);
  }
  if (!reading.w2.Has(WC2_ADJECTIVE_PLACES) && w0.Has(WC_ADJECTIVE)) {
    reading.w2.Add(WC2_ADJECTIVE_DEFAULT);
  }
  if (w0.Has(WC_NOUN_ENTRY) && !w0.Has(WC_NOUN)) {
    w0.Add(WC_NOUN_SINGULAR | WC_NOUN_COUNT | WC_NOUN_MASS);
  }
  if (!w0.Has(WC_NOUN_ENTRY) && w0.Has(WC_NOUN_SINGULAR)) w0.Remove(WC_NOUN_SINGULAR);
  // Attributive or predicative use makes a participle an adjective too; one that is only postposed
  // does not become one.
  if (w0.Has(WC_VERB_PARTICIPLE) && reading.w2.Has(WC2_ADJECTIVE_DEFAULT)) w0.Add(WC_ADJECTIVE);
}

bool CaseAgrees(std::uint8_t d, std::uint8_t r) {
  if (d == CASE_LOWER || d == CASE_MIXED) return r == d || (d >= CASE_MIXED && r >= CASE_MIXED);
  // A capitalised token also takes a lower-case reading, since a common word is capitalised where
  // it opens a sentence.
  if (d == CASE_CAPITALISED) return r == CASE_LOWER || r == CASE_CAPITALISED;
  return true;
}

std::string WithoutEnding(const char* text, int endingType) {
  std::string s(text, strnlen(text, SentenceAnalyzer::kTokenTextLimit + 1));
  if (endingType == ENDING_NONE) return s;
  if (endingType == ENDING_PERIOD) {
    if (!s.empty()) s.pop_back();
    return s;
  }
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, "'s") == 0) {
    s.resize(s.size() - 2);
  } else if (!s.empty() && s.back() == '\'') {
    s.pop_back();
  }
  // The last character goes without a look at it, so endingType must fit the text: "U.S.'s"
  // becomes "U.S." above and "U.S" here.
  if (endingType == ENDING_POSSESSIVE_PERIOD && !s.empty()) s.pop_back();
  return s;
}

// Cuts in place, and only where the letters before the s make a plural plain: "books" becomes
// "book" and "toys" becomes "toy", while "steps", "keys", "glass" and "cars" stay whole.
void TrimPlural(char* text) {
  const std::size_t length = std::strlen(text);
  const char l1 = FromEnd(text, length, 1);
  const char l2 = FromEnd(text, length, 2);
  const char l3 = FromEnd(text, length, 3);
  if (l1 == 's' && length >= 3) {
    const bool vowelBefore = l3 == 'o' || l3 == 'u' || (l3 == 'e' && l2 != 'p');
    const bool plainLetter = l2 != 'i' && l2 != 'o' && l2 != 's' && l2 != 'u';
    const bool yAfterO = l2 != 'y' || l3 == 'o';
    if (vowelBefore && plainLetter && yAfterO) {
      text[length - 1] = '\0';
      return;
    }
  }
  // "stomata" becomes "stoma", but "data" is left as it is.
  if (EndsWith(text, length, "ata") && FromEnd(text, length, 4) != 'd') {
    text[length - 2] = '\0';
    return;
  }
  if (EndsWith(text, length, "ae")) text[length - 1] = '\0';
}

// Candidates are searched in their stored order. The argument last matters only for abbreviations,
// where it picks the final match instead of the first; a lower-case search returns at its first
// match.
int PickCandidate(const ReadingChoice& choice, CandidateKind kind, bool last) {
  int found = -1;
  for (int k = 0; k < choice.count; ++k) {
    const Reading& r = choice.candidates[static_cast<std::size_t>(k)];
    if (kind == CandidateKind::kLowerCase) {
      if (!r.w2.Has(WC2_CAPITALISED_FORM)) return k;
      continue;
    }
    if (!r.w0.Has(HAS_PERIOD)) continue;
    found = k;
    if (!last) return k;
  }
  return found;
}

// The first matching ending wins, so special endings stand before general ones: "ness", "sis" and
// "ous" before a plain s, "like" before "ike". Branches that Add keep the guessed noun beside the
// new class; those that assign replace it.
void SentenceAnalyzer::GuessBySuffix(std::uint16_t token) {
  TokenRecord& t = Record(token);
  const char* s = t.text;
  const std::size_t n = std::strlen(s);
  const char l1 = FromEnd(s, n, 1);
  const char l2 = FromEnd(s, n, 2);
  const char l4 = FromEnd(s, n, 4);
  WordClass c = kGuessedNoun;
  t.wordFlags.Add(WF_LOOKUP_FAILED);
  auto ends = [&](const char* e) { return EndsWith(s, n, e); };
  if (l1 == '\'') {
    c = kGuessedNoun | WC_NOUN_PLURAL;
  } else if (ends("ic")) {
    c.Add(WC_ADJECTIVE);
  } else if (ends("ed")) {
    c = WC_VERB_ENTRY | WC_VERB_PAST | WC_VERB_PARTICIPLE;
  } else if (ends("ibe") || ends("sce") || ends("ise") || ends("yse") || ends("ize") ||
             ends("yze")) {
    c = kGuessedVerb;
  } else if (ends("ude") && l4 != 't') {
    // "include" becomes a verb, while "attitude" fails the l4 test, matches no later ending and
    // stays a noun.
    c = kGuessedVerb;
  } else if (ends("ieve")) {
    c = kGuessedVerb;
  } else if (ends("dge") && l4 != 'i') {
    c = kGuessedNoun | kGuessedVerb;
  } else if (ends("like")) {
    c = WC_ADJECTIVE | WC_VERB_PARTICIPLE;
  } else if (ends("ike")) {
    c = kGuessedNoun | kGuessedVerb;
  } else if (ends("ire") && l4 != 'a') {
    c = kGuessedNoun | kGuessedVerb;
  } else if (ends("ing")) {
    c = WC_VERB_ENTRY | WC_VERB_ING;
  } else if (ends("ck") || ends("alk")) {
    c = kGuessedNoun | kGuessedVerb;
  } else if (ends("cal")) {
    c.Add(WC_ADJECTIVE);
  } else if (ends("men")) {
    c = WC_NOUN_ENTRY | WC_NOUN_PLURAL;
  } else if (l2 == '\'' && l1 == 's') {
    c = kGuessedNoun;
  } else if (ends("ness") || ends("sis")) {
    c.Add(kGuessedNoun | WC_NOUN_MASS);
  } else if (ends("ous")) {
    c.Add(WC_ADJECTIVE);
  } else if (l1 == 's') {
    c = WC_NOUN_ENTRY | WC_NOUN_PLURAL | WC_NOUN_COUNT | WC_VERB_ENTRY | WC_VERB_3SG;
  } else if (ends("est")) {
    c = WC_ADJECTIVE | kDegreeMark;
  } else if (ends("ly")) {
    c = WC_ADVERB;
  } else if (ends("fy")) {
    c = kGuessedVerb;
  }
  t.wordClass = c;
  // Added to whatever the ending gave: "hand-painted" keeps its past and participle bits and is an
  // adjective as well.
  if (std::strchr(s, '-') != nullptr || std::strchr(s, '/') != nullptr) {
    t.wordClass.Add(WC_ADJECTIVE);
  }
}

void SentenceAnalyzer::SetLemmaRefs(std::uint32_t reference, std::uint32_t kind,
                                    std::uint16_t token, WordClass classes) {
  constexpr std::uint32_t kPatternReference = 0x800000;
  // The mark keeps pattern indexes apart from pool offsets: pattern 5 is stored as 0x800005, and
  // DisplayText masks it back to 5.
  if (kind == LEMMA_PATTERN) reference += kPatternReference;
  auto& slots = Record(token).lemmaRefs;
  if (classes.Has(WC_VERB_ENTRY)) slots[0] = reference;
  if (classes.Has(WC_NOUN_ENTRY)) slots[1] = reference;
  if (classes.Has(WC_ADJECTIVE)) slots[2] = reference;
  if (classes.Has(WC_ADVERB)) slots[3] = reference;
  // Tests what the slots hold now, including references from earlier calls, so the fifth slot is
  // written only while the four class slots are all 0.
  if (slots[0] == 0 && slots[1] == 0 && slots[2] == 0 && slots[3] == 0) slots[4] = reference;
}
