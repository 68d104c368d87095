// Byte streams: the `IStream` interface, and streams over files and global memory.
#pragma once

#include "platform/memory.h"
#include "platform/unknown.h"

// {0C733A30-2A1C-11CE-ADE5-00AA0044773D}
inline constexpr IID IID_ISequentialStream = {
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
// {0000000C-0000-0000-C000-000000000046}
inline constexpr IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

enum StreamSeekOrigin : DWORD {
  STREAM_SEEK_SET = 0,
  STREAM_SEEK_CUR = 1,
  STREAM_SEEK_END = 2,
};

// Which parts of a STATSTG `Stat` fills.
enum StatFlag : DWORD {
  STATFLAG_DEFAULT = 0,  // the name too, allocated with CoTaskMemAlloc
  STATFLAG_NONAME = 1,
};

// Element kinds of STATSTG::type.
enum StorageElementType : DWORD {
  STGTY_STORAGE = 1,
  STGTY_STREAM = 2,
  STGTY_LOCKBYTES = 3,
  STGTY_PROPERTY = 4,
};

// Access and sharing modes of streams and storages.
enum StorageMode : DWORD {
  STGM_READ = 0x00000000,
  STGM_WRITE = 0x00000001,
  STGM_READWRITE = 0x00000002,
  STGM_SHARE_DENY_NONE = 0x00000040,
  STGM_SHARE_DENY_READ = 0x00000030,
  STGM_SHARE_DENY_WRITE = 0x00000020,
  STGM_SHARE_EXCLUSIVE = 0x00000010,
  STGM_CREATE = 0x00001000,
  STGM_DIRECT = 0x00000000,
  STGM_TRANSACTED = 0x00010000,
};

struct FILETIME {
  DWORD low;
  DWORD high;
};

struct STATSTG {
  char16_t* name;  // CoTaskMemAlloc'd, or null with STATFLAG_NONAME
  DWORD type;      // StorageElementType
  std::uint64_t size;
  FILETIME modified;
  FILETIME created;
  FILETIME accessed;
  DWORD mode;
  DWORD locksSupported;
  CLSID clsid;
  DWORD stateBits;
  DWORD reserved;
};

class ISequentialStream : public IUnknown {
 public:
  virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;            // slot 3
  virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;  // slot 4

 protected:
  ~ISequentialStream() = default;
};

class IStream : public ISequentialStream {
 public:
  virtual HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) = 0;  // slot 5
  virtual HRESULT SetSize(std::uint64_t size) = 0;                                     // slot 6
  virtual HRESULT CopyTo(IStream* target, std::uint64_t count, std::uint64_t* read,
                         std::uint64_t* written) = 0;                                     // slot 7
  virtual HRESULT Commit(DWORD flags) = 0;                                                // slot 8
  virtual HRESULT Revert() = 0;                                                           // slot 9
  virtual HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) = 0;  // 10
  virtual HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) = 0;  // 11
  virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;  // slot 12
  virtual HRESULT Clone(IStream** out) = 0;              // slot 13

 protected:
  ~IStream() = default;
};

// A stream over a global-memory block. With a null block a growable block is
// made; the stream frees the block on its last release when `deleteOnRelease`.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** out);

// How `CreateStreamOnFile` opens its file.
enum FileStreamMode : DWORD {
  kFileStreamRead = 0,       // existing file, read only
  kFileStreamReadWrite = 1,  // existing file, read and write
  kFileStreamCreate = 2,     // new or truncated file, read and write
};

// A stream over a file. The path may use `\` or `/`. Failures are STG_E_ codes.
HRESULT CreateStreamOnFile(const char* path, DWORD mode, IStream** out);
