// A word that can be a preposition and something else: "before", "after", "like", "to",
// "less". The rule tries the phrase the preposition would open; the word then stays a
// preposition over that phrase, or becomes the conjunction, adjective or adverb it can be, or
// loses the preposition reading for the dispatcher's next pass.
#include "ambiguous_word_sets.h"
#include "parser/ambiguous_word_rules.h"
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/possessive_adverb_rules.h"

namespace {

using namespace ambiguous_words;

Token Verb(PhraseParser& p) {
  return p.At(p.clauseVerb);
}

// The word was not taken as a preposition here: it keeps its other readings for the next
// pass, restored from the lexicon when it could only have been a noun or adjective besides.
Token NotPreposition(PhraseParser& p, Token t, int k) {
  if (!t.CanBe(WC_ADVERB) && t.Lexical().Has(WC_NOUN_OR_ADJECTIVE) && k == 1) {
    ResetRange(p, t, t);
  }
  if (!t.IsOnly(WC_PREPOSITION)) t.RemoveClass(WC_PREPOSITION);
  return t;
}

// The phrase tried after t is undone and t keeps the reading it was narrowed to.
Token UndoPhrase(PhraseParser& p, Token t, Token n, Token r, int k) {
  ResetRange(p, n, r);
  return NotPreposition(p, t, k);
}

// ---- Whether a phrase may follow -------------------------------------------------------------

// "before [the] ...", "after [meeting]", "like [him]": what follows can open the phrase of
// a preposition.
bool PhraseMayFollow(Token n) {
  return n.CanBe(kDeterminerOrGerund) || n.CanBe(kNominalOrAdverb) || BarePronoun(n);
}

// An adverb reading is ruled out: "before [the meeting]", unless right after a verb group
// whose objects are still to come.
bool AdverbRuledOut(PhraseParser& p, Token t, Token before, Token n) {
  if (!t.CanBe(WC_ADVERB)) return true;
  if (!PhraseParser::InRange(n) || n.IsOnly(WC_CONJUNCTION)) return false;
  return !Set(p.clauseVerb) || !InVerbGroup(before) ||
         (!t.Has(WC2_PREDETERMINER) && before.IsOnly(WC_PREPOSITION)) ||
         p.objectCount >= p.objectLimit;
}

// "the board [need] not": a word that can be the subject's verb is no preposition, unless a
// preferred verb follows.
bool NotTheSubjectsVerb(PhraseParser& p, Token t, Token n) {
  if (!t.CanBe(WC_VERB_BASE) || (!Set(p.subjectHead) && !Set(p.clauseVerb)) || Set(p.verbSeen)) {
    return true;
  }
  const Token s = p.At(p.subjectHead);
  if (!CanBeClauseVerb(p, s, t)) return true;
  const Token v = p.NextFiniteVerb(n);
  return CanBeClauseVerb(p, s, v) && v.Has(WC3_VERB_PREFERRED) && !t.Has(WC3_VERB_PREFERRED);
}

bool MayOpenPhrase(PhraseParser& p, Token t, Token before, Token n) {
  const bool determinerBeforeTime = t.CanBe(WC_DETERMINER) && n.Has(WC2_TIME_WORD);
  return !determinerBeforeTime && AdverbRuledOut(p, t, before, n) && PhraseMayFollow(n) &&
         NotTheSubjectsVerb(p, t, n);
}

// ---- The readings after the trial phrase -------------------------------------------------------

// "[less] than", "[less] time": a first pass leaves "less" before what is no central
// determiner or number while the clause has no subject or awaits its objects.
bool LessLeftForLaterPass(PhraseParser& p, Token t, Token n, int k) {
  if (k != 1 || !p.Is(t, BW_LESS)) return false;
  const bool centralDeterminer = n.CanBe(WC_DETERMINER) && n.Has(WC2_CENTRAL_DETERMINER);
  const bool objectsAwaited = Set(p.clauseVerb) && p.objectCount < p.clauseEndCount;
  return !centralDeterminer && !n.Lexical().Has(WC_NUMERAL) &&
         (!Set(p.subjectHead) || objectsAwaited);
}

// "like [him]": an object pronoun that cannot be a subject can only follow a preposition.
bool ObjectPronounFollows(Token n) {
  return n.IsOnly(WC_PRONOUN) && !n.Has(WC2_PRONOUN_SUBJECT) && n.Has(WC2_PRONOUN_OBJECT);
}

// The trial phrase stands as the preposition's object: it was bracketed, and a pronoun after
// the word is no subject pronoun of a new clause.
bool PhraseStands(Token t, Token before, Token n, Token r) {
  if (!InNounPhrase(r)) return false;
  return !n.CanBe(WC_PRONOUN) || !n.Has(WC2_PRONOUN_SUBJECT) || n.Has(kObjectOrRelativePronoun) ||
         (t.IsOnly(kPrepositionOrAdverb) && !before.CanBe(WC_ADVERB));
}

// "[before] the board met": at the start of a clause, a phrase followed by its verb makes
// the word a conjunction.
bool OpensClause(PhraseParser& p, Token t, Token r) {
  if (!t.CanBe(WC_CONJUNCTION)) return false;
  const bool clauseBegins =
      t.Index() == p.clauseStart || Next(Prev(t)).Index() == p.clauseStart || Set(p.verbSeen);
  if (!clauseBegins) return false;
  const Token w = p.NextFiniteVerb(r);
  return w.Index() > 0 && CanBeClauseVerb(p, r, w);
}

// "was [like] new": a word that can be an adjective, before a noun or adjective, completes a
// clause that has no object yet.
bool AdjectiveReading(PhraseParser& p, Token t, Token n) {
  if (!t.CanBe(WC_ADJECTIVE) || !n.CanBe(WC_NOUN_OR_ADJECTIVE)) return false;
  if (!Set(p.subjectHead) && !Set(p.verbSeen)) return true;
  const WordClass3 frames = Verb(p)->wordClass3;
  if (!Set(p.object1)) return Set(p.clauseVerb) && NeedsComplement(frames);
  return !Set(p.object2) && !frames.Has(kObjectFrames) && !NoKnownFrame(frames);
}

// "[about] ten people", "[before] long the board met": the word is an adverb of what follows.
bool AdverbReading(PhraseParser& p, Token t, Token before, Token n, Token r) {
  if (!t.CanBe(WC_ADVERB)) return false;
  const bool beforeNumber = t.Has(WC2_PREDETERMINER) && n.Lexical().Has(WC_NUMERAL);
  if (!Set(p.subjectHead)) {
    const Token g = Next(r);
    if (!Set(p.clauseVerb) && !Set(p.verbSeen) && VerbLike(g) && CanBeClauseVerb(p, r, g)) {
      return true;
    }
    if (!Set(p.clauseVerb)) return beforeNumber;
  }
  const Token v = Verb(p);
  const bool objectsAwaited = Set(p.clauseVerb) &&
                              (!v.CanBe(WC_VERB_PARTICIPLE) || !p.GroupStart(v).Has(WC3_BE)) &&
                              p.objectCount < p.clauseEndCount;
  return (before.CanBe(WC_PREPOSITION) || objectsAwaited) && beforeNumber;
}

// "[since] then": a lone noun or adjective after the word that is an adverb too and cannot
// take the word as its determiner.
bool AdverbBeforeLoneWord(PhraseParser& p, Token n, Token r) {
  return n == r && r.Lexical().Has(WC_ADVERB) && r.IsOnly(WC_NOUN_OR_ADJECTIVE) &&
         (r.Has(WC2_WH_WORD) || !DeterminerAgrees(p, r, r));
}

// The word before a phrase that may be its object.
Token PhraseRules(PhraseParser& p, Token t, Token before, Token n, int k) {
  if (LessLeftForLaterPass(p, t, n, k)) return t;
  if (ObjectPronounFollows(n)) {
    t.Narrow(WC_PREPOSITION);
    return t;
  }
  const Token r = AttachPrepPhrase(p, t);
  if (!PhraseStands(t, before, n, r)) return UndoPhrase(p, t, n, r, k);
  if (OpensClause(p, t, r)) {
    t.Narrow(WC_CONJUNCTION);
    return UndoPhrase(p, t, n, r, k);
  }
  if (AdjectiveReading(p, t, n)) {
    t.Narrow(WC_ADJECTIVE);
    return UndoPhrase(p, t, n, r, k);
  }
  if (AdverbReading(p, t, before, n, r) || AdverbBeforeLoneWord(p, n, r)) {
    t.Narrow(WC_ADVERB);
    return UndoPhrase(p, t, n, r, k);
  }
  t.Narrow(WC_PREPOSITION);
  MarkRelativeLinks(p, t, r);
  return r;
}

}  // namespace

Token PrepositionRules(PhraseParser& p, Token t, int k) {
  t.RemoveClass(WC_VERB_ING);
  if (t.IsOnly(WC_PREPOSITION)) return t;
  if (p.Is(t, BW_TO)) {
    // "to [accept] the offer": the infinitive group, unless "to" ends a two-word entry.
    const Token r = InfinitiveRule(p, t);
    if (r > t && !Joined(t)) return r;
    if (InfinitiveTest(p, t, r)) {
      t.Force(WC_INFINITIVE_TO);
      return NotPreposition(p, t, k);
    }
  }
  // "gave [up] the plan".
  const Token r = AttachParticle(p, t);
  if (t.Has(PB_LINKED)) {
    t.Narrow(WC_PREPOSITION);
    return r;
  }
  if (p.attaching == 0 || t.IsOnly(WC_PREPOSITION)) {
    if (!t.Has(WC2_NOUN_OR_ADJECTIVE_PREFERRED)) {
      t.RemoveClass(WC_NOUN_OR_ADJECTIVE);
    } else if (k == 1) {
      return t;
    }
    const Token before = Prev(t);
    const Token n = Next(t);
    if (MayOpenPhrase(p, t, before, n)) return PhraseRules(p, t, before, n, k);
  }
  return NotPreposition(p, t, k);
}
