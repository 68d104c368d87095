// What the fuzz targets share: a scratch folder of the process's own, inputs written there as
// files, the components kept loaded, and the streams the commands print to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// The process's scratch folder, made on first use in the temporary folder and removed at exit.
const std::string& ScratchFolder();

// Writes the bytes as a file of the scratch folder and answers its path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Loads every component a target may reach and holds it for the life of the process. A component
// that unloads between inputs would take its coverage counters away from under libFuzzer; held,
// each loads as the command line loads it and never goes.
void HoldComponents();

// What a command printed, kept so that its formatting runs as it does for a user, and dropped
// before the next command.
struct CommandOutput {
  std::ostringstream out;
  std::ostringstream errors;
  void Clear() {
    out.str({});
    errors.str({});
  }
};
