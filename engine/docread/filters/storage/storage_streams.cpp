/*
 * Walks a compound storage and offers its streams, with their detected formats, to a chooser that
 * may keep them; the number and seek helpers then read what was kept through a StreamReader. The
 * helpers report a short stream or an unreachable offset as false, so filters can turn damaged
 * counts into their own result codes.
 */
#include "storage_streams.h"

#include <limits>

#include "char_class.h"
#include "platform/com.h"

namespace {

// Frees an element name from the enumerator when the element has been looked at.
struct ElementName {
  char16_t* name = nullptr;
  ElementName() = default;
  ElementName(const ElementName&) = delete;
  ElementName& operator=(const ElementName&) = delete;
  ~ElementName() { CoTaskMemFree(name); }
};

constexpr FormatType kFormatNumberBits = 0x00FFFFFF;
// Compound storages open child streams in exclusive mode, so a stream still held cannot be opened
// a second time.
constexpr DWORD kReadExclusive = STGM_READ | STGM_SHARE_EXCLUSIVE;

void OfferStream(IStorage* storage, IDetect* detect, const char16_t* name,
                 const StreamChooser& choose) {
  ComPtr<IStream> stream;
  if (FAILED(storage->OpenStream(name, nullptr, kReadExclusive, 0, stream.Out())) || !stream) {
    return;
  }
  FormatType format = 0;
  if (FAILED(detect->DetectFormat(stream.Get(), &format))) return;
  // Detection may leave the position past the signature; the chooser must get the stream at its
  // start.
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  const StorageStream offered{name, format & kFormatNumberBits, stream.Get()};
  // On true the reference now belongs to the chooser's side, so it must not be released here; on
  // false the ComPtr releases it.
  if (choose(offered)) stream.Detach();
}

}  // namespace

HRESULT ChooseStorageStreams(IStorage* storage, IDetect* detect, const StreamChooser& choose) {
  ComPtr<IEnumSTATSTG> elements;
  const HRESULT listed = storage->EnumElements(0, nullptr, 0, elements.Out());
  if (FAILED(listed)) return listed;
  if (!elements) return E_POINTER;
  for (;;) {
    STATSTG element{};
    ULONG fetched = 0;
    const HRESULT next = elements->Next(1, &element, &fetched);
    ElementName name;
    // Owned before the result is tested, so the early returns free the name too. A chooser that
    // keeps the name must copy it.
    name.name = element.name;
    if (FAILED(next)) return next;
    if (next != S_OK || fetched == 0) return S_OK;
    if (element.type == STGTY_STREAM && element.name != nullptr) {
      OfferStream(storage, detect, element.name, choose);
    }
  }
}

StreamReaderPtr ReaderOver(IStream* stream) {
  return StreamReaderPtr(StreamReader::Create(stream));
}

bool ReadNumber16(StreamReader* reader, ByteOrder order, std::uint16_t* value) {
  const std::uint16_t first = reader->ReadByte();
  const std::uint16_t second = reader->ReadByte();
  if (first == kReaderEnd || second == kReaderEnd) return false;
  *value = order == ByteOrder::kLittleEndian ? static_cast<std::uint16_t>(second << 8 | first)
                                             : static_cast<std::uint16_t>(first << 8 | second);
  return true;
}

bool ReadNumber32(StreamReader* reader, ByteOrder order, std::uint32_t* value) {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  if (!ReadNumber16(reader, order, &first) || !ReadNumber16(reader, order, &second)) return false;
  *value = order == ByteOrder::kLittleEndian ? std::uint32_t{second} << 16 | first
                                             : std::uint32_t{first} << 16 | second;
  return true;
}

bool SeekTo(StreamReader* reader, std::uint32_t offset) {
  // Seek takes a signed offset: 0x80000000 would turn negative.
  if (offset > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return false;
  std::uint32_t reached = 0;
  if (FAILED(reader->Seek(static_cast<std::int32_t>(offset), STREAM_SEEK_SET, &reached))) {
    return false;
  }
  return reached == offset;
}

bool SkipBytes(StreamReader* reader, std::uint32_t count) {
  // Summed in 64 bits: from 0x10, a count of 0xFFFFFFF8 would otherwise wrap to 8 and move
  // backwards.
  const std::uint64_t target = std::uint64_t{reader->Tell()} + count;
  if (target > std::numeric_limits<std::uint32_t>::max()) return false;
  return SeekTo(reader, static_cast<std::uint32_t>(target));
}

int FinishCharRecord(CharRecord* record, int read, CharacterClassCache& classes) {
  if (read != 0) {
    record->character = kBlank;
    record->classFlags = 0;
    record->position = 0;
    return read;
  }
  record->classFlags = classes.Classify(record->character);
  return 0;
}
