// The prefix header that opens every document of the 0xFF "KVZ" family:
//
//   0      4          8         9           10      11      12..13
//   FF "KVZ" | ...... | product | file type | major | minor | protection
//
// A non-zero protection word marks a protected document; the format found from the rest is then
// reported with the protected flags on top.
#include "prefix_header.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kProductOffset = 8;
constexpr std::size_t kFileTypeOffset = 9;
constexpr std::size_t kMajorOffset = 10;
constexpr std::size_t kMinorOffset = 11;
constexpr std::size_t kProtectionOffset = 12;

// Products.
constexpr BYTE kProductDocuments = 1;
constexpr BYTE kProduct5 = 5;
constexpr BYTE kProduct11 = 11;
constexpr BYTE kProduct15 = 15;
constexpr BYTE kProduct29 = 29;
constexpr BYTE kProduct31 = 31;
constexpr BYTE kProduct34 = 34;

// File types.
constexpr BYTE kTypeDocument = 10;
constexpr BYTE kTypeDocument14 = 14;
constexpr BYTE kType11 = 11;
constexpr BYTE kType12 = 12;
constexpr BYTE kType15 = 15;
constexpr BYTE kType16 = 16;
constexpr BYTE kType20 = 20;
constexpr BYTE kTypeGraphic = 22;
constexpr BYTE kType44 = 44;
constexpr BYTE kType50 = 50;
constexpr BYTE kType58 = 58;

// Product 1 with a major version above this is a later generation of the family.
constexpr BYTE kLastEarlyMajor = 0x80;

constexpr FormatType kOther = FMT_KVZ_OTHER | FMT_FLAGS_BINARY_UNSUPPORTED;
constexpr FormatType kUnknown = FMT_UNKNOWN | FMT_FLAG_UNSUPPORTED;

struct Header {
  BYTE product;
  BYTE type;
  BYTE major;
  BYTE minor;
};

struct TypeRange {
  BYTE first;
  BYTE last;
};

// File types of product 1 that are known binary kinds with no text.
constexpr std::array<TypeRange, 10> kProduct1BinaryTypes = {{
    {2, 4},
    {11, 12},
    {16, 17},
    {19, 21},
    {23, 30},
    {32, 34},
    {36, 43},
    {46, 57},
    {60, 67},
    {69, 77},
}};

bool IsProduct1BinaryType(BYTE type) {
  return std::any_of(kProduct1BinaryTypes.begin(), kProduct1BinaryTypes.end(),
                     [type](TypeRange r) { return type >= r.first && type <= r.last; });
}

bool IsVersion(const Header& h, BYTE major, BYTE minor) {
  return h.major == major && h.minor == minor;
}

// Product 1 up to major version 0x80: the family's own documents and graphics.
FormatType ClassifyEarlyProduct1(const Header& h) {
  if (h.type == kTypeDocument) {
    if (h.major == 2) return FMT_KVZ_DOC_2;
    if (h.minor == 1) return FMT_KVZ_DOC_0_1;
    return FMT_KVZ_DOC;
  }
  if (h.type == kTypeGraphic && h.major == 1) return FMT_KVZ_GRAPHIC_1;
  if (h.type == kTypeGraphic && h.major == 2) return FMT_KVZ_GRAPHIC_2;
  if (h.minor != 0 && h.type == kType58) return FMT_KVZ_TYPE58;
  if (h.type == kType44 && h.major == 3 && (h.minor == 0 || h.minor == 1)) return FMT_KVZ_TYPE44;
  return kUnknown;
}

// Every other product, and product 1 from major version 0x81 on.
FormatType ClassifyOtherProduct(const Header& h) {
  const bool type15or16 = h.type == kType15 || h.type == kType16;
  if (h.product == kProduct15) {
    if ((h.type == kTypeDocument || h.type == kTypeDocument14) && IsVersion(h, 2, 0)) {
      return FMT_KVZ_P15_DOC;
    }
    if (type15or16 && IsVersion(h, 1, 0)) return FMT_KVZ_P15_TYPE15_1;
    if (type15or16 && IsVersion(h, 2, 0)) return FMT_KVZ_P15_TYPE15_2;
  }
  if (h.product == kProduct29 && h.type == kType11) {
    return FMT_KVZ_P29 | FMT_FLAGS_BINARY_UNSUPPORTED;
  }
  if (h.product == kProduct15 && h.type == kType50 && IsVersion(h, 7, 0)) {
    return FMT_KVZ_P15_TYPE50 | FMT_FLAGS_BINARY_UNSUPPORTED;
  }
  if (h.product == kProductDocuments && IsProduct1BinaryType(h.type)) return kOther;
  if (h.product == kProduct5 || h.product == kProduct31) return kOther;
  if (h.product == kProductDocuments && h.type == kTypeDocument) return kOther;
  if (h.product == kProduct11 && h.type >= kType20 && h.type <= kTypeGraphic) return kOther;
  if (h.product == kProduct34 && (h.type == kType11 || h.type == kType12)) return kOther;
  return kUnknown;
}

}  // namespace

std::optional<FormatType> ClassifyPrefixHeader(const SniffBuffer& b) {
  if (!b.Has(0, {0xFF, 'K', 'V', 'Z'})) return std::nullopt;
  const Header h{b[kProductOffset], b[kFileTypeOffset], b[kMajorOffset], b[kMinorOffset]};
  const bool isProtected = b[kProtectionOffset] != 0 || b[kProtectionOffset + 1] != 0;
  const FormatType protection = isProtected ? FMT_FLAGS_PROTECTED : 0;
  if (h.product == kProductDocuments && h.major <= kLastEarlyMajor) {
    return protection | ClassifyEarlyProduct1(h);
  }
  return protection | ClassifyOtherProduct(h);
}
