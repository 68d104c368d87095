// Phrase repairs around verbs: a verb read into a noun phrase between names, "make" before an
// adjective, an adjective object before a new clause, a sentence-initial -ing word, a verb
// chain, and a verb that is a noun in a short heading.
#include "linker_words.h"
#include "server/engine_settings.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace {

// A lexical verb that the parser left inside a noun phrase and that no other pass claimed.
bool VerbReadAsNounWord(Token i) {
  const WordClass chosen = i->chosenClass;
  return LexicalVerb(i) && !IsName(i) && !chosen.Has(INSERTED) && !chosen.Has(WC_NOUN_PLURAL);
}

// i becomes a verb group of one word.
void MakeOneWordVerbGroup(Token i) {
  i.Modify([](TokenRecord& r) {
    r.chosenClass = kPlainVerb;
    r.phraseBits = kOneWordVerbGroup;
  });
  LinkTo(i, i);
}

// Words that stay nouns after a number: "Word 97 document".
bool DocumentWord(TermLinker& linker, Token i) {
  for (const char* word : {"document", "file", "format", "object"}) {
    if (linker.IsWord(i, word)) return true;
  }
  return false;
}

}  // namespace

// "IBM buys Lotus": the verb between two names ends the first phrase and starts no phrase.
bool VerbBetweenNames(TermLinker& linker, Token i) {
  Token p = linker.PrevTerm(i);
  Token n = linker.NextTerm(i);
  if (!VerbReadAsNounWord(i) || !IsName(p) || !IsName(n)) return false;
  if (!InNounPhrase(i) || !InNounPhrase(p) || !InNounPhrase(n)) return false;
  if (StartsNounPhrase(i) || StartsNounPhrase(n) || EndsNounPhrase(p) || EndsNounPhrase(i)) {
    return false;
  }
  p.Add(PB_NP_HEAD | PB_NP_END);
  LinkTo(p, p);
  n.Add(PB_NP_START);
  MakeOneWordVerbGroup(i);
  return true;
}

// "Lotus 123 runs the sheets": a number ends the name's phrase and the verb after it is one.
bool NumberAndVerbAfterName(TermLinker& linker, Token i) {
  Token p = linker.PrevTerm(i);
  Token n = linker.NextTerm(i);
  Token f = linker.PrevTerm(p);
  if (!VerbReadAsNounWord(i) || !p.Lexical().Has(WC_NUMERAL)) return false;
  if (!IsName(f) || !InNounPhrase(f) || !InNounPhrase(p) || !InNounPhrase(i)) return false;
  if (StartsNounPhrase(p) || StartsNounPhrase(i) || EndsNounPhrase(f) || EndsNounPhrase(p)) {
    return false;
  }
  if (DocumentWord(linker, i)) return false;
  f.Add(PB_NP_HEAD);
  LinkTo(f, f);
  p.Add(PB_NP_END);
  LinkTo(p, f);
  MakeOneWordVerbGroup(i);
  if (InNounPhrase(n) && !StartsNounPhrase(n)) n.Add(PB_NP_START);
  return true;
}

// "make the file readable": the adjective that the parser read as the phrase's head is a
// phrase of its own, and the object of "make".
bool MakeWithAdjective(TermLinker& linker, Token i) {
  Token after = i.After();
  if (!i.CanBe(kFiniteForms) || !linker.IsWord(i, "make") || !InNounPhrase(after)) return false;
  Token g = linker.NounPhraseHead(after);
  if (g.Index() == 0 || !g.Before().CanBe(WC_NOUN) || !g.Lexical().Has(WC_ADJECTIVE)) {
    return false;
  }
  g.Add(PB_NP_START | PB_NP_END);
  g.Before().Add(PB_NP_HEAD);
  const int item = linker.ClauseItemOf(i);
  if (item != kNoClauseItem) linker.SetObject(item, g);
  g.Remove(WF_OBJECT_HEAD);
  after.Remove(WF_OBJECT_HEAD);
  for (int k = after.Index(); k <= g.Index(); ++k) LinkTo(linker.At(k), g);
  return true;
}

// "is ready the day": an adjective object of "be" before a noun and a verb ends its phrase;
// the noun starts the subject of a new clause.
bool AdjectiveObjectBeforeClause(TermLinker& linker, Token i) {
  if (!i.CanBe(WC_VERB) || !i.Has(WC3_BE) || i.Has(PB_REL_CLAUSE)) return false;
  Token o = linker.ClauseObject(i);
  if (o.Index() == 0 || !o.IsOnly(WC_ADJECTIVE)) return false;
  Token noun = o.After();
  Token verb = noun.After();
  if (!noun.CanBe(WC_NOUN) || !VerbLike(verb)) return false;
  o.Add(PB_NP_HEAD | PB_NP_END);
  LinkTo(o, o);
  o.Add(WF_OBJECT_HEAD);
  noun.Add(PB_NP_START);
  noun.Remove(WF_OBJECT_HEAD);
  noun.Add(WF_SUBJECT_HEAD);
  const std::uint8_t clause = verb->clauseId;
  noun.Modify([clause](TokenRecord& r) { r.clauseId = clause; });
  return true;
}

// "Using the file server ...": in the word modes a first -ing word read as a preposition is
// the verb of the sentence, and the phrases after it are its objects, not a run.
bool LeadingIngWord(TermLinker& linker, Token i) {
  if (!IsWordMode(linker.Mode()) || !Same(i, linker.First())) return false;
  if (!i.Lexical().Has(WC_VERB_ING) || !i.IsOnly(WC_PREPOSITION)) return false;
  i.RemoveClass(WC_PREPOSITION);
  i.AddClass(WC_VERB_ING);
  i.Add(kOneWordVerbGroup);
  i.Remove(PB_RELATIVE_LINK | PB_LINK_RUN_START);
  i.Add(WF_MAIN_VERB);
  i.Remove(WF_ROLELESS_HEAD);
  for (Token t = i.After(); t.Exists() && InNounPhrase(t); t = t.After()) {
    t.Remove(PB_RELATIVE_LINK);
    t.Remove(WF_ROLELESS_HEAD);
    if (HeadsNounPhrase(t)) {
      LinkTo(t, t);
      t.Remove(PB_LINK_RUN_END);
    }
  }
  return true;
}

// "has been asked to leave": the verbs that the parser chained through `parseLink`.
bool MarkVerbChain(TermLinker& linker, Token i) {
  if (!linker.Setting(SETTING_VERB_TERMS) || !HeadsVerbGroup(i) || i->parseLink == 0) {
    return false;
  }
  // A chain is never longer than the token array; a link back into it must not loop.
  std::size_t followed = 0;
  for (Token t = i; t.Exists() && followed < kTokenArraySize; t = linker.At(t->parseLink)) {
    t.Add(PB_VERB_CHAIN);
    if (t->parseLink == 0) break;
    ++followed;
  }
  return true;
}

// "Format Results": in a short sentence a verb that is also a singular noun, before a short
// noun phrase, starts that phrase.
bool VerbNounInShortSentence(TermLinker& linker, Token i) {
  constexpr int kShortSentenceEnd = 8;
  constexpr std::uint8_t kShortWord = 2;
  if (linker.Last().Index() >= kShortSentenceEnd) return false;
  if (i.Index() <= linker.First().Index() || !i.IsOnly(WC_VERB)) return false;
  if (!i.Lexical().Has(WC_NOUN_SINGULAR) || !StartsVerbGroup(i) || !EndsVerbGroup(i)) {
    return false;
  }
  Token p = linker.PrevTerm(i);
  Token n = linker.NextTerm(i);
  if (IsPunct(p) || CoordinatingConjunction(p)) return false;
  if (InNounPhrase(p) && !p.IsOnly(WC_ADJECTIVE)) return false;
  const bool nounReading = n.Lexical().Has(WC_NOUN) || !n.Lexical().Has(kAnyVerbClass);
  if (!n.CanBe(WC_NOUN) || !nounReading || !StartsNounPhrase(n) || !EndsNounPhrase(n) ||
      n->length <= kShortWord) {
    return false;
  }
  i.Modify([](TokenRecord& r) {
    r.chosenClass = kSingularNoun;
    r.phraseBits.Remove(kVerbGroupMarks | PB_VG_END);
    r.phraseBits.Add(PB_NP_START | PB_NP);
  });
  constexpr int kItemsTested = 2;
  for (int k = 0; k < kItemsTested && k < linker.ItemCount(); ++k) {
    ClauseItem& item = linker.Item(k);
    if (item.verb != i.Index()) continue;
    item.verb = 0;
    item.subject = 0;
  }
  LinkTo(i, n);
  n.Remove(PB_NP_START);
  if (p.IsOnly(WC_ADJECTIVE) && StartsNounPhrase(p) && EndsNounPhrase(p)) {
    p.Remove(PB_NP_END | PB_NP_HEAD);
    i.Remove(PB_NP_START);
    LinkTo(p, n);
  }
  return true;
}
