// Document formats, as format detection reports them and the word streams choose filters by them.
//
// A FormatType is a format number in its low 28 bits and four flags above it:
//
//   31 encrypted | 30 unsupported | 29 binary | 28 compound | 27..0 format number
//
// Detection sets the encrypted flag only together with the unsupported one, and the compound flag
// alone (format number 0).
#pragma once

#include <cstdint>

using FormatType = std::uint32_t;

// Flags.
inline constexpr FormatType FMT_FLAG_COMPOUND = 0x10000000;     // an OLE compound file
inline constexpr FormatType FMT_FLAG_BINARY = 0x20000000;       // binary content
inline constexpr FormatType FMT_FLAG_UNSUPPORTED = 0x40000000;  // no text for the engine
inline constexpr FormatType FMT_FLAG_ENCRYPTED = 0x80000000;    // protected or encrypted
// What readers of a FormatType keep as the format number.
inline constexpr FormatType FMT_NUMBER_MASK = 0x0FFFFFFF;

// Format numbers. Number 19 is not used.
inline constexpr FormatType FMT_TEXT = 1;
inline constexpr FormatType FMT_KVZ_DOC = 2;
inline constexpr FormatType FMT_KVZ_DOC_0_1 = 3;
inline constexpr FormatType FMT_KVZ_DOC_2 = 4;
inline constexpr FormatType FMT_KVZ_GRAPHIC_1 = 5;
inline constexpr FormatType FMT_KVZ_P15_DOC = 6;
inline constexpr FormatType FMT_SHEET_1001 = 7;
inline constexpr FormatType FMT_WINWORD_2 = 8;
inline constexpr FormatType FMT_SIG_325E = 9;
inline constexpr FormatType FMT_KVZ_GRAPHIC_2 = 10;
inline constexpr FormatType FMT_VER_SECTION = 11;
inline constexpr FormatType FMT_WINWORD_6 = 12;
inline constexpr FormatType FMT_RTF = 13;
inline constexpr FormatType FMT_WINHELP = 14;
inline constexpr FormatType FMT_KVZ_TYPE44 = 15;
inline constexpr FormatType FMT_KVZ_TYPE58 = 16;
inline constexpr FormatType FMT_HTML = 17;
inline constexpr FormatType FMT_KVZ_P29 = 18;
inline constexpr FormatType FMT_EXECUTABLE = 20;
inline constexpr FormatType FMT_TRUETYPE = 21;
inline constexpr FormatType FMT_PROPERTY_SET = 22;
inline constexpr FormatType FMT_KVZ_P15_TYPE15_1 = 23;
inline constexpr FormatType FMT_KVZ_P15_TYPE15_2 = 24;
inline constexpr FormatType FMT_SHEET_1007 = 25;
inline constexpr FormatType FMT_UNICODE_TEXT = 26;
inline constexpr FormatType FMT_FULLTEXT_INDEX = 27;
inline constexpr FormatType FMT_OBJECT_LIBRARY = 28;
inline constexpr FormatType FMT_WORD_CHUNKS = 29;  // given by a host, never detected
inline constexpr FormatType FMT_GIF = 30;
inline constexpr FormatType FMT_PNG = 31;
inline constexpr FormatType FMT_WMF = 32;
inline constexpr FormatType FMT_EMF = 33;
inline constexpr FormatType FMT_BMP = 34;
inline constexpr FormatType FMT_EPS_BINARY = 35;
inline constexpr FormatType FMT_POSTSCRIPT = 36;
inline constexpr FormatType FMT_JPEG = 37;
inline constexpr FormatType FMT_MPEG = 38;
inline constexpr FormatType FMT_OBJECT_MODULE = 39;
inline constexpr FormatType FMT_KVZ_OTHER = 40;
inline constexpr FormatType FMT_PCX = 41;
inline constexpr FormatType FMT_ZIP = 42;
inline constexpr FormatType FMT_WAVE = 43;
inline constexpr FormatType FMT_PROGRAM_DATABASE = 44;
inline constexpr FormatType FMT_PRECOMPILED_HEADER = 45;
inline constexpr FormatType FMT_LINKER_DATABASE = 46;
inline constexpr FormatType FMT_SIG_AD2B = 47;
inline constexpr FormatType FMT_KVZ_P15_TYPE50 = 48;
inline constexpr FormatType FMT_EXCEL_BIFF = 49;
inline constexpr FormatType FMT_KVZ_DOC_2_TEXT =
    50;  // a text stream without header, never detected
inline constexpr FormatType FMT_CODED_TEXT = 51;
inline constexpr FormatType FMT_BORLAND_PROJECT = 52;
inline constexpr FormatType FMT_SIG_FF40 = 53;
inline constexpr FormatType FMT_SHEET_1002 = 54;
inline constexpr FormatType FMT_WINWORD_6_JAPANESE = 55;
inline constexpr FormatType FMT_WINWORD_6_SIMPLIFIED_CHINESE = 56;
inline constexpr FormatType FMT_WINWORD_6_TRADITIONAL_CHINESE = 57;
inline constexpr FormatType FMT_WINWORD_6_KOREAN = 58;
inline constexpr FormatType FMT_PDF = 59;
inline constexpr FormatType FMT_WINWORD_97 = 60;
inline constexpr FormatType FMT_SIG_1200 = 61;
inline constexpr FormatType FMT_BINHEX = 62;
inline constexpr FormatType FMT_SSMG = 63;
inline constexpr FormatType FMT_MAIL_MESSAGE = 64;
inline constexpr FormatType FMT_UNKNOWN = 251;
inline constexpr FormatType FMT_EMPTY = 252;
inline constexpr FormatType FMT_REDETECT = 253;  // a host leaves the format to detection

// The flags that binary kinds with no text (images, sounds, fonts, programs, archives) carry.
inline constexpr FormatType FMT_FLAGS_BINARY_UNSUPPORTED = FMT_FLAG_BINARY | FMT_FLAG_UNSUPPORTED;
// The flags of a protected or encrypted document.
inline constexpr FormatType FMT_FLAGS_PROTECTED = FMT_FLAG_ENCRYPTED | FMT_FLAG_UNSUPPORTED;

constexpr FormatType FormatNumber(FormatType format) {
  return format & FMT_NUMBER_MASK;
}
