/*
 * Turns a configuration file into a folder and URL pair and maps names between the two by
 * exchanging one prefix for the other. LoadDocRoot has to run first: it leaves both prefixes with
 * "/" separators and a trailing "/", and the mappings rely on that, since they compare plain text
 * and consult neither the disk nor a URL parser. A name outside the prefix, or one with a ".."
 * part, comes back as an empty text, so callers must test for that before using a result.
 */
#include "doc_root.h"

#include <cstdio>
#include <string_view>

#include "path_text.h"
#include "platform/files.h"

namespace {

constexpr const char* kSection = "COLLECTION";
constexpr const char* kBasePathKey = "BasePath";
constexpr const char* kBaseURLKey = "BaseURL";
// The profile reader's buffer: a value holds at most 1023 characters.
constexpr DWORD kValueBufferSize = 1024;
constexpr const char* kPrintPagePrefix = "P";
constexpr const char* kPrintPageExtension = ".HTM";

std::string ReadValue(const std::string& file, const char* key) {
  char buffer[kValueBufferSize];
  GetPrivateProfileStringA(kSection, key, "", buffer, kValueBufferSize, file.c_str());
  return buffer;
}

std::string TemporaryFolder() {
  char buffer[kMaxPath];
  const DWORD length = GetTempPathA(kMaxPath, buffer);
  return length > 0 && length < kMaxPath ? buffer : "/tmp/";
}

// Makes the folder and every missing parent; failures show later, when a file is made there.
void MakeFolders(const std::string& folder) {
  // The search starts at 1 so that a leading "/" is not taken for a folder. "/srv/docs/" makes
  // "/srv", then "/srv/docs"; without the trailing "/" the last folder would be left out.
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    CreateDirectoryA(folder.substr(0, slash).c_str(), nullptr);
  }
}

bool IsURLSafe(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
}

// Whether a relative part names ".." as one of its folders, and so could leave the root.
bool StepsOutward(std::string_view rest) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = rest.find_first_of("/\\", start);
    // Whole parts are compared, so "a..b" passes while "a/..\x" is caught at its second part.
    if (rest.substr(start, end == std::string_view::npos ? end : end - start) == "..") return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

std::string SwapPrefix(const std::string& from, const std::string& to, const std::string& text) {
  // The trailing "/" of the prefix keeps "/srv/docs2/x" from counting as part of "/srv/docs/".
  if (text.compare(0, from.size(), from) != 0) return {};
  const std::string rest = text.substr(from.size());
  if (StepsOutward(rest)) return {};
  return to + rest;
}

}  // namespace

std::string FileURLOf(const std::string& folder) {
  std::string url = folder.empty() || folder.front() != '/' ? "file:///" : "file://";
  for (const char c : folder) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsURLSafe(byte)) {
      url += c;
    } else {
      // Room for "%", two hex digits and the terminator; a signed char from 0x80 up would print as
      // more than two digits.
      char escaped[sizeof "%FF"];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      url += escaped;
    }
  }
  return url;
}

DocRoot LoadDocRoot(const std::string& configFile) {
  DocRoot root;
  root.path = ReadValue(configFile, kBasePathKey);
  if (!root.path.empty()) {
    root.url = ReplaceAll(ReadValue(configFile, kBaseURLKey), "\\", "/");
  } else {
    root.path = TemporaryFolder();
    root.url = FileURLOf(EnsureTrailing(ReplaceAll(root.path, "\\", "/"), '/'));
  }
  root.path = EnsureTrailing(ReplaceAll(root.path, "\\", "/"), '/');
  MakeFolders(root.path);
  // An empty BaseURL becomes "/" here.
  root.url = EnsureTrailing(ReplaceAll(root.url, "\\", "/"), '/');
  return root;
}

std::string MapURLToPath(const DocRoot& root, const std::string& url) {
  return SwapPrefix(root.url, root.path, url);
}

std::string MapPathToURL(const DocRoot& root, const std::string& path) {
  return SwapPrefix(root.path, root.url, path);
}

std::string MakePrintFileName(const DocRoot& root, int number) {
  constexpr std::size_t kNameRoom = 32;
  char name[kNameRoom];
  std::snprintf(name, sizeof name, "%s%.4d%s", kPrintPagePrefix, number, kPrintPageExtension);
  return root.path + name;
}

std::string PrintFileMask(int number) {
  // The prefix, then any four characters, then the number as it is written.
  return std::string(kPrintPagePrefix) + "????" + std::to_string(number) + kPrintPageExtension;
}
