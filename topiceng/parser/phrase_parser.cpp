// The phrase parser's object: its load and unload, the clause stack's use for one sentence,
// the attempt state, and the access to the sentence's clause items.
#include "parser/phrase_parser.h"

#include <new>

#include "analysis/rule_file.h"

namespace {

// The first character of a rule-base key that names a lemma pattern.
constexpr char kEqualKey = '=';

}  // namespace

PhraseParser::PhraseParser(SentenceAnalyzer& owner, TermLinker* termLinker)
    : analyzer(owner), tokens(owner.tokens), linker(termLinker) {}

// Allocation does not throw: a failure shows up as false, and a second call keeps the block
// already there.
bool PhraseParser::Load() {
  if (!clauseStackBlock) clauseStackBlock.reset(new (std::nothrow) ClauseStack{});
  return clauseStackBlock != nullptr;
}

void PhraseParser::Unload() {
  clauseStackBlock.reset();
  clauseStack = nullptr;
  clauseStackTop = nullptr;
}

bool PhraseParser::Is(Token t, BuiltinWord word) const {
  return t.Exists() && analyzer.IsBuiltinWord(static_cast<std::uint16_t>(t.Index()), word);
}

// ---- Clause items ------------------------------------------------------------------------------

ClauseItem& PhraseParser::Item(int k) {
  // An index equal to the count is allowed, because adding and dropping items both blank the slot
  // at the count.
  const bool usable = analyzer.clauseItems != nullptr && k >= 0 && k <= analyzer.clauseCount &&
                      k < kUsableClauseItems;
  if (!usable) {
    // A bad index gets a freshly blanked scratch item, so reads see an empty item and writes never
    // reach the table.
    scratchItem_ = ClauseItem{};
    return scratchItem_;
  }
  return (*analyzer.clauseItems)[static_cast<std::size_t>(k) + kClauseGuardItems];
}

void PhraseParser::AddItem() {
  if (ItemsFull()) return;
  ++analyzer.clauseCount;
  // The count must rise first, since Item refuses an index above it.
  Item(analyzer.clauseCount) = ClauseItem{};
}

void PhraseParser::DropItem() {
  if (analyzer.clauseCount == 0) return;
  --analyzer.clauseCount;
  Item(analyzer.clauseCount) = ClauseItem{};
}

int PhraseParser::ItemOfVerb(Token verb) {
  // The lowest matching index wins; -1 means no item has this verb.
  for (int k = 0; k < ItemCount(); ++k) {
    if (Item(k).verb == verb.Index()) return k;
  }
  return -1;
}

bool PhraseParser::ClauseHasSubject(std::uint8_t clause) {
  for (int k = 0; k < ItemCount(); ++k) {
    const ClauseItem& item = Item(k);
    if (At(item.verb)->clauseId == clause && item.subject != 0) return true;
  }
  return false;
}

// ---- One sentence ------------------------------------------------------------------------------

bool PhraseParser::BeginSentence() {
  if (!clauseStackBlock) return false;
  clauseStack = clauseStackBlock.get();
  for (std::size_t k = 0; k < kClauseRecordsCleared; ++k) (*clauseStack)[k] = ClauseRecord{};
  clauseStackTop = &(*clauseStack)[0];
  // Cleared once per sentence and not in ResetAttempt, so an answer can outlast a restart.
  twoWordAnswers.fill(TwoWordAnswer{});
  return true;
}

// Drops only the pointers; the block stays allocated for the next sentence.
void PhraseParser::EndSentence() {
  clauseStack = nullptr;
  clauseStackTop = nullptr;
}

// Needs BeginSentence first, as it dereferences clauseStack. RestartTests reads verbCandidate,
// mainVerbFound and retryDeterminer after an attempt, so they are cleared only when the next one
// begins.
void PhraseParser::ResetAttempt() {
  clauseStackTop = &(*clauseStack)[0];
  subjectHead = 0;
  object1 = 0;
  object2 = 0;
  clauseVerb = 0;
  verbSeen = 0;
  // -1 stands for no item, because 0 is a valid item index.
  clauseItem = -1;
  clauseStart = static_cast<std::int16_t>(tokens.first);
  bracketStart = 0;
  unitHead = 0;
  lastUnit = 0;
  closingItem = -1;
  clauseNumber = 1;
  relativeClause = 0;
  thatClause = 0;
  subClause = 0;
  complementClause = 0;
  relativeNoLink = 0;
  attaching = 0;
  mainVerbFound = 0;
  subjectStart = 0;
  objectCount = 0;
  clauseEndCount = 0;
  objectLimit = 0;
  finiteVerbCount = 0;
  pendingWord = 0;
  pendingHead = 0;
  trialActive = 0;
  thatFollows = 0;
  verbCandidate = 0;
  pendingAnd = 0;
  coordEnd = 0;
  retryDeterminer = 0;
  dashOpen = 0;
  bracketClause = 1;
  // Later items keep old contents until AddItem blanks each on reaching it.
  analyzer.clauseCount = 0;
  Item(0) = ClauseItem{};
}

// ---- Load support for the term linker
// ------------------------------------------------------------

std::uint16_t LastEqualRule(const RuleFile& rules) {
  // If matching patterns run from 5 to 7, the loop stops at 8 and 7 is returned; a first index of
  // 0 skips the loop and gives 0.
  std::uint32_t i = rules.FirstPattern(static_cast<std::uint8_t>(kEqualKey));
  while (i >= 1 && i <= rules.LastPattern() &&
         rules.Text(rules.Pattern(static_cast<std::uint16_t>(i)).poolOffset)[0] == kEqualKey) {
    ++i;
  }
  return static_cast<std::uint16_t>(i == 0 ? 0 : i - 1);
}
