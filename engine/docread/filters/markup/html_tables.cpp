/*
 * Holds the constant name tables of the HTML filter and the four searches over them. The searches
 * run front to back, compare whole names with regard to case, and keep no state. They rely on the
 * caller for the form of the name: the filter folds a tag before it looks up the tag name, meta
 * name or charset in it, but passes entity names as they were written. What "not found" looks like
 * differs by search: null, 0 or false.
 */
#include "html_tables.h"

#include <array>

#include "api/word_records.h"

namespace {

// Narrows to the 16 bits of HtmlTag::field and of FindMetaField's result, so a field's number has
// to fit in them. Being constexpr, it can be used inside the constant tables.
constexpr std::uint16_t Field(DocumentFieldId field) {
  return static_cast<std::uint16_t>(field);
}

// The break tags' classes: a line, a sentence and a paragraph level, and a separator.
constexpr std::uint32_t kLine = 0x400;
// The levels add up: 0xC00 is the line bit 0x400 plus 0x800, so a block break is a line break too.
constexpr std::uint32_t kBlock = 0xC00;
// 0xC00 plus 0x1000, so a paragraph break holds both lower levels.
constexpr std::uint32_t kParagraph = 0x1C00;
// Has none of the three level bits. The filter adds its own separator class to this value by
// arithmetic, so a changed number here changes the class that a "td" cell ends up with.
constexpr std::uint32_t kSeparator = 0x40;

// In the order of their names, so that the tags of one first letter stand together.
constexpr HtmlTag kTags[] = {
    {"a", 0, 0, 0, HTML_TOGGLE},
    {"au", 0, 0, Field(DocumentFieldId::AUTHOR), HTML_TOGGLE},
    {"author", 0, 0, Field(DocumentFieldId::AUTHOR), HTML_TOGGLE},
    {"b", ATTR_BOLD, 0, 0, HTML_TOGGLE},
    {"basefont", 0, 0, 0, HTML_FONT},
    {"banner", ATTR_BANNER, kBlock, 0, HTML_TOGGLE},
    {"big", ATTR_BIG, 0, 0, HTML_TOGGLE},
    {"blink", ATTR_BLINK, 0, 0, HTML_TOGGLE},
    {"br", 0, kLine, 0, HTML_BREAK},
    {"caption", ATTR_CAPTION, kBlock, 0, HTML_TOGGLE},
    {"center", ATTR_CENTRED, 0, 0, HTML_TOGGLE},
    {"dl", ATTR_DEFINITION_LIST, kParagraph, 0, HTML_TOGGLE},
    {"em", ATTR_EMPHASIS, 0, 0, HTML_TOGGLE},
    {"font", 0, 0, 0, HTML_FONT},
    {"h1", ATTR_HEADING_1, kParagraph, 0, HTML_TOGGLE},
    {"h2", ATTR_HEADING_2, kParagraph, 0, HTML_TOGGLE},
    {"h3", ATTR_HEADING_3, kParagraph, 0, HTML_TOGGLE},
    {"h4", ATTR_HEADING_4, kParagraph, 0, HTML_TOGGLE},
    {"h5", ATTR_HEADING_5, kParagraph, 0, HTML_TOGGLE},
    {"h6", ATTR_HEADING_6, kParagraph, 0, HTML_TOGGLE},
    {"i", ATTR_ITALIC, 0, 0, HTML_TOGGLE},
    {"meta", 0, 0, 0, HTML_META},
    {"ol", ATTR_ORDERED_LIST, kParagraph, 0, HTML_TOGGLE},
    {"p", 0, kParagraph, 0, HTML_BREAK},
    {"script", 0, 0, 0, HTML_SKIP},
    {"small", ATTR_SMALL, 0, 0, HTML_TOGGLE},
    {"strike", ATTR_STRIKE, 0, 0, HTML_TOGGLE},
    {"strong", ATTR_STRONG, 0, 0, HTML_TOGGLE},
    {"sub", ATTR_SUBSCRIPT, 0, 0, HTML_TOGGLE},
    {"sup", ATTR_SUPERSCRIPT, 0, 0, HTML_TOGGLE},
    {"td", 0, kSeparator, 0, HTML_BREAK},
    {"th", 0, kBlock, 0, HTML_BREAK},
    {"title", ATTR_TITLE, kBlock, Field(DocumentFieldId::FIELD_SUMMARY), HTML_TOGGLE},
    {"u", ATTR_UNDERLINE, 0, 0, HTML_TOGGLE},
    {"ul", ATTR_UNORDERED_LIST, kParagraph, 0, HTML_TOGGLE},
};

// Ties one spelling of a meta name to a document field. A meta tag whose name is listed has its
// content filed under that field; with any other name the filter puts out the name and the content
// as two generic fields.
struct MetaField {
  // Stored with its double quotes, so that it can be compared with a slice of the tag text as it
  // stands, and in lower case because that text has been folded.
  std::string_view quotedName;
  DocumentFieldId field;
};

// Several names may share a field: "description", "codestring" and "messagestring" are filed as
// ABSTRACT, "content-version" and "version_number" as VERSION_NUMBER. A new name needs its quotes
// and a lower-case first letter, or FindMetaField turns it down before the search.
constexpr MetaField kMetaFields[] = {
    {"\"abstract\"", DocumentFieldId::ABSTRACT},
    {"\"account\"", DocumentFieldId::ACCOUNT},
    {"\"address\"", DocumentFieldId::ADDRESS},
    {"\"attachments\"", DocumentFieldId::ATTACHMENTS},
    {"\"author\"", DocumentFieldId::AUTHOR},
    {"\"authorization\"", DocumentFieldId::AUTHORIZATION},
    {"\"bill_to\"", DocumentFieldId::BILL_TO},
    {"\"blind_copy\"", DocumentFieldId::BLIND_COPY},
    {"\"carbon_copy\"", DocumentFieldId::CARBON_COPY},
    {"\"category\"", DocumentFieldId::CATEGORY},
    {"\"checked_by\"", DocumentFieldId::CHECKED_BY},
    {"\"client\"", DocumentFieldId::CLIENT},
    {"\"codestring\"", DocumentFieldId::ABSTRACT},
    {"\"comments\"", DocumentFieldId::COMMENTS},
    {"\"content-version\"", DocumentFieldId::VERSION_NUMBER},
    {"\"creation_date\"", DocumentFieldId::CREATION_DATE},
    {"\"date_completed\"", DocumentFieldId::DATE_COMPLETED},
    {"\"department\"", DocumentFieldId::DEPARTMENT},
    {"\"description\"", DocumentFieldId::ABSTRACT},
    {"\"descriptive_name\"", DocumentFieldId::DESCRIPTIVE_NAME},
    {"\"descriptive_type\"", DocumentFieldId::DESCRIPTIVE_TYPE},
    {"\"destination\"", DocumentFieldId::DESTINATION},
    {"\"disposition\"", DocumentFieldId::DISPOSITION},
    {"\"division\"", DocumentFieldId::DIVISION},
    {"\"document_number\"", DocumentFieldId::DOCUMENT_NUMBER},
    {"\"editor\"", DocumentFieldId::EDITOR},
    {"\"forward_to\"", DocumentFieldId::FORWARD_TO},
    {"\"group\"", DocumentFieldId::GROUP},
    {"\"keywords\"", DocumentFieldId::KEYWORDS},
    {"\"language\"", DocumentFieldId::LANGUAGE},
    {"\"mailstop\"", DocumentFieldId::MAILSTOP},
    {"\"matter\"", DocumentFieldId::MATTER},
    {"\"messagestring\"", DocumentFieldId::ABSTRACT},
    {"\"office\"", DocumentFieldId::OFFICE},
    {"\"owner\"", DocumentFieldId::OWNER},
    {"\"project\"", DocumentFieldId::PROJECT},
    {"\"publisher\"", DocumentFieldId::PUBLISHER},
    {"\"purpose\"", DocumentFieldId::PURPOSE},
    {"\"received_from\"", DocumentFieldId::RECEIVED_FROM},
    {"\"recorded_by\"", DocumentFieldId::RECORDED_BY},
    {"\"recorded_date\"", DocumentFieldId::RECORDED_DATE},
    {"\"reference\"", DocumentFieldId::REFERENCE},
    {"\"revision_date\"", DocumentFieldId::REVISION_DATE},
    {"\"revision_notes\"", DocumentFieldId::REVISION_NOTES},
    {"\"revision_number\"", DocumentFieldId::REVISION_NUMBER},
    {"\"section\"", DocumentFieldId::SECTION},
    {"\"security\"", DocumentFieldId::SECURITY},
    {"\"source\"", DocumentFieldId::SOURCE},
    {"\"status\"", DocumentFieldId::STATUS},
    {"\"subject\"", DocumentFieldId::SUBJECT},
    {"\"telephone_number\"", DocumentFieldId::TELEPHONE_NUMBER},
    {"\"typist\"", DocumentFieldId::TYPIST},
    {"\"version_date\"", DocumentFieldId::VERSION_DATE},
    {"\"version_notes\"", DocumentFieldId::VERSION_NOTES},
    {"\"version_number\"", DocumentFieldId::VERSION_NUMBER},
};

// One accepted spelling of a character set. A set has as many rows as it has spellings, since
// nothing is normalised before the comparison.
struct CharsetName {
  // Has to match in full: "iso-8859-1" does not cover "iso-8859-1:1987", which therefore has its
  // own row.
  std::string_view name;
  // The code goes to the filter unchanged and picks its decoder. Code 2, for instance, equals the
  // filter's kLatin1, so a page declared as "windows-1252" or "latin1" has its bytes widened
  // without conversion.
  CharacterSetCode set;
};

// Searched front to back; the first match counts.
constexpr CharsetName kCharsets[] = {
    {"windows-1250", 0},
    {"win1250", 0},
    {"cp1250", 0},
    {"cp 1250", 0},
    {"cp-1250", 0},
    {"windows-1251", 1},
    {"win1251", 1},
    {"cp1251", 1},
    {"cp 1251", 1},
    {"cp-1251", 1},
    {"windows-1252", 2},
    {"cp1252", 2},
    {"cp 1252", 2},
    {"cp-1252", 2},
    {"ansi-1252", 2},
    {"ansi", 2},
    {"iso-8859-1", 2},
    {"iso-8859-1:1987", 2},
    {"iso8859-1", 2},
    {"iso 8859-1", 2},
    {"ibm819", 2},
    {"cp819", 2},
    {"cp 819", 2},
    {"cp-819", 2},
    {"l1", 2},
    {"latin1", 2},
    {"csisolatin1", 2},
    {"windows-1253", 3},
    {"win1253", 3},
    {"cp1253", 3},
    {"cp 1253", 3},
    {"cp-1253", 3},
    {"windows-1254", 4},
    {"win1254", 4},
    {"cp1254", 4},
    {"cp 1254", 4},
    {"cp-1254", 4},
    {"windows-1255", 5},
    {"win1255", 5},
    {"cp1255", 5},
    {"cp 1255", 5},
    {"cp-1255", 5},
    {"windows-1256", 6},
    {"win1256", 6},
    {"cp1256", 6},
    {"cp 1256", 6},
    {"cp-1256", 6},
    {"windows-1258", 8},
    {"win1258", 8},
    {"cp1258", 8},
    {"cp 1258", 8},
    {"cp-1258", 8},
    {"iso-8859-2", 9},
    {"iso-8859-2:1987", 9},
    {"iso8859-2", 9},
    {"iso 8859-2", 9},
    {"iso_8859-2", 9},
    {"l2", 9},
    {"latin2", 9},
    {"csisolatin2", 9},
    {"iso-8859-3", 10},
    {"iso-8859-3:1987", 10},
    {"iso8859-3", 10},
    {"iso 8859-3", 10},
    {"iso_8859-3", 10},
    {"l3", 10},
    {"latin3", 10},
    {"csisolatin3", 10},
    {"iso-8859-4", 11},
    {"iso-8859-4:1987", 11},
    {"iso8859-4", 11},
    {"iso 8859-4", 11},
    {"iso_8859-4", 11},
    {"l4", 11},
    {"latin4", 11},
    {"csisolatin4", 11},
    {"iso-8859-5", 12},
    {"iso-8859-5:1987", 12},
    {"iso8859-5", 12},
    {"iso 8859-5", 12},
    {"iso_8859-5", 12},
    {"cyrillic", 12},
    {"csisolatincyrillic", 12},
    {"iso-8859-6", 13},
    {"iso-8859-6:1987", 13},
    {"iso8859-6", 13},
    {"iso 8859-6", 13},
    {"iso_8859-6", 13},
    {"ecma-114", 13},
    {"asmo-708", 13},
    {"arabic", 13},
    {"csisolatinarabic", 13},
    {"iso-8859-7", 14},
    {"iso-8859-7:1987", 14},
    {"iso8859-7", 14},
    {"iso 8859-7", 14},
    {"iso_8859-7", 14},
    {"elot_928", 14},
    {"ecma-118", 14},
    {"greek", 14},
    {"greek8", 14},
    {"iso-8859-8", 15},
    {"iso-8859-8:1988", 15},
    {"iso8859-8", 15},
    {"iso 8859-8", 15},
    {"iso_8859-8", 15},
    {"hebrew", 15},
    {"csisolatinhebrew", 15},
    {"iso-8859-9", 16},
    {"iso-8859-9:1988", 16},
    {"iso8859-9", 16},
    {"iso 8859-9", 16},
    {"iso_8859-9", 16},
    {"l5", 16},
    {"latin5", 16},
    {"csisolatin5", 16},
    {"us-ascii", 18},
    {"ansi_x3.4-1968", 18},
    {"ascii", 18},
    {"iso_646-us", 18},
    {"us", 18},
    {"ibm367", 18},
    {"cp367", 18},
    {"csascii", 18},
    {"euc-gb", 24},
    {"gb2312-80", 24},
    {"gb-2312-80", 24},
    {"chinese", 24},
    {"csiso58gb231280", 24},
    {"ks_c_5601-1987", 25},
    {"ks_c_5601-1989", 25},
    {"ks_c_5601", 25},
    {"ksc_5601", 25},
    {"korean", 25},
    {"csksc56011987", 25},
    {"windows-949", 25},
    {"win949", 25},
    {"cp949", 25},
    {"cp 949", 25},
    {"cp-949", 25},
    {"big5", 26},
    {"big 5", 26},
    {"cp950", 26},
    {"cp 950", 26},
    {"cp-950", 26},
    {"csbig5", 26},
    {"shift_jis", 29},
    {"sjis", 29},
    {"shift-jis", 29},
    {"ShiftJis", 29},
    {"x-sjis", 29},
    {"x-shift-jis", 29},
    {"ms_kanji", 29},
    {"csshiftjis", 29},
    {"iso-2022-jp", 31},
    {"iso2022-jp", 31},
    {"iso 2022-jp", 31},
    {"iso-2022-jis", 31},
    {"junet", 31},
    {"csiso2022jp", 31},
    {"iso-2022-jp-2", 31},
    {"iso-2022-jp2", 31},
    {"csiso2022jp2", 31},
    {"euc-jp", 31},
    {"x-euc-jp", 31},
    {"euc jp", 31},
    {"cseucpkdfmtjapanese", 31},
    {"euc-kr", 35},
    {"euc_kr", 35},
    {"euc kr", 35},
    {"cseuckr", 35},
    {"koi8-r", 40},
    {"koi-8r", 40},
    {"koi8", 40},
    {"koi-8", 40},
    {"cskio8r", 40},
    {"cp878", 40},
    {"cp-878", 40},
    {"cp 878", 40},
};

// The entity names of Latin-1 192 to 255, in the order of their codes.
constexpr std::uint8_t kFirstEntityCode = 192;
// The position is the code, less 192, so an entry cannot be moved, added or left out without
// shifting those behind it. 192 to 255 makes 64 entries, with "times" at index 23 for 215 and
// "divide" at index 55 for 247. Capital and small letters lie 32 apart: "Eacute" is 201, "eacute"
// 233.
constexpr std::array<std::string_view, 64> kEntities = {
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig", "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc", "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",  "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN", "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig", "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc", "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",  "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn", "yuml",
};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const HtmlTag* FindHtmlTag(std::string_view name) {
  // The test for an empty name must come first, since name[0] is read next; a tag that is just
  // "</>" arrives here empty. Names such as "?xml" are refused without a search.
  if (name.empty() || name[0] < 'a' || name[0] > 'z') return nullptr;
  for (const HtmlTag& tag : kTags) {
    // The whole name has to agree, so "b" does not stop at "basefont" or "big", and the result
    // does not depend on the order of the rows.
    if (tag.name == name) return &tag;
  }
  // The filter then drops the tag without any effect on the text, the attributes or the field.
  return nullptr;
}

std::uint16_t FindMetaField(std::string_view quotedName) {
  // Index 1 is the first letter behind the opening quote, and the size test makes it readable. An
  // empty name, just two quotes, has a quote at that index and is refused as well.
  if (quotedName.size() < 2 || quotedName[1] < 'a' || quotedName[1] > 'z') return 0;
  for (const MetaField& meta : kMetaFields) {
    if (meta.quotedName == quotedName) return Field(meta.field);
  }
  // Stands for "no field", so a row whose field had the number 0 would look the same as a missing
  // one.
  return 0;
}

// The answer is the bool, not the code: 0 is a real set here, the one of "windows-1250". On false
// the output is left unwritten.
bool FindHtmlCharset(std::string_view name, CharacterSetCode* set) {
  for (const CharsetName& charset : kCharsets) {
    if (charset.name == name) {
      *set = charset.set;
      return true;
    }
  }
  // The filter then goes on with the character set it already has.
  return false;
}

// Case decides between two letters here, so the name must come in unfolded.
std::uint8_t FindLatin1Entity(std::string_view name) {
  for (std::size_t i = 0; i < kEntities.size(); ++i) {
    // The largest index is 63, and 192 + 63 = 255 still fits in the byte.
    if (kEntities[i] == name) return static_cast<std::uint8_t>(kFirstEntityCode + i);
  }
  // Cannot be mistaken for a found entity, because the codes start at 192.
  return 0;
}
