// IUnknown for a test's fake: it answers no interface and counts references, noticing use after
// the last release. The test owns the fake; the count is only watched.
#pragma once

#include "platform/unknown.h"

template <typename Interface>
class Counted : public Interface {
 public:
  ULONG references = 1;
  bool revived = false;  // AddRef after the count had reached 0

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override {
    if (references == 0) revived = true;
    return ++references;
  }
  ULONG Release() override { return --references; }
};
