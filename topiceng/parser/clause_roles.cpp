// The role slots of a clause item and the operations that open and end the kinds of clause
// around a noun phrase. A slot's token carries the slot's phrase bit, so that the term linker
// reads roles from the tokens alone.
#include "noun_phrase_placing.h"

namespace {

// Items from 0 to the count are the sentence's; any other index names no item.
bool RealItem(const PhraseParser& p, int item) {
  return item >= 0 && item <= p.ItemCount() && item < kUsableClauseItems;
}

// The role bits are kept on the sentence's tokens only.
bool Markable(PhraseParser& p, Token t) {
  return t.Exists() && t.Index() >= p.tokens.first;
}

void SetSlot(PhraseParser& p, int item, std::int16_t ClauseItem::*slot, PhraseBits bit, Token t) {
  if (!RealItem(p, item)) return;
  ClauseItem& record = p.Item(item);
  Token old = p.At(record.*slot);
  if (Markable(p, old)) old.Remove(bit);
  record.*slot = static_cast<std::int16_t>(t.Index());
  if (Markable(p, t)) t.Add(bit);
}

// The tokens from a to b (visible ones) that belong to a's clause.
template <class Edit>
void EachOfClause(PhraseParser& p, Token a, Token b, Edit&& edit) {
  if (!a.Exists()) return;
  const std::uint8_t clause = a->clauseId;
  for (Token t = a; t <= b && t.Index() < p.Count(); t = Next(t)) {
    if (t->clauseId == clause) edit(t);
  }
}

}  // namespace

void SetSubject(PhraseParser& p, int item, Token t) {
  SetSlot(p, item, &ClauseItem::subject, PB_SUBJECT, t);
}

void SetObject(PhraseParser& p, int item, Token t) {
  SetSlot(p, item, &ClauseItem::object, PB_OBJECT, t);
}

void SetComplement(PhraseParser& p, int item, Token t) {
  SetSlot(p, item, &ClauseItem::complement, PB_COMPLEMENT, t);
}

void TakeObject(PhraseParser& p, Token a) {
  p.object1 = p.unitHead;
  ++p.objectCount;
  SetObject(p, p.clauseItem, a);
}

void OpenClauseAfterVerb(PhraseParser& p, Token a, Token h) {
  const Token verb = p.At(p.clauseVerb);
  if (p.clauseVerb == 0 || p.complementClause || !verb.Has(roles::kObjectOrClauseFrames)) return;
  PushClause(p, h);
  p.complementClause = 1;
  p.clauseStart = static_cast<std::int16_t>(a.Index());
}

void OpenSubClause(PhraseParser& p, Token a, Token h) {
  PushClause(p, h);
  p.subClause = 1;
  p.clauseStart = static_cast<std::int16_t>(a.Index());
}

void OpenRelativeClause(PhraseParser& p, Token a, Token h) {
  PushClause(p, h);
  p.clauseStart = static_cast<std::int16_t>(a.Index());
  p.relativeClause = 1;
  a.Add(PB_CLAUSE_OPEN);
  p.relativeNoLink = h.Has(PB_RELATIVE_LINK) ? 0 : 1;
}

void OpenComplementClause(PhraseParser& p, Token a, Token h) {
  // Whether the clause complements the verb is read before the push clears the verb.
  const Token verb = p.At(p.clauseVerb);
  const bool complements =
      roles::WhOpening(a) && p.clauseVerb != 0 && verb.Has(roles::kObjectOrClauseFrames);
  PushClause(p, h);
  p.clauseStart = static_cast<std::int16_t>(a.Index());
  p.complementClause = complements ? 1 : 0;
}

void EndRelativeClause(PhraseParser& p, Token a, Token b) {
  EachOfClause(p, a, b, [](Token t) { t.Remove(PB_REL_CLAUSE); });
  a.Remove(PB_CLAUSE_OPEN);
  ++p.clauseEndCount;
  p.relativeNoLink = 0;
  p.relativeClause = 0;
}

void MarkSubClause(PhraseParser& p, Token a, Token b) {
  EachOfClause(p, a, b, [](Token t) { t.Add(PB_SUB_CLAUSE); });
  p.subClause = 1;
}
