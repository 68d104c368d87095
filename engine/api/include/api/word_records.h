// The records through which components exchange a document's words: the word record a word
// stream fills, the blocks that start a word stream, and the descriptor of a data item's keys.
//
// These records cross between modules of one process, so they are native structs declared once
// here; the caller owns every record and buffer it passes.
#pragma once

#include <cstdint>

#include "api/character_set.h"
#include "api/format_type.h"
#include "platform/stream.h"

class IDataItem;
class IDetect;
class IDocumentSource;
class ICharacterInfo;
class IStatusSink;
class IStorage;

// The flag word of a TokenBuffer.
enum TokenFlags : std::uint32_t {
  TOKEN_WORD_COMPLETE = 0x001,  // `text` holds a whole word
  TOKEN_LINE_BREAK = 0x002,
  TOKEN_SENTENCE_BREAK = 0x004,
  TOKEN_PARAGRAPH_BREAK = 0x008,
  TOKEN_FIELD_END = 0x040,    // callback filters
  TOKEN_SECTION_END = 0x080,  // callback filters; also ends each topic phrase
  // The stream is exhausted; the record may still hold its last word.
  TOKEN_END = 0x100,
  // The compound-document word stream has finished its last stream.
  TOKEN_DOCUMENT_END = 0x200,
  // The producer holds the character after the word for the next call; consumers ignore it.
  TOKEN_HELD_CHARACTER = 0x400,
};

// Formatting of a word's first character, from the character-source filters.
enum TextAttributes : std::uint32_t {
  ATTR_BIG = 0x1,
  ATTR_SMALL = 0x2,
  ATTR_BOLD = 0x4,
  ATTR_UNDERLINE = 0x8,
  ATTR_ITALIC = 0x10,
  ATTR_STRIKE = 0x20,
  ATTR_SUBSCRIPT = 0x40,
  ATTR_SUPERSCRIPT = 0x80,
  ATTR_EMPHASIS = 0x100,
  ATTR_STRONG = 0x200,
  ATTR_TITLE = 0x400,  // taken as the document's title by the linguistic word stream
  ATTR_BLINK = 0x800,
  ATTR_BANNER = 0x1000,
  ATTR_HEADING_1 = 0x2000,
  ATTR_HEADING_2 = 0x4000,
  ATTR_HEADING_3 = 0x8000,
  ATTR_HEADING_4 = 0x10000,
  ATTR_HEADING_5 = 0x20000,
  ATTR_HEADING_6 = 0x40000,
  ATTR_CENTRED = 0x80000,
  ATTR_CAPTION = 0x100000,
  ATTR_DEFINITION_LIST = 0x400000,
  ATTR_ORDERED_LIST = 0x800000,
  ATTR_UNORDERED_LIST = 0x1000000,
};

// The document field a word belongs to. 1 to 51 are numbered as the query language's field
// keywords, which use exactly these names. Scoped, since several names are common words.
enum class DocumentFieldId : std::uint32_t {
  FIELD_BODY = 0,
  ABSTRACT = 1,
  ACCOUNT = 2,
  ADDRESS = 3,
  ATTACHMENTS = 4,
  AUTHOR = 5,
  AUTHORIZATION = 6,
  BILL_TO = 7,
  BLIND_COPY = 8,
  CARBON_COPY = 9,
  CATEGORY = 10,
  CHECKED_BY = 11,
  CLIENT = 12,
  COMMENTS = 13,
  CREATION_DATE = 14,
  DATE_COMPLETED = 15,
  DEPARTMENT = 16,
  DESCRIPTIVE_NAME = 17,
  DESCRIPTIVE_TYPE = 18,
  DESTINATION = 19,
  DISPOSITION = 20,
  DIVISION = 21,
  DOCUMENT_NUMBER = 22,
  EDITOR = 23,
  FORWARD_TO = 24,
  GROUP = 25,
  KEYWORDS = 26,
  LANGUAGE = 27,
  MAILSTOP = 28,
  MATTER = 29,
  OFFICE = 30,
  OWNER = 31,
  PROJECT = 32,
  PUBLISHER = 33,
  PURPOSE = 34,
  RECEIVED_FROM = 35,
  RECORDED_BY = 36,
  RECORDED_DATE = 37,
  REFERENCE = 38,
  REVISION_DATE = 39,
  REVISION_NOTES = 40,
  REVISION_NUMBER = 41,
  SECTION = 42,
  SECURITY = 43,
  SOURCE = 44,
  STATUS = 45,
  SUBJECT = 46,
  TELEPHONE_NUMBER = 47,
  TYPIST = 48,
  VERSION_DATE = 49,
  VERSION_NOTES = 50,
  VERSION_NUMBER = 51,
  // Words of an HTML title, and every word the retriever's text scan reads from a plain stream.
  FIELD_SUMMARY = 100,
  // The name of an HTML meta field without a number of its own; such words get no spans.
  FIELD_META_NAME = 101,
  FIELD_META_VALUE = 102,
};

// The default character set of a data item: Windows-1252.
inline constexpr CharacterSetCode kDefaultCharacterSet = 2;
// The set under which the callback filters pass their own two-byte character codes.
inline constexpr CharacterSetCode kFilterCodeCharacterSet = 30;

// TokenBuffer::wordFlags: a punctuation character was kept inside the word.
inline constexpr std::uint32_t WORD_KEPT_PUNCTUATION = 0x2;

inline constexpr int kTokenTextCapacity = 512;  // 511 characters and a terminator
inline constexpr int kTokenMaxLength = kTokenTextCapacity - 1;
inline constexpr int kTokenTrailingCapacity = 51;  // 50 characters and a terminator
inline constexpr int kTokenMaxSpans = 2048;

struct TokenSpan {
  std::uint16_t start;
  std::uint16_t length;
};

// One word and what is known about it. The caller allocates and clears it; a word stream
// overwrites it on every `Next`.
struct TokenBuffer {
  std::uint32_t doubleByteCount;  // two-byte characters the callback runtime appended
  std::uint32_t fieldId;          // DocumentFieldId
  std::uint16_t reserved;
  std::uint32_t flags;     // TokenFlags
  std::uint16_t language;  // LanguageId, written by the linguistic word stream
  std::uint32_t digitCount;
  char16_t text[kTokenTextCapacity];
  std::uint32_t charClass;   // class of the first character & CHARCLASS_WORD_MASK
  std::uint32_t wordNumber;  // from 1 within the filter's pass
  std::uint32_t wordFlags;
  std::uint16_t length;
  std::uint32_t position;    // source position of the first character
  std::uint32_t attributes;  // TextAttributes
  std::uint32_t topicWeight;
  std::uint16_t trailingCount;
  char16_t trailing[kTokenTrailingCapacity];
  std::uint16_t spanCount;
  TokenSpan spans[kTokenMaxSpans];
};

// What the filters are to deliver (WordStreamParams::unitFlags).
enum UnitFlags : std::uint32_t {
  UNIT_BODY = 0x1,
  UNIT_SUBDOCUMENTS = 0x2,  // headers, footnotes, comments and the like
  UNIT_SUMMARY = 0x4,       // the document's summary or information fields
};
// WordStreamParams::unitLevel exactly this: no breaks are reported.
inline constexpr std::uint32_t kUnitLevelNoBreaks = 256;

// Handed by the indexer and the retriever's text scan, through the data item, to the word
// streams. It belongs to the caller and outlives the streams made from it.
struct WordStreamParams {
  std::uint32_t unitFlags;    // UnitFlags
  std::uint32_t unitLevel;    // break levels reported, as TokenFlags bits; 256: none
  std::uint16_t ngramLength;  // words of class CHARCLASS_NGRAM are cut into n-grams this long
  std::uint32_t filterFlags;  // handed to the callback filters
};

// The block that starts a word stream; only read during `Init`.
struct WordStreamInit {
  FormatType formatType;  // 0 is refused
  CharacterSetCode characterSet;
  WordStreamParams* params;
  TokenBuffer* tokenBuffer;
  IDocumentSource* source;
  IStream* stream;    // the content as a stream, or null
  IStorage* storage;  // the content as a compound storage, or null
  ICharacterInfo* characterInfo;
  IDataItem* dataItem;  // required by the linguistic word stream
  IDetect* detect;
  IStatusSink* statusSink;  // optional
};

// A byte string passed to a data item's key and data operations. A getter takes `length` as its
// buffer's capacity and writes the stored length back.
struct KeyBlob {
  std::uint16_t length;
  BYTE* bytes;
};

constexpr std::uint32_t FieldNumber(DocumentFieldId field) {
  return static_cast<std::uint32_t>(field);
}
