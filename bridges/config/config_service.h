// The outside search library's configuration for the Java Config class, the same for both
// flavours: the settings of the first collection and the name and description of each.
#pragma once

#include "platform/types.h"

// The settings of the first collection: slots 45, 56, 57, 58, 59, 60 and 61.
inline constexpr int kConfigValueCount = 7;

struct CollectionSettingsTexts {
  INT flag;                     // slot 53
  const char* rootPath;         // slot 62
  const char* linguisticsPath;  // slot 48
  INT values[kConfigValueCount];
};

// The Java object as the walk calls it back.
class ConfigObject {
 public:
  virtual void SetConfiguration(const CollectionSettingsTexts& settings) = 0;
  virtual void AddCollection(const char* name, const char* description) = 0;

 protected:
  ~ConfigObject() = default;
};

// Walks the collection list; the result is the list's end result, or a failure of the list or
// of the first collection, whose exception the caller raises (ConfigFailure).
HRESULT ReadConfiguration(ConfigObject& object);
