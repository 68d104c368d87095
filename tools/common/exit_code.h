// The exit code every data compiler returns when it writes no output.
#pragma once

namespace tool_files {

constexpr int kExitError = 2;

}  // namespace tool_files
