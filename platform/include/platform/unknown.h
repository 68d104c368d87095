// The root interfaces of the component runtime.
//
// An interface is an abstract class whose virtual functions stand in slot
// order. None has a virtual destructor: objects end through `Release`.
#pragma once

#include "platform/types.h"

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {00000001-0000-0000-C000-000000000046}
inline constexpr IID IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {00000002-0000-0000-C000-000000000046}
inline constexpr IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;  // slot 0
  virtual ULONG AddRef() = 0;                                  // slot 1
  virtual ULONG Release() = 0;                                 // slot 2

 protected:
  ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
 public:
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;  // slot 3
  virtual HRESULT LockServer(BOOL lock) = 0;                                    // slot 4

 protected:
  ~IClassFactory() = default;
};

// The task allocator (`CoGetMalloc`).
class IMalloc : public IUnknown {
 public:
  virtual void* Alloc(std::size_t size) = 0;                 // slot 3
  virtual void* Realloc(void* block, std::size_t size) = 0;  // slot 4
  virtual void Free(void* block) = 0;                        // slot 5
  virtual std::size_t GetSize(void* block) = 0;              // slot 6: (size_t)-1 when unknown
  virtual int DidAlloc(void* block) = 0;                     // slot 7: 1 yes, 0 no, -1 cannot tell
  virtual void HeapMinimize() = 0;                           // slot 8

 protected:
  ~IMalloc() = default;
};
