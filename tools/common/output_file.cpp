/*
 * Reads whole files and replaces files by writing a ".part" file beside the target and renaming
 * it, so a failed write leaves the target as it was. The stream overload does the work; the byte
 * overload turns its result into a bool.
 */
#include "output_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

namespace tool_files {

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // An empty file sets the fail bit of `buffer` only, so the result is an empty text and true.
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

namespace {

// Removes the ".part" file on every way out unless the rename has consumed it.
class PartialFile {
 public:
  explicit PartialFile(std::string path) : path_(std::move(path)) {}
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;
  ~PartialFile() {
    if (!renamed_) std::remove(path_.c_str());
  }
  const std::string& path() const { return path_; }
  bool RenameTo(const std::string& target) {
    // After a failed rename the flag stays false and the destructor deletes the partial file.
    renamed_ = std::rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  std::string path_;
  bool renamed_ = false;
};

}  // namespace

WriteResult WriteAtomically(const std::string& path,
                            const std::function<void(std::ostream&)>& write) {
  PartialFile partial(path + ".part");
  {
    std::ofstream out(partial.path(), std::ios::binary | std::ios::trunc);
    write(out);
    // Flushing brings out errors of buffered writes, and a file that could not be opened fails
    // here too. The block closes the stream before the rename.
    if (!out.flush()) return WriteResult::kPartialNotWritten;
  }
  return partial.RenameTo(path) ? WriteResult::kWritten : WriteResult::kNotRenamed;
}

bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return WriteAtomically(path, [&bytes](std::ostream& out) {
           out.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()));
         }) == WriteResult::kWritten;
}

}  // namespace tool_files
