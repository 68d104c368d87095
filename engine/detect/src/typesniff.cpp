// The typesniff server: it serves the detect component alone.
#include "api/class_ids.h"
#include "detector.h"
#include "framework/server.h"

// typesniff's class factory: its CreateInstance makes a Detector.
using DetectClassFactory = ObjectFactory<Detector>;

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {ServeWithFactory<DetectClassFactory>(CLSID_Detector)};
  return kClasses;
}
