// The ranking of a document's topic tree, once per document from GetResults in the topic
// modes: every occurrence is scored, the top level is cut at the target number of topics,
// weak modifiers are pruned, weights are handed down the best paths, and the tree is ordered
// and scaled for output.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "terms/term_features.h"
#include "topics/topic_builder.h"

namespace {

std::int16_t Tune(std::size_t slot) {
  return TopicTuning::Slot(slot);
}

// A text of too many unknown words is not worth ranking ("asdf qwer ..."): at least this many
// failed lookups with at most this many known long words.
constexpr std::int32_t kFailedLookupsLimit = 20;
constexpr std::int32_t kFoundWordsLimit = 10;
// The frequency limit counts per this many content words, and is at least kLeastFrequency.
constexpr std::int32_t kFrequencyBase = 10000;
constexpr std::int32_t kLeastFrequency = 5;
// A modifier of these kinds of word is worth a share of the modifier threshold.
constexpr TermFlags TF_WEIGHTY_MODIFIER = TF_JOINED_PART | TF_NAME | TF_NOUN | TF_UNKNOWN_WORD;
// flags2: the occurrence keeps its modifier whatever the share.
constexpr TermFlags2 TF2_KEPT_MODIFIER{0x1};
// Display shares in percent.
constexpr std::int16_t kMinorShare = 10;
constexpr std::int16_t kMajorShare = 30;
// Scaled weights: above kScaleStart they grow by one per hundred, up to kScaleTop.
constexpr std::int16_t kScaleStart = 90;
constexpr std::int16_t kScaleTop = 100;

template <class Visit>
void ForEachNode(TopicNode* list, Visit&& visit) {
  for (TopicNode* n = list; n != nullptr; n = n->next) {
    visit(*n);
    ForEachNode(n->pre, visit);
    ForEachNode(n->post, visit);
  }
}

// A head that the rule base names or classes without making it its term.
bool NamedHead(const TopicNode& node) {
  if (node.references == nullptr) return false;
  const TermFlags f = node.references->flags;
  return f.Has(TF_ADVICE_NAME) || (f.Has(TF_ADVICE_CLASS) && !f.Has(TF_ADVICE_TERM));
}

bool ClassedOnly(const TopicNode& node) {
  if (node.references == nullptr) return false;
  const TermFlags f = node.references->flags;
  return f.Has(TF_ADVICE_CLASS) && !f.Has(TF_ADVICE_TERM);
}

const char* DisplayText(const TopicNode* node) {
  return node->text != nullptr ? node->text : "";
}

// The nodes of a list in order, for sorting.
std::vector<TopicNode*> Nodes(TopicNode* list) {
  std::vector<TopicNode*> nodes;
  for (TopicNode* n = list; n != nullptr; n = n->next) nodes.push_back(n);
  return nodes;
}

TopicNode* Relink(const std::vector<TopicNode*>& nodes) {
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    nodes[k]->next = k + 1 < nodes.size() ? nodes[k + 1] : nullptr;
  }
  return nodes.empty() ? nullptr : nodes.front();
}

bool TextBefore(const TopicNode* a, const TopicNode* b) {
  return std::strcmp(DisplayText(a), DisplayText(b)) < 0;
}

void SortSubtreesByText(TopicNode* list) {
  for (TopicNode* n = list; n != nullptr; n = n->next) {
    for (TopicNode** subtree : {&n->pre, &n->post}) {
      std::vector<TopicNode*> nodes = Nodes(*subtree);
      std::stable_sort(nodes.begin(), nodes.end(), TextBefore);
      *subtree = Relink(nodes);
      SortSubtreesByText(*subtree);
    }
  }
}

// Highest weight first; equal weights in byte order of their texts.
TopicNode* OrderTopLevel(TopicNode* root) {
  std::vector<TopicNode*> nodes = Nodes(root);
  std::stable_sort(nodes.begin(), nodes.end(), [](const TopicNode* a, const TopicNode* b) {
    if (a->weight != b->weight) return a->weight > b->weight;
    return TextBefore(a, b);
  });
  TopicNode* ordered = Relink(nodes);
  SortSubtreesByText(ordered);
  return ordered;
}

std::int16_t Scaled(std::int16_t weight) {
  if (weight <= 0) return kRemovedWeight;
  if (weight <= kScaleStart) return weight;
  return std::min<std::int16_t>(static_cast<std::int16_t>(weight / 100 + kScaleStart), kScaleTop);
}

// Ties go to the later child.
TopicNode* Heaviest(TopicNode* list) {
  TopicNode* best = nullptr;
  for (TopicNode* n = list; n != nullptr; n = n->next) {
    if (best == nullptr || n->weight >= best->weight) best = n;
  }
  return best;
}

// Mode 2: the weight moves down the best path, each node on it left with 1.
void HandWeightDownBestPath(TopicNode& top) {
  TopicNode* node = &top;
  for (;;) {
    TopicNode* pre = Heaviest(node->pre);
    TopicNode* post = Heaviest(node->post);
    TopicNode* best =
        post != nullptr && (pre == nullptr || post->weight >= pre->weight) ? post : pre;
    if (best == nullptr) return;
    best->weight = node->weight;
    node->weight = 1;
    node = best;
  }
}

// Other modes: the pre-modifiers that occur exactly as often as the head share its weight,
// then the post-modifiers below the last of them.
void ShareWeightWithConstantModifiers(TopicNode& top) {
  TopicNode* node = &top;
  while (node->pre != nullptr && node->pre->count == top.count) {
    node = node->pre;
    node->weight = top.weight;
  }
  while (node->post != nullptr && node->post->count == top.count) {
    node = node->post;
    node->weight = top.weight;
  }
}

}  // namespace

// Every occurrence adds its score to its node and to its sentence.
static void ScoreOccurrences(TopicBuilder& b) {
  TopicNode* root = b.Record().topicRoot;
  for (TopicNode* t = root; t != nullptr; t = t->next) {
    t->weight = Add16(t->weight, std::int32_t{Tune(TUNE_COUNT_FACTOR)} * t->count);
  }
  b.ApplyMarkupWeights(Tune(TUNE_MARKUP_TARGET));
  ForEachNode(root, [&b](TopicNode& n) {
    for (TermRef* r = n.references; r != nullptr; r = r->nextOfNode) {
      std::int16_t score = b.TermScore(*r, n);
      if (r->flags.Has(TF_NAME)) score = Add16(score, Tune(TUNE_ADVICE_TERM));
      n.weight = Add16(n.weight, score);
      if (r->sentence != nullptr) {
        r->sentence->score = std::max<std::int16_t>(Add16(r->sentence->score, score), 0);
      }
    }
  });
}

// A term the rule base classes that is everywhere in a long text is no longer special.
static void ApplyFrequencyLimit(TopicBuilder& b) {
  const std::int32_t limit = std::max(
      std::int32_t{Tune(TUNE_FREQUENCY_LIMIT)} * b.contentWords / kFrequencyBase, kLeastFrequency);
  for (TopicNode* t = b.Record().topicRoot; t != nullptr; t = t->next) {
    if (!ClassedOnly(*t) || t->count <= limit) continue;
    for (TermRef* r = t->references; r != nullptr; r = r->nextOfNode)
      r->flags.Remove(TF_ADVICE_CLASS);
  }
}

static void CutAtTarget(TopicBuilder& b) {
  const ModeRecord& record = b.Record();
  const int target = record.targetTopics != 0 ? record.targetTopics : Tune(TUNE_TARGET_TOPICS);
  const std::int32_t cutOff = CutOffWeight(record.topicRoot, target);
  if (cutOff >= 0) b.PruneTopics(Saturate16(cutOff), PRUNE_TOP_LEVEL);
}

// A modifier stays when it occurs often enough with its head, or is kept by the linker.
static void PruneRelativeModifiers(TopicNode* list, std::int16_t headCount) {
  for (TopicNode* n = list; n != nullptr; n = n->next) {
    const std::int32_t share = headCount > 0 ? 100 * std::int32_t{n->count} / headCount : 0;
    bool kept = share + n->weight > Tune(TUNE_MODIFIER_THRESHOLD);
    for (const TermRef* r = n->references; r != nullptr && !kept; r = r->nextOfNode) {
      kept = r->flags2.Has(TF2_KEPT_MODIFIER);
    }
    if (!kept) {
      n->weight = kRemovedWeight;
      continue;
    }
    n->weight = Add16(n->weight, std::int32_t{n->count} * Tune(TUNE_COUNT_FACTOR));
    PruneRelativeModifiers(n->pre, headCount);
    PruneRelativeModifiers(n->post, headCount);
  }
}

// A named head keeps only the occurrences that carry a modifier or are accepted names; its
// weight shrinks in proportion.
static void KeepNamedOccurrences(TopicBuilder& b, TopicNode& head) {
  if (head.pre == nullptr && head.post == nullptr) {
    head.weight = kRemovedWeight;
    return;
  }
  const std::int16_t before = head.count;
  TermRef** link = &head.references;
  while (*link != nullptr) {
    TermRef* r = *link;
    if (r->chain == nullptr && !r->flags2.Has(TF2_NAME_HEAD)) {
      *link = r->nextOfNode;
      b.ReturnRef(r);
      head.count = Add16(head.count, -1);
    } else {
      link = &r->nextOfNode;
    }
  }
  if (head.count == before) return;
  if (head.references == nullptr || before <= 0) {
    head.weight = 0;
    return;
  }
  const long double share = static_cast<long double>(head.weight) / before * head.count;
  head.weight = Saturate16(static_cast<std::int32_t>(share));
}

static void PruneModifiers(TopicBuilder& b) {
  const std::int16_t divisor = std::max<std::int16_t>(Tune(TUNE_BONUS_DIVISOR), 1);
  const std::int16_t bonus = static_cast<std::int16_t>(Tune(TUNE_MODIFIER_THRESHOLD) / divisor);
  ForEachNode(b.Record().topicRoot, [bonus](TopicNode& n) {
    if (n.kind != NODE_HEAD && n.references != nullptr &&
        n.references->flags.Has(TF_WEIGHTY_MODIFIER)) {
      n.weight = Add16(n.weight, bonus);
    }
  });
  for (TopicNode* t = b.Record().topicRoot; t != nullptr; t = t->next) {
    PruneRelativeModifiers(t->pre, t->count);
    PruneRelativeModifiers(t->post, t->count);
  }
  b.PruneTopics(0, PRUNE_RAISED);
  for (TopicNode* t = b.Record().topicRoot; t != nullptr; t = t->next) {
    if (NamedHead(*t)) KeepNamedOccurrences(b, *t);
  }
  b.PruneTopics(0, PRUNE_TOP_LEVEL);
}

static void SpreadWeights(TopicBuilder& b) {
  for (TopicNode* t = b.Record().topicRoot; t != nullptr; t = t->next) {
    if (t->weight < 0) t->weight = 0;
    if (b.Mode() == MODE_INDEX_TOPICS) {
      HandWeightDownBestPath(*t);
    } else {
      ShareWeightWithConstantModifiers(*t);
    }
  }
}

static void SetDisplayFlags(TopicBuilder& b) {
  const std::int16_t threshold = Tune(TUNE_DISPLAY_THRESHOLD);
  ForEachNode(b.Record().topicRoot, [&b, threshold](TopicNode& n) {
    auto share = [&b, &n](TermFlags2 bits) { return b.ReferencePercent(n, bits.Bits(), 1); };
    std::uint32_t flags = 0;
    if (share(TF2_ADVICE_8000) > kMinorShare) flags |= DISPLAY_ADVICE_8000;
    if (share(TF2_ADVICE_800000) > kMajorShare) flags |= DISPLAY_ADVICE_800000;
    if (share(TF2_ADVICE_4000) > kMinorShare) flags |= DISPLAY_ADVICE_4000;
    if (n.kind == NODE_HEAD && b.FirstReferenceWith(n, TF_NAME) != nullptr &&
        share(TF2_STREET) > threshold) {
      flags |= DISPLAY_NAME_STREET;
    }
    if (share(TF2_ADVICE_100000) > kMinorShare) flags |= DISPLAY_ADVICE_100000;
    if (share(TF2_ADVICE_2000) > threshold) flags |= DISPLAY_ADVICE_2000;
    n.flags = flags;
  });
}

// Mode 1 reports documents, not places: each occurrence names its document once.
static void RenumberAsDocumentHits(TopicBuilder& b) {
  SentenceNode* current = b.Record().currentSentence;
  ForEachNode(b.Record().topicRoot, [current](TopicNode& n) {
    bool first = true;
    std::int32_t previous = 0;
    for (TermRef* r = n.references; r != nullptr; r = r->nextOfNode) {
      const std::int32_t document = r->sentence != nullptr ? r->sentence->documentNumber : 0;
      r->offset = !first && document == previous ? -1 : document;
      previous = document;
      first = false;
      r->sentenceIndex = 0;
      r->length = 0;
      r->sentence = current;
    }
  });
}

void TopicBuilder::RankTopics() {
  ModeRecord& record = Record();
  const bool merged = Mode() == MODE_TOPIC_MERGE;
  ForEachNode(record.topicRoot, [](TopicNode& n) { n.text = nullptr; });
  const AnalyzerLinks& links = analyzer.links;
  if (links.failedLookups != nullptr && links.foundWords != nullptr &&
      *links.failedLookups >= kFailedLookupsLimit && *links.foundWords <= kFoundWordsLimit) {
    FreeTree();
    return;
  }
  MarkClosingParagraph();
  ApplyFrequencyLimit(*this);
  CheckModifiers(*linker, record.topicRoot, TF2_STREET.Bits(), 1);
  if (!merged) ScoreOccurrences(*this);
  CutAtTarget(*this);
  SortReferences(record.topicRoot);
  if (Setting(SETTING_TERM_WEIGHTS)) MergePreModifiers(*linker, record.topicRoot);
  if (!merged) PruneModifiers(*this);
  SpreadWeights(*this);
  ChooseDisplayTexts(record.topicRoot);
  if (Mode() != MODE_INDEX_TOPICS) SetDisplayFlags(*this);
  record.topicRoot = OrderTopLevel(record.topicRoot);
  ForEachNode(record.topicRoot, [](TopicNode& n) { n.weight = Scaled(n.weight); });
  PruneTopics(0, PRUNE_MARKED);
  if (merged) RenumberAsDocumentHits(*this);
}
