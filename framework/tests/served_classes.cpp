// The classes the in-process test binary serves, as a server module would.
#include "served_classes.h"

#include "framework/server.h"
#include "probe_object.h"

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {
      Serve<Probe>(CLSID_Probe),
      Serve<Probe, kProbeNoMemory>(CLSID_ProbeOwnCode),
  };
  return kClasses;
}
