// The character scanner: cuts the characters of the stream into words, numbers, punctuation,
// region codes and attribute markers, one token per call.
#include <cstring>

#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"
#include "analysis/topic_passes.h"
#include "api/topic_engine.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topiceng_runtime/char_stream.h"

namespace {

constexpr int kDocumentMark = 0x1D;  // mode 1: a document number follows
// Digits beyond the eleventh are still read, up to the blank that ends the number, but do not
// change its value.
constexpr std::size_t kDocumentDigits = 11;
constexpr int kMarkerOpen = 1;
constexpr int kMarkerClose = 2;
constexpr int kLastPlainMarker = 26;
// A letter that also resets the word counters in mode 3 and ends a region of examples.
constexpr int kWordCountersReset = 0xCD;

// The modes in which the code that resets the counters also ends a region of examples.
bool EndsExampleRegions(int mode) {
  return (mode >= MODE_TOPICS && mode <= MODE_INDEX_TOPICS) || mode == MODE_KEY_TERMS;
}

// What counts as a code depends on the mode: 0xC5 is one in both groups, 0xC2 only in the topic
// modes and 0xDD only for key terms. In the remaining modes no byte is a code here.
bool IsCodeByte(int mode, int c) {
  if (mode >= MODE_TOPICS && mode <= MODE_INDEX_TOPICS) return c >= 0xC2 && c <= 0xC6;
  if (mode == MODE_KEY_TERMS) {
    return c == 0xC5 || c == 0xC6 || c == 0xDD || c == 0xDE || c == 0xFD || c == 0xFE;
  }
  return false;
}

}  // namespace

// Takes the tag that precedes a sentence and returns the character after it, or a negative stream
// code. With the byte 0x1D, then 12, a blank, A and B, the document number becomes 12, A becomes
// the tag and B is returned.
int SentenceAnalyzer::ReadSentenceTag(int first) {
  int c = first;
  bool blank = false;
  if (IsBlankClass(CharClass(c))) {
    blank = true;
    c = NextChar();
    if (c < 0) return c;
  }
  sentenceTagRead = true;
  if (c == kDocumentMark && !blank) {
    do {
      c = NextChar();
    } while (c >= 0 && IsBlankClass(CharClass(c)));
    std::uint32_t number = 0;
    for (std::size_t digits = 0; c >= 0 && !IsBlankClass(CharClass(c)); c = NextChar()) {
      if (digits < kDocumentDigits && c >= '0' && c <= '9') {
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
        ++digits;
      }
    }
    if (links.mode != nullptr) links.mode->documentNumber = static_cast<std::uint16_t>(number);
    c = NextChar();
    if (c < 0) return c;
  }
  if (links.mode != nullptr) links.mode->sentenceTag = static_cast<std::uint16_t>(c);
  return NextChar();
}

// Reads on until one token is complete. Codes and markers come back as the raw byte with
// current.kind set, so the caller must look at the kind first: marker byte 1 is the same value
// that ScanSingle returns for punctuation. ReadSentence takes a result below 1 as the end of the
// sentence.
int SentenceAnalyzer::ScanToken(std::uint16_t previous) {
  current = CurrentToken{};
  pendingClass = WordClass();
  pendingClass2 = WordClass2();
  pendingClass3 = WordClass3();
  pendingChosen = WordClass();
  pendingPhrase = PhraseBits();
  pendingScan = ScanFlags();
  pendingChars = CharFlags();
  pendingFirstMark = 0;
  markCount = 0;
  const int mode = Mode();
  const bool pending = tokens.count > tokens.first;

  int c = NextChar();
  for (;;) {
    // Tokens already stored must be finished first, so CHAR_END turns into SCAN_INPUT_END while
    // there are some; other stream codes pass unchanged.
    if (c < 0) return pending && c == CHAR_END ? SCAN_INPUT_END : c;
    if (mode == MODE_TOPIC_MERGE && !sentenceTagRead && !pending) {
      c = ReadSentenceTag(c);
      continue;
    }
    const std::uint8_t k = CharClass(c);
    if (IsBlankClass(k)) {
      c = NextChar();
      continue;
    }
    // A token starts only where the longest text still fits, so that none is cut by the ring:
    // the sentence ends instead and the next one has the whole ring.
    if (ringWrite + kTokenTextLimit + 1 > kRingSize) {
      Unread(c);
      return SCAN_RING_FULL;
    }
    current.offset = static_cast<std::uint32_t>(links.stream->CurrentPosition());
    current.textPos = static_cast<std::uint32_t>(links.stream->LastIndex() + 1);
    StartText();
    current.previousToken = previous;

    switch (k) {
      case CC_OPERATOR:
      case CC_COMMA:
      case CC_EXCLAMATION:
      case CC_QUESTION:
      case CC_SLASH:
      case CC_COLON:
      case CC_SEMICOLON:
      case CC_SYMBOL:
        if (c == '@' && (mode == MODE_WORD_CHECK || mode == MODE_KEY_TERMS)) return ScanWord(c);
        return ScanPunctRun(c);
      case CC_HYPHEN:
      case CC_MONEY: {
        if (c == '%') return ScanPunctRun(c);
        const bool digitNext = CharClass(PeekChar()) == CC_DIGIT && PeekChar() >= 0;
        // A dollar sign is split from its amount, while a hyphen stays with the digits: $5 gives a
        // sign and then a number, but -5 goes to ScanNumber as one piece.
        if (c == '$' && digitNext) return ScanPunctRun(c);
        return digitNext ? ScanNumber(c) : ScanPunctRun(c);
      }
      case CC_PERIOD:
        if (PeekChar() >= 0 && CharClass(PeekChar()) == CC_DIGIT) return ScanNumber(c);
        return ScanDots(c);
      case CC_APOSTROPHE: {
        if (Language() == TOPIC_LANGUAGE_DUTCH && ScanDutchClitic(c)) return 1;
        const int next = PeekChar();
        if (next >= 0 && CharClass(next) == CC_DIGIT) return ScanWord(c);
        quoteState = static_cast<std::int16_t>(-quoteState);
        return ScanSingle(c);
      }
      case CC_OPEN_BRACKET:
      case CC_CLOSE_BRACKET:
      case CC_DOUBLE_QUOTE:
      case CC_OPEN_QUOTE:
      case CC_CLOSE_QUOTE:
      case CC_INVERTED_QUESTION:
      case CC_INVERTED_EXCLAMATION:
        return ScanSingle(c);
      case CC_PARAGRAPH:
        SetMarkupState(MarkupState() | MK_PARAGRAPH);
        return ScanSingle(c);
      case CC_OTHER:
        if (c == 0) {
          if (pending) {
            // The null byte is put back so that the next call, with no tokens pending, meets it
            // again and reports SCAN_TEXT_END.
            Unread(c);
            return SCAN_INPUT_END;
          }
          return SCAN_TEXT_END;
        }
        if (mode == MODE_KEY_TERMS && (c == 0xFD || c == 0xFE)) {
          current.kind = TK_CODE;
          return c;
        }
        if (Setting(SETTING_MARKUP)) {
          if ((c == kMarkerOpen || c == kMarkerClose) && PeekSecondChar() == c) {
            current.kind = TK_MARKER;
            return c;
          }
        } else if (c >= 1 && c <= kLastPlainMarker) {
          current.kind = TK_MARKER;
          return c;
        }
        // Other bytes of this class are dropped; the offsets and the text start set above are
        // taken afresh for the next character that is not blank.
        c = NextChar();
        continue;
      default:
        break;
    }

    // Letters and digits.
    if (IsCodeByte(mode, c)) {
      current.kind = TK_CODE;
      return c;
    }
    // This resets state without using up the letter, which still begins a word below. Inside a
    // word it has no such effect, as only the first character of a token reaches this test.
    if (c == kWordCountersReset) {
      if (mode == MODE_QUERY_OUTPUT) {
        SetMarkupState(MarkupState() & ~MK_HIDDEN);
        if (links.foundWords != nullptr) *links.foundWords = 0;
        if (links.failedLookups != nullptr) *links.failedLookups = 0;
      } else if (EndsExampleRegions(mode) && links.passes != nullptr) {
        links.passes->ClearExampleStop();
      }
    }
    return k == CC_DIGIT ? ScanNumber(c) : ScanWord(c);
  }
}

// Takes exactly one character, so (( becomes two tokens where !! becomes one through ScanPunctRun.
int SentenceAnalyzer::ScanSingle(int first) {
  current.kind = TK_PUNCT;
  Take(first);
  EndText(NextChar());
  return 1;
}

int SentenceAnalyzer::ScanPunctRun(int first) {
  current.kind = TK_PUNCT;
  const std::uint8_t k = CharClass(first);
  Take(first);
  int c = NextChar();
  // The run goes by class, not by character, and stops at a null byte or a stream code as well as
  // at a change of class.
  while (c > 0 && CharClass(c) == k) {
    Take(c);
    c = NextChar();
  }
  EndText(c);
  return 1;
}

// Blanks between periods are part of the token, so . . . is stored as five characters. The class
// then depends on the language: the unspaced ... gets PK_ELLIPSIS outside English and no class in
// English, where only the spaced form gets it.
int SentenceAnalyzer::ScanDots(int first) {
  current.kind = TK_PUNCT;
  Take(first);
  int c = NextChar();
  bool droppedBlank = false;
  for (;;) {
    if (c == '.') {
      Take(c);
      c = NextChar();
      continue;
    }
    if (c == ' ' && PeekChar() == '.') {
      Take(c);
      c = NextChar();
      continue;
    }
    if (c == ' ') {
      // A blank after the run that no period follows belongs to neither.
      droppedBlank = true;
      c = NextChar();
    }
    break;
  }
  EndText(c);
  // For a period, a blank and T, EndText was given T; the token must still show that a blank came
  // next.
  if (droppedBlank) current.nextChar = ' ';

  const char* text = &ring[current.textStart];
  const std::size_t length = current.stored;
  if (length == 1) return 1;
  if (English()) {
    if (std::strcmp(text, ". . .") == 0) pendingClass2 = PK_ELLIPSIS;
  } else if (std::strcmp(text, "...") == 0) {
    pendingClass2 = PK_ELLIPSIS;
  } else if (std::strcmp(text, ". . . .") == 0) {
    pendingClass2 = PK_SPACED_PERIODS;
  } else if (std::strcmp(text, "..") != 0) {
    pendingClass2 = PK_PERIOD_RUN;
  }
  return 1;
}

// Accepts 'k, 'm, 'n, 'r, 's, 't and 'ns in lower case when no letter follows, and builds the word
// without ScanWord. For 't huis the blank read as b is put back and 't is the token.
bool SentenceAnalyzer::ScanDutchClitic(int first) {
  const int a = NextChar();
  const int b = a < 0 ? -1 : NextChar();
  const auto nonLetter = [this](int c) { return c < 0 || !IsLetterClass(CharClass(c)); };
  int taken = 0;
  if (a == 'n' && b == 's') {
    const int after = NextChar();
    if (nonLetter(after)) {
      Unread(after);
      taken = 2;
    } else {
      Unread(after);
    }
  } else if ((a == 'n' || (a >= 0 && std::strchr("kmrst", a) != nullptr)) && nonLetter(b)) {
    taken = 1;
  }
  if (taken == 0) {
    Unread(b);
    Unread(a);
    return false;
  }
  if (taken == 1) Unread(b);
  current.kind = TK_WORD;
  Take(first);
  Take(a);
  if (taken == 2) Take(b);
  current.nextChar = DefaultNextChar(PeekChar());
  ring[current.textStart + current.stored] = '\0';
  ringWrite = static_cast<std::uint16_t>(current.textStart + current.stored + 1);
  pendingChars = CF_WORD;
  current.vowelGroups = 1;
  current.caseClass = CASE_LOWER;
  return true;
}
