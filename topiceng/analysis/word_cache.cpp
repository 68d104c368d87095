// The word cache: every distinct word met since the engine opened, found by halving search
// over an index kept in the byte order of the words' texts. Texts go to the rule base's
// string pool behind the file's own texts, so that a cached word and a word of the rule file
// are the same when their pool offsets are.
#include <cstring>
#include <new>
#include <optional>

#include "analysis/rule_file.h"
#include "analysis/sentence_analyzer.h"
#include "api/topic_engine.h"
#include "server/mode_record.h"
#include "topiceng_runtime/accent_table.h"
#include "topiceng_runtime/counted_string.h"

namespace {

constexpr char kLemmaPatternMark = '=';
constexpr std::size_t kLemmaPatternLimit = 128;

// Halving search over the indexes low to high. `order`(i) compares the word with entry i
// (negative: the word sorts before it), or is empty where the table cannot be searched on.
// The equal index, or 0 with `position` at the index where the word would go.
template <class Order>
std::uint16_t HalvingSearch(int low, int high, std::uint16_t& position, Order order) {
  while (low <= high) {
    const int middle = (low + high) / 2;
    const std::optional<int> result = order(static_cast<std::uint16_t>(middle));
    if (!result) return 0;
    if (*result == 0) return static_cast<std::uint16_t>(middle);
    if (*result < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  position = static_cast<std::uint16_t>(low);
  return 0;
}

}  // namespace

const char* SentenceAnalyzer::PoolText(std::uint32_t offset) const {
  if (rules == nullptr) return "";
  return rules->Text(offset);
}

// Whether a text and its terminator fit below the pool's capacity, which never exceeds the
// pool buffer the rule base holds.
bool SentenceAnalyzer::PoolHasRoom(std::size_t length) const {
  if (rules == nullptr) return false;
  const std::size_t buffer = rules->PoolBufferSize();
  const std::size_t capacity = poolCapacity < buffer ? poolCapacity : buffer;
  return poolFill + length + 1 < capacity;
}

std::uint32_t SentenceAnalyzer::AppendPoolText(const char* text, std::size_t length) {
  const std::uint32_t at = poolFill;
  std::memcpy(rules->Pool() + at, text, length);
  rules->Pool()[at + length] = 0;
  poolFill = static_cast<std::uint32_t>(at + length + 1);
  return at;
}

bool SentenceAnalyzer::AllocateWordCache() {
  cacheEntries.reset(new (std::nothrow) WordCacheEntry[kCacheSlots]);
  cacheStore.reset(new (std::nothrow) AnalysisRecord[kCacheSlots]);
  cacheIndex.reset(new (std::nothrow) std::uint16_t[kCacheSlots]);
  if (!cacheEntries || !cacheStore || !cacheIndex) {
    ReleaseLookupBuffers();
    return false;
  }
  ResetWordCache();
  return true;
}

void SentenceAnalyzer::ResetWordCache() {
  if (!cacheEntries || !cacheStore || !cacheIndex) return;
  for (std::size_t i = 0; i < kCacheSlots; ++i) {
    cacheEntries[i] = WordCacheEntry{};
    cacheStore[i] = AnalysisRecord{};
    cacheIndex[i] = 0;
  }
  for (std::uint16_t i = 1; i <= kCacheLastEntry; ++i) {
    cacheEntries[i].patternRef =
        static_cast<std::int16_t>(i == kCacheLastEntry ? kCacheNone : i + 1);
  }
  freeHead = 1;
  entryCount = 1;
  storeCount = 1;
  cacheIndex[0] = kCacheNone;
}

void SentenceAnalyzer::ReleaseLookupBuffers() {
  cacheIndex.reset();
  cacheStore.reset();
  cacheEntries.reset();
}

int SentenceAnalyzer::CompareWithSlot(const char* word, std::uint16_t slot) const {
  return StrCompare(word, PoolText(cacheEntries[cacheIndex[slot]].wordOffset));
}

std::uint16_t SentenceAnalyzer::CacheFind(const char* word, std::uint16_t& position) const {
  position = 1;
  if (!cacheIndex) return 0;
  return HalvingSearch(1, entryCount - 1, position, [&](std::uint16_t slot) -> std::optional<int> {
    // A slot emptied by eviction ends the search.
    if (cacheIndex[slot] > kCacheLastEntry || cacheIndex[slot] == 0) return std::nullopt;
    return CompareWithSlot(word, slot);
  });
}

void SentenceAnalyzer::CacheInsert(const char* word, std::uint16_t token, std::uint16_t length,
                                   std::uint16_t position) {
  if (!cacheIndex || !PoolHasRoom(length) || storeCount >= kCacheLimit ||
      entryCount >= kCacheLimit || freeHead == kCacheNone || freeHead == 0) {
    return;
  }
  // The slot: from the given position up to the first slot whose text sorts after the word.
  std::uint16_t slot = position < 1 ? 1 : position;
  while (slot < entryCount) {
    const int order = CompareWithSlot(word, slot);
    if (order == 0) return;  // already cached
    if (order < 0) break;
    ++slot;
  }
  const std::uint16_t entry = freeHead;
  freeHead = static_cast<std::uint16_t>(cacheEntries[entry].patternRef);
  for (std::uint16_t i = entryCount; i > slot; --i) cacheIndex[i] = cacheIndex[i - 1];
  cacheIndex[slot] = entry;
  ++entryCount;

  At(token).Modify([entry](TokenRecord& r) { r.cacheIndex = entry; });
  WordCacheEntry& e = cacheEntries[entry];
  e.useCount = kCacheUseStart;
  e.patternRef = PatternRefOf(word, token);
  std::uint16_t wordPosition = 0;
  e.wordIndex = WordTableFind(word, wordPosition);
  if (e.wordIndex != 0) {
    e.wordOffset = rules->Word(e.wordIndex).poolOffset;
    return;
  }
  e.wordOffset = SortedWordOffset(word, wordPosition);
  if (e.wordOffset == 0) e.wordOffset = AppendPoolText(word, length);
}

// The word's own text in the rule pool's sorted word region, 0 when it is not there. The
// search starts at the word-table entry before the word's place when the word sorts after it.
std::uint32_t SentenceAnalyzer::SortedWordOffset(const char* word,
                                                 std::uint16_t tablePosition) const {
  const RuleFile& file = *rules;
  const std::uint32_t end = file.SortedWordsEnd();
  std::uint32_t at = file.SortedWordsStart();
  if (tablePosition > 1) {
    const std::uint32_t before =
        file.Word(static_cast<std::uint16_t>(tablePosition - 1)).poolOffset;
    if (before >= at && before < end && StrCompare(word, PoolText(before)) >= 0) at = before;
  }
  if (at < end && PoolText(at)[0] == '\0') ++at;  // a leading empty text
  while (at < end) {
    const char* text = PoolText(at);
    const int order = StrCompare(word, text);
    if (order == 0) return at;
    if (order < 0) return 0;
    at += static_cast<std::uint32_t>(std::strlen(text) + 1);
  }
  return 0;
}

std::int16_t SentenceAnalyzer::PatternRefOf(const char* word, std::uint16_t token) {
  if (rules == nullptr || word[0] == '\0') return 0;
  const RuleFile& file = *rules;
  int matches = 0;
  std::uint16_t last = 0;
  for (std::uint32_t i = file.FirstPattern(static_cast<std::uint8_t>(word[0]));
       i >= 1 && i <= file.LastPattern(); ++i) {
    const auto index = static_cast<std::uint16_t>(i);
    if (PoolText(file.Pattern(index).poolOffset)[0] != word[0]) break;
    if (WordMatches(word, token, index) == 0) {
      ++matches;
      last = static_cast<std::uint16_t>(i);
    }
  }
  return static_cast<std::int16_t>(matches >= 2 ? -last : last);
}

std::uint16_t SentenceAnalyzer::WordTableFind(const char* word, std::uint16_t& position) const {
  position = 1;
  if (rules == nullptr) return 0;
  const RuleFile& file = *rules;
  return HalvingSearch(1, file.WordCount(), position, [&](std::uint16_t entry) {
    return std::optional<int>(StrCompare(word, PoolText(file.Word(entry).poolOffset)));
  });
}

// The pattern-table entry "=" + text, with the text's first letter in lower case, or 0.
std::uint16_t SentenceAnalyzer::LemmaPattern(const char* text) const {
  const std::size_t length = std::strlen(text);
  if (length == 0 || length + 2 > kLemmaPatternLimit) return 0;
  char key[kLemmaPatternLimit];
  key[0] = kLemmaPatternMark;
  std::memcpy(key + 1, text, length + 1);
  key[1] = static_cast<char>(CharToLower(static_cast<std::uint8_t>(key[1])));
  const RuleFile& file = *rules;
  for (std::uint32_t i = file.FirstPattern(static_cast<std::uint8_t>(kLemmaPatternMark));
       i >= 1 && i <= file.LastPattern(); ++i) {
    const char* pattern = PoolText(file.Pattern(static_cast<std::uint16_t>(i)).poolOffset);
    if (pattern[0] != kLemmaPatternMark) break;
    if (std::strcmp(pattern, key) == 0) return static_cast<std::uint16_t>(i);
  }
  return 0;
}

std::uint32_t SentenceAnalyzer::AddLemmaText(const char* text, std::uint16_t token) {
  if (!cacheStore || rules == nullptr) return 0;
  AnalysisRecord& record = cacheStore[storeCount < kCacheSlots ? storeCount : 0];
  record.lemmaKind = LEMMA_POOL_TEXT;
  std::size_t length = std::strlen(text);
  if (!PoolHasRoom(length) || entryCount >= kCacheLimit || freeHead == kCacheNone) return 0;
  if (const std::uint16_t pattern = LemmaPattern(text); pattern != 0) {
    record.lemmaKind = LEMMA_PATTERN;
    return pattern;
  }
  const char* own = At(token)->text;
  if (std::strcmp(text, own) == 0) return 0;
  if (length == 0 && (Mode() == MODE_WORD_CHECK || Mode() == MODE_KEY_TERMS)) {
    text = own;
    length = std::strlen(own);
  }
  if (!PoolHasRoom(length)) return 0;
  return AppendPoolText(text, length);
}

void SentenceAnalyzer::ResetPhraseItem(std::size_t item) {
  if (clauseItems && item < clauseItems->size()) (*clauseItems)[item] = ClauseItem{};
}
