// Unknown English words written with hyphens or slashes: classed by the joined word, by a
// prefix reading of the head, or by readings of every part. These lookups are not cached.
#include <cstring>
#include <string>

#include "analysis/lexmod_requests.h"
#include "analysis/sentence_analyzer.h"
#include "analysis/word_text.h"

namespace {

constexpr std::uint16_t kAnalyzeOptionsNoText = 0x0C01;
constexpr WordClass kCompoundHeadFlags{0x18000000};
constexpr WordClass kParticipleVerbBits{0x2D};
constexpr WordClass kNotAdjectiveClasses{0x00C60000};

bool IsJoinVowel(char c) {
  return c == 'a' || c == 'i' || c == 'o';
}

}  // namespace

// Reads up to seven readings of one word, the first from the analyze request and the rest from
// next requests. A failed next request just ends the list and the result is still 0; -2 means that
// the word could not be widened or the first request gave no answer.
int SentenceAnalyzer::AnalyzeReadings(const char* word,
                                      std::array<AnalysisRecord, kCompoundRecords>& records) {
  // LookupCompound reuses one array for several words, so nothing of the word before may remain.
  records = {};
  const std::size_t length = std::strlen(word);
  auto wide = WidenWord(word, length);
  if (wide == nullptr) return -2;
  LxmRequest& rq = analyzeRequest;
  PrepareAnalyze(rq, wide.get(), length, kAnalyzeOptionsNoText, &records[0].tag);
  if (!LexmodSucceeded(SendRequest(rq, LXM_RQ_ANALYZE))) return -2;
  for (std::size_t k = 1; k < kCompoundRecords; ++k) {
    LxmRequest& next = analyzeNextRequest;
    PrepareNext(next, &records[k].tag);
    if (!LexmodSucceeded(SendRequest(next, LXM_RQ_ANALYZE_NEXT))) {
      records[k] = AnalysisRecord{};
      break;
    }
    // Set once the record after it has arrived; HasPrefixReading stops at the first record without
    // it.
    records[k - 1].tag.caseWord |= kRecordContinues;
  }
  return 0;
}

int SentenceAnalyzer::HasPrefixReading(
    const std::array<AnalysisRecord, kCompoundRecords>& records) {
  for (const AnalysisRecord& record : records) {
    Reading reading;
    if (!ReadTagSet(record.tag, reading)) return -4;
    if (reading.w0.Has(WC_PREFIX)) return 1;
    if ((record.tag.caseWord & kRecordContinues) == 0) return 0;
  }
  return 0;
}

// Prefers an abbreviation when the readings are mixed, then a lower-case reading if the choice was
// not clear, then the first candidate. That last case fills out before its checks, so out holds
// the reading even with -6, -7 or -8; with -4 it is untouched.
int SentenceAnalyzer::SelectReading(const std::array<AnalysisRecord, kCompoundRecords>& records,
                                    Reading& out, bool period, std::uint8_t caseClass) {
  ReadingChoice choice;
  const int rc = SelectByCase(records.data(), records.size(), caseClass, period, choice);
  if (rc == -4) return -4;
  constexpr int kMixedReadings = 2;
  if (rc == kMixedReadings) {
    const int h = PickCandidate(choice, CandidateKind::kAbbreviation, caseClass != CASE_LOWER);
    if (h >= 0) {
      Reading abbreviation = choice.candidates[static_cast<std::size_t>(h)];
      DeriveClasses(abbreviation);
      out = abbreviation;
      return 0;
    }
  }
  if (rc != 0) {
    const int l = PickCandidate(choice, CandidateKind::kLowerCase, false);
    if (l >= 0) {
      out = choice.candidates[static_cast<std::size_t>(l)];
      out.w0.Remove(kLowerCaseFlags);
      return 0;
    }
  }
  Reading first = choice.candidates[0];
  DeriveClasses(first);
  out = first;
  if (first.w0.Has(HAS_PERIOD) && !period) return -6;
  if (first.w3.Has(LA_DIALECT_2) && dialect == 1) return -7;
  if (first.w3.Has(LA_DIALECT_1) && dialect == 2) return -8;
  return 0;
}

std::int16_t SentenceAnalyzer::LookupCompound(const char* text, std::uint8_t caseClass,
                                              std::uint16_t /*length*/, int endingType,
                                              Reading& out) {
  const std::string word = WithoutEnding(text, endingType);
  const char separator = word.find('/') != std::string::npos ? '/' : '-';
  std::array<AnalysisRecord, kCompoundRecords> records{};
  // Asks for the parts in turn and gives 4 when all are answered, -2 at the first that is not. It
  // leaves out alone but overwrites records.
  auto partWalk = [&](const std::string& whole) -> std::int16_t {
    std::size_t start = 0;
    for (;;) {
      const std::size_t cut = whole.find(separator, start);
      const std::string part = whole.substr(start, cut == std::string::npos ? cut : cut - start);
      if (AnalyzeReadings(part.c_str(), records) != 0) return -2;
      if (cut == std::string::npos) return 4;
      start = cut + 1;
    }
  };
  const std::size_t hyphen = word.find('-');
  // The part after the hyphen needs two characters: "e-mail" has 6 - 1 - 1 = 4 and passes, "x-y"
  // has 1 and goes to the part walk.
  const bool oneHyphen = separator == '-' && hyphen != std::string::npos &&
                         word.find('-', hyphen + 1) == std::string::npos &&
                         word.size() - hyphen - 1 >= 2;
  if (caseClass == CASE_MIXED || !oneHyphen) return partWalk(word);

  const std::string head = word.substr(0, hyphen);
  const std::string tail = word.substr(hyphen + 1);
  if (AnalyzeReadings((head + tail).c_str(), records) == 0) {
    const int r = SelectReading(records, out, endingType > ENDING_POSSESSIVE, caseClass);
    out.w1.Remove(WC3_PHRASAL);
    if (r == -4) return -4;
    NormalizeClasses(out);
    if (r < 0) return static_cast<std::int16_t>(r);
    if (!out.w0.Has(kCompoundHeadFlags)) return -1;
    // out already holds the joined reading. For "e-mail" this walk sends just "e" and "m".
    return partWalk(head + separator + tail.substr(0, 1));
  }
  if (AnalyzeReadings(head.c_str(), records) != 0) return partWalk(word);
  // Must come before the tail is analyzed, which overwrites the head's records. With no prefix
  // reading the head is still an answered word, so the tail alone decides between 4 and -2.
  if (HasPrefixReading(records) == 0) return partWalk(tail);
  if (AnalyzeReadings(tail.c_str(), records) != 0) return -2;
  if (head == "co") return 4;
  // "anti-inflammatory" ends here because i meets i; the e pair of "re-enter" is not a join vowel
  // and goes on.
  if (!head.empty() && tail[0] == head.back() && IsJoinVowel(tail[0])) return 4;
  if (SelectReading(records, out, endingType > ENDING_POSSESSIVE, caseClass) == -4) return -2;
  NormalizeClasses(out);
  out.w0.Remove(WC_ADVERB);
  if (out.w0.Has(WC_VERB_PARTICIPLE)) {
    out.w1 = WordClass3();
    out.w0.Remove(kParticipleVerbBits);
  }
  out.w1.Remove(WC3_PHRASAL);
  out.w0.Remove(kNotAdjectiveClasses);
  out.w0.Add(WC_ADJECTIVE);
  out.w2.Add(WC2_ADJECTIVE_DEFAULT);
  out.w2.Remove(WC2_PARTICLE);
  // Run again because the classes have changed: the adjective group now counts, and bits that only
  // removed groups allowed are dropped.
  NormalizeClasses(out);
  // This result comes with a filled out, the tail's reading turned into an adjective.
  return -5;
}
