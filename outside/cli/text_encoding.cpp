/*
 * Decides how a file's bytes are to be read and decodes UTF-16 text. A small state machine takes
 * UTF-8 one byte at a time and remembers what the next byte may be, so the same checker serves a
 * string in memory and a file read in chunks. ChooseCharacterSet relies on the file check when the
 * caller names no set. ReadFileStart and DecodeUtf16 keep no state and do not use the checker.
 */
#include "text_encoding.h"

#include <fstream>
#include <vector>

#include "character_sets.h"

namespace {

constexpr std::size_t kChunkSize = std::size_t{64} * 1024;

// Checks UTF-8 in pieces, carrying a sequence that a piece cuts into the next.
class Utf8Checker {
 public:
  // False once a byte breaks the form.
  bool Feed(std::string_view bytes) {
    for (const char byte : bytes) {
      if (!Take(static_cast<unsigned char>(byte))) return false;
    }
    return true;
  }
  // Feed accepts a sequence that is still open, so the end of the text needs this second test.
  bool Complete() const { return pending_ == 0; }

 private:
  bool Take(unsigned char byte) {
    if (pending_ > 0) {
      if (byte < low_ || byte > high_) return false;
      // Only the first trail byte has a narrowed range; the rest may be anything from 80 to BF.
      low_ = 0x80;
      high_ = 0xBF;
      --pending_;
      return true;
    }
    return Start(byte);
  }
  // The ranges of the first trail byte exclude over-long forms, surrogates and values beyond
  // U+10FFFF.
  bool Start(unsigned char lead) {
    if (lead < 0x80) return true;
    if (lead >= 0xC2 && lead <= 0xDF) return Expect(1, 0x80, 0xBF);
    // E0 A0 80 passes, while E0 80 80 fails on its second byte. ED must be tested before the E1 to
    // EF range below, which contains it and would let surrogates through.
    if (lead == 0xE0) return Expect(2, 0xA0, 0xBF);
    if (lead == 0xED) return Expect(2, 0x80, 0x9F);
    if (lead >= 0xE1 && lead <= 0xEF) return Expect(2, 0x80, 0xBF);
    if (lead == 0xF0) return Expect(3, 0x90, 0xBF);
    if (lead >= 0xF1 && lead <= 0xF3) return Expect(3, 0x80, 0xBF);
    if (lead == 0xF4) return Expect(3, 0x80, 0x8F);
    // Reached by a trail byte with no lead, by C0 and C1, and by F5 and above.
    return false;
  }
  bool Expect(int trailCount, unsigned char low, unsigned char high) {
    pending_ = trailCount;
    low_ = low;
    high_ = high;
    return true;
  }

  int pending_ = 0;
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
};

bool IsUtf8File(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  Utf8Checker checker;
  std::vector<char> chunk(kChunkSize);
  // The last read usually comes up short and sets the failure state, yet gcount still tells how
  // many bytes arrived, so they are checked before the loop ends. An empty file passes as UTF-8.
  while (file) {
    file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const std::string_view piece(chunk.data(), static_cast<std::size_t>(file.gcount()));
    if (!checker.Feed(piece)) return false;
  }
  return !file.bad() && checker.Complete();
}

}  // namespace

bool IsUtf8(std::string_view bytes, bool cutOff) {
  Utf8Checker checker;
  return checker.Feed(bytes) && (cutOff || checker.Complete());
}

CharacterSetCode ChooseCharacterSet(const std::optional<CharacterSetCode>& given,
                                    const std::string& path) {
  if (given) return *given;
  return IsUtf8File(path) ? kSetUtf8 : kSetWindows1252;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t limit) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes(limit, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(limit));
  if (file.bad()) return std::nullopt;
  // A file shorter than the limit would otherwise end in padding zeros.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

std::u16string DecodeUtf16(std::string_view bytes) {
  if (bytes.size() < 2) return {};
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // With neither mark present, decoding starts at byte 0 as little-endian.
  const bool bigEndian = byteAt(0) == 0xFE && byteAt(1) == 0xFF;
  const bool littleEndian = byteAt(0) == 0xFF && byteAt(1) == 0xFE;
  std::size_t start = bigEndian || littleEndian ? 2 : 0;
  std::u16string text;
  for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
    const unsigned high = bigEndian ? byteAt(i) : byteAt(i + 1);
    const unsigned low = bigEndian ? byteAt(i + 1) : byteAt(i);
    // After FE FF, the bytes 30 42 give the unit 3042; surrogate pairs pass through as two units.
    const char16_t unit = static_cast<char16_t>(high << 8 | low);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}
