/*
 * Turns a detected format value into a short printable name by way of a constant table of number
 * and name pairs. FormatName takes the number out of the value with FormatNumber, looks it up
 * through FormatNumberName and makes up a name from the digits when the table has none. The flag
 * bits are tested on the whole value, since the table holds bare numbers. The table is fixed at
 * compile time, so neither function depends on earlier calls.
 */
#include "format_names.h"

#include <array>
#include <utility>

namespace {

// The name views a string literal, so it stays valid for the whole run and can be handed out
// without a copy.
struct NamedFormat {
  FormatType number;
  std::string_view name;
};

// Every format number of api/format_type.h, in its order.
constexpr std::array kFormatNames = {
    NamedFormat{FMT_TEXT, "text"},
    NamedFormat{FMT_KVZ_DOC, "kvz-doc"},
    NamedFormat{FMT_KVZ_DOC_0_1, "kvz-doc-0.1"},
    NamedFormat{FMT_KVZ_DOC_2, "kvz-doc-2"},
    NamedFormat{FMT_KVZ_GRAPHIC_1, "kvz-graphic-1"},
    NamedFormat{FMT_KVZ_P15_DOC, "kvz-p15-doc"},
    NamedFormat{FMT_SHEET_1001, "sheet-1001"},
    NamedFormat{FMT_WINWORD_2, "word-2"},
    NamedFormat{FMT_SIG_325E, "sig-325e"},
    NamedFormat{FMT_KVZ_GRAPHIC_2, "kvz-graphic-2"},
    NamedFormat{FMT_VER_SECTION, "ver-section"},
    NamedFormat{FMT_WINWORD_6, "word-6"},
    NamedFormat{FMT_RTF, "rtf"},
    NamedFormat{FMT_WINHELP, "winhelp"},
    NamedFormat{FMT_KVZ_TYPE44, "kvz-type44"},
    NamedFormat{FMT_KVZ_TYPE58, "kvz-type58"},
    NamedFormat{FMT_HTML, "html"},
    NamedFormat{FMT_KVZ_P29, "kvz-p29"},
    NamedFormat{FMT_EXECUTABLE, "executable"},
    NamedFormat{FMT_TRUETYPE, "truetype"},
    NamedFormat{FMT_PROPERTY_SET, "property-set"},
    NamedFormat{FMT_KVZ_P15_TYPE15_1, "kvz-p15-type15-1"},
    NamedFormat{FMT_KVZ_P15_TYPE15_2, "kvz-p15-type15-2"},
    NamedFormat{FMT_SHEET_1007, "sheet-1007"},
    NamedFormat{FMT_UNICODE_TEXT, "unicode-text"},
    NamedFormat{FMT_FULLTEXT_INDEX, "fulltext-index"},
    NamedFormat{FMT_OBJECT_LIBRARY, "object-library"},
    NamedFormat{FMT_WORD_CHUNKS, "word-chunks"},
    NamedFormat{FMT_GIF, "gif"},
    NamedFormat{FMT_PNG, "png"},
    NamedFormat{FMT_WMF, "wmf"},
    NamedFormat{FMT_EMF, "emf"},
    NamedFormat{FMT_BMP, "bmp"},
    NamedFormat{FMT_EPS_BINARY, "eps-binary"},
    NamedFormat{FMT_POSTSCRIPT, "postscript"},
    NamedFormat{FMT_JPEG, "jpeg"},
    NamedFormat{FMT_MPEG, "mpeg"},
    NamedFormat{FMT_OBJECT_MODULE, "object-module"},
    NamedFormat{FMT_KVZ_OTHER, "kvz-other"},
    NamedFormat{FMT_PCX, "pcx"},
    NamedFormat{FMT_ZIP, "zip"},
    NamedFormat{FMT_WAVE, "wave"},
    NamedFormat{FMT_PROGRAM_DATABASE, "program-database"},
    NamedFormat{FMT_PRECOMPILED_HEADER, "precompiled-header"},
    NamedFormat{FMT_LINKER_DATABASE, "linker-database"},
    NamedFormat{FMT_SIG_AD2B, "sig-ad2b"},
    NamedFormat{FMT_KVZ_P15_TYPE50, "kvz-p15-type50"},
    NamedFormat{FMT_EXCEL_BIFF, "excel-biff"},
    NamedFormat{FMT_KVZ_DOC_2_TEXT, "kvz-doc-2-text"},
    NamedFormat{FMT_CODED_TEXT, "coded-text"},
    NamedFormat{FMT_BORLAND_PROJECT, "borland-project"},
    NamedFormat{FMT_SIG_FF40, "sig-ff40"},
    NamedFormat{FMT_SHEET_1002, "sheet-1002"},
    NamedFormat{FMT_WINWORD_6_JAPANESE, "word-6-japanese"},
    NamedFormat{FMT_WINWORD_6_SIMPLIFIED_CHINESE, "word-6-simplified-chinese"},
    NamedFormat{FMT_WINWORD_6_TRADITIONAL_CHINESE, "word-6-traditional-chinese"},
    NamedFormat{FMT_WINWORD_6_KOREAN, "word-6-korean"},
    NamedFormat{FMT_PDF, "pdf"},
    NamedFormat{FMT_WINWORD_97, "word-97"},
    NamedFormat{FMT_SIG_1200, "sig-1200"},
    NamedFormat{FMT_BINHEX, "binhex"},
    NamedFormat{FMT_SSMG, "ssmg"},
    NamedFormat{FMT_MAIL_MESSAGE, "mail"},
    NamedFormat{FMT_UNKNOWN, "unknown"},
    NamedFormat{FMT_EMPTY, "empty"},
    NamedFormat{FMT_REDETECT, "redetect"},
};

}  // namespace

// Walks the table from the front and stops at the first row with this number; if two rows shared a
// number, the earlier name would win.
std::string_view FormatNumberName(FormatType number) {
  for (const NamedFormat& entry : kFormatNames) {
    if (entry.number == number) return entry.name;
  }
  return {};
}

std::string FormatName(FormatType format) {
  const FormatType number = FormatNumber(format);
  std::string name;
  // Compound is tried before the table and only for number 0. A compound file with any other
  // number goes on to the table and is printed under that number's own name.
  if (number == 0 && (format & FMT_FLAG_COMPOUND) != 0) {
    name = "compound";
  } else if (std::string_view known = FormatNumberName(number); !known.empty()) {
    name = known;
  } else {
    // Keeps an unnamed number visible: if 900 had no row, the result would be format-900.
    name = "format-" + std::to_string(number);
  }
  // Added to whichever name was chosen above, so a compound file with this flag gives
  // compound+encrypted.
  if ((format & FMT_FLAG_ENCRYPTED) != 0) name += "+encrypted";
  return name;
}
