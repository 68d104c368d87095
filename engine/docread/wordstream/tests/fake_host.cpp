/*
 * Answers the calls a word stream makes on its host with small fixed rules, so that what a test
 * reads depends on its input bytes alone. Conversion passes character codes through,
 * classification picks one class value per code, and the document source refuses its three
 * requests. StreamOf and BigEndianUtf16 build the content that tests hand to Init.
 */
#include "fake_host.h"

#include "platform/stream.h"

namespace {

// The last range takes in the accented Latin-1 letters, so 0xE9 in "café" stays part of the word.
bool IsLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xFF);
}

}  // namespace

HRESULT FakeCharacterInfo::ConvertByte(CharacterSetCode, BYTE byte, WORD* out) {
  *out = byte;
  return S_OK;
}

// Two bytes join with the first one high, the order BigEndianUtf16 writes: 0x4E, 0x2D gives
// 0x4E2D. Any other count uses the first byte alone.
HRESULT FakeCharacterInfo::Convert(CharacterSetCode, WORD count, const BYTE* bytes, WORD* out) {
  *out = count == 2 ? static_cast<WORD>((bytes[0] << 8) | bytes[1]) : bytes[0];
  return S_OK;
}

HRESULT FakeCharacterInfo::ToLower(WORD character, WORD* out) {
  *out = (character >= u'A' && character <= u'Z') ? character + 0x20 : character;
  return S_OK;
}

HRESULT FakeCharacterInfo::Classify(WORD character, DWORD* charClass) {
  const char16_t c = character;
  if (IsLetter(c)) {
    *charClass = 0x02;
  } else if (c >= u'0' && c <= u'9') {
    *charClass = 0x22;
  } else if (c >= 0x4E00 && c <= 0x9FFF) {
    *charClass = 0x10;
  } else if (c == u' ') {
    *charClass = 0x40;
  } else if (c == u'\r' || c == u'\n') {
    *charClass = 0x1440;
  } else if (c == u'.') {
    *charClass = 0x980;
  } else if (c == u'@' || c == u',') {
    *charClass = 0x180;
  } else {
    *charClass = 0;
  }
  return S_OK;
}

HRESULT FakeDocumentSource::CreateItem(const char16_t*, const char16_t*, DWORD, IStorageItem**) {
  return E_NOTIMPL;
}

HRESULT FakeDocumentSource::OpenContent(IDataItem*, FormatType*, IStorage**, IStream**) {
  return E_NOTIMPL;
}

HRESULT FakeDocumentSource::OpenDataItem(KeyBlob*, KeyBlob*, KeyBlob*, KeyBlob*, IDataItem**) {
  return E_NOTIMPL;
}

// The stream owns its memory and frees it on the last release (TRUE). Writing leaves the position
// at the end, so without the seek a reader would find no content.
ComPtr<IStream> StreamOf(const std::string& bytes) {
  ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()))) return {};
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  return stream;
}

std::string BigEndianUtf16(const std::u16string& text) {
  std::string bytes = "\xFE\xFF";
  for (char16_t c : text) {
    bytes += static_cast<char>(c >> 8);
    bytes += static_cast<char>(c & 0xFF);
  }
  return bytes;
}
