// The ranking's steps over the pre-modifiers of its top-level topics: a name head keeps its
// name mark only with a street-like pre-modifier, and pre-modifiers that name the same thing
// ("USA" and "American", linked in the lexicon; two words of one advice name) become one.
#include <array>
#include <string>
#include <vector>

#include "term_check_words.h"
#include "terms/term_features.h"

using namespace term_checks;

namespace {

// The linked lexicon entries of one word, as one text of TAB-separated words.
inline constexpr std::size_t kLinkedTextSize = 1024;
inline constexpr char kLinkedSeparator = '\t';
// The advice name bits that two pre-modifiers of one name share.
inline constexpr TermFlags kSharedNameBits = TF_ADVICE_4000000 | TF_ADVICE_8000000;
// A pre-modifier that names the first pre-modifier of its list.
inline constexpr TermFlags kNamingModifier = TF_NAME_LEAD | TF_NAME;

bool HasReferences(const TopicNode* node) {
  return node != nullptr && node->references != nullptr;
}

const char* BaseOf(const TopicNode& node) {
  if (node.term != nullptr) return node.term->baseForm.c_str();
  return node.text != nullptr ? node.text : "";
}

bool SharesName(const TopicNode* a, const TopicNode* b) {
  return (FirstRef(a).flags & FirstRef(b).flags).Has(kSharedNameBits);
}

TermFlags& FirstFlags(TopicNode& node) {
  return node.references->flags;
}

bool AnyReference(const TopicNode& node, std::uint32_t mask, int which) {
  for (const TermRef* r = node.references; r != nullptr; r = r->nextOfNode) {
    const std::uint32_t word = which == 0   ? r->flags.Bits()
                               : which == 1 ? r->flags2.Bits()
                                            : r->flags3.Bits();
    if ((word & mask) != 0) return true;
  }
  return false;
}

bool SomePreModifier(const TopicNode& node, TermFlags bits) {
  for (const TopicNode* p = node.pre; p != nullptr; p = p->next) {
    if (FirstRef(p).flags.Has(bits)) return true;
  }
  return false;
}

// The words of r's linked entries name another pre-modifier of the same head.
TopicNode* LinkedAbsorber(TermLinker& linker, TopicNode& head, TopicNode& r) {
  std::array<char, kLinkedTextSize> linked{};
  if (linker.analyzer.LinkedEntryList(BaseOf(r), linked.data(), linked.size()) == 0) {
    return nullptr;
  }
  const std::string text(linked.data());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(kLinkedSeparator, start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    for (TopicNode* x = head.pre; x != nullptr && !word.empty(); x = x->next) {
      if (x != &r && HasReferences(x) && EqualsIgnoringCase(BaseOf(*x), word.c_str())) return x;
    }
    start = end + 1;
  }
  return nullptr;
}

// "U.S. and American companies": a pre-modifier with linked lexicon entries joins the one
// they name.
void MergeLinkedEntries(TermLinker& linker, TopicNode& head) {
  for (TopicNode* r = head.pre; r != nullptr; r = r->next) {
    if (!HasReferences(r) || !FirstRef(r).flags.Has(TF_LINKED_MODIFIER)) continue;
    TopicNode* x = LinkedAbsorber(linker, head, *r);
    if (x == nullptr) continue;
    AbsorbPreModifier(*x, *r);
    FirstFlags(*x).Remove(TF_LINKED_MODIFIER);
  }
}

// The first pre-modifier that takes r: the first of the list when a naming pre-modifier names
// it, or another pre-modifier that shares r's name bits.
TopicNode* NameAbsorber(TopicNode& head, TopicNode& r) {
  for (TopicNode* x = head.pre; x != nullptr; x = x->next) {
    if (!HasReferences(x) || FirstRef(x).flags.Has(TF_LINKED_MODIFIER)) continue;
    if (FirstRef(x).flags.Has(TF_NAME_PART)) {
      TopicNode* first = head.pre;
      if (first != &r && HasReferences(first) && FirstRef(first).flags.Has(TF_NAME_LEAD) &&
          SharesName(first, x)) {
        return first;
      }
    } else if (x != &r && SharesName(x, &r)) {
      return x;
    }
  }
  return nullptr;
}

void MergeNameParts(TopicNode& head) {
  if (!SomePreModifier(head, kNamingModifier) || !SomePreModifier(head, TF_NAME_PART)) return;
  for (TopicNode* r = head.pre; r != nullptr; r = r->next) {
    if (!HasReferences(r) || !FirstRef(r).flags.Has(TF_NAME_PART)) continue;
    TopicNode* x = NameAbsorber(head, *r);
    if (x != nullptr) AbsorbPreModifier(*x, *r);
  }
}

}  // namespace

void AbsorbPreModifier(TopicNode& x, TopicNode& r) {
  if (&x == &r) return;
  for (TermRef* ref = r.references; ref != nullptr;) {
    TermRef* next = ref->nextOfNode;
    TermRef** at = &x.references;
    while (*at != nullptr && (*at)->offset <= ref->offset) at = &(*at)->nextOfNode;
    ref->nextOfNode = *at;
    *at = ref;
    ref = next;
  }
  x.count = static_cast<std::int16_t>(x.count + r.count);
  r.count = 0;
  r.references = nullptr;
  if (x.post == nullptr) {
    x.post = r.post;
    r.post = nullptr;
  }
}

void CheckModifiers(TermLinker&, TopicNode* root, std::uint32_t mask, int which) {
  for (TopicNode* node = root; node != nullptr; node = node->next) {
    if (!AnyReference(*node, TF2_NAME_HEAD.Bits(), 1)) continue;
    bool kept = false;
    for (const TopicNode* p = node->pre; p != nullptr && !kept; p = p->next) {
      kept = AnyReference(*p, mask, which);
    }
    if (kept) continue;
    for (TermRef* r = node->references; r != nullptr; r = r->nextOfNode) {
      r->flags2.Remove(TF2_NAME_HEAD);
    }
  }
}

void MergePreModifiers(TermLinker& linker, TopicNode* root) {
  std::vector<TopicNode*> list;
  for (TopicNode* node = root; node != nullptr; node = node->next) list.push_back(node);
  // A node qualifies while it or a later node of the list is a name.
  std::vector<bool> nameFollows(list.size() + 1, false);
  for (std::size_t i = list.size(); i-- > 0;) {
    nameFollows[i] = nameFollows[i + 1] || FirstRef(list[i]).flags.Has(TF_NAME);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    TopicNode& node = *list[i];
    if (!nameFollows[i] || node.kind != NODE_HEAD || node.pre == nullptr) continue;
    if (SomePreModifier(node, TF_LINKED_MODIFIER)) MergeLinkedEntries(linker, node);
    MergeNameParts(node);
  }
}
