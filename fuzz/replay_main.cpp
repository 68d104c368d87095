// Runs a fuzz target once over each input it is given, the way CI replays the seeds and the
// regressions without libFuzzer:
//
//   fuzz_NAME FILE_OR_FOLDER...
//
// A folder stands for every file in it, taken in name order. A crash or a sanitizer report ends
// the run; so does a path that holds no input, so that a misspelt folder cannot pass unseen. An
// input that runs longer than the fuzzing runs allow one ends the run too, by the alarm signal.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

namespace {

// What `-timeout` allows an input when the targets are fuzzed.
constexpr unsigned kLongestInputSeconds = 10;

std::vector<fs::path> InputsOf(const fs::path& path) {
  if (!fs::is_directory(path))
    return fs::is_regular_file(path) ? std::vector{path} : std::vector<fs::path>{};
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  std::size_t ran = 0;
  for (int k = 1; k < argc; ++k) {
    const std::vector<fs::path> inputs = InputsOf(argv[k]);
    if (inputs.empty()) {
      std::cerr << argv[k] << ": no input to replay\n";
      return 2;
    }
    for (const fs::path& input : inputs) {
      const std::vector<std::uint8_t> bytes = Contents(input);
      std::cerr << "replaying " << input.string() << " (" << bytes.size() << " bytes)\n";
      alarm(kLongestInputSeconds);
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      alarm(0);
      ++ran;
    }
  }
  std::cout << ran << " inputs replayed\n";
  return ran == 0 ? 2 : 0;
}
