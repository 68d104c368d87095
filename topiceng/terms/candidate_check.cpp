// The trimming of a topic candidate before the tree takes it. In the query modes a number
// joins the run before the head, a run of names moves the head to its last name, and a head
// inside a joined word moves to the word's last part; in the topic modes a number after a
// time word is no topic.
#include "term_check_words.h"
#include "terms/term_checks.h"

using namespace term_checks;

namespace {

void Drop(TopicCandidate& c) {
  c.head = 0;
}

// "Windows 95 driver": a number between a marked name and the head joins the name's run.
void NumberBeforeHead(TermLinker& linker, const TopicCandidate& c) {
  const Token h = linker.At(c.head);
  Token number = h.Before();
  const Token name = number.Before();
  if (c.head == c.first || !h.CanBe(WC_NOUN)) return;
  if (!number.Lexical().Has(WC_NUMERAL) || number.Has(WF_PRE_MODIFIER)) return;
  if (name.Index() < c.first) return;
  if (name.Has(WF_PRE_MODIFIER) && IsName(name)) number.Add(WF_PRE_MODIFIER);
}

// "page 12": a number at the end marks the words after the head as one number run; a head
// that is already part of such a run gives no candidate. False when the candidate is dropped.
bool NumberAtEnd(TermLinker& linker, TopicCandidate& c) {
  const Token h = linker.At(c.head);
  if (h.Has(WF_NUMBER_RUN)) {
    Drop(c);
    return false;
  }
  for (int i = c.last; i > c.head; --i) linker.At(i).Add(WF_NUMBER_RUN);
  return true;
}

// "the Acme Widget": when the first post-modifier after the head is the last word and a name,
// the head moves to it; any post-modifier ends the candidate at the head.
void NameRun(TermLinker& linker, TopicCandidate& c) {
  Token h = linker.At(c.head);
  if (c.head == c.last || !h.CanBe(WC_NOUN)) return;
  int found = 0;
  for (int i = c.head + 1; i <= c.last; ++i) {
    if (linker.At(i).Has(WF_POST_MODIFIER)) {
      found = i;
      break;
    }
  }
  if (found == 0) return;
  Token l = linker.At(c.last);
  if (found == c.last && IsName(l)) {
    h.Add(WF_PRE_MODIFIER);
    h.Add(MK_NAME_RUN);
    l.Add(MK_NAME_RUN);
    l.Remove(WF_POST_MODIFIER | WF_JOINED_POST);
    c.head = c.last;
  }
  c.last = c.head;
}

// "e-mail": a head inside a joined word moves to its last part; a last part whose parts reach
// before the candidate gives none.
void JoinedHead(TermLinker& linker, TopicCandidate& c) {
  Token h = linker.At(c.head);
  if (InnerJoinedPart(h)) {
    Token j = h;
    while (InnerJoinedPart(j)) {
      j.Add(WF_PRE_MODIFIER);
      j = j.After();
    }
    if (JoinedEnd(j)) c.head = static_cast<std::int16_t>(j.Index());
    return;
  }
  if (!JoinedEnd(h)) return;
  for (int i = c.head - 1; i >= c.first - 1; --i) {
    if (!IsJoinedPart(linker.At(i))) return;
  }
  Drop(c);
}

void CheckQueryCandidate(TermLinker& linker, TopicCandidate& c) {
  NumberBeforeHead(linker, c);
  const int mode = linker.Mode();
  const bool numberTerms = linker.Setting(SETTING_NUMBER_TERMS) || mode == 3 || mode == 4;
  if (numberTerms && IsNumber(linker.At(c.last))) {
    if (!NumberAtEnd(linker, c)) return;
  } else {
    NameRun(linker, c);
  }
  JoinedHead(linker, c);
}

// "1995 June 12": a number after a time word is no topic of its own.
void CheckTopicCandidate(TermLinker& linker, TopicCandidate& c) {
  const Token h = linker.At(c.head);
  if (h.Lexical().Has(WC_NUMERAL) && h.Before().Has(WC2_TIME_WORD)) Drop(c);
}

}  // namespace

void CheckCandidate(TermLinker& linker, TopicCandidate& candidate) {
  const int mode = linker.Mode();
  if (IsSentenceTreeMode(mode)) {
    CheckQueryCandidate(linker, candidate);
  } else if (IsTopicMode(mode)) {
    CheckTopicCandidate(linker, candidate);
  }
}
