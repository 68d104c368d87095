#include "coded_characters.h"

namespace {

constexpr int kEndOfText = 1;
constexpr std::int16_t kTrailUnknown = -1;
// Longest sequence taken: a lead byte and its trail bytes.
constexpr int kMaxSequence = 64;

}  // namespace

CodedCharacters::CodedCharacters(ICharacterInfo* info, CharacterSetCode set)
    : info_(info), set_(set), conversions_(info, set) {
  trailBytes_.fill(kTrailUnknown);
}

int CodedCharacters::AskTrailBytes(std::uint8_t leadByte) {
  const int count = info_->TrailByteCount(set_, leadByte);
  std::int16_t& known = trailBytes_[leadByte];
  known = static_cast<std::int16_t>(count < 0 ? 0 : count > kMaxSequence ? kMaxSequence : count);
  return known;
}

int CodedCharacters::Next(StreamReader* reader, CharRecord* record) {
  const std::uint16_t lead = reader->ReadByteAt(&record->position);
  if (lead == kReaderEnd) return kEndOfText;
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

int CodedCharacters::NextSingleByte(StreamReader* reader, CharRecord* record) {
  const std::uint16_t byte = reader->ReadByteAt(&record->position);
  if (byte == kReaderEnd) return kEndOfText;
  record->character = conversions_.ConvertByte(static_cast<std::uint8_t>(byte));
  return 0;
}
