// morphc: compiles a morphology source into a data file.
//
//   morphc SOURCE OUTPUT
//
// A fault in the source is reported as "file:line: what", and no output is written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "mor_source.h"
#include "mor_writer.h"

namespace {

constexpr int kExitError = 2;

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

bool WriteFile(const std::string& path, const morphc::Bytes& bytes) {
  std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: morphc SOURCE OUTPUT\n";
    return kExitError;
  }
  std::string text;
  if (!ReadFile(argv[1], text)) {
    std::cerr << "morphc: cannot read " << argv[1] << "\n";
    return kExitError;
  }
  try {
    morphc::Bytes bytes = morphc::WriteMorFile(morphc::ParseSource(text, argv[1]));
    if (!WriteFile(argv[2], bytes)) {
      std::cerr << "morphc: cannot write " << argv[2] << "\n";
      return kExitError;
    }
  } catch (const morphc::SourceError& error) {
    std::cerr << error.what() << "\n";
    return kExitError;
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return kExitError;
  }
  return 0;
}
