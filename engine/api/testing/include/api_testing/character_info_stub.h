// A character information whose reserved slots answer E_NOTIMPL: a test's fake derives from it
// and gives the conversions, case and classes its test calls. IUnknown is left to the fake.
#pragma once

#include "api/host.h"
class CharacterInfoStub : public ICharacterInfo {
 public:
  HRESULT ReservedSlot3() override { return E_NOTIMPL; }
  HRESULT ReservedSlot5() override { return E_NOTIMPL; }
  HRESULT ReservedSlot7() override { return E_NOTIMPL; }
  HRESULT ReservedSlot8() override { return E_NOTIMPL; }
  HRESULT ReservedSlot9() override { return E_NOTIMPL; }
  HRESULT ReservedSlot10() override { return E_NOTIMPL; }
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  HRESULT ReservedSlot13() override { return E_NOTIMPL; }
  HRESULT ReservedSlot14() override { return E_NOTIMPL; }
};
