// The built-in function words and the request path to the morphology module.
#include "analysis/builtin_words.h"

#include <cstring>

#include "analysis/rule_base.h"
#include "analysis/sentence_analyzer.h"

namespace {

// Searches the NUL-separated texts in [from, to) of the pool for `word`; the offset or 0.
std::uint32_t FindText(const std::uint8_t* pool, std::uint32_t from, std::uint32_t to,
                       const char* word) {
  const std::size_t length = std::strlen(word);
  std::uint32_t at = from;
  while (at < to) {
    const auto* text = reinterpret_cast<const char*>(pool + at);
    const std::size_t room = to - at;
    const std::size_t textLength = strnlen(text, room);
    // Comparing the lengths first keeps a word from matching a longer text that begins with it,
    // such as "in" against "into".
    if (textLength == length && std::memcmp(text, word, length) == 0) return at;
    at += static_cast<std::uint32_t>(textLength + 1);
  }
  return 0;
}

}  // namespace

// Stores the pool offset of each built-in word, so that later tests compare numbers instead of
// texts. Returns false when no loaded rule file is at hand or a word is missing; offsets found
// before the missing word stay set.
bool SentenceAnalyzer::BindBuiltinWords() {
  RuleFile* file = rules;
  if (file == nullptr && links.ruleBase != nullptr) file = &links.ruleBase->File();
  if (file == nullptr || !file->IsLoaded()) return false;
  const std::uint32_t start = file->SortedWordsStart();
  std::uint32_t end = file->SortedWordsEnd();
  // The end comes from the file's own data, so it is cut to the buffer before the pool is scanned.
  if (end > file->PoolBufferSize()) end = static_cast<std::uint32_t>(file->PoolBufferSize());
  if (start >= end) return false;
  const std::uint8_t* pool = file->Pool();
  // The words are listed in sorted order, so each search starts where the last one hit.
  std::uint32_t cursor = start;
  for (std::size_t k = 1; k <= kBuiltinWordCount; ++k) {
    std::uint32_t hit = FindText(pool, cursor, end, kBuiltinWordTexts[k]);
    // A word out of order lies before the cursor, so the part already passed is searched before
    // giving up.
    if (hit == 0) hit = FindText(pool, start, cursor, kBuiltinWordTexts[k]);
    if (hit == 0) return false;
    cursor = hit;
    builtinWords[k] = hit;
  }
  return true;
}

// k counts from 1. The token matches when its cache entry refers to the same pool offset, which
// works only after BindBuiltinWords; an unbound word has offset 0 and never matches.
bool SentenceAnalyzer::IsBuiltinWord(std::uint16_t token, int k) const {
  if (k < 1 || static_cast<std::size_t>(k) > kBuiltinWordCount) return false;
  const std::uint32_t reference = builtinWords[static_cast<std::size_t>(k)];
  if (reference == 0 || tokens.records == nullptr || token >= kTokenArraySize) return false;
  const std::uint16_t entry = (*tokens.records)[token].cacheIndex;
  if (entry > kCacheLastEntry || cacheEntries == nullptr) return false;
  return cacheEntries[entry].wordOffset == reference;
}

// The code field carries the request in and the status out, so it is set anew on each send.
// Without an entry point or instance the module is not called and the caller gets
// LXM_ST_BAD_REQUEST.
std::uint16_t SentenceAnalyzer::SendRequest(LxmRequest& request, std::uint16_t code) {
  request.code = code;
  request.instance = instance;
  if (lexmodEntry == nullptr || instance == nullptr) {
    request.code = LXM_ST_BAD_REQUEST;
    return request.code;
  }
  lexmodEntry(&request);
  return request.code;
}
