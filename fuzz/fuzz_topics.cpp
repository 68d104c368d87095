// The topic engine's text: any bytes, given to the English engine as `tessary topics` gives a
// file's text, in a mode and with options the first byte chooses. An input is
//
//   choice | text
//
// where the choice's low three bits are the engine's mode (0 to 7), the next three pick one of
// the option texts below, bit 6 splits the text into two files (the engine's offsets run on
// from one to the next) and bit 7 reads them in Windows-1252 rather than as UTF-8 when they are
// valid UTF-8. The engine opens the data files the build ships beside it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "character_sets.h"
#include "fuzz_support.h"
#include "topics_command.h"

namespace {

constexpr std::size_t kChoiceByte = 0;
constexpr std::size_t kTextStart = 1;
constexpr unsigned kModeMask = 0x07;
constexpr unsigned kOptionsShift = 3;
constexpr unsigned kOptionsMask = 0x07;
constexpr unsigned kTwoFilesBit = 0x40;
constexpr unsigned kWindows1252Bit = 0x80;

// Option texts a user could give with --options: none, a topic count, ranked sentences, sentence
// variants, every negation, the query extras, and all of them with an output name.
constexpr const char* kOptionTexts[] = {
    nullptr,     "-H5",      "-DS",        "-DR -H2",
    "-NKLVWXYZ", "-XMP -NH", "-DLM -H999", "-DCDLMPRS -NHKV -XMP -H1 -O name"};

struct Choice {
  int mode;
  const char* options;
  bool twoFiles;
  bool windows1252;
};

Choice ChoiceOf(std::uint8_t byte) {
  return {static_cast<int>(byte & kModeMask), kOptionTexts[(byte >> kOptionsShift) & kOptionsMask],
          (byte & kTwoFilesBit) != 0, (byte & kWindows1252Bit) != 0};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HoldComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kTextStart) return 0;
  const Choice choice = ChoiceOf(data[kChoiceByte]);
  const std::uint8_t* text = data + kTextStart;
  const std::size_t length = size - kTextStart;

  TopicsRequest request;
  request.mode = choice.mode;
  if (choice.options != nullptr) request.options = choice.options;
  if (choice.windows1252) request.characterSet = kSetWindows1252;
  const std::size_t firstLength = choice.twoFiles ? length / 2 : length;
  request.files.push_back(WriteScratchFile("first.txt", text, firstLength));
  if (choice.twoFiles) {
    request.files.push_back(
        WriteScratchFile("second.txt", text + firstLength, length - firstLength));
  }
  static CommandOutput output;
  output.Clear();
  RunTopics(request, output.out, output.errors);
  return 0;
}
