// The word stream of a compound document: the storage tree walked depth-first, each stream read
// through a child word stream into the caller's one record, compound files nested as streams read
// in place, and the two formats that need the whole storage (Word 97 and the storage format)
// read after the walk.
#pragma once

#include <memory>
#include <vector>

#include "api/data_item.h"
#include "api/detect.h"
#include "api/host.h"
#include "api/word_stream.h"
#include "framework/com_class.h"
#include "platform/com.h"
#include "platform/com_ptr.h"
#include "platform/storage.h"
// The slots of the plain word stream, and a start on a storage in place of Init.
class ICompoundWordStream : public IWordStream {
 public:
  // 0 when a stream was started, 1 when the storage holds nothing to read, or a failure.
  virtual HRESULT InitOnStorage(IStorage* storage, WordStreamParams* params,
                                TokenBuffer* tokenBuffer, IDataItem* item, IDetect* detect,
                                IDocumentSource* source,
                                ICharacterInfo* characterInfo) = 0;  // slot 6

 protected:
  ~ICompoundWordStream() = default;
};

class CompoundWordStream final
    : public ComClass<CompoundWordStream, Exposes<ICompoundWordStream, IID_IWordStream>> {
 public:
  CompoundWordStream() : ComClass(nullptr) {}

  // Started only on a storage.
  HRESULT Init(WordStreamInit*) override { return E_NOTIMPL; }
  HRESULT Next() override;
  HRESULT Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t) override { return S_OK; }
  HRESULT InitOnStorage(IStorage* storage, WordStreamParams* params, TokenBuffer* tokenBuffer,
                        IDataItem* item, IDetect* detect, IDocumentSource* source,
                        ICharacterInfo* characterInfo) override;

 private:
  // One storage being walked, with its element enumerator.
  struct WalkLevel {
    ComPtr<IStorage> storage;
    ComPtr<IEnumSTATSTG> elements;
  };
  struct TaskMemFree {
    void operator()(char16_t* name) const { CoTaskMemFree(name); }
  };
  using ElementName = std::unique_ptr<char16_t, TaskMemFree>;

  // Each answers 0 when a child started on a new stream, 1 (S_FALSE) when the walk goes on, or
  // a failure that ends the document.
  HRESULT AdvanceStream();
  HRESULT VisitNextElement();
  HRESULT EnterStorage(const char16_t* name);
  HRESULT VisitStream(const char16_t* name, bool summary);
  HRESULT StartNested(IStream* stream);
  HRESULT StartChild(FormatType format, IStream* stream, IStorage* storage);
  // After the walk: 0 when a storage-wide format was started, else 1 or a failure.
  HRESULT ServeStorageFormats();
  void ReleaseNestedChild();
  bool WantsSummary() const;

  // The record mid-document, and at the end or a failure.
  void ClearEndFlags();
  HRESULT EndDocument(HRESULT result);

  std::vector<WalkLevel> walk_;
  ElementName elementName_;
  ComPtr<IStorage> root_;
  ComPtr<IDataItem> item_;
  TokenBuffer* tokenBuffer_ = nullptr;
  WordStreamParams params_{};
  ComPtr<IWordStream> child_;
  FormatType currentFormat_ = 0;
  ComPtr<IDetect> detect_;
  ComPtr<ICharacterInfo> characterInfo_;
  ComPtr<IDocumentSource> source_;
  std::uint32_t state_ = 0;
  // The child's last answer was its end with a word.
  bool childEnded_ = false;
  // The answer once the document has ended, repeated to any further call.
  HRESULT finished_ = S_OK;
  bool ended_ = false;
};
