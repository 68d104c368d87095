// What the clause does after each unit is placed: a "that" after a noun phrase opens a
// subordinate clause, a wh-word opens a complement clause, a verb that takes a clause opens
// one after it, a conjunction opens the next clause, and punctuation closes and opens clauses.
// Every unit is stamped with the number and kinds of the clause it ends up in.
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/noun_phrase_roles.h"
#include "parser/word_tests.h"

namespace {

// Noun and adjective classes, and adverbs, that may begin what follows a verb.
constexpr WordClass kNominalOrAdverb = WC_NOUN_OR_ADJECTIVE | WC_ADVERB;
// Verb frames after which an adjective object may still be followed by its complement.
constexpr WordClass3 kAdjectiveComplementFrames =
    WC3_LINKING | WC3_OBJECT_ADJECTIVE | WC3_LINKING_USE;
// Verb frames after which a wh-adverb opens the complement: "asked [how] it works".
constexpr WordClass3 kWhAdverbFrames = WC3_TRANSITIVE | kClauseComplementFrames;

// The look-ahead modes of TrialClause.
constexpr int kTrialPlain = 1;
constexpr int kTrialAfterObject = 3;

// Where the rules go on after the verb-group test.
enum class AfterGroup { kClauseAfterVerb, kNounPhraseTest };

bool AnyClauseFlag(const PhraseParser& p) {
  return p.relativeClause || p.complementClause || p.subClause;
}

// e becomes the next object of the clause verb.
void RecordObject(PhraseParser& p, Token e) {
  if (p.clauseVerb == 0) return;
  if (p.object1 == 0) {
    p.object1 = static_cast<std::int16_t>(e.Index());
  } else {
    p.object2 = static_cast<std::int16_t>(e.Index());
  }
  ++p.objectCount;
}

// "said [that] the board accepted": the "that" after the previous unit opens a subordinate
// clause when a finite verb follows.
bool ThatAfterPreviousUnit(PhraseParser& p, Token u, Token e) {
  const Token v = p.NextFiniteVerb(u);
  const Token last = p.At(p.lastUnit);
  if (!p.thatFollows || v.Index() == 0 || u.Index() == p.clauseStart ||
      last.IsOnly(WC_CONJUNCTION) || !VerbLike(v)) {
    return false;
  }
  RecordObject(p, e);
  PushClause(p, Prev(last));
  ThatClauseTest(p, u, e);
  p.clauseStart = static_cast<std::int16_t>(last.Index());
  p.subClause = 1;
  StampClause(p, u, e);
  p.thatFollows = 0;
  p.lastUnit = static_cast<std::int16_t>(u.Index());
  return true;
}

// "[what] the board wants", "[how] big": a wh-word that starts the clause opens a complement.
bool ComplementAfterWhWord(PhraseParser& p, Token pu, Token u, Token e) {
  if (p.complementClause || p.relativeClause || !pu.Has(WC2_WH_WORD) ||
      pu.Index() != p.clauseStart) {
    return false;
  }
  const bool notAPhrase = !StartsNounPhrase(u) || (u.CanBe(WC_ADJECTIVE) && HeadsNounPhrase(u)) ||
                          (p.Is(pu, BW_WHAT) && u.CanBe(WC_DETERMINER));
  if (notAPhrase && !(StartsVerbGroup(u) && u.CanBe(WC_VERB_ING))) return false;
  p.complementClause = 1;
  if (InNounPhrase(pu)) {
    p.relativeNoLink = 1;
    p.pendingHead = static_cast<std::int16_t>(pu.Index());
  }
  StampClause(p, pu, pu);
  StampClause(p, u, e);
  return true;
}

// "[which report] was accepted": a wh-phrase at the clause start before a verb.
bool WhPhraseBeforeVerb(PhraseParser& p, Token u, Token e) {
  const Token n1 = Next(u);
  const Token n2 = Next(n1);
  const bool verbFollows =
      (n1.CanBe(WC_MODAL | WC_AUX) && n2.CanBe(WC_VERB)) || (IsPunct(n2) && n1.CanBe(WC_VERB));
  if (AnyClauseFlag(p) || u.Index() != p.clauseStart || !u.Has(WC2_WH_WORD) ||
      !StartsNounPhrase(u) || Comma(Next(p.Last())) || !verbFollows) {
    return false;
  }
  p.complementClause = 1;
  StampClause(p, u, e);
  return true;
}

// "asked [why] the board met": a wh-adverb after a verb that takes a clause.
bool WhAdverbComplement(PhraseParser& p, Token pu, Token u, Token e) {
  const Token verb = p.At(p.clauseVerb);
  const WordClass3 frames = verb->wordClass3;
  const bool afterVerb = pu.Index() == p.clauseVerb && frames.Has(kWhAdverbFrames);
  const bool afterObject = p.object1 != 0 && MayTakeTwoComplements(frames);
  if (!u.IsOnly(WC_ADVERB) || !u.Has(WC2_WH_WORD) || !(afterVerb || afterObject)) return false;
  PushClause(p, pu);
  ThatClauseTest(p, u, e);
  p.complementClause = 1;
  p.clauseStart = static_cast<std::int16_t>(u.Index());
  StampClause(p, u, e);
  return true;
}

// The clause verb is a participle read after an auxiliary: "has [told]", "was [told]".
bool ParticipleAfterAuxiliary(PhraseParser& p, Token verb) {
  const Token aux = p.GroupAuxiliary(verb);
  return verb.CanBe(WC_VERB_PARTICIPLE) &&
         (StartsVerbGroup(verb) || (aux.CanBe(WC_VERB) && aux->wordClass3.Has(WC3_BE)));
}

// "the board [decided] the plan works": after a verb group, whether a clause may follow it.
AfterGroup AfterVerbGroup(PhraseParser& p, Token e) {
  const Token verb = p.At(p.clauseVerb);
  const Token aux = p.GroupAuxiliary(verb);
  const bool activeVerb =
      !verb.CanBe(WC_VERB_PARTICIPLE) ||
      (!StartsVerbGroup(verb) && !(aux.CanBe(WC_VERB) && aux->wordClass3.Has(WC3_BE)));
  if (p.pendingWord == 0 && e.CanBe(WC_VERB) && e->wordClass3.Has(WC3_THAT_COMPLEMENT) &&
      p.object1 == 0 && !p.relativeNoLink && activeVerb) {
    return AfterGroup::kClauseAfterVerb;
  }
  const bool objectThenClause = (p.relativeNoLink || ParticipleAfterAuxiliary(p, verb)) &&
                                verb.CanBe(WC_VERB) && verb->wordClass3.Has(WC3_OBJECT_THAT) &&
                                p.object1 == 0;
  return objectThenClause ? AfterGroup::kClauseAfterVerb : AfterGroup::kNounPhraseTest;
}

// "told [the board] the plan works": after an object, whether a clause may follow it.
bool ClauseAfterObject(PhraseParser& p, Token pu, Token u) {
  if (!InNounPhrase(u) || IsPunct(pu)) return false;
  if (TakesClause(p.At(p.unitHead))) return true;
  if (p.object1 == 0) return false;
  const Token verb = p.At(p.clauseVerb);
  const WordClass3 frames = verb->wordClass3;
  if (verb.CanBe(WC_VERB) && frames.Has(WC3_OBJECT_THAT)) return true;
  if (!u.IsOnly(WC_ADJECTIVE) || !HeadsNounPhrase(u)) return false;
  return p.object2 == 0 ? frames.Has(kAdjectiveComplementFrames) : frames.Has(WC3_OBJECT_ADJECTIVE);
}

// The word after the unit cannot begin a clause: a wh-word, a preposition, or a word that can
// begin neither a noun phrase nor an adverbial.
bool NoClauseCanStart(Token k) {
  return k.Has(WC2_WH_WORD) || k.CanBe(WC_PREPOSITION) ||
         !(k.CanBe(WC_DETERMINER) || BarePronoun(k) || k.CanBe(kNominalOrAdverb));
}

// What rules out a clause after the unit: "is [ready]", "so [happy]".
bool NoClauseAfterUnit(PhraseParser& p, Token pu, Token u, Token e) {
  const Token n1 = Next(u);
  if (e->wordClass3.Has(WC3_BE) && !TakesClause(p.At(p.unitHead))) return true;
  if (p.subClause && p.clauseStart == Next(p.First()).Index()) return true;
  if (u->wordClass3.Has(WC3_BE) && n1.IsOnly(WC_ADJECTIVE) && !Capitalised(n1) &&
      n1.Lexical().Has(WC_VERB_PARTICIPLE)) {
    return true;
  }
  if (p.relativeClause && EnclosingClause(p).verbSeen == 0) return true;
  return u.CanBe(WC_ADJECTIVE) && !TakesClause(u) && !p.Is(pu, BW_SO);
}

// "found [the report] accepted": the noun phrase after the verb is followed by a participle
// that belongs to it, so the look-ahead must expect an object clause.
int TrialModeAfterObject(PhraseParser& p, Token e) {
  const Token first = Next(e);
  const Token d = Dispatch(p, first);
  Token examined = d;
  int mode = kTrialPlain;
  if (InNounPhrase(d)) {
    const Token k3 = Next(d);
    examined = k3;
    if (k3.CanBe(WC_VERB_PARTICIPLE) && !k3->wordClass3.Has(kWithoutObjectFrames)) {
      const Token k4 = Next(k3);
      examined = k4;
      const bool nominalAfter = k4.CanBe(WC_DETERMINER) || k4.CanBe(WC_NOUN_PLURAL) ||
                                (k4.CanBe(WC_NOUN) && k4.Lexical().Has(WC_NOUN_MASS));
      if (!nominalAfter && !k4.Has(WC2_PRONOUN_SUBJECT)) mode = kTrialAfterObject;
    }
  }
  // The trial unit itself is undone even when nothing after it was looked at.
  ResetRange(p, first, examined == d ? d : Prev(examined));
  return mode;
}

// The mode of the look-ahead that decides whether a clause follows the verb e.
int LookAheadMode(PhraseParser& p, Token u, Token e) {
  const WordClass3 frames = e->wordClass3;
  if (p.clauseVerb != e.Index() || !frames.Has(WC3_TRANSITIVE)) return kTrialPlain;
  if (!frames.Has(WC3_INTRANSITIVE) || p.Item(p.clauseItem).verbConfirmed == 0) {
    return kTrialAfterObject;
  }
  if (p.subjectHead == 0) return kTrialPlain;
  const bool passive = u < e && u->wordClass3.Has(WC3_BE) && e.CanBe(WC_VERB_PARTICIPLE);
  const bool phrasal = frames.Has(WC3_PHRASAL) && Next(e)->wordClass3.Has(WC3_PHRASAL);
  if (passive || phrasal) return kTrialPlain;
  return TrialModeAfterObject(p, e);
}

// "gave [him] the report": a pronoun or name after the verb, then a noun that a later verb
// would need: no clause opens.
bool ObjectBeforeNounVerb(PhraseParser& p, Token e, Token k) {
  if (e->wordClass3.Has(kWithoutObjectFrames)) return false;
  if (!k.Has(WC2_PRONOUN_OBJECT) && !(k.CanBe(WC_NOUN) && k.Has(WC2_NAME))) return false;
  const Token f = p.NextFiniteVerb(e);
  if (f.Index() == 0 || !f.CanBe(WC_NOUN) || f->wordClass3.Has(kWithoutObjectFrames) ||
      (f.CanBe(WC_VERB) && f->wordClass3.Has(WC3_THAT_COMPLEMENT)) || TakesClause(f)) {
    return false;
  }
  const Token g = Next(f);
  const bool nominal = g.CanBe(WC_DETERMINER) || BarePronoun(g) ||
                       (g.CanBe(WC_NOUN) && (g.Has(WC2_NAME) || g.Lexical().Has(WC_NOUN_MASS)));
  return !nominal;
}

// "thinks [the plan works]": a clause that complements the verb or its object.
void ClauseAfterVerb(PhraseParser& p, Token pu, Token u, Token e) {
  const Token k = Next(e);
  if (PhraseParser::InRange(k) && p.Is(k, BW_THAT)) {
    p.thatFollows = 1;
    StampClause(p, u, e);
    return;
  }
  if (NoClauseCanStart(k) || NoClauseAfterUnit(p, pu, u, e)) {
    StampClause(p, u, e);
    return;
  }
  const int mode = LookAheadMode(p, u, e);
  if (!TrialClause(p, e, mode) || ObjectBeforeNounVerb(p, e, k)) {
    StampClause(p, u, e);
    return;
  }
  StampClause(p, u, e);
  RecordObject(p, e);
  PushClause(p, pu);
  ThatClauseTest(p, u, e);
  p.clauseStart = static_cast<std::int16_t>(Next(e).Index());
  p.subClause = 1;
}

// The verb's object is the head of a relative clause that the "that" closes: "told the man
// [who waited] that ...".
void EndRelativeBeforeThat(PhraseParser& p, Token pu) {
  if (!InVerbGroup(pu) || p.ItemCount() == 0) return;
  const int lastItem = p.ItemCount() - 1;
  const ClauseItem& item = p.Item(lastItem);
  const Token h = p.At(item.object);
  if (item.verb != p.GroupStart(pu).Index() || item.object == 0 ||
      h->clauseId == p.At(item.verb)->clauseId) {
    return;
  }
  Token j = pu;
  while (j.Exists() && j.Has(PB_REL_CLAUSE)) j = Prev(j);
  if (Next(j) < pu) {
    EndRelativeClause(p, Next(j), pu);
    SetObject(p, lastItem, p.At(0));
  }
}

// "the board met [and] agreed", "said [that] ...": a conjunction opens the next clause.
void ConjunctionUnit(PhraseParser& p, Token pu, Token u, Token e) {
  const bool thatConjunction = p.Is(u, BW_THAT) && !Joined(u);
  if (!thatConjunction) {
    if (p.clauseStart < u.Index() - 1 || p.subClause || p.subjectHead || p.clauseVerb) {
      PushClause(p, u);
    }
  } else {
    RecordObject(p, e);
    if (!(Comma(pu) && u.Index() == p.clauseStart)) PushClause(p, pu);
  }
  p.clauseStart = static_cast<std::int16_t>(Next(u).Index());
  ThatClauseTest(p, u, e);
  if (thatConjunction) {
    p.subClause = 1;
    EndRelativeBeforeThat(p, pu);
  }
  if (u.Has(WC2_WH_WORD)) p.complementClause = 1;
  StampClause(p, u, e);
}

}  // namespace

void FinishUnit(PhraseParser& p, Token u, Token e) {
  if (ThatAfterPreviousUnit(p, u, e)) return;
  p.lastUnit = static_cast<std::int16_t>(u.Index());
  p.thatFollows = 0;

  const Token pu = Prev(u);
  if (ComplementAfterWhWord(p, pu, u, e)) return;
  if (WhPhraseBeforeVerb(p, u, e)) return;
  if (WhAdverbComplement(p, pu, u, e)) return;

  const bool clauseAfter =
      (InVerbGroup(u) && AfterVerbGroup(p, e) == AfterGroup::kClauseAfterVerb) ||
      ClauseAfterObject(p, pu, u);
  if (clauseAfter) {
    ClauseAfterVerb(p, pu, u, e);
  } else if (u.CanBe(WC_CONJUNCTION)) {
    ConjunctionUnit(p, pu, u, e);
  } else {
    PunctuationUnit(p, pu, u, e);
  }
}
