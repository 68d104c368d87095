/*
 * Creates an in-process COM engine and initialises it with the indexer's fixed settings, testing
 * the returned pointer to detect a failed creation.
 */
#include "topic_binding.h"

#include "platform/com.h"

ComPtr<ITopicEngine> CreateTopicEngine() {
  ComPtr<ITopicEngine> engine;
  CoCreateInstance(CLSID_TopicEngine, nullptr, CLSCTX_INPROC_SERVER, IID_ITopicEngine,
                   engine.OutVoid());
  if (!engine) return {};
  if (engine->Initialize(kIndexerTopicMode, kIndexerTopicLanguage, kIndexerTopicOptions, 0, nullptr,
                         0) != GQ_OK) {
    return {};
  }
  return engine;
}
