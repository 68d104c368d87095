// Starting the linguistic word stream: the inner stream, and the read-ahead that settles the
// document's language before the first word.
#include "linguistic_word_stream.h"

#include "api/class_ids.h"
#include "framework/guarded.h"
#include "platform/com.h"

namespace {

// The caller's unit level gains sentence and paragraph breaks, which the analysis text marks.
constexpr std::uint32_t kSentenceAndParagraphLevels = TOKEN_SENTENCE_BREAK | TOKEN_PARAGRAPH_BREAK;
// Body words read ahead for detection at most.
constexpr int kReadAheadWords = 80;
// A summary level worse than any source.
constexpr std::uint16_t kNoSummaryLevel = 4096;
constexpr int kLanguageCodeLength = 2;
// A language code is read from the low bytes of its two characters.
constexpr char16_t kLowByte = 0xFF;

bool IsComplete(const WordStreamInit& init) {
  return init.formatType != 0 && init.params != nullptr && init.tokenBuffer != nullptr &&
         init.source != nullptr && (init.stream != nullptr || init.storage != nullptr) &&
         init.characterInfo != nullptr && init.dataItem != nullptr && init.detect != nullptr;
}

}  // namespace

HRESULT CreateInnerWordStream(IWordStream** out) {
  return CoCreateInstance(CLSID_WordStream, nullptr, CLSCTX_INPROC_SERVER, IID_IWordStream,
                          reinterpret_cast<void**>(out));
}

LinguisticWordStream::~LinguisticWordStream() {
  characterInfo_.Reset();
  inner_.Reset();
  dataItem_.Reset();
  detect_.Reset();
  statusSink_.Reset();
  if (analyzer_) analyzer_->ReleaseResults(0);
}

HRESULT LinguisticWordStream::Init(WordStreamInit* init) {
  return Guarded([&]() -> HRESULT {
    if (init == nullptr || !IsComplete(*init)) return E_INVALIDARG;
    ready_ = false;
    const HRESULT result = Start(*init);
    ready_ = SUCCEEDED(result);
    return result;
  });
}

HRESULT LinguisticWordStream::Start(WordStreamInit& init) {
  ResetState(init);
  init.params->unitLevel |= kSentenceAndParagraphLevels;
  KeepInterfaces(init);
  inner_.Reset();
  if (FAILED(makeInner_(inner_.Out())) || !inner_) return E_OUTOFMEMORY;
  const HRESULT started = inner_->Init(&init);
  if (FAILED(started)) return started;
  const HRESULT readAhead = ReadAheadForLanguage();
  DetectFromText();
  phrase_.Clear();
  phraseCursor_ = 0;
  if (FAILED(readAhead)) return readAhead;
  // Back to the first word.
  return inner_->Init(&init);
}

void LinguisticWordStream::ResetState(const WordStreamInit& init) {
  language_ = LANGUAGE_NONE;
  analysis_.Clear();
  topicCount_ = 0;
  phrase_.Clear();
  phraseCursor_ = 0;
  author_.Clear();
  title_.Clear();
  topics_.Clear();
  summary_.Clear();
  summaryLevel_ = kNoSummaryLevel;
  currentWeight_ = 0;
  mode_ = Mode::kDocumentWords;
  formatType_ = init.formatType;
  tokenBuffer_ = init.tokenBuffer;
  *tokenBuffer_ = TokenBuffer{};
}

// Each new interface gets its reference before the old one is released.
void LinguisticWordStream::KeepInterfaces(const WordStreamInit& init) {
  characterInfo_ = ComPtr<ICharacterInfo>::Share(init.characterInfo);
  dataItem_ = ComPtr<IDataItem>::Share(init.dataItem);
  detect_ = ComPtr<IDetect>::Share(init.detect);
  statusSink_ = ComPtr<IStatusSink>::Share(init.statusSink);
  if (analyzer_) analyzer_->ReleaseResults(0);
  topicList_ = nullptr;
}

// Body words go into the detection text until 80 of them were read; a two-letter LANGUAGE field
// settles the language at once. The answer is the inner stream's last one.
HRESULT LinguisticWordStream::ReadAheadForLanguage() {
  HRESULT answer = S_OK;
  for (int bodyWords = 0; bodyWords < kReadAheadWords && language_ == LANGUAGE_NONE;) {
    answer = inner_->Next();
    if (FAILED(answer)) break;
    const TokenBuffer& token = *tokenBuffer_;
    if (token.fieldId == FieldNumber(DocumentFieldId::FIELD_BODY)) {
      AppendDetectText();
      ++bodyWords;
    } else if (token.fieldId == FieldNumber(DocumentFieldId::LANGUAGE) &&
               token.length == kLanguageCodeLength) {
      TakeLanguageCode(token);
    }
    if (answer != S_OK || (token.flags & TOKEN_END) != 0) break;
  }
  return answer;
}

void LinguisticWordStream::TakeLanguageCode(const TokenBuffer& token) {
  const char code[kLanguageCodeLength + 1] = {static_cast<char>(token.text[0] & kLowByte),
                                              static_cast<char>(token.text[1] & kLowByte), 0};
  LanguageId language = LANGUAGE_NONE;
  if (SUCCEEDED(detect_->LanguageFromCode(code, &language))) language_ = language;
}

// Without a language from the document's fields, the collected text decides; a detect object
// that cannot identify languages leaves none.
void LinguisticWordStream::DetectFromText() {
  if (language_ == LANGUAGE_NONE) {
    LanguageId language = LANGUAGE_NONE;
    if (SUCCEEDED(detect_->DetectLanguageW(phrase_.Text(), &language))) language_ = language;
  }
  if (language_ != LANGUAGE_NONE) dataItem_->SetLanguage(language_);
}

HRESULT LinguisticWordStream::SetAnalyzer(ITopicEngine* engine) {
  if (engine == nullptr) return E_INVALIDARG;
  ComPtr<ITopicEngine> replacement = ComPtr<ITopicEngine>::Share(engine);
  if (analyzer_) analyzer_->ReleaseResults(0);
  topicList_ = nullptr;
  analyzer_ = std::move(replacement);
  return S_OK;
}

HRESULT LinguisticWordStream::Reserved(std::uintptr_t, std::uintptr_t, std::uintptr_t) {
  return E_NOTIMPL;
}
