// The base of every component object and class factory: COM identity and
// lifetime.
//
// A `ComObject` sits inside each component object, after the object's
// interface pointers. It owns the object's one reference count and a separate
// non-delegating unknown, the `InnerUnknown`. Its delegating operations (slots
// 0 to 2) go to the controlling unknown: the aggregating object's `IUnknown`
// when one was given, else the object's own `InnerUnknown`.
#pragma once

#include <memory>

#include "platform/unknown.h"

// Bit 0 of the flags of a deleting destructor: free the memory too.
enum DeleteFlag : int {
  kDestroyOnly = 0,
  kFreeMemory = 1,
};

class ComObject;

// The non-delegating unknown. Its first three slots have the IUnknown shape,
// so a pointer to it is the object's identity when it is not aggregated, and
// what an aggregating object holds when it is.
class InnerUnknown final : public IUnknown {
 public:
  explicit InnerUnknown(ComObject* owner) : owner_(owner) {}

  HRESULT QueryInterface(REFIID iid, void** out) override;  // slot 0
  ULONG AddRef() override;                                  // slot 1
  ULONG Release() override;                                 // slot 2
  virtual void Delete(int flags);                           // slot 3

 private:
  ComObject* owner_;
};

class ComObject {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  virtual HRESULT QueryInterface(REFIID iid, void** out);  // slot 0: to the controlling unknown
  virtual ULONG AddRef();                                  // slot 1: to the controlling unknown
  virtual ULONG Release();                                 // slot 2: to the controlling unknown
  // The class's deleting destructor: destroys the object, and frees its
  // memory when `flags` has kFreeMemory.
  virtual void Delete(int flags) = 0;  // slot 3
  // The class's query ends with this base step: IID_IUnknown gives the
  // InnerUnknown; an interface the class already stored in `*out` gets its
  // reference through the delegating AddRef; anything else is E_NOINTERFACE.
  // The caller has set `*out` to null before its own matching.
  virtual HRESULT InternalQueryInterface(REFIID iid, void** out);  // slot 4
  virtual ULONG InternalAddRef();                                  // slot 5
  virtual ULONG InternalRelease();                                 // slot 6

  // The non-delegating unknown: the object's identity, or what an
  // aggregating object keeps to control the object's lifetime.
  IUnknown* Inner() const { return inner_.get(); }

 protected:
  // Throws std::bad_alloc when the InnerUnknown cannot be had; the object
  // then never exists (see NewComObject in com_class.h).
  explicit ComObject(IUnknown* outer);
  // Runs after the class's own destructor has released what it holds.
  ~ComObject();

 private:
  struct DeleteThroughSlot {
    void operator()(InnerUnknown* inner) const { inner->Delete(kFreeMemory); }
  };

  std::unique_ptr<InnerUnknown, DeleteThroughSlot> inner_;
  IUnknown* controlling_;  // never null; not reference-counted
  LONG references_ = 0;
};
