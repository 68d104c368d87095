// The look-ahead test: would the words after a token form a clause with a subject and a verb
// that fit? "the report [that the board accepted]", "he said [the plan works]". The clause is
// parsed as the unit loop would parse it, then closed again and its tokens restored; the
// trial answers only yes or no.
#include <cstdint>

#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/word_tests.h"

namespace {

// Trial types: 1 a clause after a conjunction or a noun, 2 one whose verb groups are not taken
// as verbs before the subject, 3 one whose participle after the first noun phrase is passed.
constexpr int kNoVerbBeforeSubject = 2;
constexpr int kPassParticiple = 3;

constexpr WordClass kNounLike = WC_DETERMINER | WC_NOUN_OR_ADJECTIVE;

// Where a part of the trial goes next.
enum class Step { kMain, kVerb, kSubjectAfterVerb, kEnd, kFail, kSucceed };

struct Trial {
  PhraseParser& p;
  int type;
  Token f;  // the first token of the clause
  Token e;  // the end of the last unit parsed
  Token subject;
  Token verb;
  std::uint8_t clauseNumber;
};

bool SingleAdverbUnit(Token b, Token e) {
  return b == e && b.IsOnly(WC_ADVERB);
}

// "the board accepted", "quickly the board": adverbs, then the subject or a verb.
Step LeadingPart(Trial& trial) {
  PhraseParser& p = trial.p;
  for (Token b = trial.f; PhraseParser::InRange(b);) {
    trial.e = Dispatch(p, b);
    if (StartsNounPhrase(b)) {
      const Token s = p.PhraseHead(b);
      trial.subject = s;
      p.subjectHead = static_cast<std::int16_t>(s.Index());
      p.unitHead = static_cast<std::int16_t>(s.Index());
      if (!DeterminerChain(p, b) || !DeterminerAgrees(p, b, s)) return Step::kFail;
      const bool objectPronoun =
          s.IsOnly(WC_PRONOUN) && !s.Has(WC2_PRONOUN_SUBJECT) && s.Has(WC2_PRONOUN_OBJECT);
      if (objectPronoun || s.IsOnly(WC_ADJECTIVE)) return Step::kFail;
      return Step::kMain;
    }
    if (StartsVerbGroup(b) && trial.type != kNoVerbBeforeSubject && !b.Has(PB_INFINITIVE)) {
      if (trial.subject.Index() != 0 && CanBeClauseVerb(p, trial.subject, b)) {
        return Step::kSubjectAfterVerb;
      }
      if (trial.verb.CanBe(WC_VERB_BASE)) {
        if (b != trial.e) return Step::kFail;
        if (b.CanBe(WC_VERB_BASE)) return Step::kSubjectAfterVerb;
      }
    }
    if (!SingleAdverbUnit(b, trial.e)) return Step::kFail;
    const Token n = Next(trial.e);
    b = n > b ? n : Next(b);
  }
  return Step::kMain;
}

// "although", "because": a subordinating conjunction that is no verb ends the clause, unless it
// can be a singular noun and adverb.
bool SubordinatorEnds(Token x) {
  const bool nounOrAdverb = x.CanBe(WC_ADVERB) && x.CanBe(WC_NOUN_SINGULAR) &&
                            !x.CanBe(WC_NOUN_PLURAL) && !x.Has(WC2_WH_WORD);
  return x.CanBe(WC_CONJUNCTION) && x.Has(WC2_SUBORDINATING) && !x.CanBe(WC_VERB) && !nounOrAdverb;
}

// After the subject: adverbs and relative links up to the finite verb group.
Step MainPart(Trial& trial, Token& x) {
  PhraseParser& p = trial.p;
  for (x = Next(trial.e); PhraseParser::InRange(x);) {
    if (SubordinatorEnds(x)) return Step::kFail;
    const Token f = trial.f;
    const bool subjectNoun =
        InNounPhrase(f) && (!f.CanBe(WC_PRONOUN) || !f.Has(WC2_PRONOUN_SUBJECT));
    if (trial.type == kPassParticiple && x.CanBe(WC_ADJECTIVE) && x.CanBe(WC_VERB_PARTICIPLE) &&
        subjectNoun) {
      x = Next(x);
      if (!PhraseParser::InRange(x)) return Step::kEnd;
    }
    trial.e = Dispatch(p, x);
    if (p.clauseNumber != trial.clauseNumber) return Step::kFail;
    if (StartsVerbGroup(x) && x.CanBe(WC_FINITE)) return Step::kVerb;
    if (!x.Has(PB_RELATIVE_LINK) && !SingleAdverbUnit(x, trial.e)) return Step::kFail;
    const Token n = Next(trial.e);
    x = n > x ? n : Next(x);
  }
  return Step::kEnd;
}

// "the board [report] ...": a noun-like verb after a noun-like word is a verb only where
// what follows lets it be one.
bool NounLikeVerbFails(PhraseParser& p, Token x, Token n) {
  if (IsPunct(n) && !Comma(n)) return true;
  if (n.CanBe(WC_PREPOSITION) && !p.Is(n, BW_TO) && !n.CanBe(WC_ADVERB)) return true;
  if (n.CanBe(WC_ADVERB) && !n.CanBe(WC_PREPOSITION) && !n.Has(WC2_TIME_WORD)) {
    std::uint8_t flags = 0;
    return p.analyzer.LookupPhrasal(static_cast<std::uint16_t>(x.Index()),
                                    static_cast<std::uint16_t>(n.Index()), 1, flags) == 0;
  }
  return false;
}

// The other trials run inside this one only here.
bool InnerTrial(PhraseParser& p, Token x) {
  p.trialActive = 0;
  const bool result = TrialClause(p, x, 1);
  p.trialActive = 1;
  return result;
}

Step Verb(Trial& trial, Token x) {
  PhraseParser& p = trial.p;
  const Token n = Next(x);
  const Token before = Prev(x);
  if (trial.e == x && x.Lexical().Has(WC_NOUN_OR_ADJECTIVE) && !x.Has(WC3_VERB_PREFERRED) &&
      before.Lexical().Has(kNounLike) && NounLikeVerbFails(p, x, n)) {
    return Step::kFail;
  }
  if (trial.verb.Index() != 0 && trial.verb.Has(WC3_OBJECT_BARE)) return Step::kFail;
  trial.verb = x;
  // "the board [left] the room": a verb that is also a conjunction may begin another clause.
  if (x.CanBe(WC_VERB) && !x.Has(kWithoutObjectFrames) && x.Lexical().Has(WC_CONJUNCTION) &&
      !p.Is(p.At(p.clauseStart), BW_THAT)) {
    if (n.Has(WC2_PRONOUN_SUBJECT)) {
      if (!n.Has(WC2_PRONOUN_OBJECT)) return Step::kFail;
    } else if (InnerTrial(p, x)) {
      return Step::kFail;
    }
  }
  // "the report [published] in May": a participle before a preposition may be a reduced
  // relative clause.
  if ((x == p.First() || x->caseClass != CASE_CAPITALISED) && x.Lexical().Has(WC_VERB_PARTICIPLE) &&
      n.CanBe(WC_PREPOSITION) && !trial.subject.IsOnly(WC_PRONOUN)) {
    const Token e = Dispatch(p, Next(trial.e));
    if (e > trial.e) trial.e = e;
    if (x.Has(PB_RELATIVE_LINK)) return Step::kFail;
  }
  return Step::kEnd;
}

// "is [the plan] ready": after a verb before its subject, a noun phrase must follow unless
// the verb needs none.
Step SubjectAfterVerb(Trial& trial) {
  PhraseParser& p = trial.p;
  const Token verb = trial.e;
  if (verb.Has(kNoObjectFrames) || NoKnownFrame(verb->wordClass3)) return Step::kSucceed;
  for (Token b = Next(trial.e); PhraseParser::InRange(b);) {
    trial.e = Dispatch(p, b);
    if (StartsNounPhrase(b)) return Step::kSucceed;
    if (!SingleAdverbUnit(b, trial.e)) return Step::kFail;
    const Token n = Next(trial.e);
    b = n > b ? n : Next(b);
  }
  return Step::kFail;
}

bool RunTrial(Trial& trial) {
  Step step = LeadingPart(trial);
  Token x = trial.e;
  if (step == Step::kMain) step = MainPart(trial, x);
  if (step == Step::kVerb) step = Verb(trial, x);
  if (step == Step::kSubjectAfterVerb) step = SubjectAfterVerb(trial);
  if (step == Step::kEnd) return CanBeClauseVerb(trial.p, trial.subject, trial.verb);
  return step == Step::kSucceed;
}

// Closes the clauses the trial opened, each giving its number back, and restores the tokens
// it parsed.
void UndoTrial(Trial& trial, std::uint8_t outerNumber) {
  PhraseParser& p = trial.p;
  while (p.clauseNumber != outerNumber && p.clauseDepth > 0) {
    PopClause(p);
    --p.clauseCounter;
  }
  ResetRange(p, trial.f, trial.e);
}

// A coordinating conjunction or a comma continues the clause before it: its subject and verb
// count for the trial.
bool ContinuesClause(Token a) {
  return (a.IsOnly(WC_CONJUNCTION) && a.Has(WC2_COORDINATING)) || Comma(a);
}

}  // namespace

bool TrialClause(PhraseParser& p, Token a, int type) {
  // A clause stack that is full would be reset by the trial's push, and the clause around it
  // lost: the trial fails without touching anything.
  if (p.trialActive != 0 || p.clauseDepth >= kClauseStackDepth) return false;
  p.trialActive = 1;
  p.trialOverflow = 0;
  const std::uint8_t outerNumber = p.clauseNumber;
  const bool continues = ContinuesClause(a);
  const Token subject = continues ? p.At(p.subjectHead) : p.At(0);
  const Token verb = continues ? p.At(p.verbSeen) : p.At(0);
  const Token f = Next(a);

  PushClause(p, a);
  p.clauseStart = static_cast<std::int16_t>(a.Index());
  Trial trial{p, type, f, f, subject, verb, p.clauseNumber};
  // A push that found the stack full inside the trial changed nothing; the trial fails.
  const bool result = RunTrial(trial) && p.trialOverflow == 0;
  UndoTrial(trial, outerNumber);
  p.trialActive = 0;
  p.trialOverflow = 0;
  return result;
}
