// Reading a data compiler's input whole, and writing its output so that a failed run leaves
// neither a partial file nor a stale ".part" beside the target.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tool_files {

// Reads the file at `path` into `text` byte for byte; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& text);

enum class WriteResult {
  kWritten,
  kPartialNotWritten,  // the ".part" file could not be created or filled
  kNotRenamed,         // the ".part" file could not replace the target
};

// Writes through `path` + ".part", renamed over `path` once complete. On any failure, and when
// `write` throws (the exception is passed on), the ".part" file is removed.
WriteResult WriteAtomically(const std::string& path,
                            const std::function<void(std::ostream&)>& write);

// The same for bytes already in memory; true when the target holds them.
bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tool_files
