// The query path check: whether one combination of the nodes of a sentence's tree, in order,
// makes a usable query. A path is rejected when its verbs, objects and clauses do not hang
// together: a verb whose object lies elsewhere, two second heads, a phrase of another clause
// that nothing links to, a head that needs its "of" phrase without it.
#include <cstring>
#include <optional>
#include <span>

#include "server/mode_record.h"
#include "term_check_words.h"
#include "terms/term_checks.h"

using namespace term_checks;

namespace {

inline constexpr TermFlags kNounOrName = TF_NOUN | TF_NAME;
inline constexpr TermFlags3 kRoleHead = TF3_SUBJECT_HEAD | TF3_OBJECT_HEAD;

class PathCheck {
 public:
  PathCheck(TermLinker& linker, std::span<TopicNode* const> path) : linker_(linker), path_(path) {
    const ModeRecord* record = linker.analyzer.links.mode;
    key_ = record != nullptr ? record->lastKeyTerm : kNoKeyTerm;
    for (const TopicNode* node : path) {
      if (IsHead(node)) ++heads_;
    }
  }

  bool Reject() {
    if (!KeySet()) linker_.secondHead = false;
    for (std::size_t i = 0; i < path_.size(); ++i) {
      if (RejectNode(i)) return true;
    }
    return IsWordMode(Mode()) && clauseFlag_ && verbs_ <= 1 && key_ >= 1 && !linkFound_;
  }

 private:
  int Mode() const { return linker_.Mode(); }
  bool KeySet() const { return key_ >= 0; }
  static bool IsHead(const TopicNode* node) { return node != nullptr && node->kind == NODE_HEAD; }
  const TermRef& Ref(std::size_t i) const { return FirstRef(path_[i]); }
  Token Tok(std::size_t i) const { return TokenOf(linker_, path_[i]); }
  Token TokOf(const TopicNode* node) const { return TokenOf(linker_, node); }
  bool Last(std::size_t i) const { return i + 1 == path_.size(); }
  Token NounStart(Token t) const { return linker_.NounPhraseStart(t); }
  // The noun phrase of t fills the subject or the object slot of v's clause.
  bool FillsSlotOf(Token t, Token v) const {
    const Token start = NounStart(t);
    return Names(linker_.ClauseObject(v), start) || Names(linker_.ClauseSubject(v), start);
  }
  bool ClauseHasVerb(Token t) const {
    const Token end = linker_.ClauseEnd(t);
    for (Token v = linker_.ClauseStart(t); v.Exists() && v.Index() <= end.Index(); v = v.After()) {
      if (v.CanBe(WC_VERB)) return true;
    }
    return false;
  }

  bool RejectNode(std::size_t i) {
    const Token x = Tok(i);
    if (!SameClause(x, Tok(0))) OtherClause(x);
    if (Ref(i).flags.Has(TF_VERB)) ++verbs_;
    if (Ref(i).flags2.Has(TF2_ADVICE_200) && IsHead(path_[i]) && heads_ == 1 && KeySet()) {
      return true;
    }
    for (std::size_t j = i + 1; j < path_.size(); ++j) {
      if (Same(Tok(j), x)) return true;
    }
    return IsHead(path_[i]) && RejectHead(i);
  }

  // x lies in another clause than the path's first node: a node of a further clause that a
  // verb of x's clause takes as subject or object links the two.
  void OtherClause(Token x) {
    const Token end = linker_.ClauseEnd(x);
    for (std::size_t j = 0; j < path_.size(); ++j) {
      const Token y = Tok(j);
      if (SameClause(y, x) || !y.Has(WF_OTHER_CLAUSE_ROLE)) continue;
      for (Token v = linker_.ClauseStart(x); v.Exists() && v.Index() <= end.Index();
           v = v.After()) {
        if (v.CanBe(WC_VERB) && FillsSlotOf(y, v)) linkFound_ = true;
      }
    }
    if (!linker_.ClauseStart(x).CanBe(WC_VERB_PARTICIPLE)) clauseFlag_ = true;
  }

  bool RejectHead(std::size_t i) {
    return QuotedRunsApart(i) || SecondHeadTwice(i) || VerbWithoutObject(i) ||
           VerbAmongSecondHeads(i) || UnlinkedClausePhrase(i) || AdverbWithoutVerb(i) ||
           AdjectiveBeforeCompound(i) || SubClauseApart(i) || CoordinatedClauseApart(i) ||
           OfPhraseMissing(i) || NameRepeated(i);
  }

  // Mode 4 with quoted terms: a quoted run stays together in the path.
  bool QuotedRunsApart(std::size_t i) const {
    if (Mode() != 4 || !linker_.Setting(SETTING_QUOTED_TERMS) || !Tok(i).Has(WF_QUOTED)) {
      return false;
    }
    for (std::size_t j = 0; j < path_.size(); ++j) {
      const TopicNode* y = path_[j];
      if (!Tok(j).Has(WF_QUOTED)) continue;
      if (y->pre != nullptr && TokOf(y->pre).Has(WF_QUOTED) && (j == 0 || y->pre != path_[j - 1])) {
        return true;
      }
      if (y->post != nullptr && TokOf(y->post).Has(WF_QUOTED) &&
          (Last(j) || y->post != path_[j + 1])) {
        return true;
      }
    }
    return false;
  }

  // A single head that another clause takes as object: only one such path per key.
  bool SecondHeadTwice(std::size_t i) {
    if (heads_ != 1 || !Tok(i).Has(WF_OTHER_OBJECT_HEAD)) return false;
    if (linker_.secondHead) return true;
    linker_.secondHead = true;
    return false;
  }

  // A verb followed by a sibling object needs a noun between it and the next verb.
  bool VerbWithoutObject(std::size_t i) const {
    if (!Ref(i).flags.Has(TF_VERB)) return false;
    bool objectSibling = false;
    for (const TopicNode* s = path_[i]->next; s != nullptr; s = s->next) {
      if (FirstRef(s).flags3.Has(TF3_OBJECT_HEAD)) objectSibling = true;
      if (FirstRef(s).flags.Has(TF_VERB) && !TokOf(s).CanBe(WC_VERB_ING)) break;
    }
    if (!objectSibling) return false;
    if (Last(i)) return true;
    for (std::size_t j = i + 1; j < path_.size(); ++j) {
      const TermRef& r = Ref(j);
      if (r.flags.Has(kNounOrName) || (IsHead(path_[j]) && r.flags.Has(TF_ADJECTIVE))) return false;
      if (r.flags.Has(TF_VERB)) break;
    }
    return true;
  }

  // Walking from a verb, the heads that another clause takes as object must be its next sibling.
  bool VerbAmongSecondHeads(std::size_t i) const {
    if (!Ref(i).flags.Has(TF_VERB)) return false;
    auto walkRejects = [&](std::size_t j) {
      if (!IsHead(path_[j])) return std::optional<bool>();
      if (!Tok(j).Has(WF_OTHER_OBJECT_HEAD)) return std::optional<bool>(false);
      if (path_[j] != path_[i]->next) return std::optional<bool>(true);
      return std::optional<bool>();
    };
    for (std::size_t j = i + 1; j < path_.size(); ++j) {
      const auto verdict = walkRejects(j);
      if (verdict) {
        if (*verdict) return true;
        break;
      }
    }
    if (!KeySet()) return false;
    for (std::size_t j = i; j-- > 0;) {
      const auto verdict = walkRejects(j);
      if (verdict) return *verdict;
    }
    return false;
  }

  // y and x are linked as verb and slot.
  bool Linked(std::size_t x, std::size_t y) const {
    const Token tx = Tok(x);
    const Token ty = Tok(y);
    if (Ref(x).flags3.Has(kRoleHead) && Ref(y).flags.Has(TF_VERB) && FillsSlotOf(tx, ty)) {
      return true;
    }
    if (!Ref(x).flags.Has(TF_VERB)) return false;
    const Token start = NounStart(ty);
    return Names(linker_.ClauseSubject(tx), start) ||
           (y > x && Names(linker_.ClauseObject(tx), start));
  }

  // A phrase that needs its clause: some other node lies in its clause or links to it.
  bool UnlinkedClausePhrase(std::size_t i) {
    const TermRef& r = Ref(i);
    const bool needsClause =
        r.flags2.Has(TF2_SHORT_TOPIC) || r.flags.Has(TF_ADVERB) || r.flags2.Has(TF2_ADVICE_200);
    if (!needsClause || !KeySet()) return false;
    for (std::size_t j = 0; j < path_.size(); ++j) {
      if (j == i) continue;
      const bool linked = Linked(i, j);
      if (linked) linkFound_ = true;
      if (linked || SameClause(Tok(j), Tok(i))) return false;
    }
    return true;
  }

  // An adverb head needs a verb of its clause in the path.
  bool AdverbWithoutVerb(std::size_t i) const {
    if (!Ref(i).flags.Has(TF_ADVERB)) return false;
    if (!ClauseHasVerb(Tok(i)) && path_.size() > 1) return false;
    for (std::size_t j = 0; j < path_.size(); ++j) {
      if (j != i && Ref(j).flags.Has(TF_VERB) && SameClause(Tok(j), Tok(i))) return false;
    }
    return KeySet();
  }

  // An adjective head before a compound term must be followed by that term.
  bool AdjectiveBeforeCompound(std::size_t i) const {
    const TopicNode* next = path_[i]->next;
    if (!Ref(i).flags.Has(TF_ADJECTIVE) || next == nullptr) return false;
    if (!FirstRef(next).flags2.Has(TF2_COMPOUND_HEAD)) return false;
    return Last(i) || !Ref(i + 1).flags2.Has(TF2_COMPOUND_HEAD);
  }

  // A subordinate-clause phrase needs a phrase of the main clause that links to it.
  bool SubClauseApart(std::size_t i) {
    if (!Ref(i).flags2.Has(TF2_SUB_CLAUSE_START)) return false;
    clauseFlag_ = false;
    if (!KeySet()) return false;
    const Token x = Tok(i);
    for (std::size_t j = 0; j < path_.size(); ++j) {
      if (Ref(j).flags2.Has(TF2_SUB_CLAUSE_START)) continue;
      clauseFlag_ = true;
      const Token y = Tok(j);
      const bool roleWord = y.Has(WF_OTHER_CLAUSE_MARKS);
      const bool subjectLink = Ref(j).flags.Has(TF_VERB) && x.Has(WF_OTHER_CLAUSE_ROLE) &&
                               Names(linker_.ClauseSubject(y), NounStart(x));
      if (roleWord || subjectLink) {
        linkFound_ = true;
        return false;
      }
    }
    return clauseFlag_;
  }

  // "and replace the fan": an object after a coordinating conjunction needs its verb.
  bool CoordinatedClauseApart(std::size_t i) {
    const Token x = Tok(i);
    const Token start = linker_.ClauseStart(x);
    if (!start.IsOnly(WC_CONJUNCTION) || !start.Has(WC2_COORDINATING)) return false;
    if (!Ref(i).flags3.Has(TF3_OBJECT_HEAD) || !KeySet()) return false;
    clauseFlag_ = false;
    for (std::size_t j = 0; j < path_.size(); ++j) {
      const Token y = Tok(j);
      const bool inClause = SameClause(y, x);
      if (!clauseFlag_ && !inClause) clauseFlag_ = true;
      if (Ref(j).flags.Has(TF_VERB) && (inClause || Names(linker_.ClauseObject(y), NounStart(x)))) {
        return false;
      }
      if (!inClause && Ref(j).flags3.Has(TF3_OBJECT_HEAD)) return false;
    }
    return clauseFlag_;
  }

  // "the head of the department": the "of" phrase must follow as a head of its own.
  bool OfPhraseMissing(std::size_t i) const {
    if (!Ref(i).flags2.Has(TF2_OF_PHRASE_NEEDED)) return false;
    const Token after = linker_.NextWord(linker_.PhraseEnd(Tok(i)));
    for (std::size_t j = i; j < path_.size(); ++j) {
      const Token z = Tok(j);
      if (IsHead(path_[j]) && z.Has(PB_RELATIVE_LINK) && Names(linker_.PhraseStart(z), after)) {
        return false;
      }
    }
    return true;
  }

  // Mode 4: a name head whose text stands again as a pre-modifier of the head before it.
  bool NameRepeated(std::size_t i) const {
    if (Mode() != 4 || !Ref(i).flags2.Has(TF2_SECOND_HEAD)) return false;
    int heads = 0;
    for (std::size_t j = i; j-- > 0;) {
      const TopicNode* y = path_[j];
      if (IsHead(y)) {
        const bool compoundPart =
            FirstRef(y).flags2.Has(TF2_COMPOUND_HEAD) && j > 0 && IsHead(path_[j - 1]);
        if (!compoundPart) ++heads;
        if (heads > 1) break;
      } else if (y->kind == NODE_PRE && heads == 1 && SameText(y, path_[i])) {
        return true;
      }
    }
    return false;
  }

  static bool SameText(const TopicNode* a, const TopicNode* b) {
    return a->text != nullptr && b->text != nullptr && std::strcmp(a->text, b->text) == 0;
  }

  TermLinker& linker_;
  std::span<TopicNode* const> path_;
  std::int32_t key_ = kNoKeyTerm;
  int heads_ = 0;
  int verbs_ = 0;
  bool clauseFlag_ = false;
  bool linkFound_ = false;
};

}  // namespace

bool RejectQueryPath(TermLinker& linker, std::span<TopicNode* const> path) {
  if (path.empty()) return false;
  return PathCheck(linker, path).Reject();
}
