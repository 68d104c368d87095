// An open registry key, closed when its owner goes.
#pragma once

#include <memory>

#include "platform/registry.h"

struct CloseRegistryKey {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<RegistryKeyRecord, CloseRegistryKey>;
