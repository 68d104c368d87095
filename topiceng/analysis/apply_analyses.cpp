// How the readings of a word become the class words, advice and lemmas of an English token:
// the choice by capitalisation, abbreviation period and dialect, and the guess for words the
// lexicon does not know.
#include <cstring>

#include "analysis/char_class.h"
#include "analysis/lexmod_requests.h"
#include "analysis/sentence_analyzer.h"

namespace {

// The preferences of a capitalised reading that the merged lower-case one does not share.
constexpr WordClass2 WC2_MERGE_DROPPED = WC2_NOUN_OR_ADJECTIVE_PREFERRED | WC2_STRONG_PREFERENCE;
constexpr WordClass WC_OTHER_DIALECT{0x40000000};
// The classes of a noun reading that the lookup makes itself: an unknown capitalised word inside
// the sentence is a singular noun, or a plural count noun when it ends in "s".
constexpr WordClass kSingularNoun = WC_NOUN_ENTRY | WC_NOUN_SINGULAR;
constexpr WordClass kPluralCountNoun = WC_NOUN_ENTRY | WC_NOUN_PLURAL | WC_NOUN_COUNT;
// Stops the build if the header's class bits move away from the values that these two readings
// rely on.
static_assert(kSingularNoun.Bits() == 0x500 && kPluralCountNoun.Bits() == 0x2300);
// A record whose class word has this low byte is passed over for a following one.
constexpr std::uint16_t kPassedClassWord = 0x63;
constexpr std::uint16_t kLowByte = 0xFF;
constexpr std::uint16_t kCaseNibble = 0x0F;
constexpr std::uint16_t kTextLengthCap = 79;

// A set bit means that the next cache record is a further reading of the same word, so a word's
// readings form a run that ends at the first record without it.
bool Continues(const AnalysisRecord& r) {
  return (r.tag.caseWord & kRecordContinues) != 0;
}

}  // namespace

// Asks the morphology module to expand a tag record into four words. The order is not that of the
// type names: words[1] is the WordClass3 and words[2] the WordClass2. On failure out is left
// untouched.
bool SentenceAnalyzer::ReadTagSet(const LxmTagRecord& record, Reading& out) {
  LxmTagSet tags{};
  LxmRequest& rq = entryTagsRequest;
  rq.entryTags.record = &record;
  rq.entryTags.tags = &tags;
  if (!LexmodSucceeded(SendRequest(rq, LXM_RQ_ENTRY_TAGS))) return false;
  out.w0 = WordClass{tags.words[0]};
  out.w1 = WordClass3{tags.words[1]};
  out.w2 = WordClass2{tags.words[2]};
  out.w3 = LexiconAdvice{tags.words[3]};
  return true;
}

// Replaces the token's classes instead of adding to them, so merging must be finished before this
// call. Of the advice word only the LA_PASSED_ON bits reach the token.
void SentenceAnalyzer::GiveReading(std::uint16_t token, const Reading& reading) {
  TokenRecord& t = Record(token);
  t.wordClass = reading.w0;
  t.wordClass3 = reading.w1;
  t.wordClass2 = reading.w2;
  t.adviceFlags = AdviceFlags{(reading.w3 & LA_PASSED_ON).Bits()};
}

// Collects up to six usable readings and picks the one whose case code suits the token's case
// class d. Returns -4 when none is usable. Otherwise bit 1 says that more than one case group was
// seen and bit 2 that plain and abbreviated readings are mixed, so 3 means both.
int SentenceAnalyzer::SelectByCase(const AnalysisRecord* records, std::size_t available,
                                   std::uint8_t d, bool period, ReadingChoice& choice) {
  choice = ReadingChoice{};
  bool seen[4] = {false, false, false, false};
  bool plainSeen = false;
  bool abbreviationSeen = false;
  int chosenCode = 0;
  auto choose = [&](int k, int code) {
    choice.chosen = k;
    chosenCode = code;
  };
  for (std::size_t k = 0; k < available && k < kCompoundRecords; ++k) {
    const AnalysisRecord& record = records[k];
    const bool last = !Continues(record) || k + 1 == available;
    const bool nothingChosen = choice.chosen < 0;
    // The slot is claimed only when count goes up at the end of the pass, so a rejected reading is
    // overwritten by the next one.
    auto& candidate = choice.candidates[static_cast<std::size_t>(choice.count)];
    bool keep = true;
    if ((record.tag.prefixWord & kRecordContinues) != 0 && !period && !nothingChosen) keep = false;
    if (keep && !ReadTagSet(record.tag, candidate)) break;
    if (keep && !candidate.w0.Has(WC_MASK)) keep = false;
    // The last record is exempt from the dialect test, so a word whose only usable reading belongs
    // to the other dialect still gets one.
    if (keep && !last) {
      if (candidate.w3.Has(LA_DIALECT_2) && dialect == 1) keep = false;
      if (candidate.w3.Has(LA_DIALECT_1) && dialect == 2) keep = false;
    }
    if (keep) {
      const int r = record.tag.caseWord & kRecordCaseMask;
      const bool a = candidate.w0.Has(HAS_PERIOD);
      // Codes of 3 and above share one group.
      const int group = r >= 3 ? 3 : r;
      const int n = choice.count;
      // A further reading in a group already seen is kept only if it or an earlier one carries a
      // period. Plain repeats are dropped, which leaves the first to stand for them.
      if (seen[group]) {
        if (a || abbreviationSeen) {
          const bool placeFits = (d < 3 && d >= r) || (r >= 3 && d > 2);
          const bool chosenHasPeriod =
              !nothingChosen &&
              choice.candidates[static_cast<std::size_t>(choice.chosen)].w0.Has(HAS_PERIOD);
          // A plain reading takes over from a chosen abbreviation when its case code fits the
          // token: with d = 1, code 1 fits, but with d = 0 it does not.
          if (nothingChosen || (chosenHasPeriod && !a && placeFits)) {
            choose(n, r);
          } else if (abbreviationSeen && !a && (nothingChosen || d < chosenCode)) {
            choose(n, r);
          }
        } else {
          keep = false;
        }
      } else if (r == 0) {
        if (nothingChosen) choose(n, r);
      } else if (r == 1 || r == 2) {
        // A more specific case code beats a lower one. With d = 1 and plain readings of codes 0
        // and 1, the first is chosen at code 0, then the second replaces it because 1 >= 1 and 0 <
        // 1; two groups were seen, so the result is 1.
        if (d >= r && (nothingChosen || (chosenCode < r && (!a || !plainSeen)))) choose(n, r);
      } else if (d > 1) {
        choose(n, r);
      }
      if (a) {
        abbreviationSeen = true;
      } else if (keep) {
        plainSeen = true;
      }
      seen[group] = true;
      if (keep) {
        if (r != 0) candidate.w2.Add(WC2_CAPITALISED_FORM);
        choice.caseCodes[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(r);
        ++choice.count;
      }
    }
    if (last) break;
    if (choice.count >= 6) break;
  }
  if (choice.count == 0) return -4;
  int groups = 0;
  for (bool s : seen) groups += s ? 1 : 0;
  int rc = groups > 1 ? 1 : 0;
  if (plainSeen && abbreviationSeen) rc += 2;
  // No reading suited the token's case, so the first one kept stands in and chosen is a valid
  // index for the caller.
  if (choice.chosen < 0) choice.chosen = 0;
  return rc;
}

// Turns the run of cache records starting at first into the token's classes, lemmas and flags. A
// first outside 1 to kCacheLastEntry means no analysis and leads to ApplyGuess. Results: 0 is
// settled, -1 a guess for an unknown word, -3 a case mismatch, -4 no usable reading, -6 an
// abbreviation without its period; compounds can pass on further codes.
std::int16_t SentenceAnalyzer::ApplyAnalyses(std::uint16_t token, int first, int endingType) {
  if (!English()) return ApplyAnalysesOther(token, first);
  TokenRecord& t = Record(token);
  if (t.wordFlags.Has(WF_LOOKUP_FAILED) && links.failedLookups != nullptr) {
    ++*links.failedLookups;
  }
  // Ends up as the first token from index 1 on that starts with a letter, or as this token if no
  // earlier one does. Comparing it with token tells whether this is the sentence's first real
  // word, whose capital may come from its position alone.
  std::uint16_t s = token;
  for (std::uint16_t k = 1; k < token; ++k) {
    const auto c = static_cast<unsigned char>(Record(k).text[0]);
    const bool letter = (c < 128 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) ||
                        (c > 128 && c != 0xFF && IsLetterClass(CharClass(c)));
    if (letter) {
      s = k;
      break;
    }
  }
  const bool valid = first > 0 && first <= kCacheLastEntry;
  if (!valid || IsEngineMade(cacheStore[static_cast<std::size_t>(first)])) {
    t.wordClass = WordClass();
    t.wordClass2 = WordClass2();
    t.wordClass3 = WordClass3();
  }
  if (!valid) return ApplyGuess(token, endingType, s);
  const AnalysisRecord& head = cacheStore[static_cast<std::size_t>(first)];
  if (IsEngineMade(head)) {
    // The guess must come first, because SetLemmaRefs takes the class that it leaves in the token.
    GuessBySuffix(token);
    SetLemmaRefs(head.lemmaRef, head.lemmaKind, token, t.wordClass);
    if (head.tag.resultValue == kResultUnknown &&
        !CaseAgrees(t.caseClass, static_cast<std::uint8_t>(head.tag.caseWord))) {
      return -3;
    }
    if (head.tag.resultValue == kResultCompound) {
      t.wordClass.Add(WC_ADJECTIVE);
      t.wordClass2.Add(WC2_ADJECTIVE_DEFAULT);
    }
    return 0;
  }
  if (std::strlen(t.text) > 3 && links.foundWords != nullptr) ++*links.foundWords;
  std::size_t available = 0;
  // Counts the readings in the run and records the lemma of each one whose tags can be read. A
  // reading whose tags fail is still counted, and the cache's last entry bounds the run.
  for (std::size_t k = static_cast<std::size_t>(first); k <= kCacheLastEntry; ++k) {
    ++available;
    Reading reading;
    if (ReadTagSet(cacheStore[k].tag, reading)) {
      SetLemmaRefs(cacheStore[k].lemmaRef, cacheStore[k].lemmaKind, token, reading.w0);
    }
    if (!Continues(cacheStore[k])) break;
  }
  if (available > 1) {
    ReadingChoice choice;
    const int rc = SelectByCase(&head, available, t.caseClass, t.nextChar == '.', choice);
    if (rc == -4) {
      GuessBySuffix(token);
      return -4;
    }
    // A nonzero result means several case groups or a mix of plain and abbreviated readings, which
    // ApplyChoice must weigh. With 0 the readings are of one kind and the first one kept is used.
    if (rc != 0) return ApplyChoice(token, first, endingType, rc, choice, s);
    return ApplySingle(token, first, endingType, choice.candidates[0]);
  }
  Reading single;
  if (!ReadTagSet(head.tag, single)) return -4;
  if ((head.tag.caseWord & kRecordCaseMask) != 0) single.w2.Add(WC2_CAPITALISED_FORM);
  if (!single.w0.Has(WC_MASK)) {
    single.w3.Remove(LA_DIALECTS);
    GuessBySuffix(token);
  }
  return ApplySingle(token, first, endingType, single);
}

// Settles a word with competing readings in two steps: first abbreviation against plain word, by
// trying to absorb the period, then capitalised against lower-case reading at the start of the
// sentence.
std::int16_t SentenceAnalyzer::ApplyChoice(std::uint16_t token, int first, int endingType, int rc,
                                           ReadingChoice& choice, std::uint16_t sentenceWord) {
  TokenRecord& t = Record(token);
  auto& candidates = choice.candidates;
  Reading& ch = candidates[static_cast<std::size_t>(choice.chosen)];
  constexpr int kMixedReadings = 2;
  if ((rc & kMixedReadings) != 0) {
    const int h = PickCandidate(choice, CandidateKind::kAbbreviation, t.caseClass != CASE_LOWER);
    if (h >= 0) {
      Reading& abbreviation = candidates[static_cast<std::size_t>(h)];
      // With force false, 1 means that the period really joined the token, and only then does the
      // abbreviation win. Otherwise the period is still in the stream for the plain reading.
      if (AbsorbPeriod(token, false, abbreviation.w0) == 1) {
        DeriveClasses(abbreviation);
        NormalizeClasses(abbreviation);
        GiveReading(token, abbreviation);
        return 0;
      }
      // Only the abbreviation was in question, so the chosen reading is final. A result of 3 goes
      // on to the case merge below.
      if (rc == kMixedReadings) {
        DeriveClasses(ch);
        NormalizeClasses(ch);
        GiveReading(token, ch);
        const auto code = static_cast<std::uint8_t>(
            cacheStore[static_cast<std::size_t>(first)].tag.caseWord & kCaseNibble);
        return CaseAgrees(t.caseClass, code) ? 0 : -3;
      }
    } else if (rc == kMixedReadings) {
      return 0;
    }
  }
  int l = -1;
  // The first word may be capitalised only because of its place, so the lower-case reading's
  // classes are merged into the chosen one and both remain possible.
  if (token == sentenceWord && t.caseClass == CASE_CAPITALISED) {
    l = PickCandidate(choice, CandidateKind::kLowerCase, false);
    if (l >= 0) {
      Reading& lower = candidates[static_cast<std::size_t>(l)];
      // A lower-case abbreviation may join in only when a period actually follows the token.
      if (!lower.w0.Has(HAS_PERIOD) || t.nextChar == '.') {
        lower.w0.Remove(kLowerCaseFlags);
        ch.w0.Add(lower.w0);
        ch.w1.Add(lower.w1);
        ch.w2.Add(lower.w2);
      } else {
        l = -1;
      }
    }
  }
  if (ch.w0.Has(HAS_PERIOD) && endingType <= ENDING_POSSESSIVE) AbsorbPeriod(token, true, ch.w0);
  DeriveClasses(ch);
  // After a merge the capitalised reading's preferences would outweigh the lower-case classes just
  // added. They stay when both picks are the same reading, since nothing was then merged.
  if (l >= 0 && l != choice.chosen) ch.w2.Remove(WC2_MERGE_DROPPED);
  NormalizeClasses(ch);
  GiveReading(token, ch);
  const std::size_t n = std::strlen(t.text);
  // AbsorbPeriod may have lengthened the text and set nextChar to a paragraph mark, so the end of
  // the text is tested as well. Without this test an abbreviation closing a paragraph would be
  // reported as lacking its period.
  const bool endsInPeriod = n > 0 && t.text[n - 1] == '.';
  if (ch.w0.Has(HAS_PERIOD) && t.nextChar != '.' && !endsInPeriod &&
      endingType <= ENDING_POSSESSIVE) {
    return -6;
  }
  return 0;
}

// Applies one reading. The candidate is a copy, so deriving and normalising its classes leaves the
// caller's reading alone.
std::int16_t SentenceAnalyzer::ApplySingle(std::uint16_t token, int first, int endingType,
                                           Reading candidate) {
  TokenRecord& t = Record(token);
  auto i = static_cast<std::size_t>(first);
  if (Continues(cacheStore[i]) && candidate.w0.Has(WC_MASK)) {
    // Moves only the record used for the case check and the fallback lemma; the classes still come
    // from candidate.
    while (i < kCacheLastEntry && Continues(cacheStore[i]) &&
           (cacheStore[i].tag.classWord & kLowByte) == kPassedClassWord) {
      ++i;
    }
  }
  DeriveClasses(candidate);
  NormalizeClasses(candidate);
  GiveReading(token, candidate);
  const AnalysisRecord& record = cacheStore[i];
  if (t.wordClass.Empty()) {
    GuessBySuffix(token);
    SetLemmaRefs(record.lemmaRef, record.lemmaKind, token, t.wordClass);
  }
  // Must be noted before AbsorbPeriod, which can change nextChar.
  const bool p = t.nextChar == '.' || endingType > ENDING_POSSESSIVE;
  // The case is checked before the period is touched, so a mismatch leaves the stream as it was.
  if (!CaseAgrees(t.caseClass, static_cast<std::uint8_t>(record.tag.caseWord & kLowByte))) {
    return -3;
  }
  if (candidate.w0.Has(HAS_PERIOD) && endingType <= ENDING_POSSESSIVE) {
    AbsorbPeriod(token, true, candidate.w0);
    if (!p) return -6;
  }
  if (candidate.w3.Has(LA_DIALECT_2) && dialect == 1) t.wordClass.Add(WC_OTHER_DIALECT);
  return 0;
}

// Chooses classes for a word without an analysis, testing in order for a digit, a hyphen or slash,
// and then the case. The order matters: a word with both a digit and a hyphen is treated as a
// number-like noun and never reaches LookupCompound.
std::int16_t SentenceAnalyzer::ApplyGuess(std::uint16_t token, int endingType,
                                          std::uint16_t sentenceWord) {
  TokenRecord& t = Record(token);
  const char* text = t.text;
  const std::size_t n = std::strlen(text);
  const char* digit = std::strpbrk(text, "0123456789");
  if (digit != nullptr) {
    // A word with a digit is a singular noun; one that ends in "s" or in its digit may also
    // be plural.
    WordClass c = kSingularNoun;
    // strpbrk finds the first digit, so the second test holds only when that digit is also the
    // last character: "A4" gets 0x700, but "B12" stays at 0x500.
    if ((n > 0 && text[n - 1] == 's') || digit == text + n - 1) c.Add(WC_NOUN_PLURAL);
    static_assert((kSingularNoun | WC_NOUN_PLURAL).Bits() == 0x700);
    t.wordClass = c;
    return t.length >= kTextLengthCap ? std::int16_t{-2} : std::int16_t{0};
  }
  if (std::strchr(text, '-') != nullptr || std::strchr(text, '/') != nullptr) {
    Reading candidate;
    // The result is returned unchanged in either case; -1 and -5 are the codes for which the
    // candidate's own classes are used instead of a suffix guess.
    const std::int16_t r = LookupCompound(text, t.caseClass, t.length, endingType, candidate);
    if (r == -1 || r == -5) {
      t.wordClass = candidate.w0;
      t.wordClass3 = candidate.w1;
      t.wordClass2 = candidate.w2;
    } else {
      GuessBySuffix(token);
      t.wordClass.Add(WC_ADJECTIVE);
      t.wordClass2.Add(WC2_ADJECTIVE_DEFAULT);
    }
    return r;
  }
  // A capital on the first word proves nothing, so that word is guessed by its suffix like a
  // lower-case one.
  if (t.caseClass == CASE_LOWER || token == sentenceWord) {
    GuessBySuffix(token);
    return -1;
  }
  t.wordClass = kSingularNoun;
  t.wordFlags.Add(WF_UNKNOWN_CAPITALISED);
  // With a possessive the character before the last decides: "Finns'" has an "s" there and becomes
  // plural, while "Finn's" has the apostrophe and stays singular.
  const bool plural = (endingType == ENDING_NONE && n > 0 && text[n - 1] == 's') ||
                      (endingType == ENDING_POSSESSIVE && n > 1 && text[n - 2] == 's');
  if (plural) t.wordClass = kPluralCountNoun;
  return -1;
}
