/*
 * Gives each test a folder of its own and moves whole files in and out as raw bytes. The process
 * id and a shared counter keep folder names apart between processes and within one.
 */
#include "test_files.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace {
std::atomic<int> folderCount{0};
}  // namespace

TemporaryFolder::TemporaryFolder()
    : path_(std::filesystem::temp_directory_path() /
            ("tessary-platform-" + std::to_string(::getpid()) + "-" +
             std::to_string(folderCount++))) {
  // An earlier process may have had the same id and left its folder behind, so the old content
  // goes first.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  // The error code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
