// The infinitive rule: "to" before a verb opens a verb group that ends at the verb, passing
// over adverbs and coordinated words between them ("to quickly and fully accept"), and a
// second "and to" + verb is marked as well.
#include "attachment_groups.h"
#include "parser/clause_attachment_rules.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/verb_group_rule.h"

using namespace attachment;

namespace {

// Two words that may read as one lexicon entry are tried as one: "to [carry out]".
Token WithPair(PhraseParser& p, Token a) {
  if (a.Lexical().Has(kPairWord) && a.After().Lexical().Has(kPairWord)) {
    return TwoWordTrial(p, a);
  }
  return a;
}

// "went to town [he] said": a noun after "to" followed by a subject pronoun is the
// preposition's object.
bool NounBeforeSubject(PhraseParser& p, Token d, Token f) {
  if (p.thatClause || !d.CanBe(WC_NOUN)) return false;
  if (d.Lexical().Has(WC_NOUN_COUNT) && !d.CanBe(WC_NOUN_PLURAL)) return false;
  return f.Has(WC2_PRONOUN_SUBJECT) && !f.Has(WC2_PRONOUN_OBJECT);
}

// A noun or adjective after the walk's last word: "to [light] [green] paint".
bool NounOrAdjectiveAfter(Token m) {
  return m.CanBe(WC_NOUN_OR_ADJECTIVE) && !m.CanBe(WC_PREPOSITION) && !Nominal(m);
}

bool LexicalVerbPreferred(Token a) {
  return a.Has(WC3_VERB_PREFERRED) && a.Has(WC2_STRONG_PREFERENCE);
}

// The walk goes on over a word between "to" and its verb: "to [quickly] accept", "to
// [either] sing or dance", "to read [and] write".
bool PassesOver(Token before, Token a, Token m, bool conjoined) {
  if (a.IsOnly(WC_ADVERB) || a.IsOnly(WC_CONJUNCTION)) return true;
  if (before.IsOnly(WC_ADVERB) && a.CanBe(WC_CONJUNCTION) && m.IsOnly(WC_ADVERB)) return true;
  const bool modifier = conjoined || (a.CanBe(WC_ADVERB) && !Nominal(a));
  return modifier && !m.CanBe(WC_PREPOSITION) &&
         (m.CanBe(WC_VERB_BASE) || m.IsOnly(kPlainVerbForms));
}

// No infinitive group, whatever the clause verb: "the day [to] [reports]".
bool RefusedByWord(PhraseParser& p, Token a, Token m) {
  if (p.relativeClause && EnclosingClause(p).verbSeen == 0 && !a.CanBe(WC_VERB_BASE)) {
    return true;
  }
  if (a.CanBe(WC_VERB_PARTICIPLE) && !a.CanBe(WC_VERB_BASE) && NounOrAdjectiveAfter(m)) {
    return true;
  }
  return a.CanBe(WC_NOUN_PLURAL) && !a.CanBe(WC_VERB_BASE) && !LexicalVerbPreferred(a);
}

// "wants [to] reports", "asked him [to] report": a clause verb that takes "to" + infinitive
// accepts the group outright.
bool TakenByClauseVerb(PhraseParser& p, Token v, Token a) {
  const Token verb = p.At(p.clauseVerb);
  if (p.clauseVerb == 0 || !a.CanBe(kPlainVerbForms)) return false;
  if (verb.Has(WC3_TO_COMPLEMENT) && verb == Prev(v)) return true;
  return verb.Has(WC3_OBJECT_TO) &&
         (ParticipleAfterAuxiliary(p, verb) || p.relativeNoLink || p.object1 != 0);
}

// "to [water] can", "to [the] point", "to [light] [green]": no infinitive group.
bool RefusedInContext(PhraseParser& p, Token a, Token m) {
  if (a.CanBe(WC_NOUN) && a.Lexical().Has(WC_NOUN_MASS) && m.CanBe(WC_AUX)) return true;
  const Token verb = p.At(p.clauseVerb);
  const bool verbWantsInfinitive =
      p.clauseVerb != 0 && a.CanBe(kPlainVerbForms) && verb.Has(kInfinitiveFrames);
  if (!a.CanBe(WC_VERB_BASE) && !a.IsOnly(kPlainVerbForms) && !verbWantsInfinitive) return true;
  const bool centralDeterminer = a.CanBe(WC_DETERMINER) && a.Has(WC2_CENTRAL_DETERMINER);
  const bool adjectiveBeforeNoun =
      a.CanBe(WC_ADJECTIVE) && !a.CanBe(WC_VERB_PARTICIPLE) &&
      (m.CanBe(WC_ADJECTIVE) || (m.CanBe(WC_NOUN) && m.Lexical().Has(WC_NOUN_MASS)));
  const bool mCentralDeterminer = m.CanBe(WC_DETERMINER) && m.Has(WC2_CENTRAL_DETERMINER);
  return (centralDeterminer || adjectiveBeforeNoun) && PhraseParser::InRange(m) &&
         !m.CanBe(WC_PREPOSITION) && !LexicalVerbPreferred(a) && m.CanBe(WC_NOUN_OR_ADJECTIVE) &&
         !mCentralDeterminer;
}

// Marks "to" [modifiers] verb; the verb's own group is built first when it is "have" or
// "be": "to [have been] accepted". The group's last token.
Token MarkInfinitive(PhraseParser& p, Token v, Token d, Token a) {
  Token last = a;
  if (a.Has(kAuxiliaryVerbs)) {
    last = VerbGroupRule(p, a);
    for (Token x = a; x <= last && x.Exists(); x = Next(x)) {
      x.Remove(PB_VG_START | PB_VG | PB_VG_HEAD);
    }
  }
  v.Narrow(WC_INFINITIVE_TO);
  v.Add(PB_INFINITIVE | PB_VG_START | PB_VG);
  for (Token x = d; x < last && x.Exists(); x = Next(x)) {
    if (x.CanBe(WC_ADVERB)) x.Narrow(WC_ADVERB);
    x.Add(PB_INFINITIVE | PB_VG);
  }
  if (last.CanBe(WC_VERB_BASE)) {
    last.Narrow(WC_VERB_BASE | WC_AUX);
  } else {
    last.Narrow(WC_VERB);
  }
  last.Add(PB_INFINITIVE | PB_VG_HEAD | PB_VG);
  return last;
}

}  // namespace

Token InfinitiveRule(PhraseParser& p, Token v) {
  Token d = Next(v);
  if (!PhraseParser::InRange(d)) return v;
  d = WithPair(p, d);
  const Token f = Next(d);
  if (NounBeforeSubject(p, d, f)) return v;

  // "to, in short, accept": a prepositional aside after a comma.
  if (Comma(d) && f.CanBe(WC_PREPOSITION)) {
    const Token h = Dispatch(p, Next(d));
    if (!h.Has(PB_RELATIVE_LINK) && !h.CanBe(WC_ADVERB)) {
      ResetRange(p, d, h);
      return v;
    }
    d = Next(h);
    if (Comma(d)) d = Next(d);
  }

  bool conjoined = ConjoinedVerb(p, d);
  Token before = v;
  Token a = d;
  Token m = Next(a);
  while (PhraseParser::InRange(m) && PassesOver(before, a, m, conjoined)) {
    before = a;
    a = WithPair(p, Next(a));
    conjoined = false;
    m = Next(a);
  }
  // "to read and [write]": the word after a coordinated word of the same classes.
  if (JoiningConjunction(m) && a->chosenClass == Next(m)->chosenClass) m = Next(m);

  if (RefusedByWord(p, a, m)) return v;
  if (!TakenByClauseVerb(p, v, a) && RefusedInContext(p, a, m)) return v;

  const Token last = MarkInfinitive(p, v, d, a);
  // "to read and to write": the second group too, whose end is returned.
  const Token joiner = Next(last);
  const Token secondTo = Next(joiner);
  if ((p.Is(joiner, BW_AND) || p.Is(joiner, BW_OR)) && p.Is(secondTo, BW_TO)) {
    const Token r = InfinitiveRule(p, secondTo);
    if (r > secondTo) return r;
  }
  return last;
}
