#include "framework/com_object.h"

#include "framework/module_state.h"

namespace {

// Where InternalRelease parks the count of an object it is destroying, so
// that AddRef/Release pairs in the object's own destructor never bring it to
// 0 a second time.
constexpr LONG kDestroyingCount = static_cast<LONG>(0x80000000u);

}  // namespace

HRESULT InnerUnknown::QueryInterface(REFIID iid, void** out) {
  return owner_->InternalQueryInterface(iid, out);
}

ULONG InnerUnknown::AddRef() {
  return owner_->InternalAddRef();
}

ULONG InnerUnknown::Release() {
  return owner_->InternalRelease();
}

void InnerUnknown::Delete(int flags) {
  if (flags & kFreeMemory) {
    delete this;
  } else {
    this->~InnerUnknown();
  }
}

ComObject::ComObject(IUnknown* outer)
    : inner_(new InnerUnknown(this)), controlling_(outer != nullptr ? outer : inner_.get()) {
  ++LiveObjectCount;
}

ComObject::~ComObject() {
  --LiveObjectCount;
}

HRESULT ComObject::QueryInterface(REFIID iid, void** out) {
  return controlling_->QueryInterface(iid, out);
}

ULONG ComObject::AddRef() {
  return controlling_->AddRef();
}

ULONG ComObject::Release() {
  return controlling_->Release();
}

HRESULT ComObject::InternalQueryInterface(REFIID iid, void** out) {
  if (iid == IID_IUnknown) {
    *out = inner_.get();
    InternalAddRef();
    return S_OK;
  }
  if (*out != nullptr) {
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

ULONG ComObject::InternalAddRef() {
  return static_cast<ULONG>(++references_);
}

ULONG ComObject::InternalRelease() {
  const LONG remaining = --references_;
  if (remaining == 0) {
    references_ = kDestroyingCount;
    Delete(kFreeMemory);
  }
  return static_cast<ULONG>(remaining);
}
