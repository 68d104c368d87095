// The double-byte code pages in FilterCharCode sets.
//
// Each code page fills its own range of sets, one or two lead bytes to a set:
//
//   932 (Shift-JIS)   sets 36-82    one set per lead byte, 188 characters
//   949               sets 83-129   one set per two lead bytes, 94 + 94 characters
//   936 (GB2312 area) sets 130-164  numbered consecutively, skipping character 0xFF
//   950 (Big5)        sets 165-223  numbered consecutively, skipping character 0xFF
//
// Their user-defined and extension areas share the free tails of the sets from 43 on,
// characters 188-251, 64 to a set.
#include "char_codes_dbcs.h"

namespace {

constexpr std::uint8_t LeadByte(std::uint16_t code) {
  return code >> 8;
}
constexpr std::uint8_t TrailByte(std::uint16_t code) {
  return code & 0xFF;
}

// The n-th position of the shared extension area.
FilterCharCode Spread(unsigned n) {
  return MakeFilterCode(static_cast<std::uint8_t>(43 + n / 64),
                        static_cast<std::uint8_t>(188 + n % 64));
}

// The n-th code after a base, passing over every character number 0xFF.
std::uint16_t Dense(unsigned n) {
  return static_cast<std::uint16_t>(n + (n + n / 256 + 1) / 256);
}

// A Shift-JIS trail byte as a character number: 0x40-0x7E and 0x80-0xFC make 188 characters.
unsigned ShiftJisTrailIndex(std::uint8_t trail) {
  return trail - 0x40u - (trail >= 0x80 ? 1u : 0u);
}

bool IsShiftJisCode(std::uint16_t code) {
  const std::uint8_t trail = TrailByte(code);
  if (code < 0x8140 || code > 0xFCFC) return false;
  if (code > 0x9FFC && code < 0xE040) return false;
  return trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
}

FilterCharCode ShiftJisToFilterCode(std::uint16_t code) {
  if (!IsShiftJisCode(code)) return 0;
  const std::uint8_t lead = LeadByte(code);
  const unsigned character = ShiftJisTrailIndex(TrailByte(code));
  if (code >= 0xF040) return Spread(static_cast<std::uint8_t>(lead + 0x10) * 188u + character);
  // Lead bytes 0x81-0x9F become sets 36-66, and 0xE0-0xEF follow on as sets 67-82.
  const unsigned leadIndex = lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u;
  return MakeFilterCode(static_cast<std::uint8_t>(36 + leadIndex),
                        static_cast<std::uint8_t>(character));
}

bool IsEucStyleTrail(std::uint8_t trail) {
  return trail >= 0xA1 && trail <= 0xFE;
}

FilterCharCode Gb2312ToFilterCode(std::uint16_t code) {
  if (code < 0x81A1 || code > 0xFEFE || !IsEucStyleTrail(TrailByte(code))) return 0;
  const std::uint8_t lead = LeadByte(code);
  const unsigned character = TrailByte(code) - 0xA1u;
  if (lead < 0xA1) return Spread((lead - 0x81u) * 94 + character);
  return static_cast<FilterCharCode>(0x8200 + Dense((lead - 0xA1u) * 94 + character));
}

// Two lead bytes share a set: the even one's characters 0-93, the odd one's 94-187.
FilterCharCode WansungToFilterCode(std::uint16_t code) {
  if (code < 0xA1A1 || code > 0xFEFE || !IsEucStyleTrail(TrailByte(code))) return 0;
  const unsigned leadIndex = LeadByte(code) - 0xA1u;
  const unsigned character = TrailByte(code) - 0xA1u + (leadIndex % 2 == 1 ? 94u : 0u);
  return MakeFilterCode(static_cast<std::uint8_t>(0x53 + leadIndex / 2),
                        static_cast<std::uint8_t>(character));
}

// Big5 trail bytes 0x40-0x7E and 0xA1-0xFE make 157 characters.
bool IsBig5Trail(std::uint8_t trail) {
  return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
}

FilterCharCode Big5ToFilterCode(std::uint16_t code) {
  if (code < 0x8140 || code > 0xFEFE || !IsBig5Trail(TrailByte(code))) return 0;
  const std::uint8_t lead = LeadByte(code);
  const std::uint8_t trail = TrailByte(code);
  const unsigned character = trail <= 0x7E ? trail - 0x40u : trail - 0x62u;
  if (lead < 0xA1) return Spread((lead - 0x81u) * 157 + character);
  return static_cast<FilterCharCode>(0xA500 + Dense((lead - 0xA1u) * 157 + character));
}

}  // namespace

FilterCharCode DbcsCodeToFilterCode(std::uint16_t codePage, std::uint16_t code) {
  switch (codePage) {
    case 932:
      return ShiftJisToFilterCode(code);
    case 936:
      return Gb2312ToFilterCode(code);
    case 949:
      return WansungToFilterCode(code);
    case 950:
      return Big5ToFilterCode(code);
    default:
      return 0;
  }
}
