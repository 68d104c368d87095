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
#include "platform/com_ptr.h"

// Reference counting that notices use after the last release.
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

class FakeCharacterInfo : public Counted<ICharacterInfo> {
 public:
  HRESULT ReservedSlot3() override { return E_NOTIMPL; }
  HRESULT ConvertByte(CharacterSetCode, BYTE byte, WORD* out) override;
  HRESULT ReservedSlot5() override { return E_NOTIMPL; }
  HRESULT Convert(CharacterSetCode, WORD count, const BYTE* bytes, WORD* out) override;
  HRESULT ReservedSlot7() override { return E_NOTIMPL; }
  HRESULT ReservedSlot8() override { return E_NOTIMPL; }
  HRESULT ReservedSlot9() override { return E_NOTIMPL; }
  HRESULT ReservedSlot10() override { return E_NOTIMPL; }
  HRESULT ToLower(WORD character, WORD* out) override;
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  HRESULT ReservedSlot13() override { return E_NOTIMPL; }
  HRESULT ReservedSlot14() override { return E_NOTIMPL; }
  HRESULT Classify(WORD character, DWORD* charClass) override;
  INT TrailByteCount(CharacterSetCode, BYTE) override { return 0; }
  INT CharsetKind(CharacterSetCode) override { return CHARSET_SINGLE_BYTE; }
};

class FakeDocumentSource : public Counted<IDocumentSource> {
 public:
  HRESULT CreateItem(const char16_t*, const char16_t*, DWORD, IStorageItem**) override;
  HRESULT ReservedSlot4() override { return E_NOTIMPL; }
  HRESULT GetCharacterInfo(ICharacterInfo**) override { return E_NOTIMPL; }
  HRESULT OpenContent(IDataItem*, FormatType*, IStorage**, IStream**) override;
  HRESULT OpenContentStream(IDataItem*, FormatType*, IStream**) override { return E_NOTIMPL; }
  HRESULT OpenDataItem(KeyBlob*, KeyBlob*, KeyBlob*, KeyBlob*, IDataItem**) override;
  HRESULT DocumentIndexed(IDataItem*) override { return E_NOTIMPL; }
  HRESULT CompareGroupKeys(KeyBlob*, KeyBlob*) override { return E_NOTIMPL; }
  HRESULT CompareItemKeys(KeyBlob*, KeyBlob*) override { return E_NOTIMPL; }
  HRESULT ReservedSlot12() override { return E_NOTIMPL; }
  HRESULT FilterSubStream(IStream*, FormatType*, IDataItem*) override { return E_NOTIMPL; }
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
