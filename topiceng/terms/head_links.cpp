// Head links (`phraseHead`): every token names the head of its phrase. A clause verb links to
// the main verb of its group, a run to the phrase it attaches to, a particle or adverb inside
// a verb group to the group's head, and a noun-phrase word to the phrase's head. Two repairs
// move a head on the way: "Windows 95" keeps "Windows" as its head, and in "the file
// copying" the noun before an -ing word heads the phrase.
#include <algorithm>

#include "linker_words.h"
#include "terms/linker_passes.h"

using namespace linking;

namespace {

// "has been running": the verbs of a clause's group link to its main verb.
void LinkClauseVerbs(TermLinker& linker) {
  for (int k = 0; k < linker.ItemCount(); ++k) {
    Token verb = linker.At(linker.Item(k).verb);
    if (!verb.InSentence() || Linked(verb)) continue;
    if (HeadsVerbGroup(verb)) {
      LinkTo(verb, verb);
      continue;
    }
    Token main = linker.MainVerb(verb);
    if (!main.InSentence()) main = verb;
    const int from = std::min(verb.Index(), main.Index());
    const int to = std::max(verb.Index(), main.Index());
    for (int i = from; i <= to; ++i) {
      Token t = linker.At(i);
      if (InVerbGroup(t) && !Linked(t)) LinkTo(t, main);
    }
  }
}

// "of the board": a preposition links to the phrase it attaches to; the head of a run, or a
// run word outside a noun phrase, links to the run's start.
bool LinkRunWord(TermLinker& linker, Token i) {
  if (!InRun(i)) return false;
  const auto attached = static_cast<std::int16_t>(i->attachLink);
  if (i.CanBe(WC_PREPOSITION) && attached > 0) {
    LinkTo(i, linker.At(attached));
    return true;
  }
  if (HeadsNounPhrase(i) || !InNounPhrase(i)) {
    Token start = linker.PhraseStart(i);
    if (start.Index() > 0) LinkTo(i, start);
    return true;
  }
  return false;
}

// "looked up": a particle or adverb inside a group links to the nearest group head before it.
bool LinkGroupParticle(TermLinker& linker, Token i) {
  if (!InVerbGroup(i) || !i.CanBe(WC_PREPOSITION | WC_ADVERB)) return false;
  for (int k = i.Index() - 1; k >= linker.First().Index(); --k) {
    Token head = linker.At(k);
    if (HeadsVerbGroup(head)) {
      LinkTo(i, head);
      break;
    }
  }
  return true;
}

// "Windows 95": a number read as the head hands the head to the noun or name before it.
void NumberHandsHeadBack(TermLinker& linker, Token i) {
  Token b = linker.NounPhraseHead(i);
  Token c = linker.PrevTerm(b);
  if (b.Index() == 0 || c.Index() == 0) return;
  if (!(NounOrAdjective(c) || IsName(c)) || !IsNumber(b)) return;
  b.Remove(PB_NP_HEAD);
  c.Add(PB_NP_HEAD);
  LinkTo(b, c);
  LinkTo(c, c);
}

bool LinkPhraseWord(TermLinker& linker, Token i) {
  if (!InNounPhrase(i) || HeadsNounPhrase(i)) return false;
  if (TopicOrQueryMode(linker.Mode())) NumberHandsHeadBack(linker, i);
  LinkTo(i, linker.NounPhraseHead(i));
  return true;
}

// "the file copying": an -ing word read as the head, that the lexicon knows only as a verb
// form, gives the head to the noun before it that already links to it.
bool IngHeadGivesWay(TermLinker& linker, Token i) {
  if (!HeadsNounPhrase(i) || !i.IsOnly(WC_NOUN_OR_ADJECTIVE)) return false;
  const WordClass lexical = i.Lexical();
  if (!lexical.Has(kAnyVerbClass) || !lexical.Has(WC_VERB_ING) || lexical.Has(WC_NOUN)) {
    return false;
  }
  Token d = linker.PrevTerm(i);
  const bool nounLike =
      d.CanBe(WC_NOUN) || (d.Has(WF_NOUN_CANDIDATE) && !d.Has(WF_UNKNOWN_CAPITALISED));
  if (d.Index() == 0 || !LinksTo(d, i) || !nounLike) return false;
  i.Remove(PB_NP_HEAD);
  d.Add(PB_NP_HEAD);
  LinkTo(i, d);
  LinkTo(d, d);
  Token start = linker.NounPhraseStart(d);
  for (int k = linker.PrevTerm(d).Index(); k > start.Index() && k >= linker.First().Index(); --k) {
    Token t = linker.At(k);
    if (LinksTo(t, i)) LinkTo(t, d);
  }
  return true;
}

void LinkToken(TermLinker& linker, Token i) {
  LinkTo(i, i);
  if (LinkRunWord(linker, i) || LinkGroupParticle(linker, i) || LinkPhraseWord(linker, i)) {
    return;
  }
  if (IsTopicMode(linker.Mode())) IngHeadGivesWay(linker, i);
}

}  // namespace

void LinkHeads(TermLinker& linker) {
  LinkClauseVerbs(linker);
  for (int k = linker.First().Index(); k <= linker.Last().Index(); ++k) {
    Token i = linker.At(k);
    if (!Linked(i)) LinkToken(linker, i);
  }
}
