/*
 * Creates in-process COM objects by class ID and turns a failure into a null pointer. COM must
 * already be initialized on the calling thread.
 */
#include "component_creation.h"

#include "api/class_ids.h"
#include "platform/com.h"

namespace {

// The out pointer is untyped, so iid has to be the ID of Interface itself.
template <typename Interface>
ComPtr<Interface> CreateInProcess(const CLSID& clsid, const IID& iid) {
  ComPtr<Interface> object;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object.OutVoid()))) {
    object.Reset();
  }
  return object;
}

}  // namespace

ComPtr<IWordStream> CreateWordStream() {
  return CreateInProcess<IWordStream>(CLSID_WordStream, IID_IWordStream);
}

ComPtr<ILinguisticWordStream> CreateLinguisticWordStream() {
  return CreateInProcess<ILinguisticWordStream>(CLSID_LinguisticWordStream,
                                                IID_ILinguisticWordStream);
}

ComPtr<IDetect> CreateDetector() {
  return CreateInProcess<IDetect>(CLSID_Detector, IID_IDetect);
}
