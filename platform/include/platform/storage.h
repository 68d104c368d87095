// Compound storage: the `IStorage`, `IEnumSTATSTG` and `ILockBytes` interfaces, and opening a
// compound file read-only.
//
// A compound file is a tree of storages (folders) and streams (files) inside one byte range. Here
// it is only ever read: the writing slots answer STG_E_ACCESSDENIED. The code that understands the
// file format lives in a library of its own, loaded the first time a compound file is opened, so
// that a process which opens none never loads it.
#pragma once

#include "platform/stream.h"

// {0000000B-0000-0000-C000-000000000046}
inline constexpr IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {0000000D-0000-0000-C000-000000000046}
inline constexpr IID IID_IEnumSTATSTG = {
    0x0000000D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {0000000A-0000-0000-C000-000000000046}
inline constexpr IID IID_ILockBytes = {0x0000000A, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The elements of one storage, one STATSTG at a time. Names are CoTaskMemAlloc'd and belong to
// the caller.
class IEnumSTATSTG : public IUnknown {
 public:
  virtual HRESULT Next(ULONG count, STATSTG* elements, ULONG* fetched) = 0;  // slot 3
  virtual HRESULT Skip(ULONG count) = 0;                                     // slot 4
  virtual HRESULT Reset() = 0;                                               // slot 5
  virtual HRESULT Clone(IEnumSTATSTG** out) = 0;                             // slot 6

 protected:
  ~IEnumSTATSTG() = default;
};

class IStorage : public IUnknown {
 public:
  virtual HRESULT CreateStream(const char16_t* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                               IStream** out) = 0;  // slot 3
  virtual HRESULT OpenStream(const char16_t* name, void* reserved1, DWORD mode, DWORD reserved2,
                             IStream** out) = 0;  // slot 4
  virtual HRESULT CreateStorage(const char16_t* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                IStorage** out) = 0;  // slot 5
  virtual HRESULT OpenStorage(const char16_t* name, IStorage* priority, DWORD mode,
                              char16_t** exclude, DWORD reserved, IStorage** out) = 0;  // slot 6
  virtual HRESULT CopyTo(DWORD excludeCount, const IID* exclude, char16_t** excludeNames,
                         IStorage* target) = 0;  // slot 7
  virtual HRESULT MoveElementTo(const char16_t* name, IStorage* target, const char16_t* newName,
                                DWORD flags) = 0;  // slot 8
  virtual HRESULT Commit(DWORD flags) = 0;         // slot 9
  virtual HRESULT Revert() = 0;                    // slot 10
  virtual HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3,
                               IEnumSTATSTG** out) = 0;                                 // slot 11
  virtual HRESULT DestroyElement(const char16_t* name) = 0;                             // slot 12
  virtual HRESULT RenameElement(const char16_t* oldName, const char16_t* newName) = 0;  // slot 13
  virtual HRESULT SetElementTimes(const char16_t* name, const FILETIME* created,
                                  const FILETIME* accessed, const FILETIME* modified) = 0;  // 14
  virtual HRESULT SetClass(const CLSID& clsid) = 0;               // slot 15
  virtual HRESULT SetStateBits(DWORD stateBits, DWORD mask) = 0;  // slot 16
  virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;           // slot 17

 protected:
  ~IStorage() = default;
};

// The bytes under a compound file, read and written at absolute offsets.
class ILockBytes : public IUnknown {
 public:
  virtual HRESULT ReadAt(std::uint64_t offset, void* buffer, ULONG count, ULONG* read) = 0;  // 3
  virtual HRESULT WriteAt(std::uint64_t offset, const void* buffer, ULONG count,
                          ULONG* written) = 0;                                              // 4
  virtual HRESULT Flush() = 0;                                                              // 5
  virtual HRESULT SetSize(std::uint64_t size) = 0;                                          // 6
  virtual HRESULT LockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) = 0;    // 7
  virtual HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count, DWORD type) = 0;  // 8
  virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;                                     // 9

 protected:
  ~ILockBytes() = default;
};

// Opens the compound file held by `bytes` as its root storage. Only read access is served: a
// `mode` that asks for writing answers STG_E_ACCESSDENIED. Bytes that are no compound file answer
// STG_E_FILEALREADYEXISTS; a damaged file answers STG_E_DOCFILECORRUPT. The storage keeps its own
// reference to `bytes`.
HRESULT OpenStorageOnLockBytes(ILockBytes* bytes, DWORD mode, IStorage** out);
