// The special builders: verb terms, and the topics of a short sentence in mode 4 when the
// normal walk found none ("Printer offline.", "John's car.").
#include "extraction_words.h"
#include "server/mode_record.h"
#include "terms/term_linker.h"

using namespace extraction;

namespace {

// Every token that a parse link chain can visit is in the array, so a longer chain loops.
constexpr int kLongestChain = kTokenCountLimit;

// "Printer is": the verb-class token that stands for an elided "is".
bool ElidedBe(Token t) {
  return EmptyText(t) && t.CanBe(WC_VERB) && t->wordClass3.Has(WC3_BE);
}

// A label token without any word class.
bool BareInsertedToken(Token t) {
  return t->chosenClass.Has(INSERTED) && !t->chosenClass.Has(WC_MASK & ~INSERTED);
}

// The last word of a three-word sentence that may stand alone as a topic.
bool LoneTermWord(TopicBuilder& b, Token t) {
  if (t.Has(AF_FUNCTION_WORD)) return false;
  return b.IsContentWord(t) || t.CanBe(WC_ADVERB) || t.Lexical().Has(WC_PHRASE_BREAK);
}

// "black/white", "salt and pepper": the middle of three words separates two topics.
bool SeparatesTwoWords(Token middle) {
  return middle.IsOnly(WC_CONJUNCTION) || TextStartsWith(middle, '/');
}

int AddSingle(TopicBuilder& b, Token t) {
  const int status = b.AddSpan(t, t, t);
  ClearModifierMarks(b);
  return status;
}

bool TreeEmpty(TopicBuilder& b) {
  return b.Record().topicRoot == nullptr;
}

// The heads used in this sentence are tried again until one gives a topic.
int RetryUsedHeads(TopicBuilder& b) {
  for (Token t = b.First(); t.Exists() && TreeEmpty(b); t = t.After()) {
    if (!t.Has(WF_HEAD_USED)) continue;
    t.Remove(WF_HEAD_USED);
    const int status = b.BuildCandidate(t);
    if (status != 0) return status;
  }
  return 0;
}

int OneWordFallback(TopicBuilder& b, Token s) {
  const bool adverbTerm = s.CanBe(WC_ADVERB) && !s.Has(AF_FUNCTION_WORD);
  if (!b.IsContentWord(s) && !adverbTerm) return 0;
  return AddSingle(b, s);
}

// "Printer offline": two content words are one topic headed by the second.
int TwoWordFallback(TopicBuilder& b, Token s) {
  Token second = s.After();
  const bool firstContent = b.IsContentWord(s);
  const bool secondContent = b.IsContentWord(second);
  if (firstContent && secondContent) {
    s.Add(WF_PRE_MODIFIER);
    second.Add(AF_SHORT_TOPIC);
    const int status = b.AddSpan(s, second, second);
    ClearModifierMarks(b);
    return status;
  }
  if (secondContent) return AddSingle(b, second);
  if (firstContent) return AddSingle(b, s);
  return 0;
}

// "salt and pepper": two topics of one word each; otherwise the short-topic marks go.
int ThreeWordFallback(TopicBuilder& b, Token s, Token last) {
  const Token middle = s.After();
  if (LoneTermWord(b, last) && LoneTermWord(b, s) && SeparatesTwoWords(middle)) {
    const int status = AddSingle(b, s);
    if (status != 0) return status;
    return AddSingle(b, last);
  }
  for (Token x = s; !Above(x, last); x = x.After()) x.Remove(AF_SHORT_TOPIC);
  return 0;
}

// Heads that the short-sentence rules marked, or that the rule base refused, are built again.
int RebuildMarkedHeads(TopicBuilder& b) {
  for (Token t = b.First(); t.InSentence(); t = t.After()) {
    if (!t.Has(PB_NP_HEAD) || !b.IsContentWord(t)) continue;
    if (!t.Has(AF_FUNCTION_WORD | AF_SHORT_TOPIC)) continue;
    t.Remove(AF_FUNCTION_WORD);
    const int status = b.BuildCandidate(t);
    if (status != 0) return status;
  }
  return 0;
}

}  // namespace

int TopicBuilder::VerbGroupCandidates(Token g) {
  if (g.Has(PB_VG)) {
    if (VerbTest(g)) {
      int status = AddSpan(g, g, g);
      Token x = At(g->parseLink);
      for (int steps = 0; status == 0 && steps < kLongestChain; ++steps) {
        if (x.Index() == 0 || !x.InSentence() || Below(x, First())) break;
        status = AddSpan(x, x, x);
        x = At(x->parseLink);
      }
      if (status != 0) return status;
    }
    for (int k = 0; k < linker->ItemCount(); ++k) {
      const ClauseItem& item = linker->Item(k);
      if (item.verb != g.Index() || item.object == 0) continue;
      Token objectHead = linker->NounPhraseHead(At(item.object));
      if (!Found(objectHead)) continue;
      objectHead.Remove(WF_HEAD_USED);
      const int status = BuildCandidate(objectHead);
      if (status != 0) return status;
    }
    return 0;
  }
  if (g.Has(PB_NP) || g.IsOnly(WC_ADJECTIVE)) return BuildCandidate(g);
  const bool ingVerb = g.IsOnly(WC_VERB) && linker->Check(0, g.Index(), CHECK_ING_FORM) != 0;
  const bool adverbTerm =
      g.IsOnly(WC_ADVERB) && linker->Check(0, g.Index(), CHECK_ADVERB_TERM) != 0;
  return ingVerb || adverbTerm ? AddSpan(g, g, g) : 0;
}

int TopicBuilder::Mode4Fallback() {
  int status = RetryUsedHeads(*this);
  if (status != 0 || !TreeEmpty(*this)) return status;
  status = linker->Check(0, 0, CHECK_SHORT_SENTENCE);
  if (status != 0) return status;
  const Token s = First();
  const Token last = Last();
  const int words = last.Index() - s.Index() + 1;
  if (words == 1) status = OneWordFallback(*this, s);
  if (words == 2) status = TwoWordFallback(*this, s);
  if (words == 3) status = ThreeWordFallback(*this, s, last);
  if (status != 0) return status;
  return RebuildMarkedHeads(*this);
}

int TopicBuilder::ShortSentenceCheck() {
  Token s = First();
  Token last = Last();
  if (last.Index() == s.Index() + 1 && ElidedBe(last)) {
    // "Printer offline." read as "Printer [is] ...": the first word is the topic, as a noun.
    s.Modify([](TokenRecord& r) { r.chosenClass.Keep(WC_POSSESSIVE | WC_NOUN_SINGULAR); });
    return AddSingle(*this, s);
  }
  if (last.Index() == s.Index() + 2 && s.CanBe(WC_POSSESSIVE) && BareInsertedToken(s.After()) &&
      IsContentWord(s) && IsContentWord(last)) {
    // "John's car": the owner is a pre-modifier of the thing owned.
    s.Add(AF_SHORT_TOPIC);
    last.Add(AF_SHORT_TOPIC);
    s.Add(WF_PRE_MODIFIER);
    const int status = AddSpan(s, last, last);
    ClearModifierMarks(*this);
    return status;
  }
  return 0;
}
