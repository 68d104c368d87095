/*
 * Init checks the caller's block, takes references to its interfaces, copies the masked parameters
 * and has CreateFilter open a filter; each Next then has that filter write one word into the
 * caller's token buffer. Whether a filter is held is the state that counts: without one, Next
 * fails until another Init succeeds. The token buffer is borrowed and must outlive its use here.
 */
#include "word_stream.h"

#include "framework/guarded.h"
#include "sub_word_spans.h"

namespace {

// The parameter bits the filters get to see.
constexpr std::uint32_t kKeptUnitFlags = 0x7;
// Keeps bits 1 to 3 and 6 to 8, so the 0xC that the linguistic stream adds to the level gets
// through to the filters.
constexpr std::uint32_t kKeptUnitLevel = 0x1CE;

// The data item is not asked for, since nothing here uses it. One content form is enough at this
// point; whether it suits the format is decided by the filter's maker.
bool IsComplete(const WordStreamInit& init) {
  return init.formatType != 0 && init.params != nullptr && init.tokenBuffer != nullptr &&
         init.source != nullptr && (init.stream != nullptr || init.storage != nullptr) &&
         init.characterInfo != nullptr && init.detect != nullptr;
}

IStorage* StorageOf(const ComPtr<IUnknown>& storage) {
  return reinterpret_cast<IStorage*>(storage.Get());
}

}  // namespace

HRESULT WordStream::Init(WordStreamInit* init) {
  return Guarded([&]() -> HRESULT {
    if (init == nullptr || !IsComplete(*init)) {
      DropEverything();
      return E_INVALIDARG;
    }
    return Start(*init);
  });
}

HRESULT WordStream::Start(const WordStreamInit& init) {
  KeepInterfaces(init);
  tokenBuffer_ = init.tokenBuffer;
  *tokenBuffer_ = TokenBuffer{};
  KeepParams(init);
  filter_.reset();
  const FilterSetup setup{
      characterSet_,        &params_,      formatType_,  stream_.Get(), StorageOf(storage_),
      characterInfo_.Get(), source_.Get(), detect_.Get()};
  const HRESULT result = CreateFilter(setup, filter_);
  // The token buffer is kept even without a filter, so that a later Next can still mark the end in
  // it.
  if (!filter_) ReleaseInterfaces();
  return result;
}

// Each new interface gets its reference before the old one is released, so that the same
// object handed in again stays alive.
void WordStream::KeepInterfaces(const WordStreamInit& init) {
  source_ = ComPtr<IDocumentSource>::Share(init.source);
  stream_ = ComPtr<IStream>::Share(init.stream);
  if (stream_) stream_->Seek(0, STREAM_SEEK_SET, nullptr);
  storage_ = ComPtr<IUnknown>::Share(reinterpret_cast<IUnknown*>(init.storage));
  characterInfo_ = ComPtr<ICharacterInfo>::Share(init.characterInfo);
  detect_ = ComPtr<IDetect>::Share(init.detect);
}

void WordStream::KeepParams(const WordStreamInit& init) {
  params_.unitFlags = init.params->unitFlags & kKeptUnitFlags;
  params_.unitLevel = init.params->unitLevel & kKeptUnitLevel;
  params_.ngramLength = init.params->ngramLength;
  params_.filterFlags = init.params->filterFlags;
  characterSet_ = init.characterSet;
  formatType_ = init.formatType;
}

void WordStream::DropEverything() {
  // The filter works with the interfaces, so it goes before they are released.
  filter_.reset();
  tokenBuffer_ = nullptr;
  ReleaseInterfaces();
}

void WordStream::ReleaseInterfaces() {
  detect_.Reset();
  characterInfo_.Reset();
  storage_.Reset();
  stream_.Reset();
  source_.Reset();
}

HRESULT WordStream::Next() {
  return Guarded([&] { return NextWord(); });
}

HRESULT WordStream::NextWord() {
  if (!filter_) {
    if (tokenBuffer_ != nullptr) tokenBuffer_->flags = TOKEN_END;
    return E_UNEXPECTED;
  }
  // The filter writes into the same record each time, and the spans are appended at spanCount, so
  // counts left from the last word would carry over.
  ClearPerWordFields();
  HRESULT result = S_OK;
  // The filters stop on a damaged document; that is the end of the stream too.
  if (filter_->Fill(tokenBuffer_) != 0) {
    result = WORDSTREAM_S_END;
    tokenBuffer_->flags |= TOKEN_END;
  }
  // This also runs after the filter has reported the end, as the record may still hold a last
  // word.
  if (WantsSubWordSpans(*tokenBuffer_)) ComputeSubWordSpans(*tokenBuffer_, *characterInfo_);
  return result;
}

void WordStream::ClearPerWordFields() {
  TokenBuffer& token = *tokenBuffer_;
  token.doubleByteCount = 0;
  token.fieldId = 0;
  token.flags = 0;
  token.digitCount = 0;
  token.text[0] = 0;
  token.wordFlags = 0;
  token.length = 0;
  token.trailingCount = 0;
  token.spanCount = 0;
}

HRESULT WordStream::Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t) {
  return E_NOTIMPL;
}
