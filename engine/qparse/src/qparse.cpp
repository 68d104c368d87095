// qparse: the query object.
#include "api/class_ids.h"
#include "framework/server.h"
#include "query_object.h"

// The array is static, so the returned span stays valid after the call.
std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {Serve<Query>(CLSID_Query)};
  return kClasses;
}
