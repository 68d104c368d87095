// The scanner's numbers: where a number stops, whether a ',', '.' or ':' inside it lets it go
// on, and how a number is classed once it is read.
#include <cstring>

#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"
#include "server/mode_record.h"

namespace {

constexpr std::uint16_t kMaxNumberLength = 79;

bool CapsNumberLength(int mode) {
  return mode == MODE_QUERY_OUTPUT || mode == MODE_QUERY_LIST || mode == MODE_WORD_CHECK ||
         mode == MODE_KEY_TERMS;
}

// Stops a number at once: blanks and paragraphs, brackets and quotation signs, operators,
// '!', '?', '$', '%', ';', symbols and "other". An apostrophe stays in it ("1990's").
bool StopsNumber(std::uint8_t k) {
  return IsBlankClass(k) || k == CC_PARAGRAPH || k == CC_OPEN_BRACKET || k == CC_CLOSE_BRACKET ||
         k == CC_OPEN_QUOTE || k == CC_CLOSE_QUOTE || k == CC_OPERATOR || k == CC_EXCLAMATION ||
         k == CC_QUESTION || k == CC_MONEY || k == CC_SEMICOLON || k == CC_SYMBOL || k == CC_OTHER;
}

// Words after which a German "3." is an ordinal inside the sentence.
bool GermanOrdinalContext(const char* previous) {
  for (const char* word : {"der", "dem", "des", "den", "vom", "zum", "am"}) {
    if (std::strcmp(previous, word) == 0) return true;
  }
  return false;
}

}  // namespace

// Decides at a ',', '.' or ':' inside a number whether the number goes on.
bool SentenceAnalyzer::NumberGoesOn(int character) {
  const int after = PeekChar();
  const std::uint8_t k = after < 0 ? CC_OTHER : CharClass(after);
  if (IsLetterClass(k) || k == CC_DIGIT || k == CC_DOUBLE_QUOTE || k == CC_APOSTROPHE) {
    return true;
  }
  if (character != '.' || after != ' ') return false;
  if (tokens.count <= tokens.first) return true;
  const int word = PeekSecondChar();
  if (word >= 0 && IsSmallClass(CharClass(word))) return true;
  if (Language() == TOPIC_LANGUAGE_GERMAN)
    return GermanOrdinalContext(At(current.previousToken)->text);
  return false;
}

int SentenceAnalyzer::ScanNumber(int first) {
  current.kind = TK_NUMBER;
  const bool capped = CapsNumberLength(Mode());
  std::uint16_t nonDigits = 0;
  int c = first;
  for (;;) {
    const std::uint8_t k = CharClass(c);
    if (current.length > 0) NoteInnerChar(k, c);
    if (k == CC_COLON) ++current.colons;
    if (k == CC_HYPHEN || IsLetterClass(k) || k == CC_DOUBLE_QUOTE || k == CC_COLON) {
      ++nonDigits;
    }
    Take(c);
    c = NextChar();
    if (c <= 0) break;
    if (capped && current.length >= kMaxNumberLength) break;
    const std::uint8_t next = CharClass(c);
    if (StopsNumber(next)) break;
    if ((next == CC_COMMA || next == CC_PERIOD || next == CC_COLON) && !NumberGoesOn(c)) break;
  }
  EndText(c);
  current.nonLetters = static_cast<std::uint8_t>(nonDigits > 255 ? 255 : nonDigits);
  current.vowelGroups = current.length;
  pendingChars.Add(CF_NUMBER);
  if ((Mode() == MODE_WORD_CHECK || Mode() == MODE_KEY_TERMS) && nonDigits > 0) {
    current.kind = TK_WORD;
  }
  if (!English()) {
    pendingClass = WC_NUMERAL;
  } else if (current.colons == 1) {
    ClassifyTime();
  } else if (nonDigits > 0) {
    ClassifyOrdinal();
  } else {
    ClassifyNumber();
  }
  return 1;
}
