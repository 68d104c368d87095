// Where the body of a sentence begins: list labels ("a.", "2)", "-", "*") before it are
// passed over, and whether the sentence is complete enough for the parser.
#include <cstring>

#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"

namespace {

constexpr WordClass kWordClasses{0xC7FF7FFF};
constexpr char kLabelStarts[] = "-*+>=~.";

bool TwoCharactersWithPeriod(const TokenRecord& t) {
  return t.length == 2 && t.text[1] == '.';
}

bool EndsWithPeriod(const TokenRecord& t) {
  return t.length > 0 && t.text[t.length - 1] == '.';
}

}  // namespace

// Returns the index of the first token that is not a label. Inside the loop 0 means not found yet.
// Any label passed over sets labelSkipped and clears complete.
std::uint16_t SentenceAnalyzer::FindBodyStart(int& complete, int& labelSkipped) {
  complete = 1;
  labelSkipped = 0;
  std::uint16_t body = 0;
  const auto label = [&] {
    labelSkipped = 1;
    complete = 0;
  };
  for (std::uint16_t i = tokens.first; i < tokens.count && body == 0; ++i) {
    const TokenRecord& t = Record(i);
    const TokenRecord& next = At(i + 1).Record();
    if (t.wordClass.Has(WC_NUMERAL)) {
      const bool digitFirst = t.text[0] >= '0' && t.text[0] <= '9';
      // A number spelled as a word that can also be a determiner opens the sentence itself and is
      // not a list number.
      if (!digitFirst && t.wordClass.Has(WC_DETERMINER)) {
        body = i;
      } else if (EndsWithPeriod(t) || next.text[0] == '-' || next.text[0] == '.' ||
                 next.caseClass == CASE_CAPITALISED) {
        label();
      } else if (next.wordClass2.Has(PK_CLOSE_BRACKET) && next.wordClass.Has(PUNCT)) {
        label();
        // Steps over the closing bracket too, so "2)" is passed as one label.
        ++i;
      } else {
        body = i;
      }
    } else if (t.wordClass.Has(kWordClasses)) {
      const bool candidate = TwoCharactersWithPeriod(t) || (t.length == 1 && next.text[0] == '.');
      if (!candidate) {
        // Anything longer than one character, or two with a period, is a real word and starts the
        // body.
        body = i;
      } else if (t.caseClass == CASE_LOWER) {
        // A small letter with a period is a label. A capital one may be an initial, so it starts
        // the body when a name or another such initial follows, as in "J. R.", and is a label
        // otherwise.
        label();
      } else if (next.wordClass2.Has(WC2_NAME) || TwoCharactersWithPeriod(next)) {
        body = i;
      } else {
        label();
      }
    } else if (t.text[0] == '\0' || std::strchr(kLabelStarts, t.text[0]) != nullptr) {
      label();
    }
  }
  const std::uint16_t last = static_cast<std::uint16_t>(tokens.count - 1);
  const TokenRecord& lastToken = Record(last);
  const bool paragraphLast = lastToken.wordClass2.Has(PK_PARAGRAPH);
  // Nothing but labels was found: the body falls on the paragraph token if that is last, else on
  // token 1.
  if (body == 0) {
    complete = 0;
    body = paragraphLast ? last : 1;
  }
  // A colon at the end of a line, a colon carried over from before or a closing paragraph token
  // also makes the sentence incomplete, even if a body was found.
  if ((colonFlag != 0 && (lastToken.nextChar == 0x0A || lastToken.nextChar == CC_PARAGRAPH)) ||
      previousColonFlag != 0 || paragraphLast) {
    complete = 0;
  }
  return body;
}
