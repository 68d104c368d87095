// The classes topiceng serves, and its exports beside the framework's four.
#include "api/topic_engine.h"
#include "framework/server.h"
#include "server/topic_engine_factory.h"
#include "server/topic_engine_object.h"

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {
      ServeWithFactory<TopicEngineFactory>(CLSID_TopicEngine)};
  return kClasses;
}

// The installer's hook: registers the module whatever the installer passes, and never fails
// the installation.
TESSARY_EXPORT BOOL InstallShieldAutoRegisterFunction(void* /*a*/, void* /*b*/, void* /*c*/,
                                                      void* /*d*/, long /*e*/) {
  DllRegisterServer();
  return TRUE;
}

TESSARY_EXPORT const char* GetGQVersion() {
  return kTopicEngineVersion;
}
