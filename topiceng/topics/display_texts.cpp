// The display text of each node once the ranking is done. A topic shows the surface text of
// the occurrence that looks like most of its occurrences: in number ("dog" or "dogs"), in the
// rule-base spelling and in case ("Apple", "APPLE" or "apple"). Its modifiers show the text
// they have most often, and every occurrence is linked back to the head of its phrase.
#include <array>

#include "topics/topic_builder.h"

namespace {

// The third spelling bit of the rule base, weighed with the other two; no pass sets it yet.
constexpr TermFlags kAdviceSpellingThird{0x10000000};

// The three groups of reference flags that the choice weighs, and all of them together.
constexpr TermFlags kNumberBits = TF_PLURAL | TF_SINGULAR;
constexpr TermFlags kSpellingBits = TF_ADVICE_8000000 | TF_ADVICE_4000000 | kAdviceSpellingThird;
constexpr TermFlags kCaseBits = TF_CAPITALISED | TF_CAPITALS | TF_LOWER;
constexpr TermFlags kChoiceBits = kNumberBits | kSpellingBits | kCaseBits;

// A lower-case letter lies this far above its capital.
constexpr int kCaseDistance = 'a' - 'A';
// At most this many distinct texts are counted for a modifier.
constexpr std::size_t kCountedVariants = 10;

int Byte(char c) {
  return static_cast<unsigned char>(c);
}

class DisplayChoice {
 public:
  DisplayChoice(TopicBuilder& builder, const TopicNode& node) : builder_(builder), node_(node) {}

  // Plural when more occurrences are plural than singular.
  TermFlags Number() {
    const std::int16_t plural = Share(TF_SINGULAR);
    const std::int16_t singular = Share(TF_PLURAL);
    if (plural == 0 && singular == 0) return TermFlags{};
    return plural > singular ? TF_SINGULAR : TF_PLURAL;
  }

  // The commonest spelling; ties go to the first, then to the second.
  TermFlags Spelling() {
    const std::int16_t first = Share(TF_ADVICE_8000000);
    const std::int16_t second = Share(TF_ADVICE_4000000);
    const std::int16_t third = Share(kAdviceSpellingThird);
    if (first == 0 && second == 0 && third == 0) return TermFlags{};
    if (first >= second && first >= third) return TF_ADVICE_8000000;
    return second >= third ? TF_ADVICE_4000000 : kAdviceSpellingThird;
  }

  // Lower case unless another case is more common; capitals before a capital initial.
  TermFlags Case() {
    const std::int16_t lower = Share(TF_LOWER);
    const std::int16_t capitals = Share(TF_CAPITALS);
    const std::int16_t initial = Share(TF_CAPITALISED);
    if (lower == 0 && capitals == 0 && initial == 0) return TermFlags{};
    if (lower >= capitals && lower >= initial) return TF_LOWER;
    return capitals > initial ? TF_CAPITALS : TF_CAPITALISED;
  }

 private:
  std::int16_t Share(TermFlags bit) { return builder_.ReferencePercent(node_, bit.Bits(), 0); }

  TopicBuilder& builder_;
  const TopicNode& node_;
};

// The reference agrees with a choice within `group`: it has every chosen bit, or none of the
// group when nothing was chosen.
bool Agrees(const TermRef& ref, TermFlags chosen, TermFlags group) {
  return chosen.Empty() ? !ref.flags.Has(group) : ref.flags.HasAll(chosen);
}

// The occurrence whose text a topic shows: one that agrees with the whole choice, else one
// that agrees in number, else the first.
TermRef* DisplayReference(const TopicNode& node, TermFlags chosen, TermFlags number) {
  for (TermRef* ref = node.references; ref != nullptr; ref = ref->nextOfNode) {
    if (Agrees(*ref, chosen, kChoiceBits)) return ref;
  }
  for (TermRef* ref = node.references; ref != nullptr; ref = ref->nextOfNode) {
    if (Agrees(*ref, number, kNumberBits)) return ref;
  }
  return node.references;
}

bool EndsPossessive(const std::string& text) {
  const std::size_t n = text.size();
  if (n >= 1 && text[n - 1] == '\'') return true;
  return n >= 2 && text[n - 2] == '\'' && text[n - 1] == 's';
}

// Ends the text at the apostrophe of a final "'s" or "'".
void CutPossessive(std::string& text) {
  if (!EndsPossessive(text)) return;
  text.resize(text.back() == '\'' ? text.size() - 1 : text.size() - 2);
}

// "Jones'" of a name shows its base form, with the capital of the written word: the written
// word loses its apostrophe, the base form a possessive ending.
void CleanPossessive(TopicNode& node, const TermRef* ref, TermVariant* shown) {
  if (ref == nullptr || shown == nullptr || node.term == nullptr) return;
  if (!ref->flags.Has(TF_NAME) || !EndsPossessive(shown->text)) return;
  std::string& base = node.term->baseForm;
  if (!base.empty() && base[0] != shown->text[0]) {
    if (Byte(base[0]) == Byte(shown->text[0]) + kCaseDistance) base[0] = shown->text[0];
    CutPossessive(base);
  }
  if (shown->text.back() == '\'') shown->text.pop_back();
  node.text = base.c_str();
}

}  // namespace

void TopicBuilder::ChooseDisplayTexts(TopicNode* root) {
  for (TopicNode* node = root; node != nullptr; node = node->next) {
    DisplayChoice choice(*this, *node);
    const TermFlags number = choice.Number();
    const TermFlags chosen = number | choice.Spelling() | choice.Case();
    TermRef* ref = DisplayReference(*node, chosen, number);
    TermVariant* shown = ref != nullptr ? ref->variant : nullptr;
    if (ref == nullptr && node->term != nullptr && !node->term->variants.empty()) {
      shown = &node->term->variants.front();
    }
    if (shown != nullptr) {
      node->text = shown->text.c_str();
    } else if (node->term != nullptr) {
      node->text = node->term->baseForm.c_str();
    }
    CleanPossessive(*node, ref, shown);
    ChooseSubtreeTexts(node->pre, *node);
    ChooseSubtreeTexts(node->post, *node);
    LinkBackReferences(*node);
  }
}

void TopicBuilder::ChooseSubtreeTexts(TopicNode* subtree, const TopicNode& parent) {
  for (TopicNode* node = subtree; node != nullptr; node = node->next) {
    const char* text = nullptr;
    // A modifier written as its parent's very text shows that text.
    for (const TermRef* ref = node->references; ref != nullptr; ref = ref->nextOfNode) {
      if (ref->variant != nullptr && ref->variant->text.c_str() == parent.text) text = parent.text;
    }
    if (text == nullptr) {
      const TermRef* common = MostFrequentVariant(*node);
      if (common != nullptr && common->variant != nullptr) {
        text = common->variant->text.c_str();
      } else if (node->term != nullptr) {
        text = node->term->baseForm.c_str();
      }
    }
    if (text != nullptr) node->text = text;
    ChooseSubtreeTexts(node->pre, *node);
    ChooseSubtreeTexts(node->post, *node);
  }
}

TermRef* TopicBuilder::MostFrequentVariant(const TopicNode& node) {
  struct Tally {
    TermRef* first;  // the first reference with the text
    int count;
  };
  std::array<Tally, kCountedVariants> tallies{};
  std::size_t counted = 0;
  for (TermRef* ref = node.references; ref != nullptr; ref = ref->nextOfNode) {
    if (ref->variant == nullptr) continue;
    std::size_t k = 0;
    while (k < counted && tallies[k].first->variant->text != ref->variant->text) ++k;
    if (k < counted) {
      ++tallies[k].count;
    } else if (counted < kCountedVariants) {
      tallies[counted++] = Tally{ref, 1};
    }
  }
  TermRef* best = nullptr;
  int bestCount = 0;
  for (std::size_t k = 0; k < counted; ++k) {
    if (tallies[k].count > bestCount) {
      best = tallies[k].first;
      bestCount = tallies[k].count;
    }
  }
  return best;
}

void TopicBuilder::LinkBackReferences(TopicNode& node) {
  for (TermRef* ref = node.references; ref != nullptr; ref = ref->nextOfNode) {
    for (TermRef* at = ref; at->chain != nullptr; at = at->chain) at->chain->backLink = at;
  }
}
