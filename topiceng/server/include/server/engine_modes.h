// The groups of engine modes that open the same files and derive the same settings.
#pragma once

#include "api/topic_engine.h"

// Ranked topics of texts, for a client or for the indexer.
constexpr bool IsTopicMode(int mode) {
  return mode == MODE_TOPICS || mode == MODE_TOPIC_MERGE || mode == MODE_INDEX_TOPICS;
}

// A query built from each sentence.
constexpr bool IsQueryMode(int mode) {
  return mode == MODE_QUERY_OUTPUT || mode == MODE_QUERY_LIST;
}

// The words of each sentence, with morphology and rule files of their own.
constexpr bool IsWordMode(int mode) {
  return mode == MODE_WORD_CHECK || mode == MODE_KEY_TERMS;
}
