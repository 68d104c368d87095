// Detection of any bytes, as `tessary detect` runs it over a file: the format, then the language
// and the Japanese encoding of the text it reads in the character set it chooses for the file.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "detect_command.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HoldComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CommandOutput output;
  output.Clear();
  const std::string path = WriteScratchFile("document", data, size);
  RunDetect({path}, std::nullopt, output.out, output.errors);
  return 0;
}
