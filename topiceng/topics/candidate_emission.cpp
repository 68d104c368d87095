// The emission of an accepted phrase: the spans handed to the topic tree, the second topic of
// a name in front of a head, the query modes' left neighbours and quoted runs, and the caps on
// the modifiers of one span.
#include "extraction_words.h"
#include "terms/term_linker.h"

using namespace extraction;

namespace {

// A name word of the lexicon that is no time word: such runs in front of a head are names.
bool NameRunWord(Token t) {
  return t.Has(WC2_NAME) && !t.Has(WC2_TIME_WORD);
}

// The nearest pre-modifier from h - 1 down to first that is a name word; index 0 when none.
Token NearestNameModifier(TopicBuilder& b, Token first, Token h) {
  for (Token x = h.Before(); !Below(x, first) && x.Exists(); x = x.Before()) {
    if (x.Has(WF_PRE_MODIFIER) && NameRunWord(x)) return x;
  }
  return b.At(0);
}

// "John Smith's car" in the query modes: a possessive pre-modifier before its inserted ending.
bool PossessiveModifier(Token e, Token h) {
  return e->chosenClass.Has(WC_POSSESSIVE) && e.Has(WF_PRE_MODIFIER) && e.After().IsHidden() &&
         !(Same(e, h) && e.Has(PB_NP_HEAD));
}

// The quoted run around t.
Token QuotedRunStart(Token t) {
  while (t.Before().Has(WF_QUOTED)) t = t.Before();
  return t;
}
Token QuotedRunEnd(Token t) {
  while (t.After().Has(WF_QUOTED)) t = t.After();
  return t;
}

// Walking back from h - 1 to first, the pre-modifiers after the `keep` nearest lose the mark.
void CapPreModifiers(Token first, Token h, int keep) {
  int seen = 0;
  for (Token x = h.Before(); !Below(x, first) && x.Exists(); x = x.Before()) {
    if (!x.Has(WF_PRE_MODIFIER)) continue;
    if (++seen > keep) x.Remove(WF_PRE_MODIFIER);
  }
}

// A post-modifier that may end the topic: one that joins by a link and does not end a run of
// another head.
bool PostModifierEndsTopic(TopicBuilder& b, Token x, Token h) {
  if (!x.Has(WF_JOINED_POST)) return false;
  return !x.Has(PB_LINK_RUN_END) || LinksTo(x, h) || b.AdmissibleHead(x);
}

// From h + 1 to last, the post-modifiers after the first `keep` lose their marks; the ones in
// front of the first cut one go too, back to one that may end the topic.
void CapPostModifiers(TopicBuilder& b, Token h, Token last, int keep) {
  int seen = 0;
  Token firstCut = b.At(0);
  for (Token x = h.After(); !Above(x, last) && x.Exists(); x = x.After()) {
    if (!x.Has(WF_POST_MODIFIER)) continue;
    if (++seen <= keep) continue;
    x.Remove(kPostMarks);
    if (!Found(firstCut)) firstCut = x;
  }
  if (!Found(firstCut)) return;
  for (Token x = firstCut.Before(); Above(x, h); x = x.Before()) {
    if (PostModifierEndsTopic(b, x, h)) break;
    x.Remove(kPostMarks);
  }
}

// "Smith Street" in the topic modes: a name in front of a head becomes a topic of its own,
// with the head as its post-modifier.
int EmitNameInFront(TopicBuilder& b, Token first, Token h) {
  if (h.CanBe(WC_NOUN) && h.Has(WC2_NAME)) return 0;
  const Token i = NearestNameModifier(b, first, h);
  if (!Found(i)) return 0;
  Token c = i;
  for (Token x = i; NameRunWord(x) && !Below(x, b.First()); x = x.Before()) {
    x.Add(WF_PRE_MODIFIER);
    c = x;
  }
  for (Token x = i.After(); Below(x, h); x = x.After()) {
    if (!x.Has(WF_PRE_MODIFIER)) continue;
    x.Remove(WF_PRE_MODIFIER);
    x.Add(WF_POST_MODIFIER);
  }
  h.Add(WF_JOINED_POST | WF_POST_MODIFIER | WF_SECOND_HEAD);
  return b.AddSpan(c, i, h);
}

// The query modes: a possessive in front of the head, or else the nearest name word, stands
// as a second head of its own.
int EmitQueryName(TopicBuilder& b, Token first, Token h) {
  for (Token e = h; Found(e) && !Below(e, first); e = b.linker->PrevWord(e)) {
    if (!PossessiveModifier(e, h)) continue;
    e.Remove(WF_PRE_MODIFIER);
    e.Add(WF_SECOND_HEAD);
    const int status = b.AddSpan(e, e, e);
    if (status != 0) e.Add(WF_PRE_MODIFIER);
    return status;
  }
  Token nearest = b.At(0);
  Token farthest = b.At(0);
  for (Token x = b.linker->PrevTerm(h); Found(x) && !Below(x, first); x = b.linker->PrevTerm(x)) {
    if (!IsNameWord(x)) continue;
    if (!Found(nearest)) {
      if (x.Has(WF_SECOND_HEAD)) return 0;
      nearest = x;
    }
    farthest = x;
  }
  if (!Found(nearest)) return 0;
  nearest.Remove(WF_PRE_MODIFIER);
  nearest.Add(WF_SECOND_HEAD);
  return b.AddSpan(farthest, nearest, nearest);
}

// "file server": h, inside the sentence, is the head of a compound and may take x on its left.
bool TakesLeftNeighbour(TopicBuilder& b, Token h) {
  return Above(h, b.First()) && !JoinedPart(h) && h.Has(AF_COMPOUND);
}

}  // namespace

int TopicBuilder::EmitCandidate(Token first, Token h, Token last) {
  const int status = AddSpan(first, h, last);
  if (status != 0) return status;
  if (Mode() == MODE_TOPICS || Mode() == MODE_TOPIC_MERGE) return EmitNameInFront(*this, first, h);
  if (IsSentenceTreeMode(Mode())) return EmitQueryName(*this, first, h);
  return 0;
}

Token TopicBuilder::LeftNeighbourHead(Token first, Token h) {
  const Token x = linker->PrevTerm(h);
  if (!Found(x) || Below(x, first) || !TakesLeftNeighbour(*this, h)) return At(0);
  if (!MayExtend(x) || IsNameWord(x)) return At(0);
  return x;
}

bool TopicBuilder::MayExtend(Token y) {
  if (!PreModifierTest(y, y, y) || !AdmissibleHead(y)) return false;
  const bool nominal =
      y.CanBe(WC_NOUN) || (y.CanBe(WC_ADJECTIVE) && y.Lexical().Has(WC_NOUN_ENTRY));
  return nominal && linker->NextTerm(y).Has(AF_COMPOUND);
}

// "database file server": each left neighbour that may extend the compound is a candidate of
// its own, from the leftmost on; then the head's own span without them.
int TopicBuilder::EmitLeftExtension(Token first, Token x, Token h, Token last) {
  Token b = x;
  for (;;) {
    const Token d = linker->PrevTerm(b);
    if (!Found(d) || Below(d, first) || !TakesLeftNeighbour(*this, b) || !MayExtend(d)) break;
    b = d;
  }
  Token start = first;
  while (Found(b) && Below(b, h)) {
    if (JoinedPart(b)) {
      for (Token y = linker->PrevTerm(b).After(); !Above(y, b); y = y.After()) {
        y.Remove(WF_PRE_MODIFIER);
      }
    } else {
      b.Remove(WF_PRE_MODIFIER);
    }
    const int status = EmitCandidate(start, b, b);
    if (status != 0) return status;
    b = linker->NextTerm(b);
    start = b;
  }
  return AddSpan(h, h, last);
}

int TopicBuilder::AddSpan(Token first, Token h, Token last) {
  if (Mode() == MODE_QUERY_LIST && Setting(SETTING_QUOTED_TERMS) && h.Has(WF_QUOTED)) {
    if (Below(QuotedRunStart(h), first) || Above(QuotedRunEnd(h), last)) return 0;
  }
  if (h.Has(AF_FUNCTION_WORD) && !(IsWordMode(Mode()) && h.Has(AF_TERM))) return 0;
  if (Mode() != MODE_ALT_RULES) CapPreModifiers(first, h, kMaxPreModifiers);
  if (IsTopicMode(Mode())) CapPostModifiers(*this, h, last, kMaxPostModifiers);
  if (candidateSink) return candidateSink(Index16(first), Index16(h), Index16(last));
  return AddCandidate(Index16(first), Index16(h), Index16(last));
}

int TopicBuilder::QuotedRuns() {
  for (Token t = First(); t.Exists(); t = t.After()) {
    if (!t.Has(WF_QUOTED)) continue;
    const Token start = t;
    const Token end = QuotedRunEnd(t);
    t = end;
    // A run that is one phrase with its head at the end is found by the normal loop.
    if (end->phraseHead == start->phraseHead && !start.Has(PB_LINK_RUN_START) &&
        AdmissibleHead(end)) {
      continue;
    }
    for (Token x = start; Below(x, end); x = x.After()) x.Add(WF_PRE_MODIFIER);
    const int status = AddSpan(start, end, end);
    if (status != 0) return status;
    ClearModifierMarks(*this);
  }
  return 0;
}
