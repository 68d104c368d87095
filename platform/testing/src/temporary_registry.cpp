/*
 * Points TESSARY_REGISTRY at a fresh, empty file while the object lives, then restores the
 * variable and deletes the file.
 */
#include "testing/temporary_registry.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

TemporaryRegistry::TemporaryRegistry() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tessary-registry-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkstemp writes the chosen name over the X's, so it needs a writable, terminated buffer.
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("cannot make a temporary registry file");
  ::close(fd);
  path_ = name.data();
  if (const char* previous = std::getenv("TESSARY_REGISTRY")) {
    // The flag tells a variable set to an empty value from one that was not set.
    previous_ = previous;
    hadPrevious_ = true;
  }
  ::setenv("TESSARY_REGISTRY", path_.c_str(), 1);
}

TemporaryRegistry::~TemporaryRegistry() {
  if (hadPrevious_) {
    ::setenv("TESSARY_REGISTRY", previous_.c_str(), 1);
  } else {
    ::unsetenv("TESSARY_REGISTRY");
  }
  // With an error code, a file already gone does not throw here.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  std::filesystem::remove(path_ + ".lock", ignored);
}

void TemporaryRegistry::Overwrite(const std::string& content) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out << content;
}
