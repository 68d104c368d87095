// What the storage filters' tests share: compound storages opened from the bytes that the test
// writer makes, a detect component that knows the streams these filters look for, and the two
// ways a word stream runs a filter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "api/detect.h"
#include "filter_context.h"
#include "platform/com_ptr.h"
#include "platform/storage.h"
#include "testing/compound_writer.h"
#include "token_reader.h"

using ByteVector = std::vector<std::uint8_t>;

// The root storage of a compound file held in memory; null when it cannot be opened.
ComPtr<IStorage> OpenCompoundBytes(ByteVector bytes);

// Formats by the first bytes of a stream, as the detect component tells them: a Word 97 main
// stream, a Word 97 table stream and a
// structured-text stream; anything else is plain text.
class SignatureDetect final : public IDetect {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT DetectLanguageA(const char*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT DetectLanguageW(const char16_t*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT DetectEncoding(IStream*, JapaneseEncoding*) override { return E_NOTIMPL; }
  HRESULT DetectFormat(IStream* stream, FormatType* format) override;
  HRESULT LanguageFromCode(const char*, LanguageId*) override { return E_NOTIMPL; }
  HRESULT ResolveEucOrSjis(IStream*, JapaneseEncoding*) override { return E_NOTIMPL; }
  HRESULT ReadByte(IStream*, BYTE*) override { return E_NOTIMPL; }

  ULONG references = 1;
};

// Little-endian and big-endian numbers appended to a byte vector, for readable builders.
void PutU16(ByteVector& bytes, std::uint16_t value);
void PutU32(ByteVector& bytes, std::uint32_t value);
void PutU16BE(ByteVector& bytes, std::uint16_t value);
void PutU32BE(ByteVector& bytes, std::uint32_t value);
void PutText(ByteVector& bytes, std::string_view text);
// Writes a little-endian number over bytes already there.
void SetU16(ByteVector& bytes, std::size_t offset, std::uint16_t value);
void SetU32(ByteVector& bytes, std::size_t offset, std::uint32_t value);

// Every token of a filter until it answers the end; at most `limit` calls.
std::vector<Token> ReadAllTokens(WordFilter& filter, int limit = 100000);

// Each shorter copy of `bytes`, and copies with single bytes changed, handed to `check`.
void ForEachDamagedCopy(const ByteVector& bytes,
                        const std::function<void(const ByteVector&)>& check);
