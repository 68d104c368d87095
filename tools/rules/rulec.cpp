// rulec: compiles a rule source into a rule file.
//
//   rulec SOURCE OUTPUT
//
// A fault in the source is reported as "file:line: what", and no output is written.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "rule_source.h"
#include "rule_writer.h"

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

// Written beside the target and renamed over it, so that a failed run leaves no partial file.
bool WriteFile(const std::string& path, const rulec::Bytes& bytes) {
  std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::remove(partial.c_str());
      return false;
    }
  }
  if (std::rename(partial.c_str(), path.c_str()) == 0) return true;
  std::remove(partial.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: rulec SOURCE OUTPUT\n";
    return kExitError;
  }
  std::string text;
  if (!ReadFile(argv[1], text)) {
    std::cerr << "rulec: cannot read " << argv[1] << "\n";
    return kExitError;
  }
  try {
    rulec::Bytes bytes = rulec::WriteRuleFile(rulec::ParseRuleSource(text, argv[1]));
    if (!WriteFile(argv[2], bytes)) {
      std::cerr << "rulec: cannot write " << argv[2] << "\n";
      return kExitError;
    }
  } catch (const rulec::SourceError& error) {
    std::cerr << error.what() << "\n";
    return kExitError;
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return kExitError;
  }
  return 0;
}
