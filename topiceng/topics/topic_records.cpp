// The ranked tree as records of the engine's result list: a topic for each head, a subtopic
// for each modifier whose phrase leads to its head, a hit for each occurrence and, when asked
// for, a record for each sentence. Mode 2 writes one topic record per phrase instead, in
// order of weight.
#include <cstdint>
#include <cstring>
#include <list>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topics/topic_builder.h"

namespace {

// The record flags that stand for the node's display flags.
struct DisplayFlagRecord {
  std::uint32_t display;
  std::uint32_t record;
};
constexpr DisplayFlagRecord kDisplayRecordFlags[] = {
    {DISPLAY_NAME_STREET, 0x1},  {DISPLAY_ADVICE_2000, 0x4},    {DISPLAY_ADVICE_4000, 0x8},
    {DISPLAY_ADVICE_8000, 0x10}, {DISPLAY_ADVICE_800000, 0x20}, {DISPLAY_ADVICE_100000, 0x40},
};

// A subtopic walk ends at the head within this many steps, or the phrase is left out.
constexpr int kLongestPhraseWalk = 1000;
// Distinct back-link variants that the step of the subtopic walk counts.
constexpr std::size_t kCountedVariants = 9;
// The second pass of mode 2 names a node by its base form when it is a word of these classes.
constexpr TermFlags TF_BASE_FORM_CLASSES =
    TF_JOINED_PART | TF_NAME | TF_ADVERB | TF_ADJECTIVE | TF_NOUN | TF_VERB;

std::uint32_t RecordFlags(std::uint32_t display) {
  std::uint32_t flags = 0;
  for (const DisplayFlagRecord& f : kDisplayRecordFlags) {
    if ((display & f.display) != 0) flags |= f.record;
  }
  return flags;
}

const char* VariantText(const TermRef& ref) {
  return ref.variant != nullptr ? ref.variant->text.c_str() : "";
}

const char* TextOf(const TopicNode& node) {
  return node.text != nullptr ? node.text : "";
}

std::int16_t TextLength(const std::string& text) {
  return Saturate16(static_cast<std::int32_t>(text.size()));
}

// The step toward the head: among the occurrences of the node from `current` on with the
// same variant, the back link whose variant is the commonest.
const TermRef* NextTowardHead(const TermRef& current) {
  std::vector<std::pair<const TermRef*, int>> seen;
  for (const TermRef* r = &current; r != nullptr; r = r->nextOfNode) {
    if (r->variant != current.variant || r->backLink == nullptr) continue;
    const TermVariant* variant = r->backLink->variant;
    bool counted = false;
    for (auto& [link, count] : seen) {
      if (link->variant == variant) {
        ++count;
        counted = true;
        break;
      }
    }
    if (!counted && seen.size() < kCountedVariants) seen.emplace_back(r->backLink, 1);
  }
  const TermRef* best = nullptr;
  int most = 0;
  for (const auto& [link, count] : seen) {
    if (count > most) {
      best = link;
      most = count;
    }
  }
  return best;
}

}  // namespace

int TopicBuilder::AddListRecord(const ListRecord& record, const char* text) {
  if (results == nullptr) return GQ_OK;
  const bool appended = results->AppendRecord(record, text != nullptr ? text : "") != 0;
  return appended || record.type == LIST_RECORD_HIT ? GQ_OK : GQ_NOMEMORY;
}

// "big red dog" under the topic "dog" reads "big red " and then the topic's own word mark.
bool TopicBuilder::SubtopicText(const TopicNode& node) {
  const TermRef* start = nullptr;
  for (const TermRef* r = node.references; r != nullptr && start == nullptr; r = r->nextOfNode) {
    if (r->chain == nullptr && std::strcmp(VariantText(*r), TextOf(node)) == 0) start = r;
  }
  if (start == nullptr) return false;
  bufferA.clear();
  bufferB.clear();
  bufferC.clear();
  const bool ownWordMark = Mode() == MODE_TOPICS || Mode() == MODE_ALT_RULES;
  const TermRef* r = start;
  for (int step = 0; r != nullptr && step < kLongestPhraseWalk; ++step) {
    const char* text = VariantText(*r);
    if (r->flags2.Has(TF2_POST_MODIFIER) && *text != '\0') {
      bufferC.insert(0, std::string(" ") + text);
    } else if (r->backLink == nullptr) {
      if (ownWordMark && std::strcmp(text, topicText.c_str()) == 0) {
        bufferA.push_back(static_cast<char>(kOwnWordMark));
      } else {
        bufferA += text;
      }
      bufferA += bufferC;
      return true;
    } else {
      bufferA += text;
      bufferA.push_back(' ');
    }
    if (r->backLink == nullptr) break;
    r = NextTowardHead(*r);
  }
  return false;
}

namespace {

ListRecord HitRecord(const TermRef& ref, bool merged) {
  ListRecord record;
  record.type = LIST_RECORD_HIT;
  record.offset = ref.offset;
  record.tag = ref.documentValue;
  if (!merged) {
    record.length = ref.length;
    if (ref.sentence != nullptr) {
      record.sentenceOffset = ref.sentence->offset;
      record.sentenceLength = ref.sentence->length;
      record.sentenceScore = ref.sentence->score;
    }
  }
  return record;
}

ListRecord PhraseRecord(std::uint16_t type, const TopicNode& node, std::int16_t length) {
  ListRecord record;
  record.type = type;
  record.occurrences = node.count;
  record.weight = node.weight;
  record.flags = RecordFlags(node.flags);
  record.textLength = length;
  return record;
}

}  // namespace

// Mode 1 reports each document once: the renumbered occurrences of -1 repeat one.
static bool GivesHit(const TopicBuilder& b, const TopicNode& node, const TermRef& ref) {
  if (b.Mode() != MODE_TOPIC_MERGE) return ref.chain == nullptr;
  return ref.offset != -1 && (ref.chain == nullptr || node.kind == NODE_HEAD);
}

static int EmitNodes(TopicBuilder& b, const TopicNode* list) {
  const bool merged = b.Mode() == MODE_TOPIC_MERGE;
  for (const TopicNode* n = list; n != nullptr; n = n->next) {
    if (n->kind == NODE_HEAD) {
      b.bufferA = TextOf(*n);
      b.topicText = b.bufferA;
      if (b.bufferA.size() >= kPhraseTextLimit) return GQ_NOMEMORY;
      const ListRecord topic = PhraseRecord(LIST_RECORD_TOPIC, *n, TextLength(b.bufferA));
      if (int status = b.AddListRecord(topic, b.bufferA.c_str()); status != GQ_OK) return status;
    } else if (b.SubtopicText(*n)) {
      if (b.bufferA.size() >= kPhraseTextLimit) return GQ_NOMEMORY;
      const ListRecord sub = PhraseRecord(LIST_RECORD_SUBTOPIC, *n, TextLength(b.bufferA));
      if (int status = b.AddListRecord(sub, b.bufferA.c_str()); status != GQ_OK) return status;
    }
    for (const TermRef* r = n->references; r != nullptr; r = r->nextOfNode) {
      if (!GivesHit(b, *n, *r)) continue;
      if (int status = b.AddListRecord(HitRecord(*r, merged), ""); status != GQ_OK) return status;
    }
    if (int status = EmitNodes(b, n->pre); status != GQ_OK) return status;
    if (int status = EmitNodes(b, n->post); status != GQ_OK) return status;
  }
  return GQ_OK;
}

static int EmitSentences(TopicBuilder& b) {
  for (const SentenceNode* s = b.Record().sentenceList; s != nullptr; s = s->next) {
    ListRecord record;
    record.type = LIST_RECORD_SENTENCE;
    record.offset = s->offset;
    record.length = s->length;
    record.sentenceOffset = s->offset;
    record.sentenceLength = s->length;
    record.weight = s->score;
    record.sentenceScore = s->score;
    if (int status = b.AddListRecord(record, ""); status != GQ_OK) return status;
  }
  return GQ_OK;
}

int TopicBuilder::EmitTopics() {
  const int status =
      Mode() == MODE_INDEX_TOPICS ? EmitMode2() : EmitNodes(*this, Record().topicRoot);
  if (status != GQ_OK) return status;
  return Setting(SETTING_RANKED_SENTENCES) ? EmitSentences(*this) : GQ_OK;
}

// ---- Mode 2 ------------------------------------------------------------------------------

namespace {

// Ascending weight, and descending text among equal weights: the list is written from its
// end.
bool GoesBefore(const Mode2Record& a, const Mode2Record& b) {
  if (a.weight != b.weight) return a.weight < b.weight;
  return a.text > b.text;
}

void InsertOrdered(std::list<Mode2Record>& list, Mode2Record record) {
  auto at = list.begin();
  while (at != list.end() && GoesBefore(*at, record)) ++at;
  list.insert(at, std::move(record));
}

}  // namespace

static int CollectMode2(TopicBuilder& b, const TopicNode* list) {
  for (const TopicNode* n = list; n != nullptr; n = n->next) {
    bool phrase = false;
    std::int16_t length = 0;
    if (n->kind == NODE_HEAD) {
      if (n->weight != 1) {
        b.bufferA = TextOf(*n);
        b.topicText = b.bufferA;
        length = n->references != nullptr ? n->references->length : 0;
        phrase = true;
      }
    } else if (b.SubtopicText(*n)) {
      for (const TermRef* r = n->references; r != nullptr; r = r->nextOfNode) {
        if (r->chain == nullptr && std::strcmp(VariantText(*r), TextOf(*n)) == 0) {
          length = r->length;
          break;
        }
      }
      phrase = true;
    }
    if (phrase) {
      if (b.bufferA.size() >= kPhraseTextLimit) return GQ_NOMEMORY;
      InsertOrdered(b.mode2List, Mode2Record{b.bufferA, n->count, n->weight, length});
    }
    if (int status = CollectMode2(b, n->pre); status != GQ_OK) return status;
    if (int status = CollectMode2(b, n->post); status != GQ_OK) return status;
  }
  return GQ_OK;
}

static int WriteMode2(TopicBuilder& b, std::uint32_t flags) {
  int status = GQ_OK;
  for (auto r = b.mode2List.rbegin(); r != b.mode2List.rend() && status == GQ_OK; ++r) {
    ListRecord record;
    record.type = LIST_RECORD_TOPIC;
    record.occurrences = r->count;
    record.weight = r->weight;
    record.textLength = r->referenceLength;
    record.flags = flags;
    status = b.AddListRecord(record, r->text.c_str());
  }
  b.mode2List.clear();
  return status;
}

namespace {

// What the second pass changes, put back once it is written.
struct SavedTexts {
  std::vector<std::pair<TermRef*, TermVariant*>> variants;
  std::vector<std::pair<TopicNode*, const char*>> texts;
  std::list<TermVariant> baseForms;  // stable addresses for the references
};

const std::string& BaseFormOf(const TopicNode& node) {
  static const std::string none;
  return node.term != nullptr ? node.term->baseForm : none;
}

}  // namespace

// Every node is named by its base form (words of the naming classes) or by nothing.
static void NameByBaseForms(TopicNode* list, SavedTexts& saved) {
  const char* firstText = list != nullptr ? TextOf(*list) : "";
  for (TopicNode* n = list; n != nullptr; n = n->next) {
    NameByBaseForms(n->pre, saved);
    NameByBaseForms(n->post, saved);
    if (n->references == nullptr) continue;
    std::string name;
    if (n->references->flags.Has(TF_BASE_FORM_CLASSES)) {
      name = BaseFormOf(*n).empty() ? std::string(firstText) : BaseFormOf(*n);
    }
    TermVariant& variant = saved.baseForms.emplace_back(TermVariant{name, n->count});
    saved.texts.emplace_back(n, n->text);
    n->text = variant.text.c_str();
    for (TermRef* r = n->references; r != nullptr; r = r->nextOfNode) {
      saved.variants.emplace_back(r, r->variant);
      r->variant = &variant;
    }
  }
}

int TopicBuilder::EmitMode2() {
  mode2List.clear();
  int status = CollectMode2(*this, Record().topicRoot);
  if (status == GQ_OK) status = WriteMode2(*this, 0);
  if (status != GQ_OK || !Setting(SETTING_SENTENCE_VARIANTS)) {
    mode2List.clear();
    return status;
  }
  SavedTexts saved;
  NameByBaseForms(Record().topicRoot, saved);
  status = CollectMode2(*this, Record().topicRoot);
  if (status == GQ_OK) status = WriteMode2(*this, kSecondPassFlag);
  mode2List.clear();
  for (auto& [ref, variant] : saved.variants) ref->variant = variant;
  for (auto& [node, text] : saved.texts) node->text = text;
  return status;
}
