// The plain word stream: one document, in one format, turned into word records through the
// format's filter, one word per `Next`.
#pragma once

#include "api/detect.h"
#include "api/host.h"
#include "api/word_stream.h"
#include "filter_choice.h"
#include "framework/com_class.h"
#include "platform/com_ptr.h"

class WordStream final : public ComClass<WordStream, Exposes<IWordStream, IID_IWordStream>> {
 public:
  explicit WordStream(IUnknown* outer) : ComClass(outer) {}

  HRESULT Init(WordStreamInit* init) override;
  HRESULT Next() override;
  HRESULT Reserved(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c) override;

 private:
  HRESULT Start(const WordStreamInit& init);
  void KeepInterfaces(const WordStreamInit& init);
  void KeepParams(const WordStreamInit& init);
  // Back to the empty state: no filter, no record, no interfaces.
  void DropEverything();
  void ReleaseInterfaces();
  HRESULT NextWord();
  void ClearPerWordFields();

  CharacterSetCode characterSet_ = 0;
  FormatType formatType_ = 0;
  TokenBuffer* tokenBuffer_ = nullptr;  // the caller's
  // What the filters read: unitFlags & 7, unitLevel & 0x1CE, ngramLength, filterFlags.
  WordStreamParams params_{};
  // Destroyed in reverse order: the filter first, then source, stream, storage, character
  // information and detect object.
  ComPtr<IDetect> detect_;
  ComPtr<ICharacterInfo> characterInfo_;
  // The storage interface is the compound-file kit's; the stream only holds it and hands it to
  // the storage filters, so it is counted through its IUnknown slots.
  ComPtr<IUnknown> storage_;
  ComPtr<IStream> stream_;
  ComPtr<IDocumentSource> source_;
  FilterPtr filter_;
};
