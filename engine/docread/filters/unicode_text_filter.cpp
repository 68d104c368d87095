/*
 * Reads UTF-16 text two bytes at a time and hands out one classified 16-bit unit per call. Open
 * settles the byte order once, and NextChar relies on it for each pair. A surrogate pair therefore
 * arrives as two records.
 */
#include "unicode_text_filter.h"

namespace {

constexpr int kEndOfText = 1;
constexpr std::uint16_t kBigEndianMarkFirst = 0xFE;
constexpr std::uint16_t kBigEndianMarkSecond = 0xFF;

}  // namespace

UnicodeTextFilter::UnicodeTextFilter(CharacterSetCode, const WordStreamParams*, IStream* stream,
                                     ICharacterInfo* info, IDocumentSource* documentSource)
    : info_(info), documentSource_(documentSource), reader_(stream), classes_(info) {}

HRESULT UnicodeTextFilter::Open() {
  const HRESULT result = reader_.Open();
  if (FAILED(result)) return result;
  StreamReader* reader = reader_.Get();
  const std::uint16_t first = reader->ReadByte();
  const std::uint16_t second = reader->ReadByte();
  bigEndian_ = first == kBigEndianMarkFirst && second == kBigEndianMarkSecond;
  // The two bytes read were text, or the text is shorter than a mark; without the seek the first
  // character would be lost.
  if (!bigEndian_) reader->Seek(0, STREAM_SEEK_SET, nullptr);
  return S_OK;
}

int UnicodeTextFilter::NextChar(CharRecord* record) {
  record->attributes = 0;
  record->fieldId = 0;
  StreamReader* reader = reader_.Get();
  std::uint16_t first = kReaderEnd;
  std::uint16_t second = kReaderEnd;
  if (reader != nullptr) {
    first = reader->ReadByteAt(&record->position);
    second = reader->ReadByte();
  }
  // An odd last byte has no partner and is dropped: 41 00 42 gives A and then the end.
  if (first == kReaderEnd || second == kReaderEnd) {
    record->character = kBlank;
    record->classFlags = 0;
    record->position = 0;
    return kEndOfText;
  }
  // The bytes 4E 9C after a big-endian mark give high 0x4E and low 0x9C, so U+4E9C.
  const std::uint16_t high = bigEndian_ ? first : second;
  const std::uint16_t low = bigEndian_ ? second : first;
  record->character = static_cast<char16_t>(high << 8 | low);
  record->classFlags = classes_.Classify(record->character);
  return 0;
}
