// The word tokenizer: words classed without a lookup, the lookup of every other word with its
// possessive or period ending, clitics cut off French and Portuguese words, and contractions
// that split one written word into a word and a tail.
#include <cstring>

#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"

namespace {

constexpr unsigned char kTopicMarkerByte = 0xED;
// The hex escape ends at ED because n is not a hex digit, which leaves five bytes before the
// terminator, as the length below says.
constexpr char kTopicMarkerLead[] = "\xEDnlek";
constexpr std::size_t kTopicMarkerLeadLength = 5;
constexpr WordClass kListLabelClass{0x4500};
constexpr PhraseBits kOtherLanguageWord{0x1000003};
// EndingType reads the third byte from the end, so shorter words must be turned away first.
constexpr std::size_t kShortestEnding = 3;
// Also sizes the stem buffer in LookupStemOfTail; the length check there has to follow any change.
constexpr std::size_t kLongestEnding = 29;
constexpr WordClass kKeptClassesOfTail = WC_PRONOUN | WC_NOUN_ENTRY;
constexpr WordClass kTailNounClasses{0x900};
constexpr WordClass kTailDroppedClasses{0x0001007F};
constexpr WordClass kMixedCaseEnding{0x00100700};
// The 's ending is missing here because EndingType flags it as WF_POSSESSIVE, which IsContraction
// tests first.
constexpr char kContractionMarkers[][4] = {"'ll", "'m", "'re", "'ve", "'d"};

// Every item needs its closing bar, the last of a string too, since CutClitic searches for the
// clitic with a bar behind it.
constexpr const char* kFrenchClitics[] = {
    "t-il|t-elle|ce|t-on|t'en|m'en|t-on|t-on|je|tu|il|ils|on|elle|elles|en|y|l'en|",
    "nous|vous|t-en|moi|toi|lui|le|la|les|le-moi|la-moi|les-moi|le-lui|la-lui|l'y|",
    "les-lui|le-nous|la-nous|les-nous|le-leur|la-leur|les-leur|nous-en|vous-en|",
};
constexpr const char* kPortugueseClitics[] = {
    "a|as|la|las|lha|lhas|lhe|lhes|lho|lhos|lo|los|ma|mas|me|",
    "mo|mos|na|nas|no|nos|o|os|se|ta|tas|te|to|tos|vo|vos|",
};

bool Contains(const char* text, const char* part) {
  return std::strstr(text, part) != nullptr;
}

// Cuts the text at its first hyphen when what follows it is a listed clitic.
template <std::size_t N>
void CutClitic(char* text, const char* const (&lists)[N]) {
  if (std::strlen(text) <= 2) return;
  // Cutting at the first hyphen is why joined clitics are listed whole: "donne-le-moi" looks for
  // "le-moi" and leaves "donne".
  char* hyphen = std::strchr(text, '-');
  if (hyphen == nullptr) return;
  char candidate[SentenceAnalyzer::kTokenTextLimit + 2];
  // Two bytes are held back for the bar and the terminator, so a long remainder is shortened and
  // cannot overrun the buffer.
  const std::size_t n = strnlen(hyphen + 1, sizeof candidate - 2);
  std::memcpy(candidate, hyphen + 1, n);
  candidate[n] = '|';
  candidate[n + 1] = '\0';
  for (const char* list : lists) {
    if (Contains(list, candidate)) {
      *hyphen = '\0';
      return;
    }
  }
}

}  // namespace

// A record's text may also be a literal, such as the empty text of a blank token. Only text inside
// the ring may be changed, so anything else gives null and the clitic cutters do nothing.
char* SentenceAnalyzer::WritableText(std::uint16_t token) {
  const char* text = Record(token).text;
  const char* start = ring.data();
  if (text < start || text >= start + kRingSize) return nullptr;
  return ring.data() + (text - start);
}

// Settles marker tokens and two-character labels such as "a." or "b)" without the lexicon. True
// means that the classes are final and LookupWord is to be skipped.
bool SentenceAnalyzer::PreClassify(std::uint16_t token) {
  TokenRecord& t = Record(token);
  const int mode = Mode();
  const bool markerMode = mode == 3 || mode == 4 || mode == 6 || mode == 7;
  bool applied = false;
  // The cast matters where char is signed: the byte 0xED would read as -19 and never equal the
  // constant.
  if (markerMode && static_cast<unsigned char>(t.text[0]) == kTopicMarkerByte &&
      std::strncmp(t.text, kTopicMarkerLead, kTopicMarkerLeadLength) == 0) {
    t.wordClass = kListLabelClass;
    if (!English()) {
      t.chosenClass = kListLabelClass;
      t.phraseBits = kOtherLanguageWord;
    }
    applied = true;
  } else if (std::strlen(t.text) == 2 && t.text[1] == '.') {
    t.wordClass = kListLabelClass;
    applied = true;
  } else if (std::strlen(t.text) == 2 && t.text[1] == ')') {
    t.wordClass = INSERTED;
    applied = true;
  }
  if (!applied) return false;
  t.wordClass2 = WordClass2();
  t.wordClass3 = WordClass3();
  return true;
}

// Besides naming the ending it flags the token as possessive. Both "dog's" and "dogs'" are
// possessive, and "U.S.'s" is a possessive after a period. "it's" is flagged as well, and
// SplitContraction sorts it out later.
int SentenceAnalyzer::EndingType(std::uint16_t token) {
  TokenRecord& t = Record(token);
  const std::size_t n = std::strlen(t.text);
  if (n < kShortestEnding || n > kLongestEnding) return ENDING_NONE;
  const char* end = t.text + n;
  if ((end[-2] == '\'' && end[-1] == 's') || (end[-2] == 's' && end[-1] == '\'')) {
    t.wordFlags.Add(WF_POSSESSIVE);
    return end[-3] == '.' ? ENDING_POSSESSIVE_PERIOD : ENDING_POSSESSIVE;
  }
  return end[-1] == '.' ? ENDING_PERIOD : ENDING_NONE;
}

void SentenceAnalyzer::LookupWord(std::uint16_t token) {
  TokenRecord& t = Record(token);
  // The ending is taken from the full written word, before a clitic is cut off it.
  const int ending = EndingType(token);
  const int mode = Mode();
  if (mode == 6 || mode == 7) {
    if (Language() == TOPIC_LANGUAGE_FRENCH) CutFrenchClitic(token);
    if (Language() == TOPIC_LANGUAGE_PORTUGUESE) CutPortugueseClitic(token);
  }
  const std::int16_t r = LookupToken(t.text, token, t.length, ending);
  switch (r) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
      // The word was found, so provisional classes left from scanning must not stand beside the
      // lexicon's.
      t.wordClass.Remove(INSERTED | PUNCT | SYMBOL);
      return;
    case -3:
      if (ending != ENDING_NONE && t.caseClass >= CASE_MIXED) t.wordClass = kMixedCaseEnding;
      return;
    case -1:
    case -2:
      LookupStemOfTail(token, ending);
      return;
    default:
      return;
  }
}

// A word the lexicon does not know that ends in a contraction tail: the stem is looked up,
// and the tail is looked up on its own after the word (CheckPeriodAndTail).
void SentenceAnalyzer::LookupStemOfTail(std::uint16_t token, int ending) {
  TokenRecord& t = Record(token);
  if (std::strchr(t.text, '\'') == nullptr) return;
  std::size_t tail = 0;
  if (Contains(t.text, "'ll") || Contains(t.text, "'re") || Contains(t.text, "'ve")) {
    tail = 3;
  } else if (Contains(t.text, "'d")) {
    tail = 2;
  }
  const std::size_t length = std::strlen(t.text);
  // A bare tail such as "'ll" has no stem to look up and stops here, as does a word too long for
  // the buffer.
  if (tail == 0 || tail >= length || length >= kLongestEnding) return;
  char stem[kLongestEnding + 1];
  // "they'll" has 7 characters and a tail of 3, so "they" is looked up and its classes land in the
  // same record.
  std::memcpy(stem, t.text, length - tail);
  stem[length - tail] = '\0';
  const std::int16_t r =
      LookupToken(stem, token, static_cast<std::uint16_t>(length - tail), ending);
  if (r < 0 || r == 2) return;
  const bool pronounLike = t.wordClass.Has(kKeptClassesOfTail) || t.wordClass2.Has(WC2_WH_WORD);
  // The tail is split off only after pronoun-like words, "there" and "here". Other stems keep the
  // classes just found but get no APOS_TAIL.
  if (!pronounLike && std::strcmp(stem, "there") != 0 && std::strcmp(stem, "here") != 0) return;
  if (std::strcmp(t.text, "here've") != 0) {
    if (t.wordClass.Has(kTailNounClasses)) t.wordClass.Remove(kTailDroppedClasses);
    // This bit is the request on which CheckPeriodAndTail makes the tail a token of its own.
    t.wordClass.Add(APOS_TAIL);
  }
}

void SentenceAnalyzer::CutFrenchClitic(std::uint16_t token) {
  if (char* text = WritableText(token)) CutClitic(text, kFrenchClitics);
}

void SentenceAnalyzer::CutPortugueseClitic(std::uint16_t token) {
  if (char* text = WritableText(token)) CutClitic(text, kPortugueseClitics);
}

bool SentenceAnalyzer::IsContraction(std::uint16_t token) {
  const TokenRecord& t = Record(token);
  if (t.wordFlags.Has(WF_POSSESSIVE)) return true;
  for (const char* marker : kContractionMarkers) {
    if (Contains(t.text, marker)) return true;
  }
  return false;
}

// Settles the classes of a word with an apostrophe and, for some words, those of the record after
// it. The tests run from pronouns through "let's" and the adverbs to possessives, and the first
// that applies decides.
void SentenceAnalyzer::SplitContraction(std::uint16_t token) {
  TokenRecord& t = Record(token);
  Token tail = At(token + 1);
  // Copies are taken because the record's classes are overwritten below while the tests still need
  // the looked-up ones.
  const WordClass a = t.wordClass;
  const WordClass2 b = t.wordClass2;
  constexpr WordClass2 kSubjectSingular = WC2_PRONOUN_SUBJECT | WC2_PRONOUN_SINGULAR;
  constexpr WordClass2 kWhOrRelative = WC2_WH_WORD | WC2_PRONOUN_RELATIVE;
  const bool it = std::strcmp(t.text, "it's") == 0;
  if (a == WC_PRONOUN || (a.Has(WC_PRONOUN) && b.Has(kWhOrRelative))) {
    if (b.HasAll(kSubjectSingular)) {
      if (b == kSubjectSingular || b.Has(kWhOrRelative) || it) {
        // Singular subject pronouns such as "it's" are reduced to a pronoun and marked for
        // splitting.
        t.wordClass = WC_PRONOUN | APOS_TAIL;
        return;
      }
    } else if (a == WC_PRONOUN) {
      return;
    }
  }
  if (std::strcmp(t.text, "let's") == 0) {
    t.wordClass = WC_VERB_ENTRY | WC_VERB_BASE;
    t.wordClass2 = WordClass2();
    t.wordClass3 = WC3_TRANSITIVE | WC3_OBJECT_BARE;
    // "let's" is read as "let us", so the tail becomes a plural object pronoun.
    tail.Modify([](TokenRecord& r) {
      r.wordClass = WC_PRONOUN;
      r.wordClass2 = WC2_PRONOUN_OBJECT | WC2_PRONOUN_PLURAL;
    });
    return;
  }
  constexpr WordClass kPronounOrNoun = WC_PRONOUN | WC_NOUN_OR_ADJECTIVE | WC_NOUN_ENTRY;
  const bool whAdverb = a.Has(WC_ADVERB) && b.Has(WC2_WH_WORD);
  if (!a.Has(kPronounOrNoun) || whAdverb) {
    const bool placeWord = std::strcmp(t.text, "here's") == 0 ||
                           std::strcmp(t.text, "else's") == 0 ||
                           std::strcmp(t.text, "there's") == 0;
    if (placeWord || whAdverb) {
      t.wordClass = WC_ADVERB;
      // Of the three fixed words only "else's" begins with e, and it can also be a possessive.
      if (t.text[0] == 'e') t.wordClass.Add(WC_POSSESSIVE | WC_NOUN_SINGULAR);
      // The frames of "has" and "is" together, as the rule gives them in one number.
      static constexpr WordClass3 kHasOrIsFrames{0x2E53086};
      tail.Modify([](TokenRecord& r) {
        r.wordClass = WC_AUX | WC_VERB_ENTRY | WC_VERB_3SG;
        r.wordClass3 = kHasOrIsFrames;
      });
    }
    // Other words without a pronoun or noun reading leave here unchanged and never reach the
    // possessive step.
    return;
  }
  if (t.wordFlags.Has(WF_POSSESSIVE)) {
    constexpr WordClass kPossessorClasses{0x206700};
    WordClass kept = a & kPossessorClasses;
    // If none of the word's classes can own something, it is taken for a noun.
    if (kept.Empty()) kept = WC_NOUN_ENTRY | WC_NOUN;
    t.wordClass = kept | WC_POSSESSIVE;
  }
}

void SentenceAnalyzer::CheckPeriodAndTail(std::uint16_t token) {
  TokenRecord& t = Record(token);
  // SplitAfterAbbreviation relies on this bit to recognise an abbreviation.
  if (std::strchr(t.text, '.') != nullptr) t.wordClass.Add(HAS_PERIOD);
  if (!t.wordClass.Has(APOS_TAIL)) return;
  if (LookupApostropheTail(token, t.offset, t.nextChar)) return;
  // Reached only when a tail was wanted but could not be made; the unsplit word then passes as a
  // noun.
  t.wordClass = WC_NOUN_ENTRY;
  if (!English()) t.phraseBits = kOtherLanguageWord;
}

// Builds the tail in the record after the word, overwriting what is there, and classes it like any
// other word. The token count is left as it is. False means that no tail was made.
bool SentenceAnalyzer::LookupApostropheTail(std::uint16_t token, std::uint32_t position,
                                            std::uint8_t nextChar) {
  TokenRecord& t = Record(token);
  // Cleared before any check, so the request is spent whether or not the split succeeds.
  t.wordClass.Remove(APOS_TAIL);
  const auto next = static_cast<std::uint16_t>(token + 1);
  if (next >= kTokenArraySize) return false;
  const char* apostrophe = std::strchr(t.text, '\'');
  if (apostrophe == nullptr) return false;
  const auto inWord = static_cast<std::uint32_t>(apostrophe - t.text);
  TokenRecord& tail = Record(next);
  tail = blankTemplate;
  tail.text = apostrophe;
  tail.length = static_cast<std::uint8_t>(std::strlen(apostrophe));
  // For "they'll" at offset 20 the apostrophe is 4 characters in, so the tail lies at 24.
  tail.offset = position + inWord;
  tail.textPos = t.textPos + inWord;
  tail.absOffset = t.absOffset + inWord;
  tail.caseClass = CASE_LOWER;
  tail.nextChar = nextChar;
  if (!PreClassify(next)) LookupWord(next);
  tail.wordClass.Remove(APOS_TAIL);
  // The text was needed only for the lookup. The word's own record still holds the full spelling,
  // so the tail keeps just its classes and position and the characters are not there twice.
  tail.text = "";
  tail.length = 0;
  return true;
}
