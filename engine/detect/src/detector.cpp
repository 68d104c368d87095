/*
 * Answers the detect interface by handing each request to a free function or to the shared
 * language identifier. Every request but the code lookup runs inside Guarded.
 */
#include "detector.h"

#include <new>

#include "framework/guarded.h"
#include "japanese_encoding.h"
#include "language_codes.h"
#include "stream_detection.h"

namespace {

// How many trigrams of a text the identifier weighs.
constexpr int kTrigramsPerRequest = 60;

// The identifier's answer as the interface gives it: a language number for an identified text,
// else 0 with E_INVALIDARG for no text and S_FALSE for every other reason.
HRESULT ReportLanguage(LanguageStatus status, int index, LanguageId* language) {
  // The index counts from 0 and the language numbers from 1, so index 0 is reported as 1 and 0
  // stays free to mean no language.
  if (status == LanguageStatus::kIdentified) {
    *language = static_cast<LanguageId>(index + 1);
    return S_OK;
  }
  *language = LANGUAGE_NONE;
  return status == LanguageStatus::kNoText ? E_INVALIDARG : S_FALSE;
}

}  // namespace

LanguageIdentifier* Detector::Identifier() {
  // With nothrow a failed allocation leaves the pointer null, so the caller can return
  // E_OUTOFMEMORY and a later request tries again.
  if (!identifier_) identifier_.reset(new (std::nothrow) LanguageIdentifier());
  return identifier_.get();
}

HRESULT Detector::DetectLanguageA(const char* text, LanguageId* language) {
  return Guarded([&]() -> HRESULT {
    // A null argument is refused before the identifier is made, and *language is left unwritten.
    // An answer of E_INVALIDARG from ReportLanguage, by contrast, does set it to LANGUAGE_NONE.
    if (text == nullptr || language == nullptr) return E_INVALIDARG;
    LanguageIdentifier* identifier = Identifier();
    if (identifier == nullptr) return E_OUTOFMEMORY;
    int index = kNoLanguage;
    const LanguageStatus status = identifier->IdentifyA(text, index, kTrigramsPerRequest);
    return ReportLanguage(status, index, language);
  });
}

HRESULT Detector::DetectLanguageW(const char16_t* text, LanguageId* language) {
  return Guarded([&]() -> HRESULT {
    if (text == nullptr || language == nullptr) return E_INVALIDARG;
    LanguageIdentifier* identifier = Identifier();
    if (identifier == nullptr) return E_OUTOFMEMORY;
    int index = kNoLanguage;
    const LanguageStatus status = identifier->IdentifyW(text, index, kTrigramsPerRequest);
    return ReportLanguage(status, index, language);
  });
}

HRESULT Detector::DetectEncoding(IStream* stream, JapaneseEncoding* encoding) {
  return Guarded([&] { return japanese::DetectEncoding(this, stream, encoding); });
}

HRESULT Detector::DetectFormat(IStream* stream, FormatType* format) {
  return Guarded([&] { return DetectStreamFormat(stream, format); });
}

HRESULT Detector::LanguageFromCode(const char* code, LanguageId* language) {
  // The leading :: selects the free function; without it the name would find this method, which
  // would call itself without end.
  return ::LanguageFromCode(code, language);
}

HRESULT Detector::ResolveEucOrSjis(IStream* stream, JapaneseEncoding* encoding) {
  return Guarded([&] { return japanese::ResolveEucOrSjis(this, stream, encoding); });
}

HRESULT Detector::ReadByte(IStream* stream, BYTE* byte) {
  return Guarded([&] { return ReadStreamByte(stream, byte); });
}
