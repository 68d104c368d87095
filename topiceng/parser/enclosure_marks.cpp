// The enclosure bit: the tokens inside balanced brackets, or inside double quotes or dashes of
// which the sentence holds an even number. The opening mark gets the bit, the closing one not.
#include "parser/parser_passes.h"
#include "parser/word_tests.h"

namespace {

bool VisibleMark(Token t) {
  return t.Lexical().Has(PUNCT) && !t.IsHidden();
}

}  // namespace

void MarkEnclosures(PhraseParser& p, Token s) {
  int depth = 0;
  bool oddQuotes = false;
  bool oddDashes = false;
  for (int i = 1; i < p.Count(); ++i) {
    const Token t = p.At(i);
    if (!VisibleMark(t)) continue;
    if (t.Has(PK_OPEN_BRACKET)) {
      ++depth;
    } else if (t.Has(PK_CLOSE_BRACKET)) {
      --depth;
    } else if (t.Has(PK_DOUBLE_QUOTE)) {
      oddQuotes = !oddQuotes;
    } else if (t.Has(PK_DASH)) {
      oddDashes = !oddDashes;
    }
  }
  const bool balanced = depth <= 0;

  int open = 0;
  bool inQuotes = false;
  bool inDashes = false;
  for (int i = s.Index(); i < p.Count(); ++i) {
    Token t = p.At(i);
    if (VisibleMark(t)) {
      if (balanced && t.Has(PK_OPEN_BRACKET)) ++open;
      if (balanced && t.Has(PK_CLOSE_BRACKET)) --open;
      if (!oddQuotes && t.Has(PK_DOUBLE_QUOTE)) inQuotes = !inQuotes;
      if (!oddDashes && t.Has(PK_DASH)) inDashes = !inDashes;
    }
    if ((balanced && open > 0) || inQuotes || inDashes) t.Add(PB_ENCLOSED);
  }
}
