// The topic engine that the indexer hands to the data items' word streams when an index asks
// for topic phrases.
#pragma once

#include "api/topic_engine.h"
#include "platform/com_ptr.h"

// Mode 2, English, at most five topics.
inline constexpr int kIndexerTopicMode = 2;
inline constexpr int kIndexerTopicLanguage = 0;
inline constexpr char kIndexerTopicOptions[] = "-H5";

// The engine, created and initialised; null when it cannot be created or refuses to start.
ComPtr<ITopicEngine> CreateTopicEngine();
