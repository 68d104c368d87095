// The verb-group rule: from a token that can only be a verb, the group of modals, auxiliaries,
// adverbs and participles around it ("may not have been accepted"), the classes of its head,
// an inverted clause whose modal waits for its main verb ("[can] the board accept"), and
// participles coordinated with the head ("was [signed] and [sealed]").
#include "parser/verb_group_rule.h"

#include "analysis/sentence_analyzer.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"
#include "parser/word_tests.h"
#include "verb_group_walk.h"

namespace {

constexpr WordClass kModalOrAux = WC_MODAL | WC_AUX;
constexpr WordClass kFiniteOrAux = WC_FINITE | WC_AUX;
constexpr WordClass kParticipleOrAux = WC_VERB_PARTICIPLE | WC_AUX;
constexpr WordClass kNonFiniteForms =
    WC_VERB_BASE | WC_VERB_ING | WC_VERB_PAST | WC_VERB_PARTICIPLE;
constexpr WordClass kIngOrParticiple = WC_VERB_ING | WC_VERB_PARTICIPLE;
constexpr WordClass kPastOrParticiple = WC_VERB_PAST | WC_VERB_PARTICIPLE;
constexpr WordClass3 kBeOrHave = WC3_BE | WC3_HAVE;
// A subject pronoun that is neither relative nor an object form: "can [they] ...".
constexpr WordClass2 kRelativeOrObject = WC2_PRONOUN_RELATIVE | WC2_PRONOUN_OBJECT;
// The number of words the verb-particle lookup takes after the verb.
constexpr int kOneParticle = 1;

bool DeterminerOrPronoun(Token t) {
  return t.CanBe(WC_DETERMINER) || BarePronoun(t);
}

bool AnyClauseFlag(const PhraseParser& p) {
  return p.relativeClause || p.complementClause || p.subClause;
}

void ParticipleReading(Token h) {
  h.Narrow(kParticipleOrAux);
}
void FiniteReading(Token h) {
  h.Narrow(kFiniteOrAux);
}

// "the report [was] ... [accepted]": the head's subject would rather take the next verb, so
// the head is a participle of the phrase before it.
bool SubjectTakesNextVerb(PhraseParser& p, const VerbGroupWalk& w) {
  const Token s = p.At(p.subjectHead);
  const Token n = w.n;
  if (p.subjectHead == 0 || s.IsOnly(WC_PRONOUN) || (s.CanBe(WC_NOUN) && s.Has(WC2_NAME)) ||
      p.verbSeen != 0 || p.relativeClause != 0) {
    return false;
  }
  if (n.CanBe(WC_DETERMINER | WC_PREPOSITION | WC_NOUN_PLURAL) || BarePronoun(n)) return false;
  return (n->wordClass3.Has(WC3_VERB_PREFERRED) || DeterminerOrPronoun(w.m)) &&
         n.CanBe(WC_FINITE) && CanBeClauseVerb(p, s, n);
}

// "[turned] out", "[set] up": a phrasal verb with its particle is finite.
void PhrasalOrParticiple(PhraseParser& p, const VerbGroupWalk& w) {
  Token h = w.head;
  std::uint8_t flags = 0;
  if (h->wordClass3.Has(WC3_PHRASAL) &&
      p.analyzer.LookupPhrasal(static_cast<std::uint16_t>(h.Index()),
                               static_cast<std::uint16_t>(w.n.Index()), kOneParticle, flags) != 0) {
    p.Item(p.ItemCount()).particleFlags = flags;
    FiniteReading(h);
    return;
  }
  ParticipleReading(h);
}

// A head that can be a past tense or a participle: "the board [accepted]", "has [accepted]".
void PastOrParticiple(PhraseParser& p, const VerbGroupWalk& w) {
  Token h = w.head;
  const Token pw = p.At(p.pendingWord);
  const ClauseRecord& saved = EnclosingClause(p);
  if (p.pendingWord != 0 && (pw.CanBe(WC_MODAL) || pw->wordClass3.Has(WC3_DO)) &&
      h.CanBe(WC_VERB_BASE)) {
    h.Narrow(WC_VERB_BASE);
  } else if ((p.pendingWord != 0 && !pw.CanBe(WC_MODAL)) || h != w.first ||
             (h.Index() == 1 && !h.CanBe(WC_AUX))) {
    ParticipleReading(h);
  } else if (AnyClauseFlag(p) && p.verbSeen != 0 && saved.subjectHead != 0 && saved.verbSeen == 0) {
    FiniteReading(h);
  } else if (SubjectTakesNextVerb(p, w)) {
    ParticipleReading(h);
  } else if (p.clauseVerb != 0 && p.At(p.clauseVerb)->wordClass3.Has(WC3_OBJECT_PARTICIPLE) &&
             p.object1 != 0) {
    ParticipleReading(h);
  } else if (p.verbSeen == 0 && NeedsObject(h->wordClass3) && p.relativeNoLink == 0 &&
             p.relativeClause == 0 && Next(h).CanBe(WC_PREPOSITION)) {
    PhrasalOrParticiple(p, w);
  } else if (p.verbSeen == 0) {
    const Token f = p.NextFiniteVerb(h);
    const bool noClauseOpen = !p.relativeNoLink && !AnyClauseFlag(p) && !p.trialActive;
    if (Next(h).CanBe(WC_PREPOSITION) && noClauseOpen &&
        (f.IsOnly(kFiniteOrAux) || f.CanBe(kModalOrAux))) {
      ParticipleReading(h);
    } else {
      FiniteReading(h);
    }
  } else {
    PhrasalOrParticiple(p, w);
  }
}

// "I [am] not sure", "to [see]": a finite head of the group is read as finite alone.
void FiniteWhenFirst(PhraseParser& p, Token h) {
  if (h.CanBe(WC_FINITE) && !h.CanBe(WC_AUX) && p.verbSeen == 0 && p.pendingWord == 0) {
    h.Narrow(WC_FINITE);
  }
}

// After the group, the tokens the walk looked at beyond the head are restored, unless a
// coordinated participle follows: "was signed [and] sealed". The token after the group.
Token RestoreBeyondGroup(PhraseParser& p, const VerbGroupWalk& w) {
  const Token a = Next(w.head);
  if (PhraseParser::InRange(w.n) && (Comma(a) || JoiningConjunction(a))) {
    Token x = w.m;
    if (JoiningConjunction(x)) x = Next(x);
    while (PhraseParser::InRange(x) && x.CanBe(WC_ADVERB)) x = Next(x);
    if (x.CanBe(WC_VERB_PARTICIPLE)) return w.m;
  }
  if (w.m.Index() > 0) {
    const Token last = w.m.Index() < p.Count() ? w.m : p.At(p.Count() - 1);
    ResetRange(p, a, last);
  }
  return a;
}

// "has been [accepted]" against "has [been]": which of "be" and "have" the auxiliary of the
// group is.
void SettleAuxiliary(PhraseParser& p, Token h, Token s) {
  Token g = p.GroupAuxiliary(h);
  const WordClass3 frames = h->wordClass3;
  if (!h.CanBe(WC_VERB_PARTICIPLE) || !g->wordClass3.HasAll(kBeOrHave)) return;
  const bool needsObject = !MayTakeTwoComplements(frames);
  if (needsObject && DeterminerOrPronoun(s)) {
    g.Remove(WC3_BE);
  } else if (!frames.Has(kObjectFrames) && frames.Has(kAnyVerbFrame)) {
    g.Remove(WC3_BE);
  } else if (frames.Has(WC3_BE)) {
    g.Remove(WC3_BE);
  } else {
    g.Remove(WC3_HAVE);
  }
}

// "[can] the board [accept]": the group after a pending modal completes it.
void JoinPendingWord(PhraseParser& p, Token first, Token h) {
  Token pw = p.At(p.pendingWord);
  const WordClass3 frames = pw->wordClass3;
  const bool fits = p.pendingWord != 0 && first.CanBe(kNonFiniteForms) &&
                    (((pw.CanBe(WC_MODAL) || frames.Has(WC3_DO)) && first.CanBe(WC_VERB_BASE)) ||
                     (frames.Has(WC3_BE) && first.CanBe(kIngOrParticiple)) ||
                     (frames.Has(WC3_HAVE) && first.CanBe(WC_VERB_PARTICIPLE)));
  if (!fits) {
    pw.Add(PB_VG_HEAD);
    p.pendingWord = 0;
    return;
  }
  if (h.CanBe(WC_FINITE) && !frames.Has(kBeOrHave)) h.Narrow(WC_FINITE);
  if (h.CanBe(WC_VERB_PARTICIPLE)) h.Narrow(WC_VERB_PARTICIPLE);
  pw.Remove(PB_VG_HEAD);
  first.Remove(PB_VG_START);
}

// What an inverted modal asks for after its subject: a base form after a modal or "do", an
// -ing form or a participle after "be", a participle after "have".
WordClass VerbFormAfterInverted(Token h) {
  const WordClass3 frames = h->wordClass3;
  if (h.CanBe(WC_MODAL) || frames.Has(WC3_DO)) return WC_VERB_BASE;
  if (frames.Has(WC3_BE)) return kIngOrParticiple;
  if (frames.Has(WC3_HAVE)) return WC_VERB_PARTICIPLE;
  return WordClass{};
}

// The modal opens the clause or follows an adverb or a comma: "[Can] the board", "so [can] we".
bool AtClauseOpening(PhraseParser& p, Token h, Token b) {
  const Token cs = p.At(p.clauseStart);
  return h == cs || b.CanBe(WC_ADVERB) || cs.CanBe(WC_ADVERB) || Comma(b);
}

// The modal waits for its main verb as the pending word; the subject found so far waits too.
void TakeAsPending(PhraseParser& p, Token h, Token e) {
  const Token s = p.At(p.subjectHead);
  const WordClass form = VerbFormAfterInverted(h);
  const Token k = form.Empty() ? p.At(0) : NextWithClass(p, h, form);
  const Token q = Prev(k);
  const bool question =
      IsPunctOf(e, PK_QUESTION) && (p.subjectHead == 0 || !p.PhraseHead(s).CanBe(WC_DETERMINER));
  const bool verbLater =
      k.Index() != 0 && !q.IsOnly(kFiniteOrAux) && !q.CanBe(kModalOrAux) && !p.Is(q, BW_TO);
  if (!question && !verbLater) return;
  p.pendingWord = static_cast<std::int16_t>(h.Index());
  if (p.subjectHead != 0) {
    p.pendingHead = p.subjectHead;
    p.subjectHead = 0;
    p.subjectStart = 0;
  }
}

// In a statement: whether the modal or auxiliary h, with b before it, may still invert the
// clause; "there is", "here are" and a modal after an enclosing verb of the same kind do not.
bool InversionPossible(PhraseParser& p, const VerbGroupWalk& w, Token b) {
  const Token h = w.head;
  const Token cs = p.At(p.clauseStart);
  const ClauseRecord& saved = EnclosingClause(p);
  const WordClass shared = p.GroupStart(p.At(saved.verbSeen))->chosenClass & w.first->chosenClass;
  if (saved.verbSeen != 0 && shared.Has(WC_FINITE)) return false;
  if (p.Is(h, BW_BE) || p.Is(b, BW_THERE) || p.Is(b, BW_HERE) || p.Is(cs, BW_THERE) ||
      p.Is(cs, BW_HERE)) {
    return false;
  }
  const Token after = Next(w.cur);
  if (after.IsOnly(WC_PRONOUN) && !after.Has(WC2_PRONOUN_SUBJECT) &&
      after.Has(WC2_PRONOUN_OBJECT)) {
    return false;
  }
  if (h.IsOnly(WC_MODAL) && p.verbSeen != 0) return true;
  if (p.subjectHead != 0 || !AtClauseOpening(p, h, b)) return false;
  const Token n = Next(h);
  const bool subjectPronoun =
      n.CanBe(WC_PRONOUN) && n.Has(WC2_PRONOUN_SUBJECT) && !n.Has(kRelativeOrObject);
  return subjectPronoun || NextWithClass(p, h, kNonFiniteForms).Index() != 0;
}

// "[Had] the board known", "[is] it": whether the modal or auxiliary inverts the clause.
// False when the rule returns at once, with no coordinated participles.
bool InvertedClause(PhraseParser& p, const VerbGroupWalk& w) {
  const Token h = w.head;
  const Token cs = p.At(p.clauseStart);
  const Token before = Prev(cs);
  const Token e = Next(p.Last());
  const Token b = Prev(h);
  if (before.CanBe(WC_CONJUNCTION) && before.Has(WC2_SUBORDINATING) && cs != w.first &&
      w.first->wordClass3.Has(WC3_BE)) {
    return false;
  }
  if (!IsPunctOf(e, PK_QUESTION) && !h.CanBe(WC_VERB_ING) && !InversionPossible(p, w, b)) {
    return false;
  }
  const bool pending = AtClauseOpening(p, h, b) || (h.IsOnly(WC_MODAL) && p.verbSeen != 0) ||
                       (cs.Has(WC2_WH_WORD) && p.relativeClause == 0 &&
                        (p.subjectHead == 0 || p.PhraseStart(p.At(p.subjectHead)) == cs));
  if (pending) TakeAsPending(p, h, e);
  return true;
}

// "was [signed], [sealed] and [delivered]": participles after the head take its reading.
void CoordinatedParticiples(PhraseParser& p, const VerbGroupWalk& w) {
  Token h = w.head;
  if (!h.CanBe(WC_VERB_PARTICIPLE) || !(w.modalStage || w.perfectStage || w.beStage)) return;
  const Token aux = p.GroupAuxiliary(h);
  const bool verbal = StartsVerbGroup(h) || (aux.CanBe(WC_VERB) && aux->wordClass3.Has(WC3_BE));
  Token x = Next(h);
  do {
    if (!PhraseParser::InRange(x) || x.CanBe(WC_VERB_PARTICIPLE)) return;
    while (PhraseParser::InRange(x) && x.CanBe(WC_ADVERB)) x = Next(x);
    if (!PhraseParser::InRange(x) || !(Comma(x) || JoiningConjunction(x))) return;
    Token y = Next(x);
    while (PhraseParser::InRange(y) && (y.CanBe(WC_ADVERB) || JoiningConjunction(y))) {
      y = Next(y);
    }
    if (!y.CanBe(kPastOrParticiple) || !y.CanBe(WC_ADJECTIVE)) return;
    if (verbal) {
      y.Narrow(h->chosenClass & WC_MASK);
    } else {
      y.RemoveClass(WC_ADJECTIVE);
    }
    x = Next(y);
  } while (x <= p.Last());
}

}  // namespace

void SettleHeadClasses(PhraseParser& p, VerbGroupWalk& w) {
  Token h = w.head;
  const Token pw = p.At(p.pendingWord);
  if (h.CanBe(WC_VERB_BASE) && ((p.subjectHead == 0 && !h.CanBe(WC_MODAL) && !h.CanBe(WC_AUX)) ||
                                (p.pendingWord != 0 && pw.CanBe(WC_MODAL)))) {
    h.Narrow(WC_VERB_BASE);
  } else if (h.CanBe(WC_VERB_PARTICIPLE) && h.CanBe(WC_VERB_PAST)) {
    PastOrParticiple(p, w);
  } else if (h.CanBe(WC_VERB_PARTICIPLE) && (w.perfectStage || w.beStage) && h != w.first) {
    ParticipleReading(h);
  }
  FiniteWhenFirst(p, h);
}

void MarkVerbGroup(PhraseParser& p, Token first, Token head, Token last) {
  first.Add(PB_VG_START | PB_VG);
  head.Add(PB_VG_HEAD);
  for (int i = first.Index() + 1; i <= last.Index(); ++i) p.At(i).Add(PB_VG);
}

Token VerbGroupRule(PhraseParser& p, Token t) {
  VerbGroupWalk w;
  w.first = w.head = w.cur = t;
  w.n = w.m = w.there = w.ing = w.afterIng = p.At(0);
  if (WalkVerbGroup(p, w) == GroupWalkEnd::kHeadFound) SettleHeadClasses(p, w);
  const Token s = RestoreBeyondGroup(p, w);
  MarkVerbGroup(p, w.first, w.head, w.head);
  SettleAuxiliary(p, w.head, s);
  JoinPendingWord(p, w.first, w.head);
  const bool oneToken = w.head == w.first && w.head.CanBe(kModalOrAux);
  if (oneToken && !InvertedClause(p, w)) return w.head;
  CoordinatedParticiples(p, w);
  return w.head;
}
