/*
 * Turns the bytes of a text stream into one classified character per NextChar call. The character
 * set picks the path: Latin-1 bytes are taken as they are, ISO-2022-JP goes through jis_, and
 * other sets go through coded_. Whatever the path, a character then gets its class and its
 * paragraph decision in one place.
 */
#include "text_filter.h"

namespace {

constexpr int kEndOfText = 1;

}  // namespace

// Both params and info are dereferenced here, so neither may be null.
TextFilter::TextFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                       IStream* stream, ICharacterInfo* info, IDocumentSource* documentSource)
    : characterSet_(characterSet),
      kind_(info->CharsetKind(characterSet)),
      unitLevel_(params->unitLevel),
      info_(info),
      documentSource_(documentSource),
      reader_(stream),
      classes_(info),
      coded_(info, characterSet),
      jis_(info) {}

int TextFilter::NextChar(CharRecord* record) {
  record->classFlags = 0;
  record->attributes = 0;
  record->fieldId = 0;
  if (reader_.Get() == nullptr) return kEndOfText;
  int result = 0;
  // Needs no conversion: byte 0xE9 becomes U+00E9.
  if (characterSet_ == kLatin1Set) {
    const std::uint16_t byte = reader_.Get()->ReadByteAt(&record->position);
    if (byte == kReaderEnd) return kEndOfText;
    record->character = static_cast<char16_t>(byte);
  } else if (characterSet_ == kIso2022JpSet) {
    result = NextJisChar(record);
  } else {
    result = NextCodedChar(record);
  }
  if (result != 0) return result;
  // The break decision depends on earlier characters, so Decide runs once per delivered character,
  // in text order, and not for a non-zero result.
  record->classFlags =
      paragraphs_.Decide(record->character, classes_.Classify(record->character), unitLevel_);
  return 0;
}

int TextFilter::NextCodedChar(CharRecord* record) {
  StreamReader* reader = reader_.Get();
  if (kind_ == CHARSET_SINGLE_BYTE) return coded_.NextSingleByte(reader, record);
  return coded_.Next(reader, record);
}

int TextFilter::HandleEscape(std::uint8_t byte) {
  return jis_.HandleEscape(byte, reader_.Get());
}

int TextFilter::ReadJisByte(std::uint16_t* byte, std::uint32_t* position) {
  return jis_.ReadByte(reader_.Get(), byte, position);
}

int TextFilter::NextJisChar(CharRecord* record) {
  return jis_.NextChar(reader_.Get(), record);
}
