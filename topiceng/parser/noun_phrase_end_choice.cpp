// The choice between the end that the scan of a noun phrase found and an earlier end it left:
// "the price [rises]" ends at "price" when "rises" reads as the clause verb, "the rising
// prices" keeps its whole length.
#include "noun_phrase_scan.h"
#include "parser/clause_rules.h"
#include "parser/disambiguation.h"

using namespace noun_phrase;

namespace {

// The neighbours that the tests read.
struct EndChoice {
  PhraseScan& c;
  Token tn;   // after the scan's last token
  Token sn2;  // after the earlier end
  Token en;   // after the chosen end
  Token sp2;  // before the earlier end
  Token c0;   // before the clause's first token, index 0 when no clause start is held

  PhraseParser& p() { return c.p; }
  bool Attaching() { return c.p.attaching != 0; }
  bool SubjectHeld() { return c.p.subjectHead != 0; }
};

// The earlier end's follower reads as a verb by its frames: "the board [met] ...".
bool FollowerTakesObject(EndChoice& e) {
  Token sn2 = e.sn2;
  return sn2->wordClass3.Has(kObjectFrames) || !sn2->wordClass3.Has(kAnyVerbFrame);
}

// The main clause already has its verb and no inner clause is open.
bool MainClauseDone(PhraseParser& p) {
  return p.mainVerbFound != 0 && p.relativeClause == 0 && p.complementClause == 0 &&
         p.subClause == 0;
}

// Nothing speaks for the later verb being the clause verb of a new clause.
bool NoNewClauseAfter(EndChoice& e) {
  PhraseParser& p = e.p();
  Token c0 = e.c0;
  return p.thatClause == 0 || p.subjectHead != 0 || c0.Index() == 0 || !c0.CanBe(WC_CONJUNCTION) ||
         c0.Lexical().Has(WC_PREPOSITION) || p.clauseVerb != 0 || p.relativeNoLink != 0 ||
         (e.en.CanBe(WC_VERB) && AgreesWithSubject(p, e.c.end, e.en));
}

// The earlier end is followed by a verb that may be its own: the reading to prefer when no
// other verb follows.
bool EarlierEndHasVerb(EndChoice& e) {
  return !e.Attaching() && CanBeClauseVerb(e.p(), e.c.second, e.sn2) &&
         (e.sn2.Has(WC3_VERB_PREFERRED) || !FiniteVerbAfter(e.c.end));
}

// The test that sends the choice on to the attachment case.
bool KeepsLongReading(EndChoice& e, bool mainDone) {
  PhraseParser& p = e.p();
  const bool verbLater = !e.sn2.Has(WC3_VERB_PREFERRED) && FiniteVerbAfter(e.c.end);
  return (mainDone || !e.Attaching() || !CanBeClauseVerb(p, p.At(p.subjectHead), e.sn2) ||
          verbLater) &&
         (!e.en.CanBe(WC_VERB_ING) || !e.sn2.Has(WC3_TO_COMPLEMENT));
}

// The tests of a subject phrase before any verb: false when they send the choice to the
// general test of the earlier end's verb.
bool SubjectReadingHolds(EndChoice& e) {
  bool toB = OpensNounPhrase(e.en) && FollowerTakesObject(e);
  if (!toB && !e.en.CanBe(WC_PREPOSITION) && !e.en.IsOnly(WC_ADVERB)) {
    const bool mainDone = MainClauseDone(e.p());
    const bool toC = mainDone && NoNewClauseAfter(e);
    if (!toC && EarlierEndHasVerb(e)) {
      toB = true;
    } else if (KeepsLongReading(e, mainDone)) {
      return true;
    }
  }
  const bool adjacent = Prev(e.c.end) == e.c.second;
  const bool thatVerb = e.sn2.CanBe(WC_VERB) && e.sn2.Has(WC3_THAT_COMPLEMENT);
  return !(adjacent && (thatVerb || !TrialClause(e.p(), e.c.end, 1)));
}

// The end may be a verb of the clause that the subject opens: a plural, a mass noun, or the
// word right after the earlier end.
bool EndMayBeVerb(EndChoice& e) {
  Token end = e.c.end;
  return e.p().verbSeen == 0 && (e.sn2 == end || end.CanBe(WC_NOUN_PLURAL) ||
                                 (end.CanBe(WC_NOUN) && end.Lexical().Has(WC_NOUN_MASS)));
}

// No object is pending for the clause verb, or the earlier end's follower is no verb.
bool NoObjectPending(EndChoice& e) {
  PhraseParser& p = e.p();
  return p.clauseVerb == 0 || p.clauseEndCount != p.objectCount || CapitalisedWord(p, e.sn2) ||
         !e.sn2.Lexical().Has(WC_FINITE);
}

void CutBack(EndChoice& e) {
  PhraseScan& c = e.c;
  for (Token k = c.t; k >= c.second && k.Index() > 0; k = Prev(k)) RestoreToken(c.p, k);
  c.end = c.second;
  c.t = c.second;
}

bool CutFromH(EndChoice& e) {
  PhraseScan& c = e.c;
  const bool nameAfter =
      !DeterminerAgrees(c.p, c.s, c.t) && e.sn2.CanBe(WC_NOUN) && e.sn2.Has(WC2_NAME);
  const bool verbAfterSubject =
      e.SubjectHeld() && c.p.verbSeen == 0 && e.sn2.Has(WC3_VERB_PREFERRED);
  if (!nameAfter && !verbAfterSubject) return false;
  CutBack(e);
  return true;
}

// "the board met and ...": a coordinating conjunction after the phrase keeps the long reading.
bool CutFromG(EndChoice& e) {
  if (e.tn.IsOnly(WC_CONJUNCTION) && e.tn.Has(WC2_COORDINATING)) return CutFromH(e);
  CutBack(e);
  return true;
}

// "the [paid] staff": a participle after the first token that no determiner precedes.
bool CutFromF(EndChoice& e) {
  PhraseScan& c = e.c;
  Token second = c.second;
  const WordClass w = second.Lexical();
  const bool toH = CapitalisedWord(c.p, second) || !w.Has(WC_VERB_PARTICIPLE) || w.Has(WC_NOUN) ||
                   !(c.s < second) || (e.sp2.CanBe(WC_DETERMINER) && !w.Has(WC_NOUN)) ||
                   Prev(c.t) != second;
  return toH ? CutFromH(e) : CutFromG(e);
}

bool CutFromE(EndChoice& e) {
  PhraseParser& p = e.p();
  const bool toG = (e.SubjectHeld() && !e.Attaching()) || CapitalisedWord(p, e.sn2) ||
                   !e.sn2.Lexical().Has(WC_FINITE) || e.sn2.Has(WC3_VERB_PREFERRED) ||
                   (!e.Attaching() && CanBeClauseVerb(p, e.c.second, e.sn2));
  return toG ? CutFromG(e) : CutFromF(e);
}

bool CutFromA(EndChoice& e) {
  PhraseScan& c = e.c;
  if (!DeterminerAgrees(c.p, c.s, c.t)) return CutFromE(e);
  if (!e.SubjectHeld() || e.Attaching()) {
    if (EndMayBeVerb(e) && !SubjectReadingHolds(e)) return CutFromE(e);
    if (e.Attaching()) return CutFromF(e);
  }
  return NoObjectPending(e) ? CutFromF(e) : CutFromE(e);
}

// "the prices [rise]": with no cut, the word after the earlier end may still be the clause
// verb, which a restart can take up; "the report states increases" reads its end as a verb.
void NoteVerbCandidate(EndChoice& e) {
  PhraseScan& c = e.c;
  PhraseParser& p = c.p;
  Token verb = p.At(p.clauseVerb);
  const bool applies = p.relativeClause == 0 && p.complementClause == 0 && p.subClause == 0 &&
                       !CapitalisedWord(p, e.sn2) && e.sn2.Lexical().Has(WC_FINITE) &&
                       p.completeSentence != 0 && p.verbCandidate == 0 && p.mainVerbFound == 0 &&
                       (p.clauseVerb == 0 || !verb.CanBe(WC_VERB_BASE));
  if (!applies) return;
  if (Prev(c.end) == c.second && !e.Attaching() && p.clauseVerb == 0 &&
      c.end.CanBe(WC_NOUN_PLURAL) && e.tn.CanBe(WC_NOUN_PLURAL) && e.tn.CanBe(WC_VERB_3SG) &&
      c.second.CanBe(WC_NOUN_SINGULAR)) {
    c.end.Narrow(WC_VERB);
    c.end = c.second;
  } else {
    p.verbCandidate = static_cast<std::int16_t>(e.sn2.Index());
  }
}

}  // namespace

namespace noun_phrase {

void ChooseEnd(PhraseScan& c) {
  if (c.second == c.end) c.second = c.p.At(0);
  if (c.second.Index() == 0) {
    c.t = c.end;
    return;
  }
  Token start = c.p.At(c.p.clauseStart);
  EndChoice e{c,           Next(c.t),      Next(c.second),
              Next(c.end), Prev(c.second), c.p.clauseStart != 0 ? Prev(start) : c.p.At(0)};
  if (CutFromA(e)) return;
  NoteVerbCandidate(e);
  c.t = c.end;
}

}  // namespace noun_phrase
