// Whether the period after an abbreviation belongs to the word, judged by what follows it.
#include <array>
#include <cstring>

#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"

namespace {

// Six characters is the limit of the look-ahead. If all six are blanks or CC_OTHER, they go back
// to the stream and the period is absorbed.
constexpr int kLookAhead = 6;
constexpr WordClass kPeriodNeutralClasses{0x2040000};

// kAbsorb uses the period up in the word. kAbsorbKeep adds it to the word and also returns it to
// the stream, so it can still end the sentence. kDecide leaves the choice to the word's classes
// and case.
enum class Verdict { kAbsorb, kAbsorbKeep, kDecide };

}  // namespace

int SentenceAnalyzer::AbsorbPeriod(std::uint16_t token, bool force, WordClass classes) {
  TokenRecord& t = Record(token);
  if (t.nextChar != '.') return 0;
  const int g = NextChar();
  if (g != '.') {
    Unread(g);
    return 0;
  }
  std::array<int, kLookAhead> read{};
  int count = 0;
  // Goes from the last character read to the first, because the stream hands back the latest push
  // first. An end-of-input value is dropped by Unread.
  auto pushBackRead = [&] {
    while (count > 0) Unread(read[static_cast<std::size_t>(--count)]);
  };
  bool paragraph = false;
  Verdict verdict = Verdict::kAbsorb;
  for (;;) {
    if (count == kLookAhead) {
      pushBackRead();
      verdict = Verdict::kAbsorb;
      break;
    }
    const int c = NextChar();
    read[static_cast<std::size_t>(count++)] = c;
    const std::uint8_t k = c < 0 ? CC_PARAGRAPH : CharClass(c);
    if (IsBlankClass(k) || k == CC_OTHER) continue;
    const bool firstAfterPeriod = count == 1;
    pushBackRead();
    if (k == CC_PARAGRAPH) {
      paragraph = true;
      verdict = force ? Verdict::kAbsorbKeep : Verdict::kDecide;
    } else if (c == '.') {
      // A second period directly after the first means a run of periods, so the first goes back
      // too and the word stays as it was.
      if (firstAfterPeriod) {
        Unread('.');
        return 0;
      }
      verdict = Verdict::kAbsorb;
    } else if (k == CC_DOUBLE_QUOTE) {
      verdict = Verdict::kAbsorbKeep;
    } else if (IsCapitalClass(k)) {
      verdict = Verdict::kDecide;
    } else {
      verdict = Verdict::kAbsorb;
    }
    break;
  }
  if (verdict == Verdict::kDecide) {
    if (classes.Within(kPeriodNeutralClasses)) {
      verdict = Verdict::kAbsorb;
    } else if (t.caseClass == CASE_CAPITALISED && !paragraph) {
      verdict = classes.Has(WC_DETERMINER) ? Verdict::kAbsorb : Verdict::kAbsorbKeep;
    } else {
      // The period stays in the stream and the text is unchanged, yet a forced call still reports
      // 1. A result of 1 therefore proves that the period was joined only when force is false.
      Unread('.');
      return force ? 1 : 0;
    }
  }
  if (!AppendPeriod(token)) {
    Unread('.');
    return 0;
  }
  if (verdict == Verdict::kAbsorbKeep) {
    Unread('.');
    if (paragraph) t.nextChar = CC_PARAGRAPH;
  }
  return 1;
}

// The period joins the token's text where the ring holds it: the token must be the last text
// written and one more byte must fit.
bool SentenceAnalyzer::AppendPeriod(std::uint16_t token) {
  TokenRecord& t = Record(token);
  const char* ringStart = ring.data();
  if (t.text < ringStart || t.text >= ringStart + kRingSize) return false;
  const auto start = static_cast<std::size_t>(t.text - ringStart);
  const std::size_t length = strnlen(t.text, kRingSize - start);
  // ringWrite is the index after the terminating NUL. With "Dr" at 10, the NUL is at 12 and
  // ringWrite is 13; the period then goes to 12, the new NUL to 13, and ringWrite becomes 14.
  const bool lastText = start + length + 1 == ringWrite;
  if (!lastText || ringWrite + 1u >= kRingSize || length + 1 >= kTokenTextLimit) return false;
  ring[start + length] = '.';
  ring[start + length + 1] = '\0';
  ++ringWrite;
  ++t.length;
  // The text has changed, so the pattern reference computed from it must be renewed in the cache
  // entry as well.
  if (t.cacheIndex != 0 && t.cacheIndex <= kCacheLastEntry) {
    cacheEntries[t.cacheIndex].patternRef = PatternRefOf(t.text, token);
  }
  return true;
}
