// Compound files, as `tessary words` reads one: the detector finds the compound file, the data
// item walks its storages and streams, and each stream is read by the filter of its own format
// (the storage family for the streams of word processor documents and property sets).
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz_support.h"
#include "words_command.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HoldComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CommandOutput output;
  output.Clear();
  const std::string path = WriteScratchFile("compound", data, size);
  RunWords(path, std::nullopt, output.out, output.errors);
  return 0;
}
