// Commands give no key terms: "click the button", "you can restart the server". The pass
// unmarks the advice terms of every command clause of a query sentence; questions have none.
// A title line is unmarked the same way up to its first "to".
#include "term_check_words.h"
#include "terms/term_checks.h"

using namespace term_checks;

namespace {

// What a command clause is: a bare verb without a subject, or a modal before a bare verb.
enum class Command { kNone, kBareVerb, kModal };

// The sentence's own tokens: from the first token to the last word.
bool Outside(TermLinker& linker, int index) {
  return !InSentence(linker, linker.At(index));
}

// "to restart and check": the item after "to ... and" continues an infinitive.
bool ContinuesInfinitive(TermLinker& linker, int i, Token o) {
  if (i == 0 || o.Index() <= 0) return false;
  const Token joint = o.Before();
  return Is(linker.At(linker.Item(i - 1).verb), "to") && joint.IsOnly(WC_CONJUNCTION) &&
         joint.Has(WC2_COORDINATING) && joint.Before().Has(PB_VG);
}

Command CommandOf(TermLinker& linker, const ClauseItem& item, Token v, Token o) {
  if (v.CanBe(WC_VERB_BASE) && Outside(linker, item.subject)) return Command::kBareVerb;
  const bool subjectBefore = !Outside(linker, item.subject) && item.subject < v.Index();
  if (v.Index() < o.Index() && v.CanBe(WC_MODAL) && o.CanBe(WC_VERB_BASE) && subjectBefore) {
    return Command::kModal;
  }
  return Command::kNone;
}

// "Can you ...?": a question mark among the last two tokens, or an auxiliary before its subject.
bool InQuestion(TermLinker& linker, int i) {
  const int count = linker.Count();
  for (int k = count - 2; k < count; ++k) {
    if (k >= 1 && linker.At(k)->text[0] == '?') return true;
  }
  if (i == 0) return false;
  const ClauseItem& before = linker.Item(i - 1);
  const Token verb = linker.At(before.verb);
  return before.verb < before.subject && verb.CanBe(WC_AUX | WC_MODAL);
}

// "can be fixed by replacing": the first "by" in o's clause before an -ing verb.
Token ByBeforeIng(TermLinker& linker, Token o) {
  for (Token x = linker.NextTerm(o); InSentence(linker, x) && SameClause(x, o);
       x = linker.NextTerm(x)) {
    if (Is(x, "by")) return linker.NextTerm(x).CanBe(WC_VERB_ING) ? x : linker.At(0);
  }
  return linker.At(0);
}

// "by replacing the fan": the -ing phrase after "by" is an instruction of its own.
void UnmarkByPhrase(TermLinker& linker, Token g) {
  const Token x = linker.NextTerm(g);
  if (!x.Has(AF_TITLE_WORD)) return;
  UnmarkToken(linker, g);
  UnmarkToken(linker, x);
  for (Token y = linker.NextTerm(x);
       InSentence(linker, y) && y.Has(PB_RELATIVE_LINK) && !y.CanBe(WC_PREPOSITION);
       y = linker.NextTerm(y)) {
    UnmarkToken(linker, y);
  }
}

// The verb group of V, from the first part of its joined word to its head.
void UnmarkVerbGroup(TermLinker& linker, Token v) {
  Token x = v;
  while (IsJoinedPart(x) && InnerJoinedPart(x.Before())) x = x.Before();
  for (; x.Exists() && x.Has(PB_VG); x = x.After()) {
    UnmarkToken(linker, x);
    if (x.Has(PB_VG_HEAD)) break;
  }
}

// The item of the infinitive that follows item i, -1 when none does.
int InfinitiveItem(TermLinker& linker, int i) {
  const int count = linker.ItemCount();
  if (i + 1 >= count) return -1;
  const Token next = linker.At(linker.Item(i + 1).verb);
  if (next.Has(PB_INFINITIVE)) return i + 1;
  if (i + 2 >= count) return -1;
  const Token after = linker.At(linker.Item(i + 2).verb);
  if (after.Has(PB_INFINITIVE) && Same(linker.NextWord(next), after)) return i + 2;
  return -1;
}

// "him": an object pronoun that is neither subject nor reflexive form, and no determiner.
bool PlainObjectPronoun(Token ob) {
  constexpr WordClass2 kOtherPronounForms =
      WC2_PRONOUN_SUBJECT | WC2_PRONOUN_REFLEXIVE | WC2_WH_WORD;
  return ob.IsOnly(WC_PRONOUN) && ob.Has(WC2_PRONOUN_OBJECT) && !ob.Has(kOtherPronounForms) &&
         !ob.Lexical().Has(WC_DETERMINER);
}

// "click to open the file": the clause of item i is a command when the infinitive of item k
// carries the instruction on.
bool InfinitiveCarriesCommand(TermLinker& linker, int k) {
  const ClauseItem& item = linker.Item(k);
  const Token v = linker.At(item.verb);
  const Token ob = linker.At(item.object);
  const Token x = linker.NextTerm(v);
  constexpr WordClass3 kWithoutObject = WC3_INTRANSITIVE | WC3_INTRANSITIVE_USE;
  if (x.Has(kWithoutObject) && Outside(linker, item.object)) {
    Token y = linker.NextTerm(x);
    while (InSentence(linker, y) && y.CanBe(WC_ADVERB)) y = linker.NextTerm(y);
    return y.Index() < linker.Last().Index() && y.Has(PB_RELATIVE_LINK) &&
           linker.NextTerm(y).Has(PB_RELATIVE_LINK);
  }
  return x.Has(WC3_TRANSITIVE) && ob.Index() > v.Index() && !Is(ob, "it") &&
         !PlainObjectPronoun(ob);
}

// One item: its verb group and, where the clause goes on as an instruction, its clause. The
// number of items passed over after it.
int UnmarkCommand(TermLinker& linker, int i) {
  const ClauseItem& item = linker.Item(i);
  const Token v = linker.At(item.verb);
  if (v.Index() < linker.First().Index()) return 0;
  const Token o = linker.VerbGroupHead(v);
  if (ContinuesInfinitive(linker, i, o)) return 0;
  const Command command = CommandOf(linker, item, v, o);
  if (command == Command::kNone || InQuestion(linker, i)) return 0;
  const Token g = command == Command::kModal ? ByBeforeIng(linker, o) : linker.At(0);
  if (g.Index() > 0 || !o.Has(AF_TITLE_WORD)) {
    if (g.Index() > 0) UnmarkByPhrase(linker, g);
    return 0;
  }
  UnmarkVerbGroup(linker, v);
  const bool lastItem = i + 1 >= linker.ItemCount();
  if (!lastItem && item.object < linker.First().Index()) return 0;
  if (!lastItem && linker.At(linker.Item(i + 1).verb).Has(PB_REL_CLAUSE)) return 1;
  const int k = InfinitiveItem(linker, i);
  if (k < 0 || linker.Item(k).verb < linker.First().Index()) {
    UnmarkClause(linker, i);
  } else if (InfinitiveCarriesCommand(linker, k)) {
    UnmarkClause(linker, i);
  }
  return 0;
}

}  // namespace

void UnmarkToken(TermLinker& linker, Token t) {
  t.Modify([](TokenRecord& r) {
    r.adviceFlags.Remove(AF_COMPOUND_HEAD);
    if (!r.adviceFlags.Empty()) r.adviceFlags.Add(AF_FUNCTION_WORD);
  });
}

void UnmarkClause(TermLinker& linker, int item) {
  const Token verb = linker.At(linker.Item(item).verb);
  const int stop = item + 1 < linker.ItemCount() ? linker.Item(item + 1).verb : 0;
  for (Token x = linker.First(); InSentence(linker, x); x = x.After()) {
    if (stop > 0 && x.Index() == stop) break;
    if (SameClause(x, verb) && !x.Has(PB_RELATIVE_LINK)) UnmarkToken(linker, x);
  }
}

void MarkCommandClauses(TermLinker& linker) {
  for (int i = 0; i < linker.ItemCount(); ++i) i += UnmarkCommand(linker, i);
}

bool TitleSentence(TermLinker& linker) {
  const Token first = linker.First();
  if (!first.Has(AF_TITLE_WORD) || !first.Has(PB_NP_START) ||
      first.Next()->caseClass == CASE_LOWER) {
    return false;
  }
  for (Token x = first; InSentence(linker, x); x = x.After()) {
    if (Is(x, "to")) return false;
    UnmarkToken(linker, x);
  }
  return true;
}
