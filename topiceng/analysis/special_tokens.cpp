// The per-sentence passes over special tokens: numbers of code and time shape, names and
// addresses, roman numerals, signs, quoted runs, and the verb readings of short titles.
#include <cstring>

#include "analysis/builtin_words.h"
#include "analysis/phrase_parsing.h"
#include "analysis/sentence_analyzer.h"

namespace {

constexpr std::size_t kCodeTextLimit = 79;
// IsCodeNumber tests for CF_HYPHEN together with the absence of this mask, so that bit must stay
// outside it; the same goes for CF_COLON and kMarksButColon in IsTime.
constexpr CharFlags kInnerMarksButHyphen{0xF7C};
constexpr CharFlags kInnerMarks{0xFFC};
constexpr CharFlags kMarksButColon{0xDFC};
constexpr std::size_t kLongestRoman = 6;
constexpr std::size_t kShortestFileName = 5;
// The range runs from names like a.txt, with 5 characters, to an eight-letter name with a
// three-letter ending, 8 + 1 + 3 = 12.
constexpr std::size_t kLongestFileName = 12;

constexpr const char* kInternetPrefixes[] = {"alt.", "rec.", "home.", "www."};
constexpr const char* kInternetSuffixes[] = {".gov", ".org", ".web", ".net", ".edu", ".html"};
constexpr char kMailSuffix[] = ".com";

// Classes that keep the first words of a short sentence as they are.
constexpr WordClass kAuxOrModal = WC_AUX | WC_MODAL;
constexpr WordClass kFiniteForms = WC_VERB_BASE | WC_VERB_3SG | WC_VERB_PAST;
constexpr WordClass kNotOnlyFinite{0x48FF1E68};
constexpr WordClass3 kFramesBeforeThat{0x3A002};
// Both limits are compared with tokens.last, which is an index and not a count of words;
// punctuation tokens count too.
constexpr std::uint16_t kShortSentenceEnd = 3;
constexpr std::uint16_t kLongSentenceEnd = 150;

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix != '\0'; ++prefix, ++text) {
    if (Lower(*text) != *prefix) return false;
  }
  return true;
}

bool EndsWithNoCase(const char* text, const char* suffix) {
  const std::size_t n = std::strlen(text);
  const std::size_t m = std::strlen(suffix);
  return n >= m && StartsWithNoCase(text + n - m, suffix);
}

bool IsDoubleQuote(const TokenRecord& r) {
  return r.wordClass.Has(PUNCT) && r.wordClass2.Has(PK_DOUBLE_QUOTE);
}

}  // namespace

// The table holds one run of entries for a token, from firstMark up to kMarkEmpty. A firstMark of
// 0 means no marks, so no run may begin at slot 0.
int SentenceAnalyzer::MarkCount(std::uint16_t token) const {
  const std::uint16_t first = (*tokens.records)[token].firstMark;
  if (first == 0) return 0;
  int n = 0;
  for (std::size_t k = first; k < kMarkTableSize && marks[k] != kMarkEmpty; ++k) ++n;
  return n;
}

bool SentenceAnalyzer::IsMarkedNumber(std::uint16_t token) {
  const TokenRecord& t = Record(token);
  return !t.charFlags.Has(kInnerMarks) && t.markup.Has(MK_REGION_2);
}

// Where hyphens are the only inner marks, six characters are enough, as in 555-1234. A shorter
// number passes when its first hyphen is at index 3 and another number follows, as in 800-5 before
// 1234.
bool SentenceAnalyzer::IsCodeNumber(std::uint16_t token) {
  const TokenRecord& t = Record(token);
  const std::size_t length = strnlen(t.text, kCodeTextLimit);
  const bool hyphensOnly = t.charFlags.Has(CF_HYPHEN) && !t.charFlags.Has(kInnerMarksButHyphen);
  const bool noMarks = !t.charFlags.Has(kInnerMarks);
  const int firstMark = t.firstMark == 0 ? -1 : marks[t.firstMark];
  const bool firstIsHyphen =
      firstMark >= 0 && static_cast<std::size_t>(firstMark) < length && t.text[firstMark] == '-';
  if (hyphensOnly && (length == 8 || length == 12) && firstIsHyphen) return true;
  if (hyphensOnly && firstMark == 3 && At(token + 1)->charFlags.Has(CF_NUMBER)) return true;
  // In (800) 555-1234 the 800 has no hyphen of its own; it is a code because token + 2, behind the
  // closing bracket, is one.
  if (noMarks) {
    const Token before = At(token - 1);
    const Token after = At(token + 1);
    if (before->chosenClass.Has(PUNCT) && before->wordClass2.Has(PK_OPEN_BRACKET) &&
        after->chosenClass.Has(PUNCT) && after->wordClass2.Has(PK_CLOSE_BRACKET) &&
        token + 2 < tokens.count && IsCodeNumber(static_cast<std::uint16_t>(token + 2))) {
      return true;
    }
  }
  return hyphensOnly && length >= 6;
}

// With colons as the only kind of inner mark, 9:30, 12:30 and 12:30:45 pass by their length and
// number of marks; 1:30:45 has seven characters and fails.
bool SentenceAnalyzer::IsTime(std::uint16_t token) {
  const TokenRecord& t = Record(token);
  if (!t.charFlags.Has(CF_COLON) || t.charFlags.Has(kMarksButColon)) return false;
  const int marksOfToken = MarkCount(token);
  const std::size_t length = std::strlen(t.text);
  if (marksOfToken == 2) return length == 8;
  if (marksOfToken != 1) return false;
  return (length == 4 && t.text[1] == ':') || (length == 5 && t.text[2] == ':');
}

// A number gets at most one of the three flags, so the order of the tests decides: one without
// inner marks in MK_REGION_2 is SF_DIGITS even where the bracket rule of IsCodeNumber would accept
// it.
void SentenceAnalyzer::MarkNumberCodes() {
  for (std::uint16_t i = tokens.first; i < tokens.count; ++i) {
    Token t = At(i);
    if (!t->charFlags.Has(CF_NUMBER)) continue;
    if (IsMarkedNumber(i)) {
      t.Add(SF_DIGITS);
    } else if (IsCodeNumber(i)) {
      t.Add(SF_CODE);
    } else if (IsTime(i)) {
      t.Add(SF_TIME);
    }
  }
}

bool SentenceAnalyzer::IsEmail(std::uint16_t token) {
  return Record(token).charFlags.HasAll(CF_AT_SIGN | CF_PERIOD);
}

bool SentenceAnalyzer::IsFileName(std::uint16_t token) {
  const TokenRecord& t = Record(token);
  const std::size_t length = std::strlen(t.text);
  return t.charFlags.Has(CF_PERIOD) && length >= kShortestFileName && length <= kLongestFileName;
}

bool SentenceAnalyzer::IsInternetName(std::uint16_t token) {
  const TokenRecord& t = Record(token);
  if (!t.charFlags.Has(CF_PERIOD)) return false;
  for (const char* prefix : kInternetPrefixes) {
    if (StartsWithNoCase(t.text, prefix)) return true;
  }
  for (const char* suffix : kInternetSuffixes) {
    if (EndsWithNoCase(t.text, suffix)) return true;
  }
  return t.charFlags.Has(CF_AT_SIGN) && EndsWithNoCase(t.text, kMailSuffix);
}

// Relies on the three flags being set already, so MarkSpecialWords calls it last: a1.txt gets
// SF_FILENAME but not SF_DIGITS.
bool SentenceAnalyzer::HasDigit(std::uint16_t token) {
  const TokenRecord& t = Record(token);
  return !t.scanFlags.Has(SF_EMAIL | SF_FILENAME | SF_INTERNET) && t.charFlags.Has(CF_DIGIT);
}

// Confirms a word that already carries SF_ROMAN; it is no test for free text, as two letters
// starting with i or x pass whatever the second one is. The word xiv drops its x and passes as iv,
// while a single i and xxi are refused.
bool SentenceAnalyzer::IsRomanNumeral(const char* text) {
  const std::size_t n = std::strlen(text);
  if (n == 0) return false;
  const char first = Lower(text[0]);
  if (first == 'i') {
    if (n == 2) return true;
    return n == 3 && Lower(text[1]) == 'i' && Lower(text[2]) == 'i';
  }
  if (first == 'v') {
    for (std::size_t k = 1; k < n; ++k) {
      if (Lower(text[k]) != 'i') return false;
    }
    return true;
  }
  if (first != 'x') return false;
  if (n == 1) return true;
  if (Lower(text[1]) == 'x') {
    return (n == 2) || (n == 3 && Lower(text[2]) == 'x');
  }
  return n == 2 || IsRomanNumeral(text + 1);
}

void SentenceAnalyzer::MarkSpecialWords() {
  for (std::uint16_t i = tokens.first; i < tokens.count; ++i) {
    Token t = At(i);
    const char* text = t->text;
    const std::size_t n = std::strlen(text);
    if (std::strcmp(text, "&") == 0) t.Add(SF_AMPERSAND);
    if (n > 0 && (text[0] == '|' || text[n - 1] == '|')) t.Add(SF_BAR);
    if (!t->charFlags.Has(CF_WORD)) continue;
    if (t->scanFlags.Has(SF_ROMAN) && (n > kLongestRoman || !IsRomanNumeral(text))) {
      t.Remove(SF_ROMAN);
    }
    if (IsEmail(i)) t.Add(SF_EMAIL);
    if (IsFileName(i)) t.Add(SF_FILENAME);
    if (IsInternetName(i)) t.Add(SF_INTERNET);
    if (HasDigit(i)) t.Add(SF_DIGITS);
  }
}

// RunPipeline calls this once tokens.first is at the body and before ParseSentence, so the parser
// works on the adjusted classes and tokens before the body stay unmarked.
void SentenceAnalyzer::PrepareTokens() {
  MarkNumberCodes();
  MarkSpecialWords();
  if (links.parser != nullptr) {
    for (std::uint16_t i = tokens.first; i < tokens.count; ++i) links.parser->PrepareToken(i);
  }
  AdjustSentenceStart();
  MarkQuotedRuns();
}

// A verb that takes a clause keeps its verb reading when a that-clause follows it.
bool SentenceAnalyzer::KeepsVerbReading(Token word) const {
  return word->wordClass3.Has(kFramesBeforeThat) && word.After().Has(PB_THAT_CLAUSE);
}

// Favours noun readings in a sentence without a clear finite verb, such as a title. In mode 1 it
// handles sentences whose last index is up to 150, in the other modes it accepts up to 3; longer
// ones are left alone.
void SentenceAnalyzer::AdjustSentenceStart() {
  const int mode = Mode();
  if (mode < 0 || mode > 7 || mode == 5) return;
  const std::uint16_t end = mode == 1 ? kLongSentenceEnd : kShortSentenceEnd;
  if (tokens.last > end) return;
  Token first = At(tokens.first);
  if (first->chosenClass.Has(kAuxOrModal) || first->wordClass2.Has(WC2_WH_WORD)) return;
  for (std::uint16_t i = tokens.first; i <= end && i < tokens.count; ++i) {
    const WordClass c = At(i)->chosenClass;
    // One word that can only be a finite verb, or that is an auxiliary or modal, shows a real
    // sentence, and nothing is changed.
    if ((c.Has(kFiniteForms) && !c.Has(kNotOnlyFinite)) || c.Has(kAuxOrModal)) return;
  }
  if (first->chosenClass.Has(WC_VERB_PARTICIPLE) && !first->wordClass.Has(WC_NOUN_OR_ADJECTIVE)) {
    return;
  }
  if (first->chosenClass.Has(WC_VERB) && !KeepsVerbReading(first)) {
    first.Modify([](TokenRecord& r) {
      if (r.chosenClass.HasAll(WC_VERB_ING | WC_ADVERB)) r.chosenClass.Remove(WC_ADVERB);
      r.wordClass.Remove(WC_VERB);
      r.chosenClass.Remove(WC_VERB);
    });
  }
  for (std::uint16_t j = static_cast<std::uint16_t>(tokens.first + 1); j <= end && j < tokens.count;
       ++j) {
    Token word = At(j);
    const WordClass c = word->chosenClass;
    if (!c.Has(kFiniteForms) || IsBuiltinWord(static_cast<std::uint16_t>(j - 1), BW_TO)) continue;
    // Without a noun reading to fall back on, the word keeps its verb forms; so does a word after
    // BW_TO.
    if (!c.Has(WC_NOUN) || KeepsVerbReading(word)) continue;
    word.Modify([](TokenRecord& r) {
      r.wordClass.Remove(kFiniteForms);
      r.chosenClass.Remove(kFiniteForms);
    });
  }
}

// Marks the tokens between a pair of double quotes. With quotes at 1 and 4, tokens 2 and 3 get
// WF_QUOTED and the search goes on with i at 6, which looks back at 5.
void SentenceAnalyzer::MarkQuotedRuns() {
  std::uint16_t i = static_cast<std::uint16_t>(tokens.first + 1);
  while (i < tokens.count) {
    if (!IsDoubleQuote(Record(static_cast<std::uint16_t>(i - 1)))) {
      ++i;
      continue;
    }
    std::uint16_t close = 0;
    std::uint16_t runEnd = 0;
    for (std::uint16_t j = i; j < tokens.count; ++j) {
      const TokenRecord& r = Record(j);
      if (IsDoubleQuote(r)) {
        close = j;
        runEnd = static_cast<std::uint16_t>(j - 1);
        break;
      }
      const std::size_t n = std::strlen(r.text);
      // A closing quote may be stuck to the end of a word; it is cut off where the text is
      // writable, and the word itself still belongs to the run.
      if (r.charFlags.Has(CF_DOUBLE_QUOTE) && n > 0 && r.text[n - 1] == '"') {
        if (char* text = WritableText(j)) {
          text[n - 1] = '\0';
          Record(j).length = static_cast<std::uint8_t>(n - 1);
        }
        close = j;
        runEnd = j;
        break;
      }
    }
    // An opening quote without a partner marks nothing, and as no quote is left behind it, the
    // search can end.
    if (close == 0) return;
    for (std::uint16_t k = i; k <= runEnd; ++k) At(k).Add(WF_QUOTED);
    // The closing quote opens no run of its own.
    i = static_cast<std::uint16_t>(close + 2);
  }
}

// Widens the first noun phrase back to the start of the sentence. If it starts at 3, tokens 1 and
// 2 get PB_NP and its phraseHead, and PB_NP_START moves from 3 to 1. A link run met first leaves
// everything as it is.
void SentenceAnalyzer::MarkPhraseSpan() {
  Token first = At(tokens.first);
  if (first.Has(PB_NP_START)) return;
  std::uint16_t j = static_cast<std::uint16_t>(tokens.first + 1);
  while (j < tokens.last && !At(j).Has(PB_NP_START | PB_LINK_RUN_START)) ++j;
  Token head = At(j);
  if (!head.Has(PB_NP_START)) return;
  const std::uint8_t phraseHead = head->phraseHead;
  for (std::uint16_t k = tokens.first; k < j; ++k) {
    At(k).Add(PB_NP);
    At(k).Modify([phraseHead](TokenRecord& r) { r.phraseHead = phraseHead; });
  }
  first.Add(PB_NP_START);
  head.Remove(PB_NP_START);
}
