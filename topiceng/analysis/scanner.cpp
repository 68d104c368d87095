// The character scanner: cuts the characters of the stream into words, numbers, punctuation,
// region codes and attribute markers, one token per call.
#include <cstring>
#include <limits>

#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"
#include "analysis/topic_passes.h"
#include "api/topic_engine.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topiceng_runtime/accent_table.h"
#include "topiceng_runtime/char_stream.h"

namespace {

constexpr int kDocumentMark = 0x1D;  // mode 1: a document number follows
constexpr std::size_t kDocumentDigits = 11;
constexpr int kMarkerOpen = 1;
constexpr int kMarkerClose = 2;
constexpr int kLastPlainMarker = 26;
// A letter that also resets the word counters in mode 3 and ends a region of examples.
constexpr int kWordCountersReset = 0xCD;
constexpr std::uint16_t kMaxNumberLength = 79;

// The modes in which the code that resets the counters also ends a region of examples.
bool EndsExampleRegions(int mode) {
  return (mode >= MODE_TOPICS && mode <= MODE_INDEX_TOPICS) || mode == MODE_KEY_TERMS;
}

bool IsCodeByte(int mode, int c) {
  if (mode >= MODE_TOPICS && mode <= MODE_INDEX_TOPICS) return c >= 0xC2 && c <= 0xC6;
  if (mode == MODE_KEY_TERMS) {
    return c == 0xC5 || c == 0xC6 || c == 0xDD || c == 0xDE || c == 0xFD || c == 0xFE;
  }
  return false;
}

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

bool IsRomanLetter(int c) {
  return c == 'i' || c == 'v' || c == 'x' || c == 'I' || c == 'V' || c == 'X';
}

// Words after which a German "3." is an ordinal inside the sentence.
bool GermanOrdinalContext(const char* previous) {
  for (const char* word : {"der", "dem", "des", "den", "vom", "zum", "am"}) {
    if (std::strcmp(previous, word) == 0) return true;
  }
  return false;
}

}  // namespace

// ---- Stream, mode and markup ------------------------------------------------------------------

int SentenceAnalyzer::Mode() const {
  return links.mode == nullptr ? 0 : links.mode->mode;
}

int SentenceAnalyzer::Language() const {
  return links.mode == nullptr ? 0 : links.mode->language;
}

bool SentenceAnalyzer::English() const {
  return Language() == TOPIC_LANGUAGE_ENGLISH;
}

bool SentenceAnalyzer::Setting(EngineSettings bit) const {
  return links.settings != nullptr && links.settings->Has(bit);
}

MarkupBits SentenceAnalyzer::MarkupState() const {
  return links.mode == nullptr ? MarkupBits() : MarkupBits(links.mode->markupState);
}

void SentenceAnalyzer::SetMarkupState(MarkupBits state) {
  if (links.mode != nullptr) links.mode->markupState = state.Bits();
}

int SentenceAnalyzer::NextChar() {
  return links.stream->Get();
}

void SentenceAnalyzer::Unread(int character) {
  if (character >= 0) links.stream->PushBack(static_cast<char16_t>(character));
}

int SentenceAnalyzer::PeekChar() {
  const int c = NextChar();
  Unread(c);
  return c;
}

int SentenceAnalyzer::PeekSecondChar() {
  const int first = NextChar();
  if (first < 0) return first;
  const int second = NextChar();
  Unread(second);
  Unread(first);
  return second;
}

bool SentenceAnalyzer::PeekLetter() {
  const int c = PeekChar();
  return c > 0 && IsLetterClass(CharClass(c));
}

std::uint8_t SentenceAnalyzer::DefaultNextChar(int character) {
  return character <= 0 ? std::uint8_t{' '} : static_cast<std::uint8_t>(character);
}

// ---- Token texts in the ring ------------------------------------------------------------------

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

// ---- The token scanner ------------------------------------------------------------------------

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
  while (c > 0 && CharClass(c) == k) {
    Take(c);
    c = NextChar();
  }
  EndText(c);
  return 1;
}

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

// ---- Numbers ----------------------------------------------------------------------------------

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

// ---- Words ------------------------------------------------------------------------------------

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
