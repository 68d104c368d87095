// One token of the current sentence, and the array that holds them. Index 0 is never used, a
// sentence holds tokens 1 to 149, and the records at 150 and 151 are scratch for the blank
// record that may be written one past the last token.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "topiceng_api/advice_flags.h"
#include "topiceng_api/char_flags.h"
#include "topiceng_api/markup_bits.h"
#include "topiceng_api/phrase_bits.h"
#include "topiceng_api/scan_flags.h"
#include "topiceng_api/word_class.h"
#include "topiceng_api/word_class2.h"
#include "topiceng_api/word_class3.h"
#include "topiceng_api/word_flags.h"

inline constexpr std::size_t kTokenArraySize = 152;
inline constexpr std::uint16_t kMaxSentenceTokens = 149;
// The token count (the next free index) at which no further token is stored.
inline constexpr std::uint16_t kTokenCountLimit = 150;
inline constexpr std::size_t kLemmaSlots = 5;
// attachLink of a token that nothing is attached to.
inline constexpr std::uint16_t kNoAttachment = 0xFFFF;
// adviceIndex of a token that no advice entry covers yet.
inline constexpr std::uint8_t kNoAdvice = 0xFF;

// caseClass values.
inline constexpr std::uint8_t CASE_LOWER = 0;
inline constexpr std::uint8_t CASE_CAPITALISED = 1;
inline constexpr std::uint8_t CASE_ALL_CAPITALS = 2;
inline constexpr std::uint8_t CASE_MIXED = 3;

struct TokenRecord {
  const char* text = "";  // NUL-terminated, in the analyzer's text ring
  WordClass wordClass;
  WordClass2 wordClass2;
  WordClass3 wordClass3;
  WordClass chosenClass;
  PhraseBits phraseBits;
  std::uint16_t cacheIndex = 0;  // word-cache entry, 0 none
  std::uint8_t caseClass = CASE_LOWER;
  std::uint8_t length = 0;
  std::uint8_t nextChar = 0;  // the character that followed the token
  std::uint8_t clauseId = 0;
  std::uint32_t offset = 0;  // of the first character in the current text
  WordFlags wordFlags;
  MarkupBits markup;
  AdviceFlags adviceFlags;
  ScanFlags scanFlags;
  std::uint16_t attachLink = 0;
  std::uint16_t parseLink = 0;
  std::uint8_t adviceIndex = 0;
  CharFlags charFlags;
  std::uint16_t firstMark = 0;  // first entry in the sentence's mark-position table, 0 none
  std::uint32_t absOffset = 0;  // counted from the first text since the engine opened
  std::uint32_t textPos = 0;    // just after the first character, in the sentence text
  std::uint8_t objectHead = 0;
  std::uint8_t phraseHead = 0;
  std::array<std::uint32_t, kLemmaSlots> lemmaRefs{};
};

using TokenRecords = std::array<TokenRecord, kTokenArraySize>;
