// Morphology files and requests, as `tessary spell`, `roots`, `forms` and `phonetic` send them to
// the morphology module. An input is
//
//   kind | language | rest
//
// where an even kind makes the rest the words, one a line, asked of a data file compiled from the
// small English source at the start; an odd kind makes the rest a data file of the language that
// the language byte picks, asked a few fixed words.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "mor_source.h"
#include "mor_writer.h"
#include "morphology_command.h"

namespace {

constexpr std::size_t kKindByte = 0;
constexpr std::size_t kLanguageByte = 1;
constexpr std::size_t kRestStart = 2;

// The languages of the compiler's example sources.
const char* const kLanguages[] = {"en", "fr", "de", "ru", "es", "nl", "it"};

constexpr MorphologyCommand kCommands[] = {MorphologyCommand::kSpell, MorphologyCommand::kRoots,
                                           MorphologyCommand::kForms, MorphologyCommand::kPhonetic};

// Known words, their forms, a misspelling and an empty line.
const std::vector<std::string> kFixedWords = {"cities", "walked", "hapiness", "colour", ""};

std::string CompiledEnglish() {
  std::ifstream in(TESSARY_MORPHOLOGY_SOURCE);
  std::ostringstream text;
  text << in.rdbuf();
  const morphc::Bytes bytes = morphc::WriteMorFile(morphc::ParseSource(text.str(), "english"));
  return WriteScratchFile("HV40en.mor", bytes.data(), bytes.size());
}

const std::string& EnglishFile() {
  static const std::string* const path = [] {
    HoldComponents();
    return new std::string(CompiledEnglish());
  }();
  return *path;
}

void AskEachCommand(MorphologyRequest request, const std::string& lines) {
  static CommandOutput output;
  for (MorphologyCommand command : kCommands) {
    request.command = command;
    std::istringstream in(lines);
    output.Clear();
    RunMorphology(request, in, output.out, output.errors);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnglishFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kRestStart) return 0;
  const std::string& english = EnglishFile();
  MorphologyRequest request;
  if (data[kKindByte] % 2 == 0) {
    request.dataFile = english;
    AskEachCommand(
        request, std::string(reinterpret_cast<const char*>(data) + kRestStart, size - kRestStart));
    return 0;
  }
  request.language = kLanguages[data[kLanguageByte] % std::size(kLanguages)];
  request.dataFile =
      WriteScratchFile("HV40" + request.language + ".mor", data + kRestStart, size - kRestStart);
  request.words = kFixedWords;
  AskEachCommand(request, {});
  return 0;
}
