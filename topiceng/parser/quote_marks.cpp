// The quote marks of short quotations: hidden before the attempts, so that "a "big" car" is
// parsed as one noun phrase, and given their neighbours' phrase bits after the last attempt.
#include "parser/parser_marks.h"
#include "parser/parser_passes.h"
#include "parser/word_tests.h"

namespace {

// Quotes, brackets and the dash: the marks that a quotation may hold without ending.
constexpr WordClass2 kEnclosingMarks =
    PK_DOUBLE_QUOTE | PK_SINGLE_QUOTE | PK_OPEN_BRACKET | PK_CLOSE_BRACKET | PK_DASH;

// The other quote kind, which a title test passes over with the word after it.
WordClass2 OtherQuote(WordClass2 kind) {
  return kind == PK_DOUBLE_QUOTE ? PK_SINGLE_QUOTE : PK_DOUBLE_QUOTE;
}

// The first array element after j where the quotation opened at j may end: a mark of its kind
// or a mark that no quotation holds; in single quotes also a word that may carry a possessive
// ending. Index 0 when none. The marks after the sentence's last word count too, so that a
// quotation may close the sentence.
Token QuotationEnd(PhraseParser& p, Token j, WordClass2 kind) {
  for (Token l = j.After(); l.Exists(); l = l.After()) {
    if (IsPunct(l) && (l.Has(kind) || !l.Has(kEnclosingMarks))) return l;
    if (kind == PK_SINGLE_QUOTE && l.CanBe(WC_POSSESSIVE)) return l;
  }
  return p.At(0);
}

// The first array element from l on that is a mark of the kind; index 0 when none.
Token NextMarkOf(PhraseParser& p, Token l, WordClass2 kind) {
  for (Token m = l; m.Exists(); m = m.After()) {
    if (IsPunctOf(m, kind)) return m;
  }
  return p.At(0);
}

// A quotation of capitalised words, such as a title, keeps its marks.
bool IsTitle(PhraseParser& p, Token j, Token m, WordClass2 kind) {
  const Token first = j.After();
  if (m.Index() <= j.Index() + 2 || first->caseClass == CASE_LOWER) return false;
  for (int k = first.Index() + 1; k < m.Index(); ++k) {
    const Token word = p.At(k);
    if (IsPunctOf(word, OtherQuote(kind))) {
      ++k;
      continue;
    }
    if (word->caseClass != CASE_LOWER) return true;
  }
  return false;
}

void Hide(Token mark) {
  mark.Modify([](TokenRecord& r) { r.chosenClass = r.wordClass | INSERTED; });
}

void HideQuotes(PhraseParser& p, Token s, WordClass2 kind) {
  for (Token j = s; j.Index() <= p.tokens.last && j.Exists();) {
    if (!IsPunctOf(j, kind)) {
      j = j.After();
      continue;
    }
    const Token l = QuotationEnd(p, j, kind);
    if (!l.Exists()) return;
    const Token m = NextMarkOf(p, l, kind);
    if (!m.Exists()) return;
    const bool tight = l == m || (l == Prev(m) && Next(j)->caseClass == CASE_LOWER);
    if (tight && !IsTitle(p, j, m, kind)) {
      Hide(j);
      Hide(m);
    }
    j = m.After();
  }
}

// A mark takes the features, phrase bits and clause of a neighbour.
void TakeFrom(Token mark, Token neighbour) {
  const TokenRecord& from = neighbour.Record();
  const WordClass3 classes3 = from.wordClass3;
  const PhraseBits bits = from.phraseBits & ~kStartAndHeadBits;
  const std::uint8_t clause = from.clauseId;
  mark.Modify([&](TokenRecord& r) {
    r.wordClass3 |= classes3;
    r.phraseBits |= bits;
    r.clauseId = clause;
  });
}

void RestoreQuotes(PhraseParser& p, Token s, WordClass2 kind) {
  for (Token j = s; j.Index() <= p.tokens.last && j.Exists(); j = j.After()) {
    if (!(j.IsHidden() && IsPunctOf(j, kind))) continue;
    TakeFrom(j, j.After());
    Token closing = j.After();
    while (closing.Exists() && !IsPunctOf(closing, kind)) closing = closing.After();
    if (!closing.Exists()) return;
    TakeFrom(closing, closing.Before());
    j = closing;
  }
}

}  // namespace

void HideTightQuotes(PhraseParser& p, Token s) {
  HideQuotes(p, s, PK_DOUBLE_QUOTE);
  HideQuotes(p, s, PK_SINGLE_QUOTE);
}

void RestoreQuoteMarks(PhraseParser& p, Token s) {
  RestoreQuotes(p, s, PK_DOUBLE_QUOTE);
  RestoreQuotes(p, s, PK_SINGLE_QUOTE);
}
