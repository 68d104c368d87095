// framework_probe.dll: a server of two classes, with further registry scripts
// that the tests run one by one.
#include "framework/module_state.h"
#include "framework/registry_script.h"
#include "framework/server.h"
#include "probe_object.h"
#include "probe_scripts.h"

std::span<const ServedClass> ServedClasses() {
  static constexpr ServedClass kClasses[] = {
      Serve<Probe>(CLSID_ProbePrimary),
      Serve<Probe>(CLSID_ProbeSecondary),
  };
  return kClasses;
}

TESSARY_EXPORT HRESULT RunProbeScript(const CLSID* clsid, DWORD flags) {
  return RunRegistryScript(ModuleHandle, nullptr, *clsid, flags);
}
