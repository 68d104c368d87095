// File-name records (the LxmFileName layout lexmod takes) and the engine's file objects.
#pragma once

#include <cstdint>

#include "lexmod_api/request.h"

// Open flags of a file object.
inline constexpr std::uint32_t FO_READ = 0x1;
inline constexpr std::uint32_t FO_WRITE = 0x2;
inline constexpr std::uint32_t FO_CREATE = 0x8;      // create or replace
inline constexpr std::uint32_t FO_TRUNCATE = 0x400;  // truncate an existing file
inline constexpr std::uint32_t FO_SHARE_WRITE_ONLY = 0x2000000;
inline constexpr std::uint32_t FO_SHARE_READ_ONLY = 0x4000000;

// Seek origins.
inline constexpr int FO_SEEK_BEGIN = 0;
inline constexpr int FO_SEEK_CURRENT = 1;
inline constexpr int FO_SEEK_END = 2;

// A record made from a text carries 0 in its word; null for a null or empty text or when
// memory runs out. The record owns its text.
LxmFileName* MakeFileName(const char* text);
LxmFileName* CopyFileName(const LxmFileName* source);  // keeps the source's word
void FreeFileName(LxmFileName* record);                // null is ignored

struct FileObject;

FileObject* OpenFileObject(const LxmFileName* name, std::uint32_t flags);
std::uint32_t ReadFileObject(FileObject* file, void* buffer, std::uint32_t count);  // 0 on failure
std::uint32_t WriteFileObject(FileObject* file, const void* buffer, std::uint32_t count);
// The new position, or 0xFFFFFFFF on failure.
std::uint32_t SeekFileObject(FileObject* file, std::int32_t offset, int origin);
std::uint32_t FileObjectSize(FileObject* file);  // 0xFFFFFFFF on failure
// 0, or the system's error code when the file cannot be closed (the object then stays).
int CloseFileObject(FileObject* file);
