// What one occurrence of a term is worth: the term score of the topic modes, the markup
// bonus of its sentence with the class weights rescaled per document, and the node weight of
// the query modes.
#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "server/engine_settings.h"
#include "server/mode_record.h"
#include "topics/topic_builder.h"

namespace {

std::int16_t Tune(std::size_t slot) {
  return TopicTuning::Slot(slot);
}

constexpr TermFlags TF_ANY_MARKUP = TF_BOLD | TF_ITALIC | TF_UNDERLINE;

SentenceFlags FlagsOfSentence(const TermRef& ref) {
  return ref.sentence != nullptr ? ref.sentence->flags : SentenceFlags{};
}

// A head named by the rule base ("Mr Smith"), or classed by it without being its term.
bool HasHeadBonus(TermFlags f) {
  const bool classedOnly = f.Has(TF_ADVICE_CLASS) && !f.Has(TF_ADVICE_TERM);
  return classedOnly || f.Has(TF_ADVICE_NAME);
}

// w + p percent, product and quotient truncated toward zero.
std::int16_t AddPercent(std::int16_t w, int p) {
  return Add16(w, (std::int32_t{w} * p) / 100);
}

bool StartsWithHow(const Token& first) {
  return strcasecmp(first->text, "how") == 0;
}

// The markup classes are weighted by the order of magnitude of their defaults.
double ClassMagnitude(std::int16_t defaultWeight) {
  return std::log10(static_cast<double>(defaultWeight));
}

}  // namespace

std::int16_t TopicBuilder::TermScore(const TermRef& ref, const TopicNode& node) {
  const TermFlags f = ref.flags;
  const SentenceFlags s = FlagsOfSentence(ref);
  std::int16_t score = f.Has(TF_ANY_MARKUP) ? Tune(TUNE_MARKUP_TERM) : 0;
  if (f.Has(TF_SCORE_UP)) score = Add16(score, Tune(TUNE_SCORE_STEP));
  if (f.Has(TF_SCORE_DOWN)) score = Add16(score, -Tune(TUNE_SCORE_STEP));
  if (f.Has(TF_MARKED)) score = Add16(score, Tune(TUNE_PENALTY));
  if (ref.flags2.Has(TF2_IN_BRACKETS)) score = Add16(score, Tune(TUNE_PENALTY));
  if (s.Has(SN_FIRST)) score = Add16(score, Tune(TUNE_FIRST_SENTENCE));
  if (s.Has(SN_HEADING) || f.Has(TF_SCORE_HEADING)) score = Add16(score, Tune(TUNE_HEADING));
  if (s.Has(SN_NEW_LINE)) score = Add16(score, Tune(TUNE_LINE_MARKS));
  if (s.Has(SN_OPENING)) score = Add16(score, Tune(TUNE_OPENING));
  if (s.Has(SN_CLOSING)) score = Add16(score, Tune(TUNE_CLOSING));
  if (f.Has(TF_ADVICE_TERM) && !f.Has(TF_ADVICE_CLASS)) {
    score = Add16(score, Tune(TUNE_ADVICE_TERM));
  }
  if (HasHeadBonus(f) && node.kind == NODE_HEAD) {
    score = Add16(score, Tune(TUNE_PENALTY));
    if (f.Has(TF_ADVICE_NAME)) score = Add16(score, Tune(TUNE_PENALTY));
    if (ref.chain != nullptr) score = Add16(score, Tune(TUNE_CHAIN_BONUS));
  }
  if (s.Has(SN_ADVICE)) score = Add16(score, Tune(TUNE_ADVICE_SENTENCE));
  if (f.Has(TF_ADVICE_BONUS)) score = Add16(score, Tune(TUNE_ADVICE_BONUS));
  if (Mode() <= MODE_QUERY_OUTPUT && Setting(SETTING_MARKUP)) {
    score = Add16(score, MarkupBonus(s));
  }
  return score;
}

std::int16_t TopicBuilder::MarkupBonus(SentenceFlags flags) {
  std::int16_t bonus = 0;
  for (std::size_t k : kMarkupBonusOrder) {
    if (flags.Has(kMarkupClassTable[k].flag)) bonus = Add16(bonus, markupClasses[k].weight);
  }
  return bonus;
}

// The strongest class present gets the target; a class whose default has no logarithm, and
// every class of a document where no class has a positive magnitude, gets 0.
void TopicBuilder::ApplyMarkupWeights(std::int16_t target) {
  for (std::size_t k = 0; k < kMarkupClasses; ++k) {
    markupClasses[k].sentenceCount = 0;
    markupClasses[k].defaultWeight = kMarkupClassTable[k].defaultWeight;
    markupClasses[k].weight = 0;
    markupClasses[k].name = kMarkupClassTable[k].name;
  }
  for (SentenceNode* s = Record().sentenceList; s != nullptr; s = s->next) {
    for (std::size_t k = 0; k < kMarkupClasses; ++k) {
      if (s->flags.Has(kMarkupClassTable[k].flag)) {
        markupClasses[k].sentenceCount = Add16(markupClasses[k].sentenceCount, 1);
      }
    }
  }
  if (Record().sentenceNumber <= 0) return;
  std::array<double, kMarkupClasses> magnitude{};
  double largest = 0;
  for (std::size_t k = 0; k < kMarkupClasses; ++k) {
    const MarkupClass& c = markupClasses[k];
    if (c.sentenceCount == 0 || c.defaultWeight <= 0) continue;
    magnitude[k] = ClassMagnitude(c.defaultWeight);
    largest = std::max(largest, magnitude[k]);
  }
  if (largest <= 0) return;
  for (std::size_t k = 0; k < kMarkupClasses; ++k) {
    if (magnitude[k] <= 0) continue;
    const double scaled = magnitude[k] * target / largest + 0.5;
    markupClasses[k].weight = Saturate16(static_cast<std::int32_t>(scaled));
  }
}

std::int16_t TopicBuilder::TermWeight(const TopicNode& node) {
  if (node.references == nullptr) return 1;
  const TermRef& ref = *node.references;
  const TermFlags f = ref.flags;
  const TermFlags2 g = ref.flags2;
  const TermFlags3 h = ref.flags3;
  const bool head = node.kind == NODE_HEAD;
  const bool keyTermMode = Mode() == MODE_WORD_CHECK || Mode() == MODE_KEY_TERMS;
  const bool how = StartsWithHow(First());
  std::int16_t w = 0;
  if (head) {
    if (f.Has(TF_VERB) && !keyTermMode && !how) {
      w = 9;
    } else {
      w = g.Has(TF2_SECOND_HEAD) ? 10 : 17;
    }
  } else {
    w = f.Has(TF_NAME) ? 10 : 3;
  }
  if (f.Has(TF_JOINED_PART)) w = AddPercent(w, 8);
  if (f.Has(TF_NAME) && !f.Has(TF_JOINED_PART)) w = AddPercent(w, 8);
  if (f.Has(TF_VERB) && head && !g.Has(TF2_SHORT_TOPIC) && (keyTermMode || how)) {
    w = AddPercent(w, 8);
  }
  if (h.Has(TF3_OBJECT_HEAD) && head && !g.Has(TF2_SHORT_TOPIC)) w = AddPercent(w, 20);
  if (f.Has(TF_ADVERB)) w = AddPercent(w, -45);
  if (h.Has(TF3_PHRASE_HEAD) && !f.Has(TF_NAME)) w = AddPercent(w, -45);
  if (g.Has(TF2_JOINED_TEXT)) w = AddPercent(w, 20);
  if (g.Has(TF2_ADVICE_SUBSTITUTED)) w = AddPercent(w, 30);
  if (g.Has(TF2_HEAD_OF) && !f.Has(TF_NAME)) w = AddPercent(w, -45);
  if (g.Has(TF2_SHORT_TOPIC)) w = AddPercent(w, -60);
  if (g.Has(TF2_ADVICE_200)) w = AddPercent(w, -90);
  return w < 2 ? std::int16_t{1} : w;
}
