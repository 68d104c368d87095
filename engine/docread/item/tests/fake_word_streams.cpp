// The word-stream stand-ins; FAKE_LINGUISTIC chooses which one this module serves.
#include <algorithm>
#include <string_view>

#include "api/class_ids.h"
#include "fake_word_stream.h"
#include "framework/com_class.h"
#include "framework/server.h"
#include "platform/com_ptr.h"

namespace {

void Report(const WordStreamInit& init, std::u16string_view kind) {
  TokenBuffer& record = *init.tokenBuffer;
  std::copy(kind.begin(), kind.end(), record.text);
  record.text[kind.size()] = 0;
  record.length = static_cast<std::uint16_t>(kind.size());
  record.position = init.formatType;
  record.wordNumber = init.characterSet;
  // Set before the read, so that a null stream, an empty one and a failed read leave the same
  // mark, which no real byte value can equal.
  record.digitCount = kNoByte;
  if (init.stream != nullptr) {
    BYTE first = 0;
    ULONG got = 0;
    // The byte is read from wherever the stream stands and the stream is not moved back, so it is
    // one byte further on after Init.
    init.stream->Read(&first, 1, &got);
    if (got == 1) record.digitCount = first;
  }
  std::uint32_t given = 0;
  if (init.dataItem != nullptr) given |= kGivenDataItem;
  if (init.detect != nullptr) given |= kGivenDetect;
  if (init.characterInfo != nullptr) given |= kGivenCharacterInfo;
  if (init.statusSink != nullptr) given |= kGivenStatusSink;
  if (init.source != nullptr) given |= kGivenSource;
  if (init.storage != nullptr) given |= kGivenStorage;
  record.topicWeight = given;
}

// Starts like a real word stream as far as the data item can tell: it keeps the content stream.
HRESULT Start(WordStreamInit* init, std::u16string_view kind, std::uint32_t failFlag,
              HRESULT failure, ComPtr<IStream>& held, TokenBuffer*& record) {
  if (init == nullptr || init->tokenBuffer == nullptr || init->params == nullptr) {
    return E_INVALIDARG;
  }
  // The report comes before the failure check, so a test can read what was handed over even when
  // Init is made to fail.
  Report(*init, kind);
  if ((init->params->filterFlags & failFlag) != 0) return failure;
  held = ComPtr<IStream>::Share(init->stream);
  // Stored on success alone, which is why Next answers E_UNEXPECTED on an object that has not been
  // started.
  record = init->tokenBuffer;
  return (init->formatType & FMT_FLAG_ENCRYPTED) != 0 ? WORDSTREAM_S_ENCRYPTED : S_OK;
}

// There are no words to deliver: the first Next after a successful Init already marks the end in
// the caller's record.
HRESULT End(TokenBuffer* record) {
  if (record == nullptr) return E_UNEXPECTED;
  record->flags = TOKEN_END;
  return WORDSTREAM_S_END;
}

class FakeWordStream final
    : public ComClass<FakeWordStream, Exposes<IWordStream, IID_IWordStream>> {
 public:
  explicit FakeWordStream(IUnknown* outer) : ComClass(outer) {}
  HRESULT Init(WordStreamInit* init) override {
    return Start(init, u"plain", kFailPlainInit, kPlainInitFailure, stream_, record_);
  }
  HRESULT Next() override { return End(record_); }
  HRESULT Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t) override { return E_NOTIMPL; }

 private:
  ComPtr<IStream> stream_;
  // Points to the caller's buffer without owning it, so that buffer must outlive later calls to
  // Next.
  TokenBuffer* record_ = nullptr;
};

class FakeLinguisticWordStream final
    : public ComClass<FakeLinguisticWordStream,
                      Exposes<ILinguisticWordStream, IID_ILinguisticWordStream>> {
 public:
  explicit FakeLinguisticWordStream(IUnknown* outer) : ComClass(outer) {}
  HRESULT Init(WordStreamInit* init) override {
    return Start(init, u"linguistic", kFailLinguisticInit, E_FAIL, stream_, record_);
  }
  HRESULT Next() override { return End(record_); }
  HRESULT Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t) override { return E_NOTIMPL; }
  HRESULT SetAnalyzer(ITopicEngine* engine) override {
    // Report leaves charClass alone, so three cases stay distinct for a test: not called, called
    // with an engine, and called with null. Before a successful Init there is no record, and the
    // call leaves just its result.
    if (record_ != nullptr) record_->charClass = engine != nullptr ? kEngineGiven : kEngineMissing;
    return engine != nullptr ? S_OK : E_INVALIDARG;
  }
  HRESULT NextPhraseWord() override { return E_NOTIMPL; }
  HRESULT FetchPhrase() override { return E_NOTIMPL; }
  HRESULT AppendAnalysisText() override { return E_NOTIMPL; }
  HRESULT RunAnalyzer() override { return E_NOTIMPL; }
  HRESULT AppendAuthorWord() override { return E_NOTIMPL; }
  HRESULT AppendDetectText() override { return E_NOTIMPL; }
  HRESULT AppendTitleWord() override { return E_NOTIMPL; }
  HRESULT AppendSummaryWord(std::uint16_t) override { return E_NOTIMPL; }

 private:
  ComPtr<IStream> stream_;
  TokenBuffer* record_ = nullptr;
};

}  // namespace

std::span<const ServedClass> ServedClasses() {
#ifdef FAKE_LINGUISTIC
  static constexpr ServedClass kClasses[] = {
      Serve<FakeLinguisticWordStream>(CLSID_LinguisticWordStream)};
#else
  static constexpr ServedClass kClasses[] = {Serve<FakeWordStream>(CLSID_WordStream)};
#endif
  return kClasses;
}
