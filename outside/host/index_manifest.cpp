// The manifest is a few lines of text:
//
//   tessary-index 1
//   main <file name>
//   incremental <file name>
//
// The first line names the format and its version. A line of a file that the index lacks is
// left out. Unknown lines make the text no manifest, so a later format is not misread.
#include "index_manifest.h"

#include <sstream>

namespace {

constexpr const char* kHeadLine = "tessary-index 1";
constexpr const char* kMainKey = "main";
constexpr const char* kIncrementalKey = "incremental";

bool TakeLine(const std::string& key, const std::string& value, IndexManifest* manifest) {
  if (!IsPlainFileName(value)) return false;
  std::string* slot = nullptr;
  if (key == kMainKey) slot = &manifest->mainFile;
  if (key == kIncrementalKey) slot = &manifest->incrementalFile;
  if (slot == nullptr || !slot->empty()) return false;
  *slot = value;
  return true;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    if (c == '/' || c == '\n' || c == '\r' || c == '\0') return false;
  }
  return true;
}

std::string FormatManifest(const IndexManifest& manifest) {
  std::string text = std::string(kHeadLine) + "\n";
  if (!manifest.mainFile.empty()) text += std::string(kMainKey) + " " + manifest.mainFile + "\n";
  if (!manifest.incrementalFile.empty()) {
    text += std::string(kIncrementalKey) + " " + manifest.incrementalFile + "\n";
  }
  return text;
}

std::optional<IndexManifest> ParseManifest(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeadLine) return std::nullopt;
  IndexManifest manifest;
  while (std::getline(lines, line)) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    if (!TakeLine(line.substr(0, blank), line.substr(blank + 1), &manifest)) return std::nullopt;
  }
  // An incremental file belongs to a main file.
  if (manifest.mainFile.empty() && !manifest.incrementalFile.empty()) return std::nullopt;
  return manifest;
}
