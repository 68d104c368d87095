// The rules for a token that is only a preposition or only an adverb, and the attachment of
// a particle to the clause verb: "gave [up] the plan", "turned it [down]".
#include "attachment_groups.h"
#include "parser/clause_attachment_rules.h"
#include "parser/disambiguation.h"
#include "parser/possessive_adverb_rules.h"

using namespace attachment;

namespace {

// ---- The particle -------------------------------------------------------------------------------

// The clause verb cannot take t as its particle at all.
bool NoParticlePossible(PhraseParser& p, Token v, Token t) {
  if (p.clauseVerb == 0 || !v.Has(WC3_PHRASAL) || v.Has(PB_LINKED) || Joined(t)) return true;
  if (v != p.PrevBracketed(t) && (p.object1 == 0 || p.object2 != 0)) return true;
  // "in [full] view": an adjective after a preposition.
  return Prev(t).CanBe(WC_PREPOSITION) && t.CanBe(WC_ADJECTIVE);
}

// The verb and t, or t and the word after it, as one phrasal entry: 0 when none, else the
// number of particle words.
int LookUpParticle(PhraseParser& p, Token v, Token t, std::uint8_t& flags) {
  for (int words = 1; words <= 2; ++words) {
    if (words == 2 && !t.After().CanBe(WC_PREPOSITION)) return 0;
    flags = 0;
    const int found = p.analyzer.LookupPhrasal(static_cast<std::uint16_t>(v.Index()),
                                               static_cast<std::uint16_t>(t.Index()), words, flags);
    p.Item(p.ItemCount() - 1).particleFlags = flags;
    if (found != 0) return words;
  }
  return 0;
}

// The entry does not fit the verb's form or the object already found: "was given [up]" needs
// an entry with an object, "gave it [up]" one that separates.
bool EntryMisfits(PhraseParser& p, bool participle, std::uint8_t flags) {
  if (participle && p.object1 != 0 && !HasParticleFlag(flags, PARTICLE_DOUBLE)) return true;
  return (participle || p.object1 != 0) && !HasParticleFlag(flags, PARTICLE_TRANSITIVE);
}

// What follows the particle may be its object: "gave up [the plan]", "gave up [smoking]";
// true when it rules the particle out.
bool ObjectAfterMisfits(PhraseParser& p, Token v, Token t, bool participle, std::uint8_t flags) {
  Token b = Next(t);
  const Token q = Next(b);
  const bool objectFollows =
      Nominal(b) || b.CanBe(WC_NOUN_OR_ADJECTIVE) ||
      (b.CanBe(WC_ADVERB) && !b.CanBe(WC_PREPOSITION) && q.CanBe(WC_NOUN_OR_ADJECTIVE));
  if (!objectFollows) return false;
  if (b.CanBe(WC_VERB_ING) && !HasParticleFlag(flags, PARTICLE_GERUND)) return true;
  const bool prepositionObject = (b.CanBe(WC_DETERMINER) && b.Has(WC2_CENTRAL_DETERMINER)) ||
                                 b.CanBe(WC_NOUN) ||
                                 (b.CanBe(WC_ADJECTIVE) && !b.CanBe(WC_PREPOSITION)) ||
                                 (b.CanBe(WC_PRONOUN) && b.Has(WC2_PRONOUN_OBJECT));
  // "looked [at] the plan": without an object entry, t is the object's preposition.
  if (t.CanBe(WC_PREPOSITION) && prepositionObject &&
      !HasParticleFlag(flags, PARTICLE_TRANSITIVE) && (!Nominal(b) || !Nominal(q))) {
    return true;
  }
  if (HasParticleFlag(flags, PARTICLE_DOUBLE)) {
    if (b.CanBe(kVerbOtherThanIng) && !b.Has(WC3_VERB_PREFERRED)) b.RemoveClass(WC_VERB);
    return false;
  }
  if (p.object1 != 0 || p.relativeNoLink) return true;
  return participle && !v.Lexical().Has(WC_VERB_BASE);
}

// t, and the word after it for a two-word particle, are tied to the verb, and so is the verb
// group before the verb.
void LinkParticle(PhraseParser& p, Token v, Token t, int words) {
  t.Add(PB_LINKED | PB_VG);
  v.Modify([t](TokenRecord& r) { r.parseLink = static_cast<std::uint16_t>(t.Index()); });
  if (words == 2) {
    Token second = t.After();
    t.Modify(
        [second](TokenRecord& r) { r.parseLink = static_cast<std::uint16_t>(second.Index()); });
    second.Add(PB_LINKED | PB_VG);
  }
  v.Add(PB_LINKED);
  for (Token x = Prev(v); x.Exists() && InVerbGroup(x) && !HeadsVerbGroup(x); x = Prev(x)) {
    x.Add(PB_LINKED);
  }
}

void SetFrame(Token v, WordClass3 frame, bool on) {
  v.Modify([frame, on](TokenRecord& r) {
    if (on) {
      r.wordClass3.Add(frame);
    } else {
      r.wordClass3.Remove(frame);
    }
  });
}

// The verb with its particle takes the entry's frames: "give up" takes an object, "break
// down" none.
void FramesFromEntry(PhraseParser& p, Token v, std::uint8_t flags) {
  SetFrame(v, kWithoutObjectFrames, HasParticleFlag(flags, PARTICLE_INTRANSITIVE));
  SetFrame(v, WC3_TRANSITIVE, HasParticleFlag(flags, PARTICLE_TRANSITIVE));
  SetFrame(v, WC3_DITRANSITIVE, HasParticleFlag(flags, PARTICLE_DOUBLE));
  SetFrame(v, WC3_THAT_COMPLEMENT, HasParticleFlag(flags, PARTICLE_THAT));
  SetFrame(v, WC3_OBJECT_THAT, false);
  SetVerbExpectations(p, v);
}

// "too [quickly]", "very [well] made": a degree adverb keeps only the adverb or adjective
// reading of the word it modifies.
void DegreeAdverbBefore(Token t) {
  Token b = Next(t);
  if (!PhraseParser::InRange(b) || !t.Has(WC2_DEGREE) || b.CanBe(WC_FINITE) ||
      !b.CanBe(kAdjectiveOrAdverb)) {
    return;
  }
  if (!t.CanBe(WC_PRONOUN) || !t.Has(WC2_PRONOUN_OBJECT) || !b.CanBe(WC_PREPOSITION)) {
    b.Narrow(kAdjectiveOrAdverb);
  }
}

}  // namespace

Token AttachParticle(PhraseParser& p, Token t) {
  const Token v = p.At(p.clauseVerb);
  if (NoParticlePossible(p, v, t)) return t;
  std::uint8_t flags = 0;
  const int words = LookUpParticle(p, v, t, flags);
  if (words == 0) return t;
  const bool participle = ParticipleAfterAuxiliary(p, v);
  if (EntryMisfits(p, participle, flags)) return t;
  if (ObjectAfterMisfits(p, v, t, participle, flags)) return t;
  LinkParticle(p, v, t, words);
  FramesFromEntry(p, v, flags);
  return t;
}

// "in the morning", "to accept", "gave [up]".
Token PrepositionRule(PhraseParser& p, Token t) {
  if (p.Is(t, BW_TO)) {
    const Token r = InfinitiveRule(p, t);
    if (r > t) {
      if (!Joined(t)) return r;
      // "in order [to] accept": the pair's "to" reads as the infinitive's.
      if (InfinitiveTest(p, t, r)) {
        t.RemoveClass(WC_PREPOSITION);
        t.AddClass(WC_INFINITIVE_TO);
        return t;
      }
    }
  }
  if (t.Has(PB_LINKED)) return t;
  Token r = AttachParticle(p, t);
  if (t.Has(PB_LINKED)) return r;

  r = AttachPrepPhrase(p, t);
  // "ahead [of] being": a verb group follows, so the preposition stands alone.
  if (InVerbGroup(Next(t)) && (!t.IsOnly(WC_PREPOSITION) || t != r)) {
    if (Joined(t)) t.RemoveClass(WC_PREPOSITION);
    return t;
  }
  MarkRelativeLinks(p, t, r);
  return r;
}

// "quickly", "so", "back".
Token AdverbRule(PhraseParser& p, Token t) {
  const Token r = AttachParticle(p, t);
  if (t.Has(PB_LINKED)) return r;
  DegreeAdverbBefore(t);
  const Token before = Prev(t);
  // "was [so] ... that": the verb takes a that-clause.
  if (p.Is(t, BW_SO) && InVerbGroup(before) && p.clauseVerb != 0) {
    SetFrame(p.At(p.clauseVerb), WC3_OBJECT_THAT, true);
  }
  if (before.CanBe(WC_ADVERB) && p.Is(before, BW_SO) && p.object1 != 0) {
    p.At(p.object1).Add(kTakesSoClause);
  }
  return t;
}
