// Starting and reading the compound-document word stream. The walk itself is in
// compound_walk.cpp.
#include "compound_word_stream.h"

#include "framework/guarded.h"

namespace {

constexpr std::uint32_t kEndFlags = TOKEN_END | TOKEN_DOCUMENT_END;

}  // namespace

HRESULT CompoundWordStream::InitOnStorage(IStorage* storage, WordStreamParams* params,
                                          TokenBuffer* tokenBuffer, IDataItem* item,
                                          IDetect* detect, IDocumentSource* source,
                                          ICharacterInfo* characterInfo) {
  return Guarded([&]() -> HRESULT {
    if (storage == nullptr || params == nullptr || tokenBuffer == nullptr || detect == nullptr ||
        item == nullptr)
      return E_INVALIDARG;
    state_ = 0;
    ended_ = false;
    childEnded_ = false;
    finished_ = S_OK;
    detect_ = ComPtr<IDetect>::Share(detect);
    if (item_.Get() != item) item_ = ComPtr<IDataItem>::Share(item);
    root_ = ComPtr<IStorage>::Share(storage);
    ReleaseNestedChild();
    walk_.clear();
    elementName_.reset();
    tokenBuffer->wordNumber = 0;
    params_ = *params;
    tokenBuffer_ = tokenBuffer;

    WalkLevel rootLevel{ComPtr<IStorage>::Share(storage), {}};
    HRESULT listed = storage->EnumElements(0, nullptr, 0, rootLevel.elements.Out());
    if (SUCCEEDED(listed) && !rootLevel.elements) listed = E_POINTER;
    characterInfo_ = ComPtr<ICharacterInfo>::Share(characterInfo);
    source_ = ComPtr<IDocumentSource>::Share(source);
    if (FAILED(listed)) return listed;
    walk_.push_back(std::move(rootLevel));
    return AdvanceStream();
  });
}

HRESULT CompoundWordStream::Next() {
  return Guarded([&]() -> HRESULT {
    if (ended_) return EndDocument(finished_);
    if (!child_ || !item_ || tokenBuffer_ == nullptr) return EndDocument(E_FAIL);
    HRESULT answer = child_->Next();
    if (answer == S_OK) {
      childEnded_ = false;
      ClearEndFlags();
      return S_OK;
    }
    // The child's last record may still hold its last word: it goes out first, and the child is
    // asked once more on the next call. A child that ends with a word again is not believed, so
    // that the walk always moves on.
    if (answer == WORDSTREAM_S_END && tokenBuffer_->length != 0 && !childEnded_) {
      childEnded_ = true;
      ClearEndFlags();
      return S_OK;
    }
    if (answer == WORDSTREAM_S_END) {
      childEnded_ = false;
      tokenBuffer_->length = 0;
      answer = AdvanceStream();
      // A new stream has started; the record that comes with it is empty.
      if (answer == S_OK) {
        ClearEndFlags();
        return S_OK;
      }
    }
    return EndDocument(answer);
  });
}

// Only the document's real end carries the end flags: a stream that ends inside it ends nothing
// for the reader.
void CompoundWordStream::ClearEndFlags() {
  tokenBuffer_->flags &= ~kEndFlags;
}

HRESULT CompoundWordStream::EndDocument(HRESULT result) {
  ended_ = true;
  finished_ = result;
  if (tokenBuffer_ != nullptr) {
    tokenBuffer_->length = 0;
    tokenBuffer_->flags |= kEndFlags;
  }
  return result;
}
