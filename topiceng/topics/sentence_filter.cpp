// Before a sentence is analysed: whether it is skipped altogether, and the line and
// sentence-start marks that the sentence flags of the ranking are made from.
#include <cctype>

#include "extraction_words.h"
#include "server/mode_record.h"

using namespace extraction;

namespace {

// The lookup counts of a text in which at least this many words failed and at most this many
// known words were longer than three letters: the text is in no language the lexicon holds.
constexpr std::int32_t kManyFailedLookups = 20;
constexpr std::int32_t kFewFoundWords = 10;

bool EqualsIgnoringCase(const char* text, const char* word) {
  for (; *text != '\0' && *word != '\0'; ++text, ++word) {
    if (std::tolower(static_cast<unsigned char>(*text)) != *word) return false;
  }
  return *text == *word;
}

// ---- The sentence filter ----------------------------------------------------------------------

// Nothing but labels before the mark that ends the sentence.
bool EmptySentence(TopicBuilder& b) {
  Token t = b.First();
  while (t.Exists() && t.Lexical().Has(INSERTED)) t = t.After();
  return t.Lexical().Has(PUNCT) && t.Has(SENTENCE_END);
}

bool MostlyUnknownWords(TopicBuilder& b) {
  const AnalyzerLinks& links = b.analyzer.links;
  if (links.failedLookups == nullptr || links.foundWords == nullptr) return false;
  return *links.failedLookups >= kManyFailedLookups && *links.foundWords <= kFewFoundWords;
}

bool HasOverlongWord(TopicBuilder& b) {
  for (Token t = b.First(); t.InSentence(); t = t.After()) {
    if (t->length > kLongestKeyWord) return true;
  }
  return false;
}

// "Examples!": the word alone, and the last token of the array begins with '!'.
bool ExampleSentence(TopicBuilder& b) {
  if (!Same(b.First(), b.Last()) || b.First()->text == nullptr) return false;
  const char* word = b.First()->text;
  if (!EqualsIgnoringCase(word, "example") && !EqualsIgnoringCase(word, "examples")) return false;
  return TextStartsWith(b.At(b.Count() - 1), '!');
}

// ---- The sentence marks -----------------------------------------------------------------------

// The markup word holds nothing but the line feed after the token.
bool OnlyLineFeed(Token t) {
  return t->markup == MK_LINE_FEED;
}

// Every token that begins the text or follows a line feed, up to the token before the last
// word: the last word and the marks after it begin no line of their own.
void MarkLineStarts(TopicBuilder& b) {
  for (Token t = b.First(); Below(t, b.Last()); t = t.After()) {
    if (t->absOffset == 0 || t.Before().Has(MK_LINE_FEED)) t.Add(MK_LINE_START);
  }
}

// "Annual report\nThe ...": a line feed after a word of a sentence that begins a line, and a
// capitalised word after it that is neither noun nor adjective.
bool LineEndBeforeHeadingWord(TopicBuilder& b, Token t) {
  if (!OnlyLineFeed(t) || IsPunct(t) || !b.First().Has(kLineBeginnings)) return false;
  Token next = t.After();
  return next->caseClass == CASE_CAPITALISED && !next.CanBe(WC_NOUN_OR_ADJECTIVE);
}

// A mark other than a comma ends the line and a word follows: the next sentence begins a line.
// The end of the token array counts as a word, since the next sentence is not read yet.
bool PunctuatedLineEnd(Token t) {
  return IsPunct(t) && !IsComma(t) && OnlyLineFeed(t) && !IsPunct(t.After());
}

bool OpensBracket(Token t) {
  return IsPunct(t) && t.Has(PK_OPEN_BRACKET);
}

Token ClosingBracketAfter(TopicBuilder& b, Token opener) {
  for (Token x = opener.After(); x.Exists(); x = x.After()) {
    if (IsPunct(x) && x.Has(PK_CLOSE_BRACKET)) return x;
  }
  return b.At(0);
}

// The first-sentence mark, the start after a punctuated line end and the bracket marks, from
// the first token to the end of the array; true when a line end cuts the sentence short like
// a heading.
bool WalkSentenceStart(TopicBuilder& b) {
  Token first = b.First();
  if (b.contentWords == 0) first.Add(MK_FIRST_SENTENCE);
  if (b.pendingSentenceStart != 0) {
    b.pendingSentenceStart = 0;
    if (first->caseClass == CASE_CAPITALISED) first.Add(MK_NEW_LINE_START);
  }
  bool brokenHeading = false;
  for (Token t = first; t.Exists(); t = t.After()) {
    if (OpensBracket(t)) {
      const Token closer = ClosingBracketAfter(b, t);
      if (closer.Exists()) {
        for (Token x = t; Below(x, closer); x = x.After()) x.Add(MK_BRACKETED);
        t = closer;
        continue;
      }
    }
    if (LineEndBeforeHeadingWord(b, t)) brokenHeading = true;
    if (PunctuatedLineEnd(t)) b.pendingSentenceStart = 1;
  }
  return brokenHeading;
}

enum class LineVerdict { kNames, kNotNames, kNoWords };

// Up to the first line feed, a heading line has names for its nominal and its verb words.
LineVerdict NameLineVerdict(TopicBuilder& b) {
  bool sawWord = false;
  for (Token t = b.First(); t.InSentence() && !t.Has(MK_LINE_FEED); t = t.After()) {
    if (!t.IsOnly(kNominalClasses) && !t.IsOnly(WC_VERB)) continue;
    if (!t.Has(WC2_NAME)) return LineVerdict::kNotNames;
    sawWord = true;
  }
  return sawWord ? LineVerdict::kNames : LineVerdict::kNoWords;
}

}  // namespace

bool TopicBuilder::SkipSentence() {
  if (EmptySentence(*this)) return true;
  if (Mode() == MODE_QUERY_OUTPUT && MostlyUnknownWords(*this)) {
    mostlyUnknownText = true;
    return true;
  }
  if (exampleStop) return true;
  if (Mode() != MODE_KEY_TERMS) return false;
  if (First().Has(MK_UNDERLINE) || HasOverlongWord(*this)) return true;
  if (ExampleSentence(*this)) {
    exampleStop = true;
    return true;
  }
  return false;
}

void TopicBuilder::MarkSentenceStart() {
  MarkLineStarts(*this);
  bool heading = WalkSentenceStart(*this);
  switch (NameLineVerdict(*this)) {
    case LineVerdict::kNames:
      heading = true;
      break;
    case LineVerdict::kNotNames:
      heading = false;
      break;
    case LineVerdict::kNoWords:
      break;
  }
  if (heading && !Setting(SETTING_MARKUP)) First().Add(MK_HEADING_LINE);
}
