#include "text_filter.h"

namespace {

constexpr int kEndOfText = 1;
constexpr std::int16_t kTrailUnknown = -1;
// Longest multi-byte sequence taken: a lead byte and its trail bytes.
constexpr int kMaxSequence = 64;

}  // namespace

TextFilter::TextFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                       IStream* stream, ICharacterInfo* info, IDocumentSource* documentSource)
    : characterSet_(characterSet),
      kind_(info->CharsetKind(characterSet)),
      unitLevel_(params->unitLevel),
      info_(info),
      documentSource_(documentSource),
      reader_(stream),
      classes_(info),
      conversions_(info, characterSet),
      roman_(info, kJisRomanSet),
      x0208_(info, kJisX0208Set),
      x0212_(info, kJisX0212Set),
      katakana_(info, kJisKatakanaSet),
      katakanaShifted_(info, kJisKatakanaShiftedSet) {
  trailBytes_.fill(kTrailUnknown);
}

int TextFilter::NextChar(CharRecord* record) {
  record->classFlags = 0;
  record->attributes = 0;
  record->fieldId = 0;
  if (reader_.Get() == nullptr) return kEndOfText;
  int result = 0;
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
  record->classFlags =
      paragraphs_.Decide(record->character, classes_.Classify(record->character), unitLevel_);
  return 0;
}

int TextFilter::AskTrailBytes(std::uint8_t leadByte) {
  const int count = info_->TrailByteCount(characterSet_, leadByte);
  std::int16_t& known = trailBytes_[leadByte];
  known = static_cast<std::int16_t>(count < 0 ? 0 : count > kMaxSequence ? kMaxSequence : count);
  return known;
}

int TextFilter::NextCodedChar(CharRecord* record) {
  StreamReader* reader = reader_.Get();
  const std::uint16_t lead = reader->ReadByteAt(&record->position);
  if (lead == kReaderEnd) return kEndOfText;
  if (kind_ == CHARSET_SINGLE_BYTE) {
    record->character = conversions_.ConvertByte(static_cast<std::uint8_t>(lead));
    return 0;
  }
  const int trail = TrailBytesOf(static_cast<std::uint8_t>(lead));
  // A host that claims more trail bytes than any character set has marks a damaged text.
  if (trail >= kMaxSequence) return kEndOfText;
  std::uint8_t sequence[kMaxSequence];
  sequence[0] = static_cast<std::uint8_t>(lead);
  const auto count = static_cast<std::uint16_t>(trail);
  if (count > 0 && reader->Read(sequence + 1, count) < count) return kEndOfText;
  record->character = conversions_.Convert(sequence, static_cast<std::uint16_t>(count + 1));
  return 0;
}

int TextFilter::HandleEscape(std::uint8_t byte) {
  return escapes_.HandleEscape(byte, reader_.Get());
}

int TextFilter::ReadJisByte(std::uint16_t* byte, std::uint32_t* position) {
  StreamReader* reader = reader_.Get();
  for (;;) {
    const std::uint16_t next = reader->ReadByteAt(position);
    if (next == kReaderEnd) return kEndOfText;
    if (next == kEscape) {
      if (HandleEscape(kEscape) != 0) return kEndOfText;
      continue;
    }
    if (escapes_.IsShift(next)) {
      HandleEscape(static_cast<std::uint8_t>(next));
      continue;
    }
    if (escapes_.InDoubleByte() && (next == kCarriageReturn || next == kLineFeed)) continue;
    *byte = next;
    return 0;
  }
}

int TextFilter::NextJisChar(CharRecord* record) {
  std::uint16_t first = 0;
  if (ReadJisByte(&first, &record->position) != 0) return kEndOfText;
  std::uint8_t bytes[2] = {static_cast<std::uint8_t>(first), 0};
  if (escapes_.InDoubleByte()) {
    const std::uint16_t second = reader_.Get()->ReadByte();
    if (second == kReaderEnd) return kEndOfText;
    bytes[1] = static_cast<std::uint8_t>(second);
    ConversionCache& set = escapes_.State() == JIS_X0208 ? x0208_ : x0212_;
    record->character = set.Convert(bytes, 2);
  } else if (escapes_.InKatakana()) {
    ConversionCache& set = escapes_.ShiftedOut() ? katakanaShifted_ : katakana_;
    record->character = set.Convert(bytes, 1);
  } else {
    record->character = roman_.Convert(bytes, 1);
  }
  return 0;
}
