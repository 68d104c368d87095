// framework_probe_failing.dll: a server of two classes whose scripts both fail.
#include "framework/server.h"
#include "probe_object.h"
#include "probe_scripts.h"

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {
      Serve<Probe>(CLSID_FailingFirst),
      Serve<Probe>(CLSID_FailingSecond),
  };
  return kClasses;
}
