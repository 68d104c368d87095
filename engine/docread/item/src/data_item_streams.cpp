// Opening a document's word streams: the host's content is buffered in an item stream, its
// format detected when the host leaves it open, and the word stream that reads the format made
// and started over it.
#include <new>

#include "component_creation.h"
#include "compound_content.h"
#include "data_item.h"
#include "framework/guarded.h"
#include "item_stream.h"

namespace {

// The buffer in front of every content stream.
constexpr ULONG kContentBufferSize = 8192;

// Wraps the host's content stream, whose reference goes with `host`.
HRESULT BufferContent(ComPtr<IStream> host, ComPtr<IStream>& buffered) {
  // The nothrow form gives null on failure, which becomes a result code here instead of an
  // exception.
  auto* stream = new (std::nothrow) ItemStream();
  if (stream == nullptr) return E_OUTOFMEMORY;
  // A new ItemStream starts with a count of 1, and the owner takes over that reference. If Open
  // fails below, the owner releases the object on return.
  auto owner = ComPtr<ItemStream>::Attach(stream);
  if (HRESULT hr = owner->Open(host.Get(), kContentBufferSize); FAILED(hr)) return hr;
  buffered = ComPtr<IStream>::Attach(owner.Detach());
  return S_OK;
}

// Tests the one flag, so a format that carries further bits beside it still counts as compound.
bool IsCompound(FormatType format) {
  return (format & FMT_FLAG_COMPOUND) != 0;
}

}  // namespace

// Gathers the item's state for a word stream's Init. The pointers are borrowed: the block adds no
// references, so it must not outlive the objects behind it. The format is a parameter and not read
// from formatType_, because OpenPlainWordStream works with a local format. The storage stays null,
// since documents with a storage go through OpenCompoundWordStream.
WordStreamInit DataItem::StartBlock(FormatType format, WordStreamParams* params,
                                    TokenBuffer* tokenBuffer, IStream* stream,
                                    IStatusSink* statusSink) {
  return WordStreamInit{
      .formatType = format,
      .characterSet = characterSet_,
      .params = params,
      .tokenBuffer = tokenBuffer,
      .source = source_.Get(),
      .stream = stream,
      .storage = nullptr,
      .characterInfo = characterInfo_.Get(),
      .dataItem = this,
      .detect = detect_.Get(),
      .statusSink = statusSink,
  };
}

// Tries the linguistic stream first and hands the same start block to the plain one if that fails.
// A linguistic stream whose Init failed is released at the end of the if statement, before the
// plain stream is created.
ComPtr<IWordStream> DataItem::StartWordStream(WordStreamInit& init, ITopicEngine* topicEngine) {
  if (ComPtr<ILinguisticWordStream> linguistic = CreateLinguisticWordStream()) {
    if (SUCCEEDED(linguistic->Init(&init))) {
      linguistic->SetAnalyzer(topicEngine);  // a null engine leaves out topic analysis
      return ComPtr<IWordStream>::Attach(linguistic.Detach());
    }
  }
  ComPtr<IWordStream> plain = CreateWordStream();
  // Resetting turns a failed start into the null result, so the caller never receives a stream
  // that was not started.
  if (plain && FAILED(plain->Init(&init))) plain.Reset();
  return plain;
}

// Runs from the host's content through buffering, detection and rewinding to either a compound or
// a single word stream. Content that cannot be opened, or a word stream that cannot be started,
// still returns S_OK with a null `*out`, so callers must test the pointer as well as the result.
HRESULT DataItem::OpenWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                                 IStatusSink* statusSink, ITopicEngine* topicEngine,
                                 IWordStream** out) {
  return Guarded([&]() -> HRESULT {
    if (!source_) return DATAITEM_E_NO_SOURCE;
    if (params == nullptr || tokenBuffer == nullptr || out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    IStorage* hostStorage = nullptr;
    IStream* hostStream = nullptr;
    // The source writes the format straight into the item, where it remains after the call and can
    // be read with GetFormatType.
    const HRESULT opened = source_->OpenContent(this, &formatType_, &hostStorage, &hostStream);
    // Both results are taken into owners before `opened` is tested, so whatever the host handed
    // out is released on the early returns too.
    StorageRef storage = AdoptStorage(hostStorage);
    auto content = ComPtr<IStream>::Attach(hostStream);
    // Content that cannot be had opens no stream, which the caller sees in `*out`.
    if (FAILED(opened)) return S_OK;

    ComPtr<IStream> buffered;
    if (content) {
      if (HRESULT hr = BufferContent(std::move(content), buffered); FAILED(hr)) return hr;
    }
    // Detection needs a stream; content that arrives only as a storage skips it. It reads through
    // the buffer, so the bytes it fetched can serve the word stream as well.
    if (formatType_ == FMT_REDETECT && buffered) DetectWithHeld(buffered.Get(), &formatType_);
    // Drops the other bits: a compound format with further flags is stored as FMT_FLAG_COMPOUND
    // alone.
    if (IsCompound(formatType_)) SetFormatType(FMT_FLAG_COMPOUND);
    // Detection leaves the position wherever it stopped reading, and the word stream has to begin
    // at byte 0. On a buffer not yet read, this also moves the host's stream to 0.
    if (buffered) buffered->Seek(0, STREAM_SEEK_SET, nullptr);

    // A storage is enough to choose the compound path, whatever the format says.
    if (storage || IsCompound(formatType_)) {
      const CompoundStart start{params,        tokenBuffer,   this,
                                detect_.Get(), source_.Get(), characterInfo_.Get()};
      *out = OpenCompoundWordStream(std::move(storage), std::move(buffered), start).Detach();
      return S_OK;
    }
    if (!buffered) return S_OK;
    WordStreamInit init = StartBlock(formatType_, params, tokenBuffer, buffered.Get(), statusSink);
    *out = StartWordStream(init, topicEngine).Detach();
    return S_OK;
  });
}

// Differs from OpenWordStream in its outcome: it takes stream content only, makes only the plain
// word stream, and reports a failed opening or start through the result code.
HRESULT DataItem::OpenPlainWordStream(WordStreamParams* params, TokenBuffer* tokenBuffer,
                                      IStatusSink* statusSink, ITopicEngine* topicEngine,
                                      IWordStream** out) {
  return Guarded([&]() -> HRESULT {
    if (!source_) return DATAITEM_E_NO_SOURCE;
    if (params == nullptr || tokenBuffer == nullptr || out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    // The item's own format is left as it is.
    FormatType format = 0;
    IStream* hostStream = nullptr;
    const HRESULT opened = source_->OpenContentStream(this, &format, &hostStream);
    auto content = ComPtr<IStream>::Attach(hostStream);
    // The source's own code is passed on, so a success code can come back with a null `*out`.
    if (FAILED(opened) || opened == SOURCE_S_NO_CONTENT || !content) return opened;

    ComPtr<IStream> buffered;
    if (HRESULT hr = BufferContent(std::move(content), buffered); FAILED(hr)) return hr;
    if (format == FMT_REDETECT) DetectFormat(buffered.Get(), &format);
    buffered->Seek(0, STREAM_SEEK_SET, nullptr);

    ComPtr<IWordStream> words = CreateWordStream();
    if (!words) return E_OUTOFMEMORY;
    WordStreamInit init = StartBlock(format, params, tokenBuffer, buffered.Get(), statusSink);
    const HRESULT started = words->Init(&init);
    if (FAILED(started)) return started;
    *out = words.Detach();
    // Returns Init's code and not a fixed S_OK, so a success code other than S_OK reaches the
    // caller.
    return started;
  });
}
