// What the `tessary` commands answer to the shell.
#pragma once

enum ExitCode : int {
  kExitDone = 0,
  kExitNothingFound = 1,
  kExitError = 2,
};
