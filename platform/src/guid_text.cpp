// Class identifiers as text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", the
// fields in the order they are printed, data1 to data3 as numbers and data4
// as its eight bytes.
#include <cstdio>
#include <cstring>
#include <new>

#include "hex_digit.h"
#include "platform/com.h"
#include "platform/text.h"

namespace {

constexpr int kGuidBytes = 16;
// data4, the last eight bytes, follows data1 (four bytes), data2 and data3 (two each).
constexpr int kData4Offset = 8;
constexpr int kBitsPerHexDigit = 4;

// Where each of the 16 bytes' two hex digits stand in the text with braces.
constexpr int kDigitPositions[kGuidBytes] = {1,  3,  5,  7,  10, 12, 15, 17,
                                             20, 22, 25, 27, 29, 31, 33, 35};
constexpr int kDashPositions[4] = {9, 14, 19, 24};

// The 16 bytes in printed order: data1 big-end first, then data2, data3, data4.
GUID FromPrintedBytes(const unsigned char (&b)[kGuidBytes]) {
  GUID guid{};
  guid.data1 = static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
               static_cast<std::uint32_t>(b[2]) << 8 | b[3];
  guid.data2 = static_cast<std::uint16_t>(b[4] << 8 | b[5]);
  guid.data3 = static_cast<std::uint16_t>(b[6] << 8 | b[7]);
  std::memcpy(guid.data4, b + kData4Offset, sizeof guid.data4);
  return guid;
}

bool ParseBraced(const std::string& text, GUID* out) {
  if (text.size() != static_cast<std::size_t>(kGuidStringLength) || text.front() != '{' ||
      text.back() != '}')
    return false;
  for (int dash : kDashPositions) {
    if (text[dash] != '-') return false;
  }
  unsigned char bytes[kGuidBytes];
  for (int i = 0; i < kGuidBytes; ++i) {
    const int high = HexDigitValue(text[kDigitPositions[i]]);
    const int low = HexDigitValue(text[kDigitPositions[i] + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<unsigned char>(high << kBitsPerHexDigit | low);
  }
  *out = FromPrintedBytes(bytes);
  return true;
}

}  // namespace

std::string GuidToString(REFGUID guid) {
  char text[kGuidStringLength + 1];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.data1,
                guid.data2, guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3],
                guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
  return text;
}

// Takes the form with braces, or without them.
bool GuidFromString(const std::string& text, GUID* out) {
  if (out == nullptr) return false;
  if (!text.empty() && text.front() != '{') return ParseBraced("{" + text + "}", out);
  return ParseBraced(text, out);
}

int StringFromGUID2(REFGUID guid, char16_t* out, int size) {
  if (out == nullptr || size < kGuidStringLength + 1) return 0;
  const std::string text = GuidToString(guid);
  for (int i = 0; i <= kGuidStringLength; ++i) out[i] = static_cast<char16_t>(text.c_str()[i]);
  return kGuidStringLength + 1;
}

HRESULT StringFromCLSID(REFCLSID clsid, char16_t** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = static_cast<char16_t*>(CoTaskMemAlloc((kGuidStringLength + 1) * sizeof(char16_t)));
  if (*out == nullptr) return E_OUTOFMEMORY;
  StringFromGUID2(clsid, *out, kGuidStringLength + 1);
  return S_OK;
}

HRESULT CLSIDFromString(const char16_t* text, CLSID* out) {
  if (text == nullptr || out == nullptr) return E_INVALIDARG;
  std::string narrow;
  for (const char16_t* p = text; *p != 0; ++p) {
    if (*p > 0x7F || narrow.size() > static_cast<std::size_t>(kGuidStringLength))
      return CO_E_CLASSSTRING;
    narrow.push_back(static_cast<char>(*p));
  }
  return ParseBraced(narrow, out) ? S_OK : CO_E_CLASSSTRING;
}
