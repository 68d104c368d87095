// The token records of the sentence: storing a scanned token, the blank record, and the
// punctuation decisions that end a sentence.
#include <cstring>

#include "analysis/char_class.h"
#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"
#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topiceng_runtime/accent_table.h"
#include "topiceng_runtime/char_stream.h"
#include "topiceng_runtime/counted_string.h"

namespace {

// StoreToken compares the scanned length with "greater than", so a word of 79 characters keeps its
// class and one of 80 becomes a SYMBOL.
constexpr std::size_t kLongestWord = 79;
constexpr std::size_t kLongestPlainPunctuation = 7;
constexpr char kQuoteMarker[] = ">>>";
constexpr MarkupBits kFirstTokenMarks = MK_MARKER_4 | MK_MARKED;

// Punctuation kinds to which a doubled first character adds PK_DOUBLED.
constexpr WordClass2 kDoublingKinds =
    PK_COMMA | PK_PERIOD | PK_EXCLAMATION | PK_QUESTION | PK_SLASH | PK_COLON | PK_SEMICOLON;

}  // namespace

// Clears all the state that belongs to one sentence. It must run before the first StoreToken,
// which relies on blank records, an empty mark list and a ring written from its start. Record 0
// stays blank, because storing begins at index 1.
void SentenceAnalyzer::BeginSentence() {
  for (TokenRecord& record : *tokens.records) record = TokenRecord{};
  if (Setting(SETTING_CORRECTIONS)) {
    for (TokenRecord& record : *tokens.records) record.adviceIndex = kNoAdvice;
  }
  marks.fill(kMarkEmpty);
  nextMark = 1;
  const int mode = Mode();
  // The markup state outlives the sentence, so whatever must not carry over in these two modes is
  // taken out here.
  if (mode == MODE_QUERY_OUTPUT || mode == MODE_KEY_TERMS) {
    MarkupBits state = MarkupState();
    state.Remove(MK_UNDERLINE);
    if (mode == MODE_QUERY_OUTPUT) state.Remove(MK_MARKER_7);
    SetMarkupState(state);
  }
  quoteState = -1;
  // The old flag has to be saved before it is cleared, or the next sentence could not tell that
  // this one had a colon.
  previousColonFlag = colonFlag;
  colonFlag = 0;
  // The count is the index of the next free record, not the number of tokens: 1 means an empty
  // sentence.
  tokens.count = 1;
  tokens.first = 1;
  tokens.last = 1;
  // Restarting the ring lets new words overwrite old ones, so text pointers kept from the previous
  // sentence no longer hold.
  ringWrite = 0;
  sentenceTagRead = false;
  splitAfterApostrophe = 0;
  links.stream->StartSentence();
}

// Copies the scanned token and the pending classes and flags into the next free record. The result
// is 1 to go on scanning and 0 when the sentence must be cut here, which happens when the records
// are full or the token itself was cut.
int SentenceAnalyzer::StoreToken() {
  MarkupBits state = MarkupState();
  if (Setting(SETTING_MARKUP) && state.Has(MK_HIDDEN)) {
    // A dropped token gives its text's room back, so that a long hidden region does not
    // fill the ring and cut the sentence around it.
    ringWrite = current.textStart;
    return 1;
  }
  if (tokens.count >= kTokenCountLimit) return 0;

  const std::uint16_t index = tokens.count;
  TokenRecord& record = Record(index);
  record = TokenRecord{};
  // The record points into the ring and owns no text. Moving ringWrite back below this position,
  // as SplitAfterAbbreviation does, gives the text up.
  record.text = &ring[current.textStart];
  record.wordClass = pendingClass;
  record.wordClass2 = pendingClass2;
  record.wordClass3 = pendingClass3;
  record.chosenClass = pendingChosen;
  record.phraseBits = pendingPhrase;
  record.caseClass = current.caseClass;
  record.length = static_cast<std::uint8_t>(current.stored);
  record.nextChar = static_cast<std::uint8_t>(current.nextChar);
  record.offset = current.offset;
  // With 1000 bytes consumed earlier and an offset of 25, the absolute offset is 1025. Without a
  // counter it equals the plain offset.
  const std::uint32_t before =
      links.consumedBytes == nullptr ? 0 : static_cast<std::uint32_t>(*links.consumedBytes);
  record.absOffset = before + current.offset;
  record.textPos = current.textPos;
  record.scanFlags = pendingScan;
  record.charFlags = pendingChars;
  record.firstMark = pendingFirstMark;
  // The step is one more than the number of marks: with two marks, nextMark goes from 1 to 4.
  if (markCount > 0) nextMark = static_cast<std::uint16_t>(nextMark + markCount + 1);
  record.attachLink = kNoAttachment;
  record.adviceIndex = Setting(SETTING_CORRECTIONS) ? kNoAdvice : 0;
  // The record takes the state before the removals below, so this token still carries the one-time
  // marks and the tokens after it do not.
  record.markup = state;

  if (Setting(SETTING_MARKUP)) {
    TokenRecord& first = Record(tokens.first);
    // Marks that turn up later in the sentence are also put on its first token, so they can be
    // read there for the sentence as a whole.
    if (index != tokens.first) first.markup.Add(record.markup & kFirstTokenMarks);
    if ((index == tokens.first ? record : first).markup.Has(MK_MARKER_28)) {
      state.Remove(MK_MARKER_28);
    }
  }
  if (record.nextChar == 0x0A) record.markup.Add(MK_LINE_FEED);
  if (record.markup.Has(MK_PARAGRAPH) && record.text[0] != CC_PARAGRAPH) {
    state.Remove(MK_PARAGRAPH);
  }
  // Only the record loses the bit; the state keeps it for the tokens that follow. With
  // SETTING_MARKUP on, a hidden token has already been dropped above.
  if (current.kind == TK_PUNCT) record.markup.Remove(MK_HIDDEN);
  // A sentence that opens in this region's heading with any word but "purpose", in either case,
  // takes the following tokens out of the region. The first record keeps its own bits.
  if (record.markup.HasAll(MK_REGION_2 | MK_REGION_HEAD) && index == tokens.first &&
      StrCompareNoCase(record.text, "purpose") != 0) {
    state.Remove(MK_REGION_2);
  }
  SetMarkupState(state);

  if (current.length > kLongestWord || current.cut) record.wordClass = SYMBOL;
  ++tokens.count;
  // The cut token has been stored and counted by now, so a 0 here does not mean that it was lost.
  if (current.cut) return 0;
  return tokens.count < kTokenCountLimit ? 1 : 0;
}

// Adds a token with no text at the stream's current position. False comes back both when there was
// no room and when the blank took the last free record, so it means "stop", not "nothing added".
bool SentenceAnalyzer::InsertBlankToken() {
  if (tokens.count >= kTokenCountLimit) return false;
  TokenRecord& blank = Record(tokens.count);
  blank = blankTemplate;
  blank.text = "";
  blank.offset = static_cast<std::uint32_t>(links.stream->CurrentPosition());
  const std::uint32_t before =
      links.consumedBytes == nullptr ? 0 : static_cast<std::uint32_t>(*links.consumedBytes);
  blank.absOffset = before + blank.offset;
  blank.nextChar = static_cast<std::uint8_t>(current.nextChar);
  blank.wordClass = INSERTED;
  ++tokens.count;
  return tokens.count < kTokenCountLimit;
}

// Puts SENTENCE_END on the final token and sets tokens.last to the last one that is not
// punctuation. For "Stop", "." and ")" at 1 to 3, the mark goes on 3 and tokens.last becomes 1. A
// sentence of punctuation alone stops at tokens.first, and an empty one changes nothing.
int SentenceAnalyzer::FinishSentence(int result) {
  if (tokens.count > tokens.first) {
    Record(static_cast<std::uint16_t>(tokens.count - 1)).wordClass2.Add(SENTENCE_END);
    std::uint16_t last = static_cast<std::uint16_t>(tokens.count - 1);
    while (last > tokens.first && Record(last).wordClass.Has(PUNCT)) --last;
    tokens.last = last;
  }
  return result == SCAN_TEXT_END ? SCAN_TEXT_END : 1;
}

// ---- Punctuation ------------------------------------------------------------------------------

void SentenceAnalyzer::SetPunctKind(std::uint16_t token, WordClass2 kind) {
  // Only the first two characters are compared: "!!" is doubled, "?!" is not, and brackets never
  // are, since they are not among the doubling kinds.
  TokenRecord& record = Record(token);
  record.wordClass2.Add(kind);
  if (kind.Has(kDoublingKinds) && record.length >= 2 && record.text[0] == record.text[1]) {
    record.wordClass2.Add(PK_DOUBLED);
  }
}

// Decides by the first character alone, so "?!" counts as a question mark. IsSentenceEnd reads the
// kinds set here and therefore has to come after it.
void SentenceAnalyzer::ClassifyPunctuation(std::uint16_t token) {
  TokenRecord& record = Record(token);
  record.wordClass = PUNCT;
  WordClass2 kind;
  switch (CharClass(record.text[0])) {
    case CC_PARAGRAPH:
      kind = PK_PARAGRAPH;
      break;
    case CC_OPEN_BRACKET:
    case CC_OPEN_QUOTE:
      kind = PK_OPEN_BRACKET;
      break;
    case CC_CLOSE_BRACKET:
    case CC_CLOSE_QUOTE:
      kind = PK_CLOSE_BRACKET;
      break;
    case CC_COMMA:
      kind = PK_COMMA;
      break;
    case CC_HYPHEN:
      kind = PK_DASH;
      break;
    case CC_PERIOD:
      // A period that already has a kind, such as PK_SPACED_PERIODS, keeps it: the kind stays
      // empty and SetPunctKind adds nothing.
      if (record.wordClass2.Empty()) kind = PK_PERIOD;
      break;
    case CC_EXCLAMATION:
      kind = PK_EXCLAMATION;
      break;
    case CC_QUESTION:
      kind = PK_QUESTION;
      break;
    case CC_DOUBLE_QUOTE:
      kind = PK_DOUBLE_QUOTE;
      break;
    case CC_APOSTROPHE:
      kind = PK_SINGLE_QUOTE;
      break;
    case CC_SLASH:
      kind = PK_SLASH;
      break;
    case CC_COLON:
      kind = PK_COLON;
      // A colon that opens the sentence does not count; IsSentenceEnd makes the same exception.
      if (token != tokens.first) colonFlag = 1;
      break;
    case CC_SEMICOLON:
      kind = PK_SEMICOLON;
      break;
    default:
      record.wordClass = SYMBOL;
      return;
  }
  SetPunctKind(token, kind);
}

bool SentenceAnalyzer::IsSentenceEnd(std::uint16_t token) {
  TokenRecord& record = Record(token);
  const WordClass2 kind = record.wordClass2;
  bool ends = false;
  if (kind.Has(PK_PARAGRAPH | PK_EXCLAMATION | PK_QUESTION | PK_SEMICOLON)) {
    ends = true;
  } else if (kind.Has(PK_CLOSE_BRACKET | PK_DOUBLE_QUOTE | PK_SINGLE_QUOTE)) {
    Token before = At(token - 1);
    if (before.Lexical().Has(PUNCT) && before.Has(SENTENCE_END)) {
      // The end mark moves onto the closer, so it sits on one token only. In a period, quote and
      // bracket run it passes from the period to the quote and then to the bracket. For token 1
      // the record before is the blank record 0, which has no mark to give.
      before.Remove(SENTENCE_END);
      ends = true;
    }
  } else if (kind.Has(PK_COLON)) {
    if (token != tokens.first) {
      colonFlag = 1;
      ends = Mode() != MODE_QUERY_LIST && Mode() != MODE_WORD_CHECK;
    }
  } else if (CharClass(record.text[0]) == CC_PERIOD) {
    ends = kind.Has(PK_PERIOD | PK_SPACED_PERIODS);
  } else {
    // Dashes, commas, opening brackets and symbols end a sentence only as a long run: eight
    // hyphens do, seven do not.
    ends = record.length > kLongestPlainPunctuation;
  }
  if (ends) record.wordClass2.Add(SENTENCE_END);
  return ends;
}

// Looks one character ahead for a quote or bracket that could take over the end mark in
// IsSentenceEnd. A paragraph mark never waits for one.
bool SentenceAnalyzer::FollowedByCloser(std::uint16_t token) const {
  const TokenRecord& record = (*tokens.records)[token];
  const int next = record.nextChar;
  return !record.wordClass2.Has(PK_PARAGRAPH) && (next == '"' || next == '\'' || next == ')');
}

// After an abbreviation ("Dr.") a capitalised word that is not a name starts a new sentence:
// the word goes back to the stream and the sentence ends after the abbreviation. A word
// longer than the stream can take back stays where it is.
bool SentenceAnalyzer::SplitAfterAbbreviation() {
  if (tokens.count < tokens.first + 2) return false;
  const std::uint16_t index = static_cast<std::uint16_t>(tokens.count - 1);
  const TokenRecord& abbreviation = Record(static_cast<std::uint16_t>(index - 1));
  const TokenRecord& word = Record(index);
  if (abbreviation.length <= 1 || abbreviation.text[abbreviation.length - 1] != '.' ||
      !abbreviation.wordClass.Has(HAS_PERIOD)) {
    return false;
  }
  if (word.caseClass != CASE_CAPITALISED && word.caseClass != CASE_MIXED) return false;
  // A noun, a word with a period of its own, or a plain adjective goes on with the sentence.
  if (word.wordClass.Has(WC_NOUN_ENTRY | HAS_PERIOD) || word.wordClass == WC_ADJECTIVE) {
    return false;
  }
  // The word, and the character after it that is already back in the stream.
  if (word.length + 1u > CharStream::kPushBackDepth || word.length != current.length) {
    return false;
  }

  char written[kTokenTextLimit + 1] = {};
  // The stream's own text gives the word as it was written. If it cannot be copied, the ring's
  // text is used and its first letter is put back in upper case.
  const bool exact = links.stream->CopyText(written, static_cast<std::int32_t>(word.textPos) - 1,
                                            word.length) == 0;
  // Characters go back last first, so that "The" is returned as e, h, T and read again as "The".
  for (int i = word.length - 1; i >= 0; --i) {
    int c = static_cast<unsigned char>(exact ? written[i] : word.text[i]);
    if (!exact && i == 0) c = CharToUpperPlain(static_cast<std::uint8_t>(c));
    Unread(c);
  }
  // Marks and ring room are given back as well, since the word will be scanned and stored again.
  // Both values must be read before the record is cleared, because `word` refers to that same
  // record.
  if (word.firstMark != 0) nextMark = word.firstMark;
  ringWrite = static_cast<std::uint16_t>(word.text - ring.data());
  Record(index) = TokenRecord{};
  tokens.count = index;
  return true;
}

bool SentenceAnalyzer::EndAtQuoteMarker() {
  const std::uint16_t index = static_cast<std::uint16_t>(tokens.count - 1);
  // A marker that is the sentence's only token is left alone.
  if (index <= tokens.first) return false;
  const TokenRecord& marker = Record(index);
  if (!(marker.wordClass == SYMBOL) || std::strcmp(marker.text, kQuoteMarker) != 0) return false;
  // The whole sentence, marker included, becomes INSERTED, in the chosen class too, so no word of
  // it keeps an earlier class.
  for (std::uint16_t i = tokens.first; i < tokens.count; ++i) {
    Record(i).wordClass = INSERTED;
    Record(i).chosenClass = INSERTED;
  }
  return true;
}
