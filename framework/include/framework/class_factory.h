// The class factory every server hands out, and the step that gives a newly
// made object its first reference.
//
// A factory is itself a component object, made with no outer unknown: it
// counts in LiveObjectCount, so a server whose factory is held stays loaded.
// It answers IID_IUnknown and IID_IClassFactory. A server derives its factory
// from `ClassFactory` and adds only `CreateInstance`; most take
// `ObjectFactory<Object>`, which makes an `Object(outer)`.
#pragma once

#include "framework/com_class.h"

// Queries a newly made object through its non-delegating unknown for `iid`
// and stores the answer (or null) in `*out`. A null `created` (allocation
// failed) gives E_OUTOFMEMORY; when the query fails the object is destroyed
// again. A free-standing object leaves with reference count 1; an aggregating
// caller asking for IID_IUnknown receives the InnerUnknown.
HRESULT QueryCreatedObject(ComObject* created, REFIID iid, void** out);

// LockServer(TRUE) and LockServer(FALSE) move LockCount; always S_OK.
HRESULT LockServerCount(BOOL lock);

template <typename Derived>
class ClassFactory : public ComClass<Derived, Exposes<IClassFactory, IID_IClassFactory>> {
 public:
  HRESULT LockServer(BOOL lock) final { return LockServerCount(lock); }

 protected:
  ClassFactory() : ComClass<Derived, Exposes<IClassFactory, IID_IClassFactory>>(nullptr) {}
  ~ClassFactory() = default;
};

// The factory of a class whose objects are made as `Object(outer)`.
// `kNoMemory` is what CreateInstance reports when the object cannot be made.
template <typename Object, HRESULT kNoMemory = E_OUTOFMEMORY>
class ObjectFactory final : public ClassFactory<ObjectFactory<Object, kNoMemory>> {
 public:
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    Object* created = NewComObject<Object>(outer);
    if (created == nullptr) {
      *out = nullptr;
      return kNoMemory;
    }
    return QueryCreatedObject(created, iid, out);
  }
};

// Makes a new factory and asks it for `iid`: the class-object step of
// DllGetClassObject. On success the factory's count is 1; a factory that
// does not answer `iid` is destroyed again.
template <typename Factory>
HRESULT MakeClassObject(REFIID iid, void** out) {
  Factory* factory = NewComObject<Factory>();
  if (factory == nullptr) return E_OUTOFMEMORY;
  const HRESULT result = factory->QueryInterface(iid, out);
  if (FAILED(result)) factory->Delete(kFreeMemory);
  return result;
}
