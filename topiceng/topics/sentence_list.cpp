// The sentence list of a document in the topic modes: one node per sentence with its span,
// paragraph and flags, the closing paragraph marked when ranking starts, and the sentence
// ranking that picks the best sentences of the document.
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topics/topic_builder.h"
#include "topics/topic_extraction.h"

namespace {

// Advice bits of a sentence's first token that mark it as the rule base's: 0x8 and 0x20 mark
// the sentence, 0x40 marks the one before it too; 0x20 opens a marked run.
constexpr AdviceFlags AF_MARKS_SENTENCE{0x08};
constexpr AdviceFlags AF_OPENS_MARKED_RUN{0x20};
constexpr AdviceFlags AF_MARKS_PREVIOUS{0x40};
// The first-token marks that begin a new paragraph.
constexpr MarkupBits MK_STARTS_PARAGRAPH =
    MK_NEW_LINE_START | MK_PARAGRAPH | MK_HEADING_LINE | MK_FIRST_SENTENCE;
constexpr MarkupBits MK_LINE_MARKS = MK_PARAGRAPH | MK_NEW_LINE_START;
// wordFlags: the token opens a subordinate clause.
constexpr WordFlags WF_SUB_CLAUSE_START{0x200};
// A sentence of the same paragraph inherits the rule-base mark from at most this many
// marked sentences before it.
constexpr int kMarkedRunReach = 5;
// A pronoun beyond this clause is not part of the sentence's opening.
constexpr std::uint8_t kOpeningClauses = 2;

struct MarkerClass {
  MarkupBits markup;
  SentenceFlags flag;
};

// The attribute markers of the first token that put the sentence in a markup class.
constexpr std::array<MarkerClass, 12> kMarkerClasses = {{
    {MK_MARKER_3, SN_MARKER_3},
    {MK_MARKER_4, SN_TITLE},
    {MK_MARKED, SN_ANCHOR},
    {MK_MARKER_7, SN_MARKER_7},
    {MK_HEADING_1, SN_HEAD1},
    {MK_HEADING_2, SN_HEAD2},
    {MK_HEADING_3, SN_HEAD3},
    {MK_HEADING_4, SN_HEAD4},
    {MK_HEADING_5, SN_HEAD5},
    {MK_HEADING_6, SN_HEAD6},
    {MK_LIST, SN_LIST},
    {MK_MARKER_28, SN_OPTION},
}};

// The first person and the addressee are not the anaphora the penalty is for.
bool SpeakerPronoun(const char* text) {
  return strncasecmp(text, "i", 1) == 0 || strncasecmp(text, "you", 3) == 0 ||
         strncasecmp(text, "we", 2) == 0;
}

// "He said ...": a subject pronoun that is not relative or an object form.
bool OpeningPronoun(Token t) {
  const WordClass2 forms = t->wordClass2;
  return t.CanBe(WC_PRONOUN) && forms.Has(WC2_PRONOUN_SUBJECT) &&
         !forms.Has(WC2_PRONOUN_OBJECT | WC2_PRONOUN_RELATIVE) && t->clauseId <= kOpeningClauses &&
         !SpeakerPronoun(t->text);
}

std::int16_t ScaleOf(std::int16_t score, float factor) {
  const auto scaled = static_cast<std::int32_t>(static_cast<float>(score) * factor);
  return std::max<std::int16_t>(Saturate16(scaled), 1);
}

// Scores become 1 to 100 relative to the best; when no sentence scored, every one gets 1.
void ScaleScores(SentenceNode* list) {
  std::int16_t largest = 0;
  for (SentenceNode* s = list; s != nullptr; s = s->next) largest = std::max(largest, s->score);
  const float factor = largest > 0 ? 100.0F / static_cast<float>(largest) : 0.0F;
  for (SentenceNode* s = list; s != nullptr; s = s->next) s->score = ScaleOf(s->score, factor);
}

}  // namespace

// The opening pronouns of "He said that she ..." end at a later clause, unless the sentence
// opens with a conjunction or the pronoun begins a subordinate clause.
static bool OpensWithPronoun(TopicBuilder& b) {
  const Token first = b.First();
  bool opening = false;
  for (Token t = first; t.InSentence() && OpeningPronoun(t); t = t.Next()) {
    const bool laterClause = t->clauseId > 1;
    const bool carriedOn = first.CanBe(WC_CONJUNCTION) || t.Before().Has(WF_SUB_CLAUSE_START);
    if (laterClause && !carriedOn) break;
    opening = true;
  }
  return opening;
}

static bool EveryTokenBold(TopicBuilder& b) {
  for (int i = b.tokens->first; i <= b.tokens->last; ++i) {
    if (!b.At(i).Has(MK_BOLD)) return false;
  }
  return true;
}

static bool ExclamationOnly(TopicBuilder& b) {
  return b.tokens->first == b.tokens->last && std::strcmp(b.First()->text, "!") == 0;
}

static SentenceFlags MarkupClassFlags(TopicBuilder& b) {
  SentenceFlags flags;
  if (!b.Setting(SETTING_MARKUP) || ExclamationOnly(b)) return flags;
  const Token first = b.First();
  for (const MarkerClass& c : kMarkerClasses) {
    if (first.Has(c.markup)) flags.Add(c.flag);
  }
  if (EveryTokenBold(b)) flags.Add(SN_BOLD);
  return flags;
}

// A sentence of the same paragraph after marked ones is marked when the run it continues
// was opened by the rule base within the last few sentences.
static bool ContinuesMarkedRun(const SentenceNode& node) {
  int reach = 0;
  for (const SentenceNode* s = node.previous; s != nullptr && reach < kMarkedRunReach;
       s = s->previous, ++reach) {
    if (s->paragraph != node.paragraph || !s->flags.Has(SN_ADVICE)) return false;
    if (s->flags.Has(SN_ADVICE_START)) return true;
  }
  return false;
}

// The opening paragraph runs from the first sentence to the end of its paragraph; a heading
// line hands the mark on to the paragraph after it.
static void MarkOpeningParagraph(SentenceNode& node) {
  SentenceNode* previous = node.previous;
  if (previous == nullptr) {
    node.flags.Add(SN_OPENING);
    return;
  }
  if (!previous->flags.Has(SN_OPENING)) return;
  if (previous->paragraph == node.paragraph) {
    node.flags.Add(SN_OPENING);
  } else if (previous->flags.Has(SN_HEADING)) {
    previous->flags.Remove(SN_OPENING);
    node.flags.Add(SN_OPENING);
  }
}

SentenceFlags TopicBuilder::SentenceFlagsOf(SentenceNode& node) {
  const Token first = First();
  SentenceFlags flags;
  if (first.Has(MK_FIRST_SENTENCE)) flags.Add(SN_FIRST);
  if (first.Has(MK_HEADING_LINE)) flags.Add(SN_HEADING);
  if (first.Has(MK_LINE_MARKS)) flags.Add(SN_NEW_LINE);
  if (first.Has(AF_MARKS_SENTENCE | AF_OPENS_MARKED_RUN | AF_MARKS_PREVIOUS)) flags.Add(SN_ADVICE);
  if (first.Has(AF_OPENS_MARKED_RUN)) flags.Add(SN_ADVICE_START);
  if (first.Has(AF_MARKS_PREVIOUS) && node.previous != nullptr) {
    node.previous->flags.Add(SN_ADVICE);
  }
  node.flags = flags;
  if (ContinuesMarkedRun(node)) node.flags.Add(SN_ADVICE);
  MarkOpeningParagraph(node);
  node.flags.Add(MarkupClassFlags(*this));
  if (OpensWithPronoun(*this)) node.flags.Add(SN_PRONOUN_START);
  return node.flags;
}

// Every ranking mode makes sentence nodes, mode 5 included: its ranking reads them as
// modes 0 to 2 do.
int TopicBuilder::AddSentence() {
  ModeRecord& record = Record();
  SentenceNode* node = nullptr;
  try {
    node = &sentences.emplace_back();
  } catch (const std::bad_alloc&) {
    return GQ_NOMEMORY;
  }
  const Token first = First();
  if (tokens->first != 1) {
    const MarkupBits inherited = At(1)->markup;
    At(tokens->first).Modify([inherited](TokenRecord& r) { r.markup.Add(inherited); });
  }
  if (first.Has(MK_STARTS_PARAGRAPH)) paragraphNumber = Add16(paragraphNumber, 1);
  const Token last = Last();
  node->offset = static_cast<std::int32_t>(first->absOffset);
  node->length = Saturate16(static_cast<std::int32_t>(last->absOffset + last->length) -
                            static_cast<std::int32_t>(first->absOffset));
  node->paragraph = paragraphNumber;
  node->documentNumber = static_cast<std::int16_t>(record.documentNumber);
  node->previous = record.currentSentence;
  if (node->previous != nullptr) {
    node->previous->next = node;
  } else {
    record.sentenceList = node;
  }
  record.currentSentence = node;
  record.sentenceNumber += 1;
  SentenceFlagsOf(*node);
  for (int i = tokens->first; i <= tokens->last; ++i) {
    if (!At(i)->chosenClass.Has(INSERTED | PUNCT | SYMBOL)) ++contentWords;
  }
  return GQ_OK;
}

void TopicBuilder::MarkClosingParagraph() {
  const SentenceNode* last = Record().currentSentence;
  const SentenceNode* first = Record().sentenceList;
  if (last == nullptr || first->paragraph == last->paragraph) return;
  for (SentenceNode* s = Record().currentSentence; s != nullptr && s->paragraph == last->paragraph;
       s = s->previous) {
    s->flags.Add(SN_CLOSING);
  }
}

namespace {

constexpr std::int16_t kFirstReferenceScore = 15;
constexpr std::int16_t kSubjectBonus = 5;
constexpr std::int16_t kTitleBonus = 10;
constexpr std::int16_t kEarlySentenceBonus = 20;
constexpr std::int16_t kPronounPenalty = -50;
constexpr std::int16_t kFirstSentenceBonus = 20;
constexpr std::int16_t kLineBonus = 20;
constexpr std::int16_t kClosingBonus = 10;
constexpr std::int16_t kAdviceBonus = 50;
// The early sentences that get a bonus: the first tenth of a document of more than this.
constexpr std::int32_t kEarlySentenceShare = 10;
constexpr std::int16_t kBestSentenceScore = 100;
constexpr std::int16_t kPromotedAbove = 50;

void AddScore(SentenceNode* s, std::int32_t points) {
  if (s != nullptr) s->score = Add16(s->score, points);
}

}  // namespace

// The sentences where the topics occur: the first occurrence counts most.
static void ScoreOccurrences(TopicBuilder& b, TopicNode* list) {
  for (TopicNode* n = list; n != nullptr; n = n->next) {
    const TermRef* first = n->references;
    if (first == nullptr) continue;
    std::int32_t points = kFirstReferenceScore;
    if (first->flags3.Has(TF3_SUBJECT_HEAD)) points += kSubjectBonus;
    if (b.Setting(SETTING_MARKUP) && first->sentence != nullptr &&
        first->sentence->flags.Has(SN_TITLE)) {
      points += kTitleBonus;
    }
    AddScore(first->sentence, points);
    for (const TermRef* r = first->nextOfNode; r != nullptr; r = r->nextOfNode) {
      AddScore(r->sentence, n->weight + (r->flags3.Has(TF3_SUBJECT_HEAD) ? kSubjectBonus : 0));
    }
    ScoreOccurrences(b, n->pre);
    ScoreOccurrences(b, n->post);
  }
}

static void AddFlagBonuses(SentenceNode* list, std::int32_t lastIndex) {
  std::int32_t early = lastIndex > kEarlySentenceShare ? lastIndex / kEarlySentenceShare : 0;
  for (SentenceNode* s = list; s != nullptr; s = s->next) {
    if (early > 0) {
      AddScore(s, kEarlySentenceBonus);
      --early;
    }
    if (s->flags.Has(SN_PRONOUN_START)) AddScore(s, kPronounPenalty);
    if (s->flags.Has(SN_FIRST)) AddScore(s, kFirstSentenceBonus);
    if (s->flags.Has(SN_NEW_LINE)) AddScore(s, kLineBonus);
    if (s->flags.Has(SN_CLOSING)) AddScore(s, kClosingBonus);
    if (s->flags.Has(SN_ADVICE)) AddScore(s, kAdviceBonus);
  }
}

// The first seven sentences take the places; a later one displaces the lowest place only
// with a strictly higher score. A chosen sentence above 50 is shown as one of the best.
static void PromoteBest(SentenceNode* list) {
  std::array<SentenceNode*, kBestSentences> best{};
  std::size_t filled = 0;
  for (SentenceNode* s = list; s != nullptr; s = s->next) {
    if (filled < kBestSentences) {
      best[filled++] = s;
      continue;
    }
    auto lowest = std::min_element(best.begin(), best.end(),
                                   [](auto* a, auto* b) { return a->score < b->score; });
    if (s->score > (*lowest)->score) *lowest = s;
  }
  for (std::size_t k = 0; k < filled; ++k) {
    if (best[k]->score > kPromotedAbove) best[k]->score = kBestSentenceScore;
  }
}

void TopicBuilder::RankSentences() {
  SentenceNode* list = Record().sentenceList;
  ScoreOccurrences(*this, Record().topicRoot);
  ScaleScores(list);
  AddFlagBonuses(list, Record().sentenceNumber);
  ScaleScores(list);
  PromoteBest(list);
}

// The tree is freed before this runs, so the pools hold nothing whose destructor matters.
void TopicBuilder::ReleaseSentences() {
  ModeRecord& record = Record();
  sentences.clear();
  record.sentenceList = nullptr;
  record.currentSentence = nullptr;
  record.sentenceNumber = kNoSentence;
  paragraphNumber = 0;
  contentWords = 0;
  nodePool->Reset();
  refPool->Reset();
  piecePool->Reset();
}
