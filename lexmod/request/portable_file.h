// Data files of the module, with status codes in place of exceptions: 0 for success, or one
// of the LXM_ST_OS_ERROR values that LxmOsError maps an operating-system error to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "lexmod_api/request.h"
#include "portable_memory.h"

// Mode bits of LxmFileOpen.
enum LxmFileMode : std::uint16_t {
  LXM_FILE_READ_ONLY = 0x01,
  LXM_FILE_CREATE = 0x04,
  LXM_FILE_REPLACE = 0x08,
  LXM_FILE_CREATE_NEW = 0x10,
  LXM_FILE_SHARE_NONE = 0x100,
  LXM_FILE_SHARE_READ = 0x200,
};

// Origins of LxmFileSeek.
enum LxmSeekOrigin : int {
  LXM_SEEK_START = 0,
  LXM_SEEK_CURRENT = 1,
  LXM_SEEK_END = 2,
};

// Statuses of the portable layer.
inline constexpr std::uint16_t LXM_OS_OTHER = 0x8200;
inline constexpr std::uint16_t LXM_OS_ACCESS = 0x8201;
inline constexpr std::uint16_t LXM_OS_BAD_HANDLE = 0x8202;
inline constexpr std::uint16_t LXM_OS_DISK_FULL = 0x8204;
inline constexpr std::uint16_t LXM_OS_SHORT_READ = 0x8205;
inline constexpr std::uint16_t LXM_OS_OPEN_FAILED = 0x8206;
inline constexpr std::uint16_t LXM_OS_SEEK = 0x8207;
inline constexpr std::uint16_t LXM_OS_DIRECTORY = 0x8208;
inline constexpr std::uint16_t LXM_OS_NOT_FOUND = 0x8209;
inline constexpr std::uint16_t LXM_OS_TOO_MANY_FILES = 0x820A;
inline constexpr std::uint16_t LXM_OS_NAME_TOO_LONG = 0x820B;
inline constexpr std::uint16_t LXM_OS_NO_MORE_FILES = 0x820C;
inline constexpr std::uint16_t LXM_OS_LOCKED = 0x820E;
inline constexpr std::uint16_t LXM_OS_CANNOT_MAKE = 0x8210;

// A Windows error code as the module's status.
std::uint16_t LxmOsError(std::uint32_t windowsError);

// One open file: its descriptor (-1 when closed) and a copy of its path.
struct LxmFileRecord {
  int handle = -1;
  LxmBytes path;  // the path with its terminator
};

std::uint16_t LxmFileOpen(const char* path, std::uint16_t mode, LxmFileRecord& record,
                          bool openExisting);
std::uint16_t LxmFileClose(LxmFileRecord& record);
// Seeks to `position` first unless it is -1; a short read answers LXM_OS_SHORT_READ with the
// bytes that were read.
std::uint16_t LxmFileRead(LxmFileRecord& record, std::int64_t position, std::size_t count,
                          void* buffer, std::size_t& bytesRead);
std::uint16_t LxmFileSeek(LxmFileRecord& record, std::int64_t offset, int origin,
                          std::int64_t& newPosition);
std::uint16_t LxmFileTell(LxmFileRecord& record, std::int64_t& position);

// The module's own use of the above: a record that closes itself.
struct LxmFileCloser {
  void operator()(LxmFileRecord* record) const;
};
using LxmFile = std::unique_ptr<LxmFileRecord, LxmFileCloser>;

// Opens the path of the file-name record as an existing file; null on any failure.
LxmFile LxmOpenFile(const LxmFileName* name, std::uint16_t mode);
// 0 when closed and freed; 1 when the close failed (the record is kept).
int LxmCloseFile(LxmFile& file);
// Bytes read at the current position (counts above 65535 are cut), 0 on error.
std::size_t LxmReadBytes(LxmFileRecord& record, void* buffer, std::size_t count);
// The new position, or -1 on failure.
std::int64_t LxmSeekTo(LxmFileRecord& record, std::int64_t offset, int origin);
// The position, 0 on failure.
std::int64_t LxmTellPosition(LxmFileRecord& record);
