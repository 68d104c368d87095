// What a word stream needs of the host, kept small: character classes for Latin text and
// ideographs, a document source and a detect object that only count their references, and
// content streams over bytes.
//
// Classes: letters 0x02, digits 0x22, ideographs 0x10, blank 0x40, CR and LF 0x1440,
// "." 0x980, "@" and "," 0x180; anything else 0.
#pragma once

#include <string>
#include <vector>

#include "api/detect.h"
#include "api/host.h"
#include "api_testing/character_info_stub.h"
#include "api_testing/counted.h"
#include "api_testing/document_source_stub.h"
#include "platform/com_ptr.h"

class FakeCharacterInfo : public Counted<CharacterInfoStub> {
 public:
  HRESULT ConvertByte(CharacterSetCode, BYTE byte, WORD* out) override;
  HRESULT Convert(CharacterSetCode, WORD count, const BYTE* bytes, WORD* out) override;
  HRESULT ToLower(WORD character, WORD* out) override;
  HRESULT Classify(WORD character, DWORD* charClass) override;
  INT TrailByteCount(CharacterSetCode, BYTE) override { return 0; }
  INT CharsetKind(CharacterSetCode) override { return CHARSET_SINGLE_BYTE; }
};

class FakeDocumentSource : public Counted<DocumentSourceStub> {
 public:
  HRESULT CreateItem(const char16_t*, const char16_t*, DWORD, IStorageItem**) override;
  HRESULT OpenContent(IDataItem*, FormatType*, IStorage**, IStream**) override;
  HRESULT OpenDataItem(KeyBlob*, KeyBlob*, KeyBlob*, KeyBlob*, IDataItem**) override;
};

class FakeDetect : public Counted<IDetect> {
 public:
  HRESULT DetectLanguageA(const char*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT DetectLanguageW(const char16_t*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT DetectEncoding(IStream*, JapaneseEncoding*) override { return E_NOTIMPL; }
  HRESULT DetectFormat(IStream*, FormatType*) override { return E_NOTIMPL; }
  HRESULT LanguageFromCode(const char*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT ResolveEucOrSjis(IStream*, JapaneseEncoding*) override { return E_NOTIMPL; }
  HRESULT ReadByte(IStream*, BYTE*) override { return E_NOTIMPL; }
};

// A stream over a copy of the bytes.
ComPtr<IStream> StreamOf(const std::string& bytes);
// UTF-16 text as big-endian bytes with a leading byte-order mark.
std::string BigEndianUtf16(const std::u16string& text);
