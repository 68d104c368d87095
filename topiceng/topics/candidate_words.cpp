// The word tests of the candidate builder: which tokens may head a topic, which are left out
// of one, which modifiers belong to a head, and whether a weak or numeral head stands as a
// phrase.
#include "extraction_words.h"
#include "terms/term_linker.h"

using namespace extraction;

namespace {

// Two-letter words head a topic only when the rule base names them terms without any of the
// refusing advice, or when they are written in capitals and are no abbreviation with a period.
bool TwoLetterHead(Token t) {
  if (t.Has(AF_TERM) && !t.Has(kTwoLetterRefusals)) return true;
  return t->caseClass == CASE_ALL_CAPITALS && !t.Has(kAbbreviationPeriod);
}

// A word of the lexicon that makes no topic in the ranked modes: a preposition or a pronoun
// alone, or a mark.
bool FunctionClassOnly(Token t) {
  return t.IsOnly(WC_PREPOSITION) || t.IsOnly(WC_PRONOUN) || t->chosenClass.Has(PUNCT);
}

// E-mail addresses, file names and internet names are no topics.
bool AddressLike(Token t) {
  return t.Has(SF_EMAIL | SF_FILENAME | SF_INTERNET);
}

// "|menu|": a bar between the head and the start of its phrase.
bool BarInPhrase(TopicBuilder& b, Token h) {
  for (Token x = h; x.Exists() && !Below(x, b.First()); x = x.Before()) {
    if (x.Has(SF_BAR)) return true;
    if (x.Has(PB_NP_START)) break;
  }
  return false;
}

// From `from` up to the token before `to`, no token has any of `ends`.
bool NoEndBetween(Token from, Token to, PhraseBits ends) {
  for (Token x = from; Below(x, to); x = x.After()) {
    if (x.Has(ends)) return false;
  }
  return true;
}

// Some token from s up to the one before b is a pre-modifier already.
bool ModifierBefore(Token s, Token b) {
  for (Token x = s; Below(x, b); x = x.After()) {
    if (x.Has(WF_PRE_MODIFIER)) return true;
  }
  return false;
}

// "page 12 of": a number that ends its phrase and hangs from a head before it.
bool NumberAfterItsHead(Token b) {
  return IsNumber(b) && b.Has(PB_NP_END) && b->phraseHead != 0 && b->phraseHead < b.Index();
}

// The name mark of a head that stands as a phrase of its own: a capitalised noun candidate
// that the lexicon knew, alone in its phrase.
bool NameHeadOnItsOwn(Token h) {
  return h.Has(WF_NOUN_CANDIDATE) && !h.Has(WF_UNKNOWN_CAPITALISED) &&
         h->phraseBits.HasAll(PB_NP_START | PB_NP_END);
}

// A weak head without support stands only as a name alone in its phrase, which is then marked.
bool AcceptNameHead(Token h) {
  if (!NameHeadOnItsOwn(h)) return false;
  h.Add(MK_NAME_HEAD);
  return true;
}

bool CapitalisedJoinedEnd(Token t) {
  return t->chosenClass.Has(WC_JOINED_END) && t->caseClass != CASE_LOWER;
}

// "chapter 12", "Apollo 13": a numeral head after a word that is no name stands only in the
// query modes, and there only after an unknown or capitalised word, or before a name.
bool AcceptNumeralHead(TopicBuilder& b, Token h, Token p, Token last) {
  if (!h.Lexical().Has(WC_NUMERAL)) return true;
  if (!Found(p) || Below(p, b.First()) || !p.InSentence() || p.Has(WC2_NAME)) return true;
  if (IsTopicMode(b.Mode())) return false;
  if (LookupFailed(p) || Same(p, b.First())) return true;
  if (p->caseClass == CASE_CAPITALISED && p->chosenClass.Has(WC_JOINED_END)) return true;
  return last.Has(WC2_NAME) || LookupFailed(last) || CapitalisedJoinedEnd(last);
}

}  // namespace

bool IsJoint(Token t) {
  return (t.CanBe(WC_CONJUNCTION) && t.Has(WC2_COORDINATING)) || IsComma(t);
}

bool IsNameWord(Token t) {
  return (t.Has(WC2_NAME) && !t.Has(WF_NOUN_CANDIDATE)) || t.Has(WF_UNKNOWN_CAPITALISED);
}

bool TopicBuilder::MayHeadInMode(Token t) {
  if (Mode() != MODE_TOPICS && Mode() != MODE_INDEX_TOPICS) return true;
  if (FunctionClassOnly(t) || t.Has(CF_NUMBER)) return false;
  if (t->length == 1) return false;
  if (t->length == 2) return TwoLetterHead(t);
  return true;
}

bool TopicBuilder::AdmissibleHead(Token h) {
  if (h.Has(AF_TERM)) return true;
  if (!h.CanBe(WC_NOUN_OR_ADJECTIVE)) return false;
  if (JoinedPart(h)) return true;
  if (IsSentenceTreeMode(Mode()) && h.Has(AF_FUNCTION_WORD)) return false;
  if (IsMergingMode(Mode())) {
    // "the red": an adjective that forms its phrase alone names no topic.
    if (h.IsOnly(WC_ADJECTIVE) && h->phraseBits.HasAll(PB_NP_HEAD | PB_NP_START)) return false;
    if (AddressLike(h) || BarInPhrase(*this, h)) return false;
  }
  return linker->Check(0, h.Index(), CHECK_HEAD) != 0 && !h.Has(AF_FUNCTION_WORD);
}

bool TopicBuilder::Excluded(Token a) {
  if (IsPunct(a)) return !(IsComma(a) && IsTopicMode(Mode()));
  if (InnerJoinedPart(a)) return true;
  return a->chosenClass.Has(INSERTED) && EmptyText(a);
}

bool TopicBuilder::PreModifierTest(Token b, Token h, Token phraseStart) {
  if (Below(b, First()) || !b.InSentence() || Excluded(b)) return false;
  if (Below(b, h) && (!b.Has(PB_NP) || !NoEndBetween(b, h, PB_NP_END | PB_LINK_RUN_END))) {
    return false;
  }
  if (Mode() == MODE_TOPIC_MERGE) {
    if (b.IsOnly(WC_ADVERB)) return true;
  } else if (b.Has(AF_NEEDS_LEFT_MODIFIER)) {
    // "very": only after a modifier that the phrase already keeps.
    if (Same(phraseStart, b)) return false;
    if (Below(phraseStart, b) && !ModifierBefore(phraseStart, b)) return false;
  }
  if (NumberAfterItsHead(b)) return true;
  return linker->Check(b.Index(), h.Index(), CHECK_MODIFIER) != 0;
}

bool TopicBuilder::PostModifierTest(Token e, Token h) {
  if (Excluded(e)) return false;
  if (!e.Has(PB_RELATIVE_LINK) && !NoEndBetween(h, e, PB_NP_END)) return false;
  return linker->Check(e.Index(), h.Index(), CHECK_POST_MODIFIER) != 0;
}

bool TopicBuilder::AcceptPhrase(Token h, Token last) {
  const Token p = linker->PrevTerm(h);
  const Token n = linker->NextTerm(h);
  const bool supportedByLast = Above(last, h) && NameOrUnknown(last);
  if (IsTopicMode(Mode()) && !h.Has(AF_TERM)) {
    if (h.Has(AF_NAME_CLASS)) {
      // "Smith Street": a name word in front that hangs from the head supports it.
      const bool nameBefore =
          Found(p) && !Below(p, First()) && Below(p, h) && LinksTo(p, h) && NameOrUnknown(p);
      if (nameBefore || supportedByLast) return true;
      return AcceptNameHead(h);
    }
    if (h.Has(AF_WEAK_HEAD)) {
      if (PreModifierTest(p, h, p)) return !p.Has(AF_FUNCTION_WORD | AF_HEAD_REFUSED);
      if (PostModifierTest(n, h)) {
        const bool otherRun = n.Has(PB_RELATIVE_LINK) && !LinksTo(n, h);
        return !otherRun && !n.Has(AF_FUNCTION_WORD);
      }
      if (supportedByLast) return true;
      return AcceptNameHead(h);
    }
  }
  return AcceptNumeralHead(*this, h, p, last);
}

bool TopicBuilder::IsContentWord(Token t) {
  const bool content = t.CanBe(WC_NOUN_OR_ADJECTIVE) ||
                       t.Lexical().Has(WC_NOUN_ENTRY | WC_ADJECTIVE) || LookupFailed(t);
  return content && !t.Lexical().Has(SYMBOL);
}

bool TopicBuilder::VerbTest(Token g) {
  if (g.Has(AF_FUNCTION_WORD) && !g.Has(AF_TERM)) return false;
  if (linker->Check(0, g.Index(), CHECK_NOT_VERB) == 0) return false;
  if (g.IsOnly(WC_VERB) && g.CanBe(WC_VERB_ING)) return true;
  return g.Has(PB_VG_HEAD);
}
