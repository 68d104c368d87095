// The detect component: the one class of the typesniff server.
//
// It keeps no state between calls but its language identifier, made on the first language
// request and reused by every later one; each request starts the identifier afresh.
#pragma once

#include <memory>

#include "api/detect.h"
#include "framework/com_class.h"
#include "language_identifier.h"

class Detector final : public ComClass<Detector, Exposes<IDetect, IID_IDetect>> {
 public:
  explicit Detector(IUnknown* outer) : ComClass(outer) {}

  HRESULT DetectLanguageA(const char* text, LanguageId* language) override;
  HRESULT DetectLanguageW(const char16_t* text, LanguageId* language) override;
  HRESULT DetectEncoding(IStream* stream, JapaneseEncoding* encoding) override;
  HRESULT DetectFormat(IStream* stream, FormatType* format) override;
  HRESULT LanguageFromCode(const char* code, LanguageId* language) override;
  HRESULT ResolveEucOrSjis(IStream* stream, JapaneseEncoding* encoding) override;
  HRESULT ReadByte(IStream* stream, BYTE* byte) override;

 private:
  // The identifier, made when first asked for; null when memory runs out.
  LanguageIdentifier* Identifier();

  std::unique_ptr<LanguageIdentifier> identifier_;
};
