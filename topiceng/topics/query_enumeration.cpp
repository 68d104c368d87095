// The queries of a sentence's tree. Each top-level node stands for one phrase, read in word
// order: its pre chain (outermost first), the node, its post chain. Modes 3 and 7 write each
// phrase as one key term of the sentence's line. Modes 4 and 6 combine the phrases: every
// choice of one variant per phrase (the full phrase, shorter ones without outer modifiers,
// the phrase cut at a post-modifier) that the term linker accepts becomes key terms, one per
// phrase, which the engine core then joins into query entries:
//
//   "red car" & "garage"          category 1 joins with " & "
//   "car" 0xBB "of the owner"     category 2 (linked phrases) with " \xBB "
//   "New" 0x1B "York"             words of one phrase, 0x1D between name words
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "terms/term_checks.h"
#include "topics/topic_builder.h"

namespace {

constexpr AdviceFlags AF_ITEM_MARK{0x8000};        // item code KC_ADVICE_8000
constexpr AdviceFlags AF_DIRECT_JOIN{0x800};       // the word joins the phrase before it
constexpr AdviceFlags AF_WEAK_SINGLE{0x10000000};  // a single word that is no good query
// A node that joins the phrase before it directly (flags2), and one that stays apart.
constexpr TermFlags TF_NAME_OR_NOUN = TF_NAME | TF_NOUN;
constexpr TermFlags TF_VERB_OR_ADVERB = TF_VERB | TF_ADVERB;
// The relative weight of a query with an object after a main verb grows by this share.
constexpr int kObjectOfVerbBonus = 15;
constexpr std::int32_t kFullWeight = 100;

TermFlags FlagsOf(const TopicNode* n) {
  return n->references != nullptr ? n->references->flags : TermFlags{};
}
TermFlags2 Flags2Of(const TopicNode* n) {
  return n->references != nullptr ? n->references->flags2 : TermFlags2{};
}
TermFlags3 Flags3Of(const TopicNode* n) {
  return n->references != nullptr ? n->references->flags3 : TermFlags3{};
}

bool IsPost(const TopicNode* n) {
  return n->kind == NODE_POST || n->kind == NODE_JOINED_POST;
}

std::string TextOf(const TopicNode* n) {
  const char* text = n->AlternativeOrText();
  return text != nullptr ? text : "";
}

// The pre chain (outermost first) from `skip` on, the node, and the first `posts` nodes of
// its post chain; at most kPathLimit nodes.
QueryPath PathOf(TopicNode* node, std::size_t skip, std::size_t posts) {
  std::vector<TopicNode*> pre;
  for (TopicNode* p = node->pre; p != nullptr; p = p->pre) pre.push_back(p);
  std::reverse(pre.begin(), pre.end());
  QueryPath path(pre.begin() + static_cast<std::ptrdiff_t>(std::min(skip, pre.size())), pre.end());
  path.push_back(node);
  std::size_t k = 0;
  for (TopicNode* p = node->post; p != nullptr && k < posts; p = p->post, ++k) path.push_back(p);
  if (path.size() > kPathLimit) path.resize(kPathLimit);
  return path;
}

std::size_t PreLength(const TopicNode* node) {
  std::size_t n = 0;
  for (const TopicNode* p = node->pre; p != nullptr; p = p->pre) ++n;
  return n;
}

std::vector<TopicNode*> PostChain(TopicNode* node) {
  std::vector<TopicNode*> posts;
  for (TopicNode* p = node->post; p != nullptr; p = p->post) posts.push_back(p);
  return posts;
}

// The full phrase; without its outer pre-modifiers one by one; then cut back before each
// plain post-modifier, the outermost first.
std::vector<QueryPath> VariantsOf(TopicNode* node) {
  const std::vector<TopicNode*> posts = PostChain(node);
  std::vector<QueryPath> variants;
  variants.push_back(PathOf(node, 0, posts.size()));
  for (std::size_t skip = 1; skip <= PreLength(node); ++skip) {
    variants.push_back(PathOf(node, skip, posts.size()));
  }
  for (std::size_t k = posts.size(); k-- > 0;) {
    if (posts[k]->kind == NODE_POST) variants.push_back(PathOf(node, 0, k));
  }
  return variants;
}

// The next node continues the phrase of node k.
bool ContinuesPhrase(const QueryPath& c, std::size_t k) {
  return k + 1 < c.size() && (c[k]->kind == NODE_PRE || IsPost(c[k + 1]));
}

}  // namespace

// The code of an item: what its last node's token and occurrence say.
static std::uint32_t CodeOf(TopicBuilder& b, const TopicNode* node) {
  const Token t = b.At(node->count);
  const TermFlags2 g = Flags2Of(node);
  std::uint32_t code = 0;
  if (t.Has(AF_ITEM_MARK)) code |= KC_ADVICE_8000;
  if (t.Has(MK_REGION_1) && !t.Has(MK_REGION_HEAD)) code |= KC_REGION_1;
  if (t.Has(MK_HIDDEN)) code |= KC_HIDDEN;
  if (g.Has(TF2_ADVICE_SUBSTITUTED)) code |= KC_SUBSTITUTED;
  if (t.Has(MK_REGION_HEAD)) code |= KC_REGION_HEAD;
  if (g.Has(TF2_SECOND_HEAD)) code |= KC_NAME_JOIN;
  return code;
}

std::int16_t TopicBuilder::PhraseCategory(const QueryBuild& build, std::size_t last) {
  const QueryPath& c = build.combination;
  std::size_t s = last;
  while (s > 0 && IsPost(c[s])) --s;
  if (s == 0) return KT_NEW_QUERY;
  const TopicNode* before = c[s - 1];
  const Token own = At(c[s]->count);
  if (Flags2Of(before).Has(TF2_HEAD_LINK) && own.Has(AF_DIRECT_JOIN) &&
      At(before->count).Next().Index() == own.Index()) {
    return KT_JOIN_DIRECT;
  }
  const TopicNode* head = nullptr;
  for (std::size_t k = s; k-- > 0 && head == nullptr;) {
    if (c[k]->kind == NODE_HEAD) head = c[k];
  }
  if (head == nullptr) return KT_NEW_QUERY;
  return PhrasesLinked(*linker, *head, *c[s]) ? KT_JOIN_LINKED : KT_JOIN_AND;
}

std::int16_t TopicBuilder::RelativeWeight(const QueryBuild& build) {
  const QueryPath& c = build.combination;
  std::int16_t sum = 0;
  for (const TopicNode* n : c) sum = Add16(sum, n->weight);
  bool objectOfVerb = false;
  const TopicNode* head = c.empty() ? nullptr : c.front();
  for (std::size_t k = 1; k < c.size() && !objectOfVerb; ++k) {
    const TopicNode* governing = head;
    for (std::size_t j = k; j-- > 0;) {
      if (c[j]->kind == NODE_HEAD) {
        governing = c[j];
        break;
      }
    }
    objectOfVerb = Flags3Of(c[k]).Has(TF3_OBJECT_HEAD) && governing != nullptr &&
                   Flags3Of(governing).Has(TF3_MAIN_VERB);
  }
  if (objectOfVerb) sum = Add16(sum, std::int32_t{sum} * kObjectOfVerbBonus / 100);
  if (Record().lastKeyTerm == kNoKeyTerm || firstPathWeight <= 0) firstPathWeight = sum;
  if (firstPathWeight <= 0) return 1;
  const long double share = static_cast<long double>(kFullWeight) / firstPathWeight * sum;
  return std::max<std::int16_t>(Saturate16(static_cast<std::int32_t>(share)), 1);
}

namespace {

bool PhraseOfTree(const TopicNode* top) {
  return !Flags2Of(top).Has(TF2_SECOND_HEAD);
}

// A node that keeps a combination from standing for the whole sentence.
bool SpoilsQuality(TopicBuilder& b, const QueryPath& c, std::size_t k) {
  const TopicNode* n = c[k];
  const TopicNode* before = k > 0 ? c[k - 1] : nullptr;
  const TermFlags f = FlagsOf(n);
  const TermFlags2 g = Flags2Of(n);
  if (before != nullptr && g.Has(TF2_SECOND_HEAD) && n->count < before->count) return true;
  if (n->kind == NODE_PRE && b.At(n->count).CanBe(WC_ADJECTIVE)) return true;
  if (f.Has(TF_ADVERB | TF_VERB) || g.Has(TF2_ADVICE_200)) return true;
  if (n->kind == NODE_JOINED_POST) return true;
  const bool namedBefore =
      before != nullptr && before->kind == NODE_PRE && FlagsOf(before).Has(TF_NAME_OR_NOUN);
  return n->pre != nullptr && !namedBefore;
}

std::uint32_t OneHeadQuality(TopicBuilder& b, const QueryPath& c) {
  for (const TopicNode* n : c) {
    if (FlagsOf(n).Has(TF_ADJECTIVE) || Flags2Of(n).Has(TF2_SHORT_TOPIC | TF2_ADVICE_200)) {
      return 0;
    }
  }
  bool set = false;
  for (const TopicNode* n : c) set = set || FlagsOf(n).Has(TF_NOUN | TF_NAME);
  if (c.size() == 2 && (FlagsOf(c[0]).Has(TF_NOUN) || FlagsOf(c[1]).Has(TF_NAME)) &&
      Flags2Of(c[0]).Has(TF2_STREET) && Flags2Of(c[1]).Has(TF2_STREET)) {
    set = true;
  }
  if (c.size() == 1 && b.At(c[0]->count).Has(AF_WEAK_SINGLE)) set = false;
  return set ? KC_QUALITY : 0;
}

std::uint32_t TwoHeadQuality(TopicBuilder& b, const QueryPath& c) {
  const TopicNode* first = c[0];
  const TopicNode* second = c[1];
  const Token secondToken = b.At(second->count);
  const bool objectAfterLinked = Flags2Of(first).Has(TF2_COMPOUND_HEAD) &&
                                 Flags2Of(second).Has(TF2_SHORT_TOPIC) &&
                                 Flags3Of(second).Has(TF3_OBJECT_HEAD);
  const bool objectOfVerb = FlagsOf(first).Has(TF_VERB) && Flags3Of(second).Has(TF3_OBJECT_HEAD);
  const bool subjectOfVerb = Flags3Of(first).Has(TF3_SUBJECT_HEAD) &&
                             FlagsOf(second).Has(TF_VERB) && secondToken.Has(PB_AUX_REREAD);
  const bool linkedName = FlagsOf(first).Has(TF_NAME_OR_NOUN) &&
                          Flags2Of(first).Has(TF2_HEAD_LINK) && !Flags2Of(first).Has(TF2_STREET) &&
                          Flags2Of(second).Has(TF2_COMPOUND_HEAD);
  const bool coordinated =
      b.At(first->count).Has(PB_COORDINATED) && secondToken.Has(PB_COORDINATED);
  return objectAfterLinked || objectOfVerb || subjectOfVerb || linkedName || coordinated
             ? KC_QUALITY
             : 0;
}

}  // namespace

std::uint32_t TopicBuilder::QualityMark(const QueryBuild& build) {
  const QueryPath& c = build.combination;
  std::vector<const TopicNode*> tree;
  std::size_t plainPhrases = 0;
  for (TopicNode* top = Record().topicRoot; top != nullptr; top = top->next) {
    if (PhraseOfTree(top)) {
      for (TopicNode* n : PathOf(top, 0, PostChain(top).size())) tree.push_back(n);
    }
    if (!FlagsOf(top).Has(TF_VERB_OR_ADVERB) && !Flags2Of(top).Has(TF2_ADVICE_200)) {
      ++plainPhrases;
    }
  }
  const bool whole = std::all_of(tree.begin(), tree.end(), [&c](const TopicNode* n) {
    return std::find(c.begin(), c.end(), n) != c.end();
  });
  if (whole) return KC_QUALITY;
  const auto heads = static_cast<std::size_t>(
      std::count_if(c.begin(), c.end(), [](const TopicNode* n) { return n->kind == NODE_HEAD; }));
  if (heads == plainPhrases) {
    for (std::size_t k = 0; k < c.size(); ++k) {
      if (SpoilsQuality(*this, c, k)) return 0;
    }
    return KC_QUALITY;
  }
  if (heads == 1) return OneHeadQuality(*this, c);
  if (heads == 2 && c.size() == 2) return TwoHeadQuality(*this, c);
  return 0;
}

// The combination's phrases as items of `group`: words of a phrase joined, one item per
// phrase, the relative weight on the first.
static int WritePhrases(TopicBuilder& b, const QueryBuild& build, std::int16_t group,
                        std::uint32_t mark) {
  const QueryPath& c = build.combination;
  std::string text;
  bool first = true;
  for (std::size_t k = 0; k < c.size(); ++k) {
    std::string word = TextOf(c[k]);
    if (k + 1 < c.size() && Flags2Of(c[k]).Has(TF2_HEAD_LINK) &&
        Flags2Of(c[k + 1]).Has(TF2_COMPOUND_HEAD)) {
      word = word.substr(0, word.find(kFormBar));
    }
    text += word;
    if (ContinuesPhrase(c, k)) {
      text.push_back(Flags2Of(c[k]).Has(TF2_SECOND_HEAD) ? kNameJoint : kWordJoint);
    }
    if (text.size() >= kPhraseTextLimit) return GQ_NOMEMORY;
    if (ContinuesPhrase(c, k)) continue;
    const std::int16_t weight = first ? b.RelativeWeight(build) : 0;
    const int status =
        b.AppendKeyTerm(b.PhraseCategory(build, k), group, weight, text, CodeOf(b, c[k]) | mark);
    if (status != GQ_OK) return status;
    text.clear();
    first = false;
  }
  return GQ_OK;
}

static bool KeyTermsFull(TopicBuilder& b) {
  return b.Record().lastKeyTerm >= kLastKeyTermIndex;
}

static void WriteCombination(TopicBuilder& b, QueryBuild& build) {
  if (RejectQueryPath(*b.linker, build.combination)) return;
  if (build.firstQuery && !build.groupZeroWritten && b.Mode() == MODE_QUERY_LIST &&
      b.Setting(SETTING_QUOTED_TERMS)) {
    build.groupZeroWritten = true;
    build.status = WritePhrases(b, build, 0, 0);
    if (build.status != GQ_OK) return;
  }
  std::uint32_t mark = 0;
  if (build.many) {
    mark = b.QualityMark(build);
    if (mark == 0 && !build.qualitySeen) return;
    build.qualitySeen = build.qualitySeen || mark != 0;
  }
  build.status = WritePhrases(b, build, build.group, mark);
}

// Every choice of one variant per phrase; the enumeration ends silently once the key-term
// list is full.
static void Combine(TopicBuilder& b, QueryBuild& build, std::size_t phrase) {
  if (build.status != GQ_OK || KeyTermsFull(b)) return;
  if (phrase == build.phraseCount) {
    WriteCombination(b, build);
    return;
  }
  for (const QueryPath& variant : build.phraseVariants[phrase]) {
    const std::size_t mark = build.combination.size();
    build.combination.insert(build.combination.end(), variant.begin(), variant.end());
    Combine(b, build, phrase + 1);
    build.combination.resize(mark);
    if (build.status != GQ_OK || KeyTermsFull(b)) return;
  }
}

int TopicBuilder::EnumerateQueries(QueryBuild& build) {
  for (std::size_t k = 0; k < build.phraseCount; ++k) {
    build.phraseVariants[k] = VariantsOf(build.phrases[k]);
  }
  build.combination.clear();
  Combine(*this, build, 0);
  return build.status;
}

// Modes 3 and 7: each phrase, its words joined by spaces, is one item of the sentence's line.
static int WriteLines(TopicBuilder& b, const QueryBuild& build) {
  for (std::size_t k = 0; k < build.phraseCount; ++k) {
    TopicNode* top = build.phrases[k];
    const QueryPath path = PathOf(top, 0, PostChain(top).size());
    std::string text;
    for (std::size_t j = 0; j < path.size(); ++j) {
      const std::string word = TextOf(path[j]);
      text += word;
      if (!word.empty() && j + 1 < path.size()) text.push_back(' ');
    }
    if (text.size() >= kQueryTextLimit) return GQ_NOMEMORY;
    const int status = b.AppendKeyTerm(KT_NEW_QUERY, build.group, 0, text, CodeOf(b, path.back()));
    if (status != GQ_OK) return status;
  }
  b.WriteKeyTerms();
  return GQ_OK;
}

int TopicBuilder::EmitQuery() {
  ModeRecord& record = Record();
  const bool firstQuery = record.lastKeyTerm == kNoKeyTerm;
  int status = PrepareQuery();
  if (status != GQ_OK) return status;
  const bool list = Mode() == MODE_QUERY_LIST || Mode() == MODE_WORD_CHECK;
  if (list && firstQuery) {
    status = AddCategoriesAndForms();
    if (status != GQ_OK) return status;
  }
  if (record.topicRoot == nullptr) {
    if (Mode() == MODE_KEY_TERMS && First().Has(MK_HIDDEN)) {
      return AppendKeyTerm(KT_NEW_QUERY, 0, 0, std::string(kNoKeyText) + "\n", 0);
    }
    return GQ_OK;
  }
  QueryBuild build;
  build.firstQuery = firstQuery;
  std::size_t phrases = 0;
  for (TopicNode* top = record.topicRoot; top != nullptr; top = top->next, ++phrases) {
    if (build.phraseCount < kQueryPhrases) build.phrases[build.phraseCount++] = top;
  }
  build.many = phrases > kManyPhrases;
  build.group = 1;
  return list ? EnumerateQueries(build) : WriteLines(*this, build);
}
