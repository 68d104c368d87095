// The text streams of a structured-text storage, as this filter reads them (numbers are
// big-endian):
//
//   block-structured streams (DocumentText, LayoutBoxText, Footnote, Header):
//     offset 8 u32 block count | 12 u32 block size | 16 u32 used-block count
//     blocks of the block size from offset 20, each opening with an 8-byte tag:
//       "TextV.01" | u32 n | n 16-bit characters, high byte first
//       "QLSTV.01"  a block without text; any other tag is passed over alike
//
//   the Note stream:
//     offset 4 u32 data end | 8 u16 run count | continuation runs
//
//   a continuation run (after a run of characters, and throughout the Note stream):
//     u16 block number | u32 length L | 148 bytes passed over | characters up to L bytes
//     after the length field (low byte first in the Note stream)
#include "ssmg_filter.h"

#include <cstring>
#include <string_view>

#include "storage_results.h"
#include "storage_streams.h"

namespace {

constexpr FormatType kTextStreamFormat = FMT_SSMG;

struct NamedStream {
  std::u16string_view name;
  SsmgStreamKind kind;
};
constexpr NamedStream kTextStreams[] = {
    {u"DocumentText", SsmgStreamKind::kDocumentText},
    {u"LayoutBoxText", SsmgStreamKind::kLayoutBoxText},
    {u"Footnote", SsmgStreamKind::kFootnote},
    {u"Note", SsmgStreamKind::kNote},
    {u"Header", SsmgStreamKind::kHeader},
};

constexpr std::uint32_t kBlockHeaderOffset = 8;
constexpr std::uint32_t kBlockDataStart = 20;
constexpr std::uint32_t kNoteHeaderOffset = 4;
constexpr std::uint32_t kTagSize = 8;
constexpr std::uint32_t kCountSize = 4;
constexpr char kTextTag[] = "TextV.01";
constexpr char kEmptyBlockTag[] = "QLSTV.01";
constexpr std::uint32_t kRunHeadSkip = 148;
constexpr std::int32_t kNoBlock = -1;

std::size_t SlotOf(SsmgStreamKind kind) {
  return static_cast<std::size_t>(kind) - 1;
}

bool ReadU16(StreamReader* reader, std::uint16_t* value) {
  return ReadNumber16(reader, ByteOrder::kBigEndian, value);
}
bool ReadU32(StreamReader* reader, std::uint32_t* value) {
  return ReadNumber32(reader, ByteOrder::kBigEndian, value);
}

bool TagIs(const std::uint8_t (&tag)[kTagSize], const char (&expected)[kTagSize + 1]) {
  return std::memcmp(tag, expected, kTagSize) == 0;
}

bool IsParenthesis(char16_t character) {
  return character == u'(' || character == u')';
}

}  // namespace

SsmgFilter::SsmgFilter(CharacterSetCode characterSet, const WordStreamParams* params,
                       IStorage* storage, ICharacterInfo* info, IDocumentSource* documentSource,
                       IDetect* detect)
    : info_(info),
      detect_(detect),
      documentSource_(documentSource),
      storage_(storage),
      classes_(info) {}

HRESULT SsmgFilter::Open() {
  for (StreamReaderPtr& reader : readers_) reader.reset();
  kind_ = SsmgStreamKind::kNone;
  runEnd_ = 0;
  bool outOfMemory = false;
  const HRESULT listed =
      ChooseStorageStreams(storage_.Get(), detect_.Get(), [&](const StorageStream& found) {
        if (found.format != kTextStreamFormat) return false;
        for (const NamedStream& text : kTextStreams) {
          StreamReaderPtr& slot = readers_[SlotOf(text.kind)];
          if (found.name != text.name || slot) continue;
          slot = ReaderOver(found.stream);
          if (!slot) outOfMemory = true;
        }
        return false;  // a reader holds its own reference
      });
  if (outOfMemory) return STORAGE_FILTER_E_OUT_OF_MEMORY;
  if (FAILED(listed)) return listed;
  if (!Current()) return STORAGE_FILTER_E_NO_TEXT;
  kind_ = SsmgStreamKind::kDocumentText;
  return StartBlockStream();
}

int SsmgFilter::StartBlockStream() {
  StreamReader* reader = Current();
  if (!SeekTo(reader, kBlockHeaderOffset) || !ReadU32(reader, &blockCount_) ||
      !ReadU32(reader, &blockSize_) || !ReadU32(reader, &usedBlocks_)) {
    return STORAGE_FILTER_E_SHORT_READ;
  }
  if (usedBlocks_ == 0) return kEndOfText;
  currentBlock_ = 0;
  dataStart_ = kBlockDataStart;
  dataEnd_ = std::uint64_t{blockSize_} * usedBlocks_ + kBlockDataStart - 1;
  return NextTextBlock();
}

// A block too small for a tag and a count holds no text; it would otherwise let the walk stand
// still, or divide by zero.
int SsmgFilter::NextTextBlock() {
  if (blockSize_ < kTagSize + kCountSize) return kEndOfText;
  const auto last = static_cast<std::int64_t>(blockCount_) - 1;
  if (blockCount_ >= 2 && currentBlock_ >= last) return kEndOfText;
  StreamReader* reader = Current();
  const std::uint32_t here = reader->Tell();
  if (here < dataStart_) return kEndOfText;
  std::uint32_t skip = 0;
  if (here > dataStart_) {
    ++currentBlock_;
    if (currentBlock_ >= static_cast<std::int64_t>(blockCount_)) return kEndOfText;
    skip = blockSize_ - (here - dataStart_) % blockSize_;
  }
  return SkipToTextTag(&skip);
}

int SsmgFilter::SkipToTextTag(std::uint32_t* skip) {
  StreamReader* reader = Current();
  const auto last = static_cast<std::int64_t>(blockCount_) - 1;
  for (;;) {
    if (reader->Tell() > dataStart_ && !SkipBytes(reader, *skip)) {
      return STORAGE_FILTER_E_SHORT_READ;
    }
    std::uint8_t tag[kTagSize];
    if (reader->Read(tag, kTagSize) != kTagSize) return STORAGE_FILTER_E_SHORT_READ;
    if (TagIs(tag, kTextTag)) {
      std::uint32_t count = 0;
      if (!ReadU32(reader, &count)) return STORAGE_FILTER_E_SHORT_READ;
      if (count > 0) {
        runEnd_ = reader->Tell() + std::uint64_t{count} * 2;
        return 0;
      }
      if (currentBlock_ >= last) return kEndOfText;
      ++currentBlock_;
      *skip = blockSize_ - kTagSize - kCountSize;
    } else if (TagIs(tag, kEmptyBlockTag)) {
      if (++currentBlock_ >= static_cast<std::int64_t>(blockCount_)) return kEndOfText;
      *skip = blockSize_ - kTagSize;
    } else {
      *skip = blockSize_ - kTagSize;
    }
  }
}

int SsmgFilter::NextRun() {
  StreamReader* reader = Current();
  const auto last = static_cast<std::int64_t>(blockCount_) - 1;
  if (currentBlock_ != kNoBlock && currentBlock_ >= last) return kEndOfText;
  if (reader->Tell() >= dataEnd_) return kEndOfText;
  std::uint16_t block = 0;
  if (!ReadU16(reader, &block)) {
    currentBlock_ = kNoBlock;
    return kEndOfText;
  }
  if (block >= blockCount_) return kEndOfText;
  if (!ReadU32(reader, &runLength_)) return STORAGE_FILTER_E_SHORT_READ;
  runEnd_ = std::uint64_t{reader->Tell()} + runLength_;
  if (!SkipBytes(reader, kRunHeadSkip)) return kEndOfText;
  return 0;
}

int SsmgFilter::StartNoteStream() {
  StreamReader* reader = Current();
  std::uint32_t dataEnd = 0;
  std::uint16_t runs = 0;
  if (!SeekTo(reader, kNoteHeaderOffset) || !ReadU32(reader, &dataEnd) || !ReadU16(reader, &runs) ||
      runs == 0) {
    return kEndOfText;
  }
  dataEnd_ = dataEnd;
  blockCount_ = runs;
  currentBlock_ = kNoBlock;
  return NextRun();
}

int SsmgFilter::StartStream(SsmgStreamKind kind) {
  if (kind == SsmgStreamKind::kNote) return StartNoteStream();
  return StartBlockStream();
}

// A side stream without a run is passed over, so that the streams after it are still read.
int SsmgFilter::NextTextStream() {
  for (;;) {
    readers_[0].reset();
    std::size_t next = static_cast<std::size_t>(kind_);
    while (next < kStreamCount && !readers_[next]) ++next;
    if (next >= kStreamCount) {
      kind_ = SsmgStreamKind::kNone;
      return kEndOfText;
    }
    kind_ = static_cast<SsmgStreamKind>(next + 1);
    readers_[0] = std::move(readers_[next]);
    if (StartStream(kind_) == 0) {
      blankBetweenStreams_ = true;
      return 0;
    }
  }
}

int SsmgFilter::ReadRunChar(char16_t* character, std::uint32_t* position) {
  for (;;) {
    if (kind_ == SsmgStreamKind::kNone) return kEndOfText;
    StreamReader* reader = Current();
    if (blankBetweenStreams_) {
      blankBetweenStreams_ = false;
      *position = reader->Tell();
      *character = u' ';
      return 0;
    }
    if (reader->Tell() >= runEnd_) {
      // A damaged stream ends its own text, not the document's.
      if (NextRun() != 0 && NextTextStream() != 0) return kEndOfText;
      continue;
    }
    const std::uint16_t first = reader->ReadByteAt(position);
    const std::uint16_t second = first == kReaderEnd ? kReaderEnd : reader->ReadByte();
    if (second == kReaderEnd) {
      runEnd_ = 0;
      dataEnd_ = 0;
      continue;
    }
    const bool lowFirst = kind_ == SsmgStreamKind::kNote;
    *character = static_cast<char16_t>(lowFirst ? second << 8 | first : first << 8 | second);
    // A parenthesis reads as a blank, and the run goes on after it.
    if (IsParenthesis(*character)) *character = u' ';
    return 0;
  }
}

int SsmgFilter::NextChar(CharRecord* record) {
  record->attributes = 0;
  record->fieldId = 0;
  return FinishCharRecord(record, ReadRunChar(&record->character, &record->position), classes_);
}
