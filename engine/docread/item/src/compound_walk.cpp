// The walk of the compound-document word stream over its storage tree: storages are entered
// depth-first, each stream's format is detected and the host may skip it or change its format,
// compound files nested as streams are read by a compound word stream of their own, and every
// other stream by a child word stream.
#include <new>

#include "component_creation.h"
#include "compound_word_stream.h"
#include "stream_lock_bytes.h"

namespace {

// Storages nested deeper than this many levels (the root is the first) are skipped whole.
constexpr std::size_t kMaxWalkLevels = 15;
// Names that begin below this character are the format's reserved streams.
constexpr char16_t kFirstOrdinaryNameCharacter = 0x20;
constexpr char16_t kSummaryStreamName[] = u"\x05SummaryInformation";
constexpr std::size_t kSummaryNameCompared = 40;
// The summary-information stream is read when the summary unit, or the one above it, is asked for.
constexpr std::uint32_t kSummaryUnits = 0xC;
// The format number as the storage-wide formats are told apart.
constexpr FormatType kFormatNumberBits = 0x00FFFFFF;
// Streams and storages are opened read-only, for this reader alone.
constexpr DWORD kElementMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

enum CompoundState : std::uint32_t {
  kChildIsNested = 0x1,
  kSawWord97 = 0x2,
  kSawStorageFormat = 0x4,
};

struct StorageWideFormat {
  CompoundState seen;
  FormatType format;
};
// Word 97 before the storage format.
constexpr StorageWideFormat kStorageWideFormats[] = {
    {kSawWord97, FMT_WINWORD_97},
    {kSawStorageFormat, FMT_SSMG},
};

bool IsSummaryStream(const char16_t* name) {
  for (std::size_t i = 0; i < kSummaryNameCompared; ++i) {
    if (name[i] != kSummaryStreamName[i]) return false;
    if (name[i] == 0) return true;
  }
  return true;
}

bool IsReserved(const char16_t* name) {
  return name[0] < kFirstOrdinaryNameCharacter;
}

}  // namespace

bool CompoundWordStream::WantsSummary() const {
  return (params_.unitFlags & kSummaryUnits) != 0;
}

void CompoundWordStream::ReleaseNestedChild() {
  if ((state_ & kChildIsNested) != 0) child_.Reset();
  state_ &= ~kChildIsNested;
}

HRESULT CompoundWordStream::AdvanceStream() {
  currentFormat_ = 0;
  HRESULT step = S_FALSE;
  while (!walk_.empty() && step == S_FALSE) step = VisitNextElement();
  elementName_.reset();
  if (step != S_FALSE) return step;
  return ServeStorageFormats();
}

HRESULT CompoundWordStream::VisitNextElement() {
  WalkLevel& level = walk_.back();
  elementName_.reset();
  STATSTG element{};
  ULONG fetched = 0;
  const HRESULT next = level.elements->Next(1, &element, &fetched);
  if (FAILED(next)) return next;
  if (next == S_FALSE || fetched == 0) {
    walk_.pop_back();
    return S_FALSE;
  }
  elementName_.reset(element.name);
  const char16_t* name = element.name != nullptr ? element.name : u"";
  const bool summary = element.type == STGTY_STREAM && IsSummaryStream(name);
  if (IsReserved(name) && !(summary && WantsSummary())) return S_FALSE;
  if (element.type == STGTY_STORAGE) return EnterStorage(name);
  if (element.type == STGTY_STREAM) return VisitStream(name, summary);
  return S_FALSE;
}

HRESULT CompoundWordStream::EnterStorage(const char16_t* name) {
  if (walk_.size() == kMaxWalkLevels) return S_FALSE;
  WalkLevel level;
  HRESULT hr = walk_.back().storage->OpenStorage(name, nullptr, kElementMode, nullptr, 0,
                                                 level.storage.Out());
  if (FAILED(hr)) return hr;
  hr = level.storage->EnumElements(0, nullptr, 0, level.elements.Out());
  if (FAILED(hr)) return hr;
  if (!level.elements) return E_POINTER;
  walk_.push_back(std::move(level));
  return S_FALSE;
}

HRESULT CompoundWordStream::VisitStream(const char16_t* name, bool summary) {
  ReleaseNestedChild();
  ComPtr<IStream> stream;
  if (HRESULT hr = walk_.back().storage->OpenStream(name, nullptr, kElementMode, 0, stream.Out());
      FAILED(hr))
    return hr;
  if (summary) {
    currentFormat_ = FMT_PROPERTY_SET;
  } else {
    if (HRESULT hr = item_->DetectFormat(stream.Get(), &currentFormat_); FAILED(hr)) return hr;
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    const FormatType number = currentFormat_ & kFormatNumberBits;
    for (const StorageWideFormat& wide : kStorageWideFormats) {
      if (number != wide.format) continue;
      state_ |= wide.seen;
      return S_FALSE;
    }
    if (source_ && source_->FilterSubStream(stream.Get(), &currentFormat_, item_.Get()) ==
                       SOURCE_S_SKIP_STREAM)
      return S_FALSE;
  }
  if ((currentFormat_ & FMT_FLAG_COMPOUND) != 0) return StartNested(stream.Get());
  // An encrypted stream has no words to give, and the rest of the document is still read.
  if ((currentFormat_ & FMT_FLAG_ENCRYPTED) != 0) return S_FALSE;
  return StartChild(currentFormat_, stream.Get(), nullptr);
}

HRESULT CompoundWordStream::StartNested(IStream* stream) {
  ComPtr<IStorage> nested;
  if (HRESULT hr = OpenCompoundStorage(stream, nested.Out()); FAILED(hr))
    return hr == E_OUTOFMEMORY ? hr : STG_E_DOCFILECORRUPT;
  auto words = ComPtr<CompoundWordStream>::Share(NewComObject<CompoundWordStream>());
  if (!words) return E_OUTOFMEMORY;
  const HRESULT started = words->InitOnStorage(nested.Get(), &params_, tokenBuffer_, item_.Get(),
                                               detect_.Get(), source_.Get(), characterInfo_.Get());
  if (FAILED(started)) return started == E_OUTOFMEMORY ? started : STG_E_DOCFILECORRUPT;
  // A nested file with nothing to read is passed over like an empty stream.
  if (started != S_OK) return S_FALSE;
  child_ = ComPtr<IWordStream>::Attach(static_cast<ICompoundWordStream*>(words.Detach()));
  state_ |= kChildIsNested;
  FormatType format = 0;
  if (SUCCEEDED(item_->GetFormatType(&format))) item_->SetFormatType(format | FMT_FLAG_COMPOUND);
  return S_OK;
}

HRESULT CompoundWordStream::StartChild(FormatType format, IStream* stream, IStorage* storage) {
  if (!child_) {
    if (ComPtr<ILinguisticWordStream> linguistic = CreateLinguisticWordStream()) {
      child_ = ComPtr<IWordStream>::Attach(linguistic.Detach());
    } else {
      child_ = CreateWordStream();
    }
    if (!child_) return E_OUTOFMEMORY;
  }
  WordStreamInit init{
      .formatType = format,
      .characterSet = kDefaultCharacterSet,
      .params = &params_,
      .tokenBuffer = tokenBuffer_,
      .source = source_.Get(),
      .stream = stream,
      .storage = storage,
      .characterInfo = characterInfo_.Get(),
      .dataItem = item_.Get(),
      .detect = detect_.Get(),
      .statusSink = nullptr,
  };
  const HRESULT started = child_->Init(&init);
  if (FAILED(started)) return started;
  // A positive answer is an encrypted stream, which the plain child skips.
  return started == S_OK ? S_OK : S_FALSE;
}

HRESULT CompoundWordStream::ServeStorageFormats() {
  for (const StorageWideFormat& wide : kStorageWideFormats) {
    if ((state_ & wide.seen) == 0) continue;
    state_ &= ~wide.seen;
    ReleaseNestedChild();
    const HRESULT started = StartChild(wide.format, nullptr, root_.Get());
    if (started != S_FALSE) return started;
  }
  return S_FALSE;
}
