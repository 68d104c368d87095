#include "excel_filter.h"

#include <algorithm>
#include <new>

#include "filter_results.h"

namespace {

// Record types.
constexpr std::uint16_t kEndOfFile = 10;
constexpr std::uint16_t kHeader = 20;
constexpr std::uint16_t kFooter = 21;
constexpr std::uint16_t kFilePass = 47;
constexpr std::uint16_t kContinue = 60;
constexpr std::uint16_t kCodePage = 66;
constexpr std::uint16_t kBoundSheet = 133;
constexpr std::uint16_t kRichString = 214;
constexpr std::uint16_t kSharedStrings = 252;
constexpr std::uint16_t kLabel = 516;

constexpr std::uint32_t kRecordHeaderSize = 4;
// The longest body a record may have.
constexpr std::uint32_t kMaxRecordLength = 8228;
// Sheet, header, label and table records shorter than this hold nothing to read.
constexpr std::uint16_t kMinHeaderLength = 3;
constexpr std::uint16_t kMinEntryLength = 8;
constexpr std::uint16_t kMinCodePageLength = 2;
// Row, column and format of a label before its string.
constexpr std::uint32_t kLabelPrefix = 6;
// A header string starts with a two-character alignment code that is not text.
constexpr std::uint32_t kAlignmentCode = 2;
constexpr std::size_t kSheetTableStep = 10;

// Shared-string options.
constexpr std::uint8_t kWideCharacters = 0x01;
constexpr std::uint8_t kHasExtension = 0x04;
constexpr std::uint8_t kHasRuns = 0x08;
constexpr std::uint32_t kRunSize = 4;

// Windows-1252, in which shared strings of 8-bit characters are read.
constexpr CharacterSetCode kWindows1252Set = 2;

constexpr HRESULT kEndOfText = 1;
// ActOnRecord: the record yields no string; read the next.
constexpr HRESULT kNoString = 2;
constexpr char16_t kSpace = u' ';

struct CodePageSet {
  std::uint16_t codePage;
  CharacterSetCode set;
};
constexpr CodePageSet kCodePageSets[] = {
    {437, 18}, {850, 19}, {852, 20}, {860, 21}, {863, 22}, {865, 23}, {1250, 0}, {1251, 1},
    {1252, 2}, {1253, 3}, {1254, 4}, {1255, 5}, {1256, 6}, {1257, 7}, {1258, 8},
};

// How many of a string's `count` characters from `start` lie before `end`: a string that runs
// on into a continuation record is read up to its record's end.
std::uint32_t CharactersBefore(std::uint32_t start, std::uint32_t end, std::uint32_t count,
                               bool wide) {
  const std::uint32_t room = (end - start) / (wide ? 2 : 1);
  return std::min(count, room);
}

}  // namespace

ExcelFilter::ExcelFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                         IStream* stream, ICharacterInfo* info, IDocumentSource* documentSource)
    : initialSet_(characterSet),
      codePageSet_(characterSet),
      currentSet_(characterSet),
      info_(info),
      documentSource_(documentSource),
      reader_(stream),
      classes_(info) {
  conversions_.emplace(info, characterSet);
}

HRESULT ExcelFilter::Open() {
  if (reader_.Open() != S_OK) return FILTER_E_OUT_OF_MEMORY;
  streamSize_ = reader_.Get()->StreamSize();
  return S_OK;
}

HRESULT ExcelFilter::Reset() {
  record_ = Record{};
  lastType_ = 0;
  string_ = String{};
  shared_ = SharedStrings{};
  sheets_.clear();
  nextSheet_ = 0;
  globalsDone_ = false;
  codePageSet_ = initialSet_;
  UseCharacterSet(initialSet_);
  return reader_.Rewind();
}

int ExcelFilter::NextChar(CharRecord* record) {
  record->attributes = 0;
  record->fieldId = 0;
  if (reader_.Get() == nullptr) {
    DeliverSpace(record);
    return kEndOfText;
  }
  HRESULT result = FillChar(record);
  if (result != S_OK) {
    LeaveSharedTable();
    DeliverSpace(record);
    return result;
  }
  record->classFlags = classes_.Classify(record->character);
  return 0;
}

void ExcelFilter::DeliverSpace(CharRecord* record) {
  record->character = kSpace;
  record->classFlags = classes_.Classify(kSpace);
  record->position = reader_.Get() == nullptr ? 0 : reader_.Get()->Tell();
}

HRESULT ExcelFilter::FillChar(CharRecord* record) {
  for (;;) {
    if (string_.read < string_.length) {
      record->position = reader_.Get()->Tell();
      ++string_.read;
      return string_.wide ? ReadChar16(&record->character) : ReadChar8(&record->character);
    }
    if (string_.open) {
      string_.open = false;
      record->character = kSpace;
      record->position = reader_.Get()->Tell();
      return S_OK;
    }
    const HRESULT result = NextRecord();
    if (result != S_OK) return result;
  }
}

HRESULT ExcelFilter::ReadChar8(char16_t* character) {
  std::uint8_t byte = 0;
  const HRESULT result = ReadU8(&byte);
  if (result != S_OK) return result;
  *character = conversions_->ConvertByte(byte);
  return S_OK;
}

HRESULT ExcelFilter::ReadChar16(char16_t* character) {
  std::uint16_t unit = 0;
  const HRESULT result = ReadU16(&unit);
  if (result != S_OK) return result;
  *character = static_cast<char16_t>(unit);
  return S_OK;
}

HRESULT ExcelFilter::NextRecord() {
  if (shared_.inTable) {
    const HRESULT result = NextSharedIfInTable();
    if (result != kEndOfText) return result;
    LeaveSharedTable();
  }
  string_ = String{};
  HRESULT result = SeekTo(record_.end);
  if (result != S_OK) return result;
  for (;;) {
    const std::uint32_t start = reader_.Get()->Tell();
    result = ReadU16(&record_.type);
    if (result == S_OK) result = ReadU16(&record_.length);
    if (result != S_OK) return result;
    const std::uint32_t body = start + kRecordHeaderSize;
    record_.end = body + record_.length;
    if (record_.length > kMaxRecordLength || record_.end < body || record_.end > streamSize_) {
      return FILTER_E_BAD_LENGTH;
    }
    lastType_ = record_.type;
    result = ActOnRecord();
    if (result != kNoString) return result;
    result = SeekTo(record_.end);
    if (result != S_OK) return result;
  }
}

HRESULT ExcelFilter::ActOnRecord() {
  const std::uint16_t length = record_.length;
  switch (record_.type) {
    case kEndOfFile:
      return NextSheet();
    case kFilePass:
      return kEndOfText;
    case kHeader:
    case kFooter:
      return length > kMinHeaderLength ? ReadHeaderString() : kNoString;
    case kCodePage:
      return length >= kMinCodePageLength ? ReadCodePage() : kNoString;
    case kBoundSheet:
      return length > kMinEntryLength ? ReadSheetEntry() : kNoString;
    case kRichString:
    case kLabel:
      return length > kMinEntryLength ? ReadLabelString() : kNoString;
    case kSharedStrings:
      return length > kMinEntryLength ? StartSharedTable() : kNoString;
    case kContinue:  // strings continued here are not read
    default:
      return kNoString;
  }
}

HRESULT ExcelFilter::NextSheet() {
  globalsDone_ = true;
  if (nextSheet_ >= sheets_.size()) return kEndOfText;
  const std::uint32_t offset = sheets_[nextSheet_++].offset;
  if (offset >= streamSize_) return kEndOfText;
  // The next record is read at the sheet's start.
  record_.end = offset;
  return SeekTo(offset) == S_OK ? kNoString : kEndOfText;
}

HRESULT ExcelFilter::StartString(std::uint32_t length, bool wide) {
  const std::uint32_t size = wide ? 2 : 1;
  const std::uint64_t end = std::uint64_t{reader_.Get()->Tell()} + std::uint64_t{length} * size;
  if (end > record_.end) return FILTER_E_BAD_LENGTH;
  string_ = String{length, 0, wide, true};
  return S_OK;
}

HRESULT ExcelFilter::ReadHeaderString() {
  std::uint8_t bytes[3] = {};
  for (std::uint8_t& byte : bytes) {
    const HRESULT result = ReadU8(&byte);
    if (result != S_OK) return result;
  }
  // Newer workbooks: a u16 length and an option byte of 0, then the alignment code. Older
  // ones: a length byte and the alignment code itself.
  if (bytes[2] == 0) {
    const HRESULT result = Skip(kAlignmentCode);
    if (result != S_OK) return result;
  }
  std::uint32_t length = bytes[0];
  if (length > kAlignmentCode) length -= kAlignmentCode;
  return StartString(length, false);
}

HRESULT ExcelFilter::ReadLabelString() {
  HRESULT result = Skip(kLabelPrefix);
  std::uint16_t length = 0;
  if (result == S_OK) result = ReadU16(&length);
  if (result != S_OK) return result;
  return StartString(length, false);
}

HRESULT ExcelFilter::ReadSheetEntry() {
  if (globalsDone_) return kNoString;
  SheetEntry entry{};
  HRESULT result = ReadU32(&entry.offset);
  if (result == S_OK) result = ReadU16(&entry.values[0]);
  if (result == S_OK) result = ReadU16(&entry.values[1]);
  if (result != S_OK) return result;
  if (sheets_.size() == sheets_.capacity()) {
    result = GrowSheetTable();
    if (result != S_OK) return result;
  }
  sheets_.push_back(entry);
  return kNoString;
}

HRESULT ExcelFilter::GrowSheetTable() {
  try {
    sheets_.reserve(sheets_.capacity() + kSheetTableStep);
  } catch (const std::bad_alloc&) {
    return FILTER_E_OUT_OF_MEMORY;
  }
  return S_OK;
}

HRESULT ExcelFilter::ReadCodePage() {
  std::uint16_t value = 0;
  const HRESULT result = ReadU16(&value);
  if (result != S_OK) return result;
  CodePageToCharset(&value);
  codePageSet_ = value;
  UseCharacterSet(codePageSet_);
  return kNoString;
}

HRESULT ExcelFilter::CodePageToCharset(std::uint16_t* codePage) {
  for (const CodePageSet& known : kCodePageSets) {
    if (known.codePage == *codePage) {
      *codePage = known.set;
      return S_OK;
    }
  }
  *codePage = kWindows1252Set;
  return 1;
}

HRESULT ExcelFilter::StartSharedTable() {
  std::uint32_t total = 0;
  HRESULT result = ReadU32(&total);
  if (result == S_OK) result = ReadU32(&shared_.unique);
  if (result != S_OK) return result;
  shared_.index = 0;
  shared_.next = reader_.Get()->Tell();
  shared_.inTable = true;
  result = NextSharedString();
  if (result == kEndOfText) {
    LeaveSharedTable();
    return kNoString;
  }
  return result;
}

HRESULT ExcelFilter::NextSharedIfInTable() {
  if (lastType_ != kSharedStrings) return kEndOfText;
  return NextSharedString();
}

HRESULT ExcelFilter::NextSharedString() {
  UseCharacterSet(kWindows1252Set);
  while (shared_.index < shared_.unique) {
    // Strings that a continuation record holds are not read; reading goes on behind it.
    if (shared_.next >= record_.end) return kEndOfText;
    ++shared_.index;
    HRESULT result = SeekTo(shared_.next);
    std::uint16_t count = 0;
    std::uint8_t options = 0;
    std::uint16_t runs = 0;
    std::uint32_t extension = 0;
    if (result == S_OK) result = ReadU16(&count);
    if (result == S_OK) result = ReadU8(&options);
    if (result == S_OK && (options & kHasRuns) != 0) result = ReadU16(&runs);
    if (result == S_OK && (options & kHasExtension) != 0) result = ReadU32(&extension);
    if (result != S_OK) return result;
    const bool wide = (options & kWideCharacters) != 0;
    const std::uint32_t start = reader_.Get()->Tell();
    if (start > record_.end) return kEndOfText;
    const std::uint64_t next = std::uint64_t{start} + extension +
                               std::uint64_t{count} * (wide ? 2 : 1) +
                               std::uint64_t{runs} * kRunSize;
    if (next > streamSize_) return FILTER_E_BAD_LENGTH;
    shared_.next = static_cast<std::uint32_t>(std::min<std::uint64_t>(next, record_.end));
    const std::uint32_t characters = CharactersBefore(start, record_.end, count, wide);
    if (characters > 0) {
      string_ = String{characters, 0, wide, true};
      return S_OK;
    }
  }
  return kEndOfText;
}

void ExcelFilter::LeaveSharedTable() {
  shared_.inTable = false;
  UseCharacterSet(codePageSet_);
}

void ExcelFilter::UseCharacterSet(CharacterSetCode set) {
  if (set == currentSet_ && conversions_) return;
  currentSet_ = set;
  conversions_.emplace(info_.Get(), set);
}

HRESULT ExcelFilter::ReadU8(std::uint8_t* value) {
  const std::uint16_t byte = reader_.Get()->ReadByte();
  if (byte == kReaderEnd) return FILTER_E_SHORT_READ;
  *value = static_cast<std::uint8_t>(byte);
  return S_OK;
}

HRESULT ExcelFilter::ReadU16(std::uint16_t* value) {
  std::uint8_t low = 0;
  std::uint8_t high = 0;
  HRESULT result = ReadU8(&low);
  if (result == S_OK) result = ReadU8(&high);
  if (result == S_OK) *value = static_cast<std::uint16_t>(high << 8 | low);
  return result;
}

HRESULT ExcelFilter::ReadU32(std::uint32_t* value) {
  std::uint16_t low = 0;
  std::uint16_t high = 0;
  HRESULT result = ReadU16(&low);
  if (result == S_OK) result = ReadU16(&high);
  if (result == S_OK) *value = std::uint32_t{high} << 16 | low;
  return result;
}

HRESULT ExcelFilter::SeekTo(std::uint32_t offset) {
  if (offset > streamSize_) return FILTER_E_BAD_LENGTH;
  const HRESULT result =
      reader_.Get()->Seek(static_cast<std::int32_t>(offset), STREAM_SEEK_SET, nullptr);
  return FAILED(result) ? result : S_OK;
}

HRESULT ExcelFilter::Skip(std::uint32_t count) {
  return SeekTo(reader_.Get()->Tell() + count);
}
