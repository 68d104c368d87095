// The characters of the token being scanned: its text in the ring, lowered as it is taken, and
// the inner marks that note where periods, hyphens, digits and other signs stand in it.
#include <limits>

#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"
#include "topiceng_runtime/accent_table.h"
#include "topiceng_runtime/char_stream.h"

// Every sentence writes its texts from the start of the ring: the texts of a sentence are
// needed only until the next one is read, and so a long sentence never leaves the next one
// short of room.
void SentenceAnalyzer::StartText() {
  current.textStart = ringWrite;
  current.length = 0;
  current.stored = 0;
  current.cut = false;
}

void SentenceAnalyzer::AppendChar(int character) {
  // The count stops at its largest value, so that a run of any length stays too long.
  if (current.length < std::numeric_limits<std::uint16_t>::max()) ++current.length;
  if (current.stored >= kTokenTextLimit) return;
  // The text and its terminator must fit.
  if (current.textStart + current.stored + 1u >= kRingSize) {
    current.cut = true;
    return;
  }
  ring[current.textStart + current.stored] = static_cast<char>(character);
  ++current.stored;
}

void SentenceAnalyzer::Take(int character) {
  const std::uint8_t k = CharClass(character);
  if (current.length == 0) current.firstCapital = IsCapitalClass(k);
  AppendChar(IsCapitalClass(k) ? CharToLower(static_cast<std::uint8_t>(character)) : character);
  current.lastChar = character;
  current.previousClass = current.currentClass;
  current.currentClass = k;
}

void SentenceAnalyzer::EndText(int stopCharacter) {
  ring[current.textStart + current.stored] = '\0';
  ringWrite = static_cast<std::uint16_t>(current.textStart + current.stored + 1);
  Unread(stopCharacter);
  current.nextChar = DefaultNextChar(stopCharacter);
}

// ---- Inner marks ------------------------------------------------------------------------------

void SentenceAnalyzer::NoteInnerChar(int characterClass, int character) {
  CharFlags flag;
  switch (characterClass) {
    case CC_PERIOD:
      flag = CF_PERIOD;
      break;
    case CC_HYPHEN:
      flag = CF_HYPHEN;
      break;
    case CC_DIGIT:
      // A number's own digits are no inner marks: the code, time and marked-number tests
      // count only the other characters of a number.
      if (current.kind == TK_NUMBER) return;
      flag = CF_DIGIT;
      break;
    case CC_COMMA:
      flag = CF_COMMA;
      break;
    case CC_COLON:
      flag = CF_COLON;
      break;
    case CC_SLASH:
      flag = CF_SLASH;
      break;
    case CC_DOUBLE_QUOTE:
      flag = CF_DOUBLE_QUOTE;
      break;
    case CC_MONEY:
      if (character == '$') pendingChars.Add(CF_DOLLAR);
      return;
    case CC_SYMBOL:
      if (character != '@') return;
      flag = CF_AT_SIGN;
      break;
    default:
      if (!IsLetterClass(static_cast<std::uint8_t>(characterClass))) return;
      if (current.kind != TK_NUMBER) return;
      flag = CF_LETTER;
      break;
  }
  pendingChars.Add(flag);
  const std::size_t entry = nextMark + markCount;
  // One entry stays empty behind each token's marks, so that a token's marks end at 0xFF.
  if (entry + 1 >= kMarkTableSize) return;
  if (markCount == 0) pendingFirstMark = static_cast<std::uint16_t>(entry);
  marks[entry] = static_cast<std::uint8_t>(current.length);
  ++markCount;
}
