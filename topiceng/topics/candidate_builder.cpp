// The candidate of one head: the range of its phrase, the pre-modifiers and post-modifiers
// that belong to the topic, and the hand-over to the emission.
//
//   the  old  price  of  the  house  in  the  city
//   pre  pre  HEAD   post ...                    (end extended along the runs "of", "in")
#include "extraction_words.h"
#include "terms/term_linker.h"

using namespace extraction;

namespace {

// The first joint after `from`, up to the token before `to`; index 0 when there is none.
Token FirstJointBetween(TopicBuilder& b, Token from, Token to) {
  for (Token x = from.After(); Below(x, to); x = x.After()) {
    if (IsJoint(x)) return x;
  }
  return b.At(0);
}

// The nearest joint at or below `from`, down to the token after `above`; index 0 when none.
Token NearestJointBelow(TopicBuilder& b, Token from, Token above) {
  for (Token x = from; Above(x, above); x = x.Before()) {
    if (IsJoint(x)) return x;
  }
  return b.At(0);
}

// "red apples and green pears": walking back from h meets the head "apples" before a phrase
// start; the start is the word after the joints that follow that head.
Token StartAfterJoints(TopicBuilder& b, Token otherHead, Token h) {
  const Token joint = FirstJointBetween(b, otherHead, h);
  if (!Found(joint)) return h;
  Token x = joint;
  while (Below(x, h) && IsJoint(x)) x = x.After();
  return x;
}

// The end of h's phrase when the walk forward meets the head g of another phrase first.
Token EndBeforeOtherHead(TopicBuilder& b, Token h, Token g) {
  const Token joint = NearestJointBelow(b, g, h);
  if (!Found(joint)) return h;
  Token end = joint;
  while (Found(end) && IsJoint(end)) end = b.linker->PrevTerm(end);
  if (!Found(end) || !Above(end, h)) return h;
  return Found(NearestJointBelow(b, end.Before(), h)) ? h : end;
}

// "the price of the house": the run after the end hangs from the anchor and opens a phrase;
// the run's end becomes the new end when the run holds a head. Index 0 when the extension
// stops, the end of the array (a non-existing token) when the scan runs out of tokens.
Token RunEndAfter(TopicBuilder& b, Token end, Token anchor) {
  const Token e = b.linker->NextWord(end);
  if (!e.Has(PB_LINK_RUN_START) || !LinksTo(e, anchor) || e.Has(PB_NP_START)) return b.At(0);
  if (!b.linker->NextWord(e).Has(PB_NP_START)) return b.At(0);
  int heads = 0;
  for (Token x = e.After();; x = x.After()) {
    if (!x.Exists()) return x;
    if (x.Has(PB_NP_HEAD)) ++heads;
    if (x.Has(PB_LINK_RUN_END)) return heads > 0 ? x : b.At(0);
  }
}

// The phrase end extended over the runs that hang from it.
Token ExtendOverRuns(TopicBuilder& b, Token h, Token end) {
  Token anchor = h;
  for (;;) {
    const Token runEnd = RunEndAfter(b, end, anchor);
    if (runEnd.Index() == 0) return end;
    if (!runEnd.Exists()) return h;
    end = runEnd;
    anchor = runEnd;
  }
}

// The first token after d, up to last, that starts a run; index 0 when there is none.
Token RunStartAfter(TopicBuilder& b, Token d, Token last) {
  for (Token x = d.After(); !Above(x, last); x = x.After()) {
    if (x.Has(PB_LINK_RUN_START)) return x;
  }
  return b.At(0);
}

// The nearest run start at or below d and above h; index 0 when there is none.
Token RunStartBelow(TopicBuilder& b, Token d, Token h) {
  for (Token x = d; Above(x, h); x = x.Before()) {
    if (x.Has(PB_LINK_RUN_START)) return x;
  }
  return b.At(0);
}

// The head of another phrase inside a run: it belongs to the run, not to h.
bool OtherRunHead(Token d, Token h) {
  return d->phraseBits.HasAll(PB_RELATIVE_LINK | PB_NP_HEAD) && !LinksTo(d, h);
}

// Walking back from e over the tokens of its phrase, a head comes before any joint.
bool HeadBeforeInPhrase(TopicBuilder& b, Token e) {
  for (Token x = e; x.Has(PB_NP) && !Below(x, b.First()); x = x.Before()) {
    if (IsJoint(x)) return false;
    if (x.Has(PB_NP_HEAD)) return true;
    if (x.Has(PB_NP_START)) return false;
  }
  return false;
}

}  // namespace

int TopicBuilder::BuildCandidate(Token h) {
  if (!h.Has(PB_NP_HEAD) || h.Has(WF_HEAD_USED) || !AdmissibleHead(h)) return 0;
  const Token first = CandidateStart(h);
  for (Token b = first; Below(b, h); b = b.After()) {
    if (PreModifierTest(b, h, first)) b.Add(WF_PRE_MODIFIER);
  }
  const Token last = CutAtOtherHeads(h, CandidateEnd(h));
  MarkPostModifiers(h, last);
  if (AcceptPhrase(h, last)) {
    const Token x = IsSentenceTreeMode(Mode()) ? LeftNeighbourHead(first, h) : At(0);
    const int status =
        Found(x) ? EmitLeftExtension(first, x, h, last) : EmitCandidate(first, h, last);
    if (status != 0) return status;
  }
  ClearModifierMarks(*this);
  h.Add(WF_HEAD_USED);
  return 0;
}

// "flour, water": the head of an earlier member of a coordinated phrase ends the walk even where
// it also opens the phrase, so that "water" starts after the comma; without a joint between
// them ("John Smith") the start stays.
Token TopicBuilder::CandidateStart(Token h) {
  for (Token x = h; x.Exists() && !Below(x, First()); x = x.Before()) {
    const bool otherHead = !Same(x, h) && x.Has(PB_NP_HEAD);
    const bool earlierMember = otherHead && Found(FirstJointBetween(*this, x, h));
    if (x.Has(PB_NP_START) && !earlierMember) return x;
    if (otherHead) return StartAfterJoints(*this, x, h);
  }
  return h;
}

Token TopicBuilder::CandidateEnd(Token h) {
  for (Token x = h;; x = x.After()) {
    if (!x.Exists()) return h;
    // "salt and yeast": the head of a later member of the same phrase ends "salt" before the
    // joint, even where that head also ends the phrase.
    const bool otherHead = !Same(x, h) && x.Has(PB_NP_HEAD);
    const bool laterMember =
        otherHead && !x.Has(PB_NP_START) && Found(NearestJointBelow(*this, x, h));
    if (x.Has(PB_NP_END) && !laterMember) {
      const bool extend = IsMergingMode(Mode()) || Setting(SETTING_NUMBER_TERMS);
      return extend ? ExtendOverRuns(*this, h, x) : x;
    }
    if (otherHead) return EndBeforeOtherHead(*this, h, x);
  }
}

Token TopicBuilder::CutAtOtherHeads(Token h, Token last) {
  for (Token d = last; Above(d, h); d = d.Before()) {
    if (!OtherRunHead(d, h)) continue;
    if (AdmissibleHead(d)) {
      // The run of d is a topic of its own: the candidate ends before the run after it.
      const Token runStart = RunStartAfter(*this, d, last);
      return Found(runStart) ? runStart.Before() : last;
    }
    const Token runStart = RunStartBelow(*this, d, h);
    // Without a run start above h no post-modifier is left: the candidate ends at its head.
    if (!Found(runStart)) return h;
    last = runStart.Before();
    d = runStart;
  }
  return last;
}

void TopicBuilder::MarkPostModifiers(Token h, Token last) {
  for (Token e = h.After(); !Above(e, last); e = e.After()) {
    const bool runToken = e.Has(PB_RELATIVE_LINK) && (e.Has(PB_LINK_RUN_START) || !LinksTo(e, h));
    if (!runToken) {
      if (PostModifierTest(e, h)) e.Add(kPostMarks);
      continue;
    }
    if (!e.Has(PB_NP_HEAD) && HeadBeforeInPhrase(*this, e)) {
      if (PostModifierTest(e, h)) e.Add(kPostMarks);
    } else if (!Excluded(e)) {
      e.Add(WF_POST_MODIFIER);
      const bool joins =
          e.Has(PB_LINK_RUN_END) || e->phraseBits.HasAll(PB_RELATIVE_LINK | PB_NP_HEAD);
      if (joins) e.Add(WF_JOINED_POST);
    }
  }
}
