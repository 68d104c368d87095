// The scanner's words: which hyphens, periods, apostrophes and slashes a word takes into it,
// and the shape of the word once it is read.
#include <string_view>

#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"

namespace {

bool IsRomanLetter(int c) {
  return c == 'i' || c == 'v' || c == 'x' || c == 'I' || c == 'V' || c == 'X';
}

}  // namespace

// A period inside a word, before `after`: whether the word takes it.
bool SentenceAnalyzer::PeriodJoinsWord(int after) const {
  const std::uint8_t k = after < 0 ? CC_OTHER : CharClass(after);
  if (k == CC_HYPHEN || k == CC_SLASH || k == CC_DIGIT || k == CC_SYMBOL || IsSmallClass(k)) {
    return true;
  }
  if (IsCapitalClass(k)) return current.innerPeriods > 0 || current.capitals > 0;
  const char* text = &ring[current.textStart];
  const std::size_t n = current.stored;
  if (current.innerPeriods > 0) return true;
  if (n >= 3 && (text[1] == '.' || text[n - 2] == '.')) return true;
  return n == 1 && IsLetterClass(CharClass(text[0])) && text[0] != 'i';
}

int SentenceAnalyzer::ScanWord(int first) {
  current.kind = TK_WORD;
  const int language = Language();
  bool previousVowel = false;
  int c = first;
  for (;;) {
    // An at-sign that starts a word (modes 6 and 7) counts as a small consonant.
    const std::uint8_t k = current.length == 0 && c == '@' ? CC_SMALL : CharClass(c);
    if (current.length > 0) NoteInnerChar(k, c);
    if (IsCapitalClass(k)) ++current.capitals;
    if (!IsLetterClass(k)) ++current.nonLetters;
    if (k == CC_HYPHEN) ++current.hyphens;
    if (k == CC_PERIOD) ++current.innerPeriods;
    const bool vowel = IsVowelClass(k) || k == CC_SMALL_Y || k == CC_CAPITAL_Y;
    if (vowel && !previousVowel) ++current.vowelGroups;
    previousVowel = vowel;
    current.romanRun = IsRomanLetter(c) ? current.romanRun + 1 : 0;
    Take(c);

    if (language != TOPIC_LANGUAGE_ENGLISH && splitAfterApostrophe != 0) {
      splitAfterApostrophe = 0;
      c = NextChar();
      break;
    }
    c = NextChar();
    if (c <= 0) break;
    const std::uint8_t next = CharClass(c);
    const int after = PeekChar();
    const std::uint8_t afterClass = after < 0 ? CC_OTHER : CharClass(after);
    bool taken = false;
    switch (next) {
      case CC_HYPHEN:
        taken = after != '-' && !(language == TOPIC_LANGUAGE_SPANISH && !IsLetterClass(afterClass));
        break;
      case CC_PERIOD:
        if (English() && afterClass == CC_APOSTROPHE) {
          taken = PeekSecondChar() == 's';
        } else {
          taken = PeriodJoinsWord(after);
        }
        break;
      case CC_APOSTROPHE:
        if (afterClass == CC_DIGIT) {
          taken = true;
        } else if (English() && IsLetterClass(afterClass)) {
          taken = true;
        } else {
          taken = !ApostropheEndsWord();
        }
        break;
      case CC_SLASH:
        taken = current.nonLetters > 0 || afterClass == CC_DIGIT || current.length == 1;
        break;
      case CC_MONEY:
        taken = c == '$';
        break;
      case CC_DIGIT:
      case CC_SYMBOL:
        taken = true;
        break;
      default:
        taken = IsLetterClass(next);
        break;
    }
    if (!taken) break;
  }
  EndText(c);
  ClassifyWordShape();
  return 1;
}

// Whether an apostrophe inside a word (not before a digit, nor before a letter in English)
// ends it. Before a letter in French, German and Italian it is an elision: the apostrophe
// stays with the word before it and the word ends after it ("l'homme"), unless the word is
// one that the apostrophe belongs to ("aujourd'hui"). Elsewhere it ends the word only when a
// single quotation is open ("boys'" keeps it otherwise).
bool SentenceAnalyzer::ApostropheEndsWord() {
  const int after = PeekChar();  // the apostrophe itself has been read
  const bool letterAfter = after >= 0 && IsLetterClass(CharClass(after));
  if (!letterAfter) return quoteState > 0;
  const int language = Language();
  if (language == TOPIC_LANGUAGE_FRENCH || language == TOPIC_LANGUAGE_ITALIAN ||
      language == TOPIC_LANGUAGE_GERMAN) {
    static constexpr const char* kJoined[] = {"aujourd", "prud", "entr"};
    const std::string_view word(&ring[current.textStart], current.stored);
    for (const char* joined : kJoined) {
      if (word == joined) return false;
    }
    splitAfterApostrophe = 1;
  }
  return false;
}

void SentenceAnalyzer::ClassifyWordShape() {
  if (current.vowelGroups < 1) current.vowelGroups = 1;
  const std::uint16_t n = current.length;
  const char* text = &ring[current.textStart];
  const bool endsApostropheS =
      current.stored >= 2 && text[current.stored - 2] == '\'' && text[current.stored - 1] == 's';
  if (current.capitals == 0) {
    current.caseClass = CASE_LOWER;
  } else if (current.capitals + current.nonLetters == n) {
    current.caseClass = n == 1 ? CASE_CAPITALISED : CASE_ALL_CAPITALS;
  } else if (!current.firstCapital) {
    current.caseClass = CASE_MIXED;
  } else if (current.capitals == 1) {
    current.caseClass = CASE_CAPITALISED;
  } else if (n == current.capitals + 2 && endsApostropheS) {
    current.caseClass = CASE_ALL_CAPITALS;
  } else {
    current.caseClass = CASE_MIXED;
  }
  pendingChars.Add(CF_WORD);
  if (current.romanRun == n) pendingScan.Add(SF_ROMAN);
}
