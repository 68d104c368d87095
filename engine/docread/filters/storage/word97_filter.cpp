// The piece table of a Word 97 document, as this filter reads it:
//
//   main stream:  offset 10   u16 flags (0x200: the table stream is "1Table", else "0Table")
//                 offset 24   u32 start of the text when there is no piece table
//                 offset 64   u32 end of the text when there is no piece table
//                 offset 418  u32 offset of the piece-table area in the table stream
//
//   table stream, at that offset:
//     { 1 | u16 length | length bytes }*      formatting runs, passed over
//     type | u32 L                           then n = (L - 4) / 12 pieces:
//     (n + 1) u32 character positions | n { u16 flags | u32 file position | u16 modifier }
//
// A file position with bit 30 set holds single-byte characters at half the position (bit 30
// cleared); otherwise the piece holds two-byte characters, low byte first.
#include "word97_filter.h"

#include <new>

#include "storage_results.h"
#include "storage_streams.h"

namespace {

constexpr FormatType kMainStreamFormat = FMT_WINWORD_97;
constexpr FormatType kTableStreamFormat = FMT_SIG_1200;
constexpr char16_t kTable0[] = u"0Table";
constexpr char16_t kTable1[] = u"1Table";

constexpr std::uint32_t kFlagsOffset = 10;
constexpr std::uint16_t kUsesTable1 = 0x200;
constexpr std::uint32_t kTextStartOffset = 24;
constexpr std::uint32_t kTextEndOffset = 64;
constexpr std::uint32_t kPieceAreaOffset = 418;

constexpr std::uint8_t kFormattingRun = 1;
constexpr std::uint32_t kPieceTableHeadSize = 4;
constexpr std::uint32_t kPositionSize = 4;
constexpr std::uint32_t kDescriptorSize = 8;
constexpr std::uint32_t kPieceEntrySize = kPositionSize + kDescriptorSize;
constexpr std::uint32_t kSingleBytePieceBit = 0x40000000;

// Two-byte characters U+2000 to U+20FF arrive with their high byte cleared.
constexpr std::uint8_t kPunctuationRow = 0x20;
constexpr char16_t kNonBreakingHyphen = 0x1E;
constexpr char16_t kRightQuoteByte = 0x92;

bool ReadU16(StreamReader* reader, std::uint16_t* value) {
  return ReadNumber16(reader, ByteOrder::kLittleEndian, value);
}
bool ReadU32(StreamReader* reader, std::uint32_t* value) {
  return ReadNumber32(reader, ByteOrder::kLittleEndian, value);
}

// The number at `offset` of the main stream.
bool ReadU16At(StreamReader* reader, std::uint32_t offset, std::uint16_t* value) {
  return SeekTo(reader, offset) && ReadU16(reader, value);
}
bool ReadU32At(StreamReader* reader, std::uint32_t offset, std::uint32_t* value) {
  return SeekTo(reader, offset) && ReadU32(reader, value);
}

char16_t Printable(char16_t character) {
  if (character == kNonBreakingHyphen) return u'-';
  if (character == kRightQuoteByte) return u'\'';
  return character;
}

}  // namespace

Word97Filter::Word97Filter(CharacterSetCode characterSet, const WordStreamParams* params,
                           IStorage* storage, ICharacterInfo* info, IDocumentSource* documentSource,
                           IDetect* detect)
    : info_(info),
      detect_(detect),
      documentSource_(documentSource),
      storage_(storage),
      classes_(info) {}

HRESULT Word97Filter::FindStreams(StreamReaderPtr* table) {
  StreamReaderPtr table0;
  StreamReaderPtr table1;
  bool outOfMemory = false;
  const HRESULT listed =
      ChooseStorageStreams(storage_.Get(), detect_.Get(), [&](const StorageStream& found) {
        StreamReaderPtr* slot = nullptr;
        if (found.format == kMainStreamFormat && !reader_) {
          slot = &reader_;
        } else if (found.format == kTableStreamFormat && found.name == kTable0 && !table0) {
          slot = &table0;
        } else if (found.format == kTableStreamFormat && found.name == kTable1 && !table1) {
          slot = &table1;
        }
        if (slot == nullptr) return false;
        *slot = ReaderOver(found.stream);
        if (!*slot) outOfMemory = true;
        return false;  // the reader holds its own reference
      });
  if (outOfMemory) return STORAGE_FILTER_E_OUT_OF_MEMORY;
  if (FAILED(listed)) return listed;
  if (!reader_) return STORAGE_FILTER_E_NO_TEXT;
  mainSize_ = reader_->StreamSize();
  if (mainSize_ == 0) return STORAGE_FILTER_E_NO_TEXT;

  std::uint16_t flags = 0;
  if (!ReadU16At(reader_.get(), kFlagsOffset, &flags)) return STORAGE_FILTER_E_SHORT_READ;
  if ((flags & kUsesTable1) != 0 && table1) {
    *table = std::move(table1);
  } else {
    *table = std::move(table0);
  }
  return S_OK;
}

HRESULT Word97Filter::Open() {
  reader_.reset();
  positions_.clear();
  pieces_.clear();
  nextPiece_ = 0;
  hasPieceTable_ = false;
  StreamReaderPtr table;
  const HRESULT found = FindStreams(&table);
  if (FAILED(found)) return found;
  if (!table) return PlaceUnpiecedText();
  const HRESULT read = ReadPieceTable(table.get());
  if (FAILED(read)) return read;
  hasPieceTable_ = true;
  NextPiece();
  return S_OK;
}

// The piece table's counts are checked against the table stream, so that a damaged count can
// neither allocate without bound nor read past the table.
HRESULT Word97Filter::ReadPieceTable(StreamReader* table) {
  std::uint32_t area = 0;
  if (!ReadU32At(reader_.get(), kPieceAreaOffset, &area)) return STORAGE_FILTER_E_SHORT_READ;
  if (!SeekTo(table, area)) return STORAGE_FILTER_E_SHORT_READ;
  std::uint16_t type = table->ReadByte();
  while (type == kFormattingRun) {
    std::uint16_t length = 0;
    if (!ReadU16(table, &length) || !SkipBytes(table, length)) return STORAGE_FILTER_E_SHORT_READ;
    type = table->ReadByte();
  }
  std::uint32_t length = 0;
  if (type == kReaderEnd || !ReadU32(table, &length)) return STORAGE_FILTER_E_SHORT_READ;
  const std::uint32_t tableSize = table->StreamSize();
  const std::uint32_t here = table->Tell();
  if (length < kPieceTableHeadSize || here > tableSize ||
      length - kPieceTableHeadSize > tableSize - here) {
    return STORAGE_FILTER_E_SHORT_READ;
  }
  const std::uint32_t count = (length - kPieceTableHeadSize) / kPieceEntrySize;
  try {
    positions_.resize(std::size_t{count} + 1);
    pieces_.resize(count);
  } catch (const std::bad_alloc&) {
    return STORAGE_FILTER_E_OUT_OF_MEMORY;
  }
  for (std::uint32_t& position : positions_) {
    if (!ReadU32(table, &position)) return STORAGE_FILTER_E_SHORT_READ;
  }
  for (Word97Piece& piece : pieces_) {
    if (!ReadU16(table, &piece.flags) || !ReadU32(table, &piece.filePosition) ||
        !ReadU16(table, &piece.modifier)) {
      return STORAGE_FILTER_E_SHORT_READ;
    }
  }
  return S_OK;
}

HRESULT Word97Filter::PlaceUnpiecedText() {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  if (!ReadU32At(reader_.get(), kTextStartOffset, &start) ||
      !ReadU32At(reader_.get(), kTextEndOffset, &end)) {
    return STORAGE_FILTER_E_SHORT_READ;
  }
  if (start >= mainSize_ || end >= mainSize_) return STORAGE_FILTER_E_NO_TEXT;
  wide_ = false;
  readInPiece_ = 0;
  // An end before the start holds no text.
  pieceLength_ = end > start ? end - start : 0;
  if (!SeekTo(reader_.get(), start)) return STORAGE_FILTER_E_SHORT_READ;
  return S_OK;
}

// A piece that cannot be read ends the text; nothing of it is delivered.
int Word97Filter::EndPieces() {
  pieceLength_ = 0;
  nextPiece_ = static_cast<std::uint32_t>(pieces_.size());
  return kEndOfText;
}

int Word97Filter::NextPiece() {
  readInPiece_ = 0;
  pieceLength_ = 0;
  if (nextPiece_ >= pieces_.size()) return kEndOfText;
  const std::uint32_t index = nextPiece_++;
  const Word97Piece& piece = pieces_[index];
  wide_ = (piece.filePosition & kSingleBytePieceBit) == 0;
  // The descriptor is left as stored, so that the pieces read the same again after Reset.
  const std::uint32_t start =
      wide_ ? piece.filePosition : (piece.filePosition & ~kSingleBytePieceBit) / 2;
  // Positions that run backwards make an empty piece, not one that wraps around.
  const std::uint32_t first = positions_[index];
  const std::uint32_t last = positions_[index + 1];
  pieceLength_ = last > first ? last - first : 0;
  const std::uint64_t bytes = std::uint64_t{pieceLength_} * (wide_ ? 2 : 1);
  if (std::uint64_t{start} + bytes > mainSize_ || !SeekTo(reader_.get(), start)) {
    return EndPieces();
  }
  return 0;
}

int Word97Filter::ReadPieceChar(char16_t* character, std::uint32_t* position) {
  // An empty piece holds no character: the next one is read instead.
  while (readInPiece_ >= pieceLength_) {
    if (!hasPieceTable_) return kEndOfText;
    const int next = NextPiece();
    if (next != 0) return next;
  }
  const std::uint16_t low = reader_->ReadByteAt(position);
  if (low == kReaderEnd) return kEndOfText;
  std::uint16_t high = 0;
  if (wide_) {
    high = reader_->ReadByte();
    if (high == kReaderEnd) return kEndOfText;
    if (high == kPunctuationRow) high = 0;
  }
  ++readInPiece_;
  *character = Printable(static_cast<char16_t>(high << 8 | low));
  return 0;
}

int Word97Filter::NextChar(CharRecord* record) {
  record->attributes = 0;
  record->fieldId = 0;
  return FinishCharRecord(record, ReadPieceChar(&record->character, &record->position), classes_);
}

HRESULT Word97Filter::Reset() {
  if (!hasPieceTable_) return PlaceUnpiecedText();
  nextPiece_ = 0;
  NextPiece();
  return S_OK;
}
