// The class factory of the topic engine: engines are made whole, never aggregated.
#pragma once

#include "framework/class_factory.h"

class TopicEngineFactory final : public ClassFactory<TopicEngineFactory> {
 public:
  TopicEngineFactory() = default;
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
};
