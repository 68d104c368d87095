// Words joined by slashes ("and/or", "input/output"): before the attempts the slashes and the
// later words are hidden, so that the chain is parsed as its first word; after the last
// attempt the hidden words take that word's phrase bits, and, when the words share a class,
// its classes too, each slash reading as a conjunction.
#include "parser/parser_marks.h"
#include "parser/parser_passes.h"
#include "parser/word_tests.h"

namespace {

// Classes of a first word whose chain reads as one word of its class: pronoun, noun,
// adjective and every verb class.
constexpr WordClass kMergingClasses = WC_PRONOUN | WC_NOUN_OR_ADJECTIVE | WC_VERB;
static_assert(kMergingClasses.Bits() == 0x210E7E);

bool IsSlash(Token t) {
  return IsPunctOf(t, PK_SLASH);
}

// The chain's first word decides whether the later words may take its classes.
bool MayMerge(Token h) {
  return !h.Lexical().Has(WC_NUMERAL) &&
         (h.CanBe(kMergingClasses) || (h.CanBe(WC_DETERMINER) && h.Lexical().Has(WC_PRONOUN)));
}

// A later word w fits the first word h.
bool SharesClass(Token h, Token w) {
  return w.Lexical().Has(h->chosenClass) ||
         (h.CanBe(WC_NOUN_OR_ADJECTIVE) && w.CanBe(WC_NOUN_OR_ADJECTIVE));
}

// A hidden token takes the clause and the phrase bits of the first word.
void TakePhraseFrom(Token t, Token h) {
  const PhraseBits bits = h->phraseBits & ~kStartAndHeadBits;
  const std::uint8_t clause = h->clauseId;
  t.Modify([&](TokenRecord& r) {
    r.clauseId |= clause;
    r.phraseBits |= bits;
  });
}

// A later word takes the classes of the first word, keeping whether it is part of a joined
// word.
void TakeClassesFrom(Token w, Token h) {
  const WordClass classes = h->chosenClass;
  w.Modify([&](TokenRecord& r) {
    const bool joined = r.chosenClass.Has(WC_JOINED_PART);
    r.chosenClass = classes;
    if (joined) {
      r.chosenClass.Add(WC_JOINED_PART | WC_JOINED_END);
    } else {
      r.chosenClass.Remove(WC_JOINED_PART | WC_JOINED_END);
    }
  });
}

// The walk in a merged chain ends at a last word that is not a head of the phrase that goes
// on after it.
bool PhraseGoesOn(Token w, Token last, Token n) {
  return (w == last && !HeadsNounPhrase(w) && !StartsNounPhrase(n) && InNounPhrase(n)) ||
         (!HeadsVerbGroup(w) && !StartsVerbGroup(n) && InVerbGroup(n));
}

// Marks the slashes of a merging chain as conjunctions and gives the later words the classes
// and phrase bits of the words before them.
void MergeChain(PhraseParser& p, Token x, Token last) {
  const Token n = Next(last);
  Token h = Prev(x);
  for (Token a = x; a < last && a.Exists();) {
    a.Modify([](TokenRecord& r) {
      r.chosenClass = WC_CONJUNCTION;
      r.wordClass2.Add(WC2_COORDINATING);
    });
    Token w = SkipJoined(p, a);
    TakeClassesFrom(w, h);
    const bool stop = PhraseGoesOn(w, last, n);
    const PhraseBits bits = h->phraseBits & ~kStartAndHeadBits;
    const std::uint8_t clause = h->clauseId;
    w.Modify([&](TokenRecord& r) {
      r.phraseBits = bits;
      r.clauseId = clause;
    });
    if (stop) return;
    if (InNounPhrase(h)) {
      h.Add(PB_NP_HEAD);
      w.Add(PB_NP_HEAD);
    }
    if (InVerbGroup(h) && h.CanBe(WC_VERB)) {
      h.Add(PB_VG_HEAD);
      w.Add(PB_VG_HEAD);
    }
    h = w;
    a = NextSlash(p, w);
  }
}

// One chain from its first slash x; its last word.
Token SpreadChain(PhraseParser& p, Token x) {
  Token h = Prev(x);
  bool merge = MayMerge(h);
  Token last = x;
  for (Token b = x; b.Index() < p.Count();) {
    const Token w = SkipJoined(p, b);
    if (!SharesClass(h, w)) merge = false;
    TakePhraseFrom(b, h);
    if (!merge) TakePhraseFrom(w, h);
    last = w;
    // The chain's words are hidden; a visible word ends it.
    if (!w.IsHidden()) break;
    b = NextSlash(p, w);
  }
  if (merge) MergeChain(p, x, last);
  return last;
}

}  // namespace

void HideSlashChains(PhraseParser& p) {
  for (Token t = Next(p.First()); t.Index() < p.Count(); t = Next(t)) {
    if (!IsSlash(t)) continue;
    Token b = Next(t);
    while (b.Index() < p.Count() && IsSlash(Next(b))) b = Next(Next(b));
    if (b <= t) continue;
    for (int i = t.Index(); i <= b.Index() && i <= p.tokens.last; ++i) {
      p.At(i).AddClass(INSERTED);
    }
    t = b;
  }
}

namespace {

// From t, the first hidden token that is not inside a joined word; past the end when none.
Token HiddenRunFrom(Token t) {
  Token i = t;
  while (i.Exists() && ((JoinedPart(i) && JoinedPart(i.After())) || !i.IsHidden())) {
    i = i.After();
  }
  return i;
}

// The first slash of the next chain from t; the token count when none. A hidden run without a
// slash (the marks of a short quotation, an inserted token) ends NextSlash's walk, so the
// search goes on past the visible word after it: a quotation before a chain leaves the chain
// to be spread like any other.
Token NextChain(PhraseParser& p, Token t) {
  for (Token i = HiddenRunFrom(t); i.Exists(); i = HiddenRunFrom(i)) {
    for (; i.Exists() && i.IsHidden(); i = i.After()) {
      if (IsSlash(i)) return i;
    }
  }
  return p.At(p.Count());
}

}  // namespace

Token NextSlash(PhraseParser& p, Token t) {
  for (Token i = HiddenRunFrom(t); i.Exists() && i.IsHidden(); i = i.After()) {
    if (IsSlash(i)) return i;
  }
  return p.At(p.Count());
}

Token SkipJoined(PhraseParser& p, Token t) {
  for (Token i = t.After(); i.Exists(); i = i.After()) {
    if (!JoinedPart(i) || i->chosenClass.Has(WC_JOINED_END)) return i;
  }
  return p.At(p.Count());
}

void SpreadSlashChains(PhraseParser& p) {
  Token x = NextChain(p, p.First());
  while (x.Index() < p.Count()) {
    const Token last = SpreadChain(p, x);
    const Token next = NextChain(p, last);
    if (next <= x) return;
    x = next;
  }
}
