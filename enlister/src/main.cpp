// enlister: registers or unregisters the self-registering components of a
// directory, in a window or, with HIDE, without one.
//
//   enlister [HIDE] [UNREGISTER] [DIRECTORY]
//
// In hidden mode failures are written to standard error and the exit code is
// 1 when anything failed; a window run always ends with 0.
#include <iostream>
#include <string>
#include <vector>

#include "component_system.h"
#include "registrar_app.h"
#include "registrar_dialog.h"
#include "registrar_window.h"

namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = 1;

int RunHidden(const CRegistrarApp& app, ComponentSystem& system) {
  HiddenView view;
  CRegistrarDialog dialog(view, system, &std::cerr);
  dialog.OnInitDialog(app);
  return dialog.AnyFailure() ? kFailed : kSucceeded;
}

}  // namespace

int main(int argc, char** argv) {
  CRegistrarApp app;
  app.ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  const auto system = MakePlatformComponentSystem();
  if (app.HideFlag() == 1) return RunHidden(app, *system);
  return RunRegistrarWindow(app, *system);
}
