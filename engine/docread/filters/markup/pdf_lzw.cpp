/*
 * Turns LZW data into bytes in two passes that each keep their own count of table entries. The
 * first cuts the bit stream into codes and needs the count only to know the code width; the second
 * builds the string table and writes out the strings. Both counts start at kLzwFirstEntry, restart
 * at a clear code and grow by one for each code except the first after a start or clear, up to
 * kLzwTableSize. A change to one count must be made to the other, or widths and entries drift
 * apart.
 */
#include "pdf_lzw.h"

#include <memory>
#include <new>

namespace {

constexpr int kNarrowest = 9;
constexpr int kWidest = 12;
constexpr int kLiterals = 256;

HRESULT WriteCode(BufferedStream* codes, std::uint16_t code) {
  const BYTE bytes[2] = {static_cast<BYTE>(code & 0xFF), static_cast<BYTE>(code >> 8)};
  return BufferedStreamWrite(codes, bytes, 2, nullptr);
}

// The width of the codes after one more table entry, one code early.
int WidthFor(std::uint32_t nextEntry, int width) {
  // At width 9 the step comes when nextEntry reaches 511, since 511 + 1 = 512; at 12 bits the
  // width stays.
  if (width < kWidest && nextEntry + 1 >= (1u << width)) return width + 1;
  return width;
}

// The string table; an entry is the string of its prefix followed by one byte.
struct LzwTable {
  std::uint16_t prefix[kLzwTableSize];
  std::uint16_t length[kLzwTableSize];
  std::uint8_t suffix[kLzwTableSize];
};

// Writes the string of a defined code into the end of `out`; the index of its first byte.
std::uint32_t Spell(const LzwTable& table, std::uint16_t code, std::uint8_t* out) {
  std::uint32_t at = kLzwTableSize;
  // A prefix is a code defined before its entry, so the codes fall at each step and the loop ends
  // at a literal.
  while (code >= kLzwFirstEntry) {
    out[--at] = table.suffix[code];
    code = table.prefix[code];
  }
  out[--at] = static_cast<std::uint8_t>(code);
  return at;
}

class Expander {
 public:
  explicit Expander(LzwTable* table) : table_(*table) {}

  // False for a code that the table does not hold.
  bool Take(std::uint16_t code, BufferedStream* decoded, HRESULT* failure) {
    std::uint8_t spelled[kLzwTableSize];
    std::uint32_t start = 0;
    std::uint32_t extra = 0;
    if (code < kLiterals || (code >= kLzwFirstEntry && code < next_)) {
      start = Spell(table_, code, spelled);
    } else if (code == next_ && previous_ >= 0 && next_ < kLzwTableSize) {
      // The code being defined: the previous string and its own first byte.
      start = Spell(table_, static_cast<std::uint16_t>(previous_), spelled);
      // With 65 as the previous code and 258 as both next_ and the code, "A" is spelled and its
      // first byte added, giving "AA".
      extra = 1;
    } else {
      return false;
    }
    const std::uint8_t first = spelled[start];
    // The new entry needs the first byte of the current string, so it is made only after spelling;
    // a full table stays as it is until a clear.
    if (previous_ >= 0 && next_ < kLzwTableSize) {
      const auto previous = static_cast<std::uint16_t>(previous_);
      table_.prefix[next_] = previous;
      table_.suffix[next_] = first;
      table_.length[next_] = static_cast<std::uint16_t>(LengthOf(previous) + 1);
      ++next_;
    }
    *failure = BufferedStreamWrite(decoded, spelled + start, kLzwTableSize - start, nullptr);
    if (SUCCEEDED(*failure) && extra != 0) *failure = BufferedStreamWriteByte(decoded, first);
    previous_ = code;
    return SUCCEEDED(*failure);
  }
  void Clear() {
    next_ = kLzwFirstEntry;
    previous_ = -1;
  }

 private:
  std::uint16_t LengthOf(std::uint16_t code) const {
    return code < kLiterals ? 1 : table_.length[code];
  }

  LzwTable& table_;
  std::uint32_t next_ = kLzwFirstEntry;
  std::int32_t previous_ = -1;
};

}  // namespace

HRESULT UnpackLzwCodes(BufferedStream* encoded, std::uint32_t length, BufferedStream* codes) {
  std::uint32_t bits = 0;
  int held = 0;
  int width = kNarrowest;
  std::uint32_t nextEntry = kLzwFirstEntry;
  bool hasPrevious = false;
  std::uint32_t consumed = 0;
  for (;;) {
    while (held < width && consumed < length) {
      const int byte = BufferedStreamReadByte(encoded);
      if (byte < 0) break;
      ++consumed;
      bits = bits << 8 | static_cast<std::uint32_t>(byte);
      held += 8;
    }
    if (held < width) break;
    held -= width;
    const auto code = static_cast<std::uint16_t>(bits >> held & ((1u << width) - 1));
    // Only the unread bits stay: bytes 80 0B hex at width 9 give code 256 and leave 7 bits with
    // the value 11.
    bits &= (1u << held) - 1;
    const HRESULT hr = WriteCode(codes, code);
    if (FAILED(hr)) return hr;
    if (code == kLzwEnd) break;
    if (code == kLzwClear) {
      width = kNarrowest;
      nextEntry = kLzwFirstEntry;
      hasPrevious = false;
      continue;
    }
    if (hasPrevious && nextEntry < kLzwTableSize) width = WidthFor(++nextEntry, width);
    hasPrevious = true;
  }
  return WriteCode(codes, kCodesEnd);
}

HRESULT ExpandLzwCodes(BufferedStream* codes, BufferedStream* decoded) {
  std::unique_ptr<LzwTable> table(new (std::nothrow) LzwTable);
  if (!table) return E_OUTOFMEMORY;
  Expander expander(table.get());
  for (;;) {
    BYTE bytes[2];
    ULONG read = 0;
    if (FAILED(BufferedStreamRead(codes, bytes, 2, &read)) || read < 2) return S_OK;
    const auto code = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    if (code == kCodesEnd || code == kLzwEnd) return S_OK;
    if (code == kLzwClear) {
      expander.Clear();
      continue;
    }
    HRESULT failure = S_OK;
    // An undefined code leaves failure at S_OK, so the bytes decoded before it still count.
    if (!expander.Take(code, decoded, &failure)) return failure;
  }
}
