// What one open of the engine is for, and the state of the current run that the passes of the
// analysis and of the results share.
#pragma once

#include <cstdint>

// Kept by the topic tree, the ranking and the key-term output; they own what these point at.
struct TopicNode;
struct DictionaryNode;
struct SentenceNode;
struct KeyTermItem;

inline constexpr std::int32_t kNoSentence = -1;
inline constexpr std::int32_t kNoKeyTerm = -1;

struct ModeRecord {
  TopicNode* topicRoot = nullptr;
  DictionaryNode* dictionaryRoot = nullptr;
  SentenceNode* sentenceList = nullptr;
  SentenceNode* currentSentence = nullptr;
  std::int32_t sentenceNumber = kNoSentence;
  std::uint32_t markupState = 0;  // kept by the scanner across texts
  std::int32_t documentValue = 0;
  std::int16_t documentShort = 0;
  std::int32_t mode = 0;      // a TopicEngineMode, or any value Initialize was given
  std::int32_t language = 0;  // a TopicLanguage
  KeyTermItem* keyTerms = nullptr;
  std::int32_t keyTermCapacity = 0;
  std::int32_t lastKeyTerm = kNoKeyTerm;
  std::uint16_t targetTopics = 0;  // -H; 0 asks for the ranking's default
  std::uint16_t documentNumber = 0;
  std::uint16_t sentenceTag = 0;  // the first character of each sentence
  std::int32_t textTag = 0;       // the caller's tag of the text being processed
};
