/*
 * Creates a new topic engine for each accepted COM request.
 */
#include "server/topic_engine_factory.h"

#include "server/topic_engine_object.h"

HRESULT TopicEngineFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // `*out` is already null, so a refused caller holds no stale pointer.
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  return QueryCreatedObject(NewComObject<TopicEngine>(nullptr), iid, out);
}
