// What a clause verb lets its clause take: how many objects (objectLimit) and how many noun
// phrases may follow before the clause can end (clauseEndCount).
#include "attachment_groups.h"
#include "parser/clause_attachment_rules.h"

using namespace attachment;

namespace {

// The verb's frames give the counts: "met" none, "accepted [the report]" one, "gave [him]
// [the book]" two.
void CountsFromFrames(PhraseParser& p, WordClass3 frames) {
  if (NeedsObject(frames)) {
    p.objectLimit = frames.Has(kObjectFrames) ? 1 : 2;
  }
  if (frames.Has(kObjectFrames) || NoKnownFrame(frames) || frames.Has(WC3_OBJECT_ADJECTIVE)) {
    p.clauseEndCount = 1;
  }
  if (frames.Has(WC3_DITRANSITIVE)) p.clauseEndCount = 2;
}

// "the offer [to accept]": after a noun phrase, or in a relative clause without a relative
// word, the infinitive's object stands before it. "the report the board [accepted]": so does
// the clause verb's.
void ObjectAlreadyPlaced(PhraseParser& p, Token v) {
  const Token before = p.PrevBracketed(p.GroupStart(v));
  if (v.Has(PB_INFINITIVE)) {
    if (p.relativeNoLink || InNounPhrase(before)) LowerToZero(p.objectLimit);
    return;
  }
  if (p.relativeNoLink) {
    LowerToZero(p.objectLimit);
    LowerToZero(p.clauseEndCount);
  }
}

}  // namespace

void SetVerbExpectations(PhraseParser& p, Token v) {
  if (p.clauseEndCount == kRelativeJustOpened) p.relativeNoLink = 0;
  p.clauseEndCount = 0;
  p.objectLimit = 0;
  CountsFromFrames(p, v->wordClass3);
  ObjectAlreadyPlaced(p, v);
  // "the report was [accepted]": the passive's subject was its object.
  if (ParticipleAfterAuxiliary(p, v)) {
    LowerToZero(p.objectLimit);
    LowerToZero(p.clauseEndCount);
  }
}
